#pragma once
// Mendabase's one way of asking the user anything, and of ending the run, so
// that tests can answer and watch.
#include <QString>
#include <functional>

namespace mendabase {

enum class Icon { Information, Exclamation, Critical };
enum class Buttons { Ok, RetryCancel };
enum class Answer { Ok, Retry, Cancel };

class Prompter {
public:
    virtual ~Prompter() = default;
    // An empty title stands for the program's own title.
    virtual Answer Message(const QString& text, const QString& title, Icon icon,
                           Buttons buttons) = 0;
    // Full path of the chosen file; empty when cancelled.
    virtual QString OpenFile(const QString& startFolder) = 0;
};

Prompter& Prompts();
void SetPrompter(Prompter* prompter); // the caller keeps ownership

// Ends the program at once; tests replace what it does. Callers return after it.
void EndProgram();
void SetEndProgramHandler(std::function<void()> handler);

// The program's prompter: Qt message boxes and the file dialog.
class QtPrompter final : public Prompter {
public:
    Answer Message(const QString& text, const QString& title, Icon icon, Buttons buttons) override;
    QString OpenFile(const QString& startFolder) override;
};

} // namespace mendabase
