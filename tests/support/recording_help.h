// A help viewer that records the topics asked for instead of showing them.
#pragma once

#include "platform/help_viewer.h"

#include <QFileInfo>
#include <QStringList>

struct RecordingHelp final : HelpViewer {
    QStringList topics; // file names, in the order asked
    RecordingHelp() { SetHelpViewer(this); }
    ~RecordingHelp() override { SetHelpViewer(nullptr); }
    RecordingHelp(const RecordingHelp&) = delete;
    RecordingHelp& operator=(const RecordingHelp&) = delete;
    void ShowTopic(const QString& topicPath) override { topics << QFileInfo(topicPath).fileName(); }
};
