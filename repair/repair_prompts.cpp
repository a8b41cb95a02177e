#include "repair/repair_prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <cstdlib>

namespace mendabase {
namespace {
QtPrompter gQtPrompter;
Prompter* gPrompter = &gQtPrompter;
std::function<void()> gEndHandler;

QString PlainLines(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
} // namespace

Prompter& Prompts() { return *gPrompter; }
void SetPrompter(Prompter* prompter) { gPrompter = prompter ? prompter : &gQtPrompter; }

void EndProgram() {
    if (gEndHandler) {
        gEndHandler();
        return;
    }
    std::exit(1);
}

void SetEndProgramHandler(std::function<void()> handler) { gEndHandler = std::move(handler); }

Answer QtPrompter::Message(const QString& text, const QString& title, Icon icon, Buttons buttons) {
    const QMessageBox::Icon qtIcon = icon == Icon::Information   ? QMessageBox::Information
                                     : icon == Icon::Exclamation ? QMessageBox::Warning
                                                                 : QMessageBox::Critical;
    QMessageBox box(qtIcon, title.isEmpty() ? QApplication::applicationDisplayName() : title,
                    PlainLines(text), QMessageBox::NoButton, QApplication::activeWindow());
    if (buttons == Buttons::Ok) {
        box.addButton(QMessageBox::Ok);
        box.exec();
        return Answer::Ok;
    }
    box.addButton(QMessageBox::Retry);
    box.setDefaultButton(box.addButton(QMessageBox::Cancel));
    box.exec();
    return box.standardButton(box.clickedButton()) == QMessageBox::Retry ? Answer::Retry
                                                                         : Answer::Cancel;
}

QString QtPrompter::OpenFile(const QString& startFolder) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), startFolder);
}

} // namespace mendabase
