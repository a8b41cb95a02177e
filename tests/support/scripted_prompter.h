#pragma once
// A prompter for tests: every prompt must be expected, in order, with its
// answer queued beforehand. A prompt nobody expected, or an expectation left
// unanswered, fails the test.
#include "platform/prompts.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

class ScriptedPrompter final : public Prompter {
public:
    enum class Kind { Message, Input, OpenFile, SaveFile };

    struct Expected {
        Kind kind;
        QString text;  // message text or input prompt
        QString title; // the title as the user sees it (application title when none)
        PromptAnswer answer = PromptAnswer::Ok;
        QString reply; // input or file answer
        // Messages only: how the box looks.
        PromptIcon icon = PromptIcon::None;
        PromptButtons buttons = PromptButtons::Ok;
        int defaultButton = 0;
        int helpContext = 0;
    };

    // A prompt as it was shown.
    struct Seen {
        Kind kind;
        QString text;
        QString title;
        PromptIcon icon = PromptIcon::None;
        PromptButtons buttons = PromptButtons::Ok;
        int defaultButton = 0;
        int helpContext = 0;
        QString startFolder;
        QString defaultText;
    };

    // A message box, with its icon, buttons, default button (0-based) and
    // help context all compared with what the program shows.
    void ExpectMessage(const QString& text, const QString& title, PromptIcon icon,
                       PromptButtons buttons, PromptAnswer answer = PromptAnswer::Ok,
                       int defaultButton = 0, int helpContext = 0);
    void ExpectInput(const QString& prompt, const QString& title, const QString& reply);
    void ExpectOpenFile(const QString& title, const QString& reply);
    void ExpectSaveFile(const QString& title, const QString& reply);
    // Runs once at each prompt, before it is answered (tests change the
    // working folder or the files here, as a user would in the dialog).
    std::function<void()> onOpenFile;
    // Runs once at each message box, before it is answered (what the user
    // does elsewhere while the box is up).
    std::function<void()> onMessage;

    PromptAnswer Message(const MessageRequest& request) override;
    QString Input(const InputRequest& request) override;
    QString OpenFile(const FileOpenRequest& request) override;
    QString SaveFile(const FileSaveRequest& request) override;

    // Empty when every prompt was expected and every answer used.
    QStringList Problems() const;
    const std::vector<Seen>& SeenPrompts() const { return seen_; }
    int Pending() const { return int(expected_.size()); }

private:
    std::optional<Expected> Next(const Seen& shown);

    std::deque<Expected> expected_;
    std::vector<Seen> seen_;
    QStringList problems_;
};
