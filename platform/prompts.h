#pragma once
// The one way the program asks the user anything: message boxes, input boxes
// and the file-open dialog. Windows and logic call Prompts(); the program
// installs the Qt dialogs, tests install a scripted stand-in.
#include <QString>

enum class PromptIcon { None, Information, Exclamation, Question, Critical };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore, RetryCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No, Abort, Retry, Ignore };

// The title every box carries when it names none of its own.
inline const QString kAppTitle = QStringLiteral("Weight & Balance ZAL");

struct MessageRequest {
    QString text;
    QString title; // empty: the application title
    PromptIcon icon = PromptIcon::None;
    PromptButtons buttons = PromptButtons::Ok;
    int defaultButton = 0; // 0-based index into the buttons
    int helpContext = 0;   // 0: no Help button
};

struct InputRequest {
    QString prompt;
    QString title; // empty: the application title
    QString defaultText;
};

// Cancelled input answers an empty text, as the classic input box does.
struct FileOpenRequest {
    QString title;
    QString startFolder;
    QString filter; // empty: no filter
};

// Where to save a file: the full path chosen, empty when the user cancelled.
struct FileSaveRequest {
    QString title;
    QString defaultPath; // the folder and the proposed name
    QString filter;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual PromptAnswer Message(const MessageRequest& request) = 0;
    virtual QString Input(const InputRequest& request) = 0;
    // Full path of the chosen file; empty when the user cancelled.
    virtual QString OpenFile(const FileOpenRequest& request) = 0;
    virtual QString SaveFile(const FileSaveRequest& request) = 0;
};

Prompter& Prompts();
// Installs the prompter used from now on; the caller keeps ownership.
void SetPrompter(Prompter* prompter);

// Shorthand for the common one-button message.
PromptAnswer MsgBox(const QString& text, PromptIcon icon = PromptIcon::None,
                    PromptButtons buttons = PromptButtons::Ok, const QString& title = {},
                    int defaultButton = 0);
