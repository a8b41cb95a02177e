#pragma once
// Our stand-in for the platform's help viewer: it shows one topic file of
// the program's help. The program installs a window; tests may install
// another. Throws HelpError when the topic cannot be shown.
#include <QString>
#include <stdexcept>

// The topic that lists every topic, in the folder of the topics.
inline const QString kHelpContentsFile = QStringLiteral("contents.html");

struct HelpError {
    int number;
    QString description;
};

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // Shows the topic file (an HTML page of the help folder).
    virtual void ShowTopic(const QString& topicPath) = 0;
};

HelpViewer& Help();
// Installs the viewer used from now on; the caller keeps ownership.
void SetHelpViewer(HelpViewer* viewer);
