#include "platform/prompts.h"

#include <cstdio>

namespace {
// Until the program installs its dialogs nothing may be asked: a prompt here
// is a programming error, answered as harmlessly as possible.
class NoPrompter final : public Prompter {
public:
    PromptAnswer Message(const MessageRequest& r) override {
        std::fprintf(stderr, "unanswered message: %s\n", qPrintable(r.text));
        return PromptAnswer::Cancel;
    }
    QString Input(const InputRequest&) override { return {}; }
    QString OpenFile(const FileOpenRequest&) override { return {}; }
    QString SaveFile(const FileSaveRequest&) override { return {}; }
};

NoPrompter gNoPrompter;
Prompter* gPrompter = &gNoPrompter;
} // namespace

Prompter& Prompts() { return *gPrompter; }

void SetPrompter(Prompter* prompter) { gPrompter = prompter ? prompter : &gNoPrompter; }

PromptAnswer MsgBox(const QString& text, PromptIcon icon, PromptButtons buttons,
                    const QString& title, int defaultButton) {
    MessageRequest r;
    r.text = text;
    r.title = title;
    r.icon = icon;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    return Prompts().Message(r);
}
