#include "calculator/help_topics.h"

#include "platform/file_names.h"
#include "platform/help_viewer.h"

#include <QFileInfo>
#include <functional>

PromptAnswer ErrorPrompt(const QString& message, int errorNumber) {
    return MsgBox(message, PromptIcon::Critical, PromptButtons::AbortRetryIgnore,
                  QStringLiteral("Error Type %1").arg(errorNumber), 1);
}

void ShowHelpTopic(const QString& context) {
    QString helpFolder;
    qint32 contextNumber = 0;
    bool showTopic = false;
    const std::function<void()> steps[4] = {
        // The help "file": the folder of topics.
        [&] {
            const QString folder = ResolvePath(kHelpFolder);
            if (!QFileInfo(folder).isDir())
                throw HelpError{
                    53, QStringLiteral("The help folder %1 cannot be found").arg(kHelpFolder)};
            helpFolder = folder;
        },
        // The context, as a 32-bit whole number.
        [&] {
            bool ok = false;
            const qint32 number = context.trimmed().toInt(&ok);
            if (!ok)
                throw HelpError{
                    13, QStringLiteral("The help context '%1' is not a number").arg(context)};
            contextNumber = number;
        },
        // The command: show the topic of that context.
        [&] { showTopic = true; },
        [&] {
            if (!showTopic) return;
            Help().ShowTopic(helpFolder + QLatin1Char('/') + QString::number(contextNumber) +
                             QStringLiteral(".html"));
        }};
    for (int step = 0; step < 4;) {
        try {
            steps[step]();
            ++step;
        } catch (const HelpError& e) {
            const PromptAnswer answer = ErrorPrompt(e.description, e.number);
            if (answer == PromptAnswer::Ignore)
                ++step;
            else if (answer != PromptAnswer::Retry)
                return; // Abort, or the box closed
        }
    }
}
