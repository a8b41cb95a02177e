#pragma once
// The program's prompter: real Qt message boxes, input boxes and file dialogs.
#include "platform/prompts.h"

class QtPrompter final : public Prompter {
public:
    PromptAnswer Message(const MessageRequest& request) override;
    QString Input(const InputRequest& request) override;
    QString OpenFile(const FileOpenRequest& request) override;
};
