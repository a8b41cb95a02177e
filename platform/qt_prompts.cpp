#include "platform/qt_prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace {
struct ButtonSpec {
    QMessageBox::StandardButton button;
    PromptAnswer answer;
};

std::vector<ButtonSpec> ButtonsOf(PromptButtons buttons) {
    using B = QMessageBox;
    using A = PromptAnswer;
    switch (buttons) {
    case PromptButtons::Ok:
        return {{B::Ok, A::Ok}};
    case PromptButtons::OkCancel:
        return {{B::Ok, A::Ok}, {B::Cancel, A::Cancel}};
    case PromptButtons::YesNo:
        return {{B::Yes, A::Yes}, {B::No, A::No}};
    case PromptButtons::YesNoCancel:
        return {{B::Yes, A::Yes}, {B::No, A::No}, {B::Cancel, A::Cancel}};
    case PromptButtons::AbortRetryIgnore:
        return {{B::Abort, A::Abort}, {B::Retry, A::Retry}, {B::Ignore, A::Ignore}};
    case PromptButtons::RetryCancel:
        return {{B::Retry, A::Retry}, {B::Cancel, A::Cancel}};
    }
    return {{B::Ok, A::Ok}};
}

QMessageBox::Icon IconOf(PromptIcon icon) {
    switch (icon) {
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Exclamation:
        return QMessageBox::Warning;
    case PromptIcon::Question:
        return QMessageBox::Question;
    case PromptIcon::Critical:
        return QMessageBox::Critical;
    case PromptIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QString TitleOf(const QString& title) { return title.isEmpty() ? kAppTitle : title; }

// Message texts use CR LF or bare CR line breaks; Qt wants LF.
QString PlainLines(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
} // namespace

PromptAnswer QtPrompter::Message(const MessageRequest& r) {
    QMessageBox box(IconOf(r.icon), TitleOf(r.title), PlainLines(r.text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    const auto choices = ButtonsOf(r.buttons);
    for (const auto& s : choices) box.addButton(s.button);
    if (r.defaultButton >= 0 && r.defaultButton < int(choices.size()))
        box.setDefaultButton(choices[r.defaultButton].button);
    // A help context adds a Help button that does not close the box.
    if (r.helpContext != 0) {
        QPushButton* help = box.addButton(QMessageBox::Help);
        help->disconnect();
        const int context = r.helpContext;
        QObject::connect(help, &QPushButton::clicked, &box, [this, context] {
            if (help_) help_(context);
        });
    }
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& s : choices)
        if (s.button == clicked) return s.answer;
    // Closing the box with Escape or its close box answers its cancel button.
    return choices.size() == 1 ? choices.front().answer : PromptAnswer::Cancel;
}

QString QtPrompter::Input(const InputRequest& r) {
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), TitleOf(r.title),
                                               r.prompt, QLineEdit::Normal, r.defaultText, &ok);
    return ok ? text : QString();
}

QString QtPrompter::OpenFile(const FileOpenRequest& r) {
    // QFileDialog never changes the process's working folder.
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), r.title, r.startFolder,
                                        r.filter);
}

QString QtPrompter::SaveFile(const FileSaveRequest& r) {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), r.title, r.defaultPath,
                                        r.filter);
}
