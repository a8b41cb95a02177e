#pragma once
// Each test case runs in a fresh temporary working folder with its own
// Files/, a scripted prompter and a caught process end.
#include "scripted_prompter.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

class TestFolder {
public:
    TestFolder();  // makes the folder, enters it, installs the prompter
    ~TestFolder(); // closes every window, resets the state, leaves the folder

    ScriptedPrompter prompts;
    int processEnds = 0; // how often the program asked to end the process

    QString Path() const { return dir_.path(); }
    // Copies the build's template to Files/<name> and answers its path.
    QString CopyTemplate(const QString& name = QStringLiteral("wb.mdb")) const;
    void WriteFile(const QString& relativePath, const QByteArray& bytes) const;
    QByteArray ReadFile(const QString& relativePath) const;

private:
    QTemporaryDir dir_;
    QString previousFolder_;
};

// Ends a test case: checks that every prompt was expected and answered,
// then leaves and removes the case's folder.
void FinishCase(std::unique_ptr<TestFolder>& folder);

// Verifies the prompter's script in the middle of a case.
#define VERIFY_PROMPTS(folder)                                                                    \
    do {                                                                                          \
        const QStringList problems_ = (folder).prompts.Problems();                                \
        QVERIFY2(problems_.isEmpty(), qPrintable(problems_.join(QLatin1Char('\n'))));             \
    } while (false)
