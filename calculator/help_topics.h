#pragma once
// Context help. The context is a text holding a whole number ("600").
#include <QString>

void ShowHelpTopic(const QString& context);
