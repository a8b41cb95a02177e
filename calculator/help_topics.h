#pragma once
// Context help and the error prompt. The help is a folder of HTML topics,
// one a context number: Files/help/<context>.html.
#include "platform/prompts.h"

#include <QString>

inline const QString kHelpFolder = QStringLiteral("Files/help");
// The loading sheet's topic, the main help context.
inline const QString kSheetHelp = QStringLiteral("100");

// Opens the help at the context, a text holding a whole number ("600"), in
// four steps; a failing step shows ErrorPrompt: Retry runs it again, Ignore
// goes on with the next step, Abort ends at once.
void ShowHelpTopic(const QString& context);

// Abort, Retry and Ignore with the error icon, Retry the default, titled
// "Error Type " and the error's number.
PromptAnswer ErrorPrompt(const QString& message, int errorNumber);
