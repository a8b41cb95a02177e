#include "calculator/help_topics.h"

// The help viewer and its topics are not part of the program yet; the
// windows already ask for their topics here.
void ShowHelpTopic(const QString&) {}
