#pragma once
// The program's prompter: real Qt message boxes, input boxes and file dialogs.
#include "platform/prompts.h"

#include <functional>

class QtPrompter final : public Prompter {
public:
    // What a message box's Help button does with its context; the box stays open.
    void SetHelpHandler(std::function<void(int)> handler) { help_ = std::move(handler); }

    PromptAnswer Message(const MessageRequest& request) override;
    QString Input(const InputRequest& request) override;
    QString OpenFile(const FileOpenRequest& request) override;
    QString SaveFile(const FileSaveRequest& request) override;

private:
    std::function<void(int)> help_;
};
