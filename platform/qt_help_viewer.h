#pragma once
// The help window: one page of the help at a time, with working links
// between topics. It stays open beside the program's windows.
#include "platform/help_viewer.h"

#include <QDialog>
#include <QPointer>

class QTextBrowser;

class QtHelpViewer final : public HelpViewer {
public:
    ~QtHelpViewer() override;
    void ShowTopic(const QString& topicPath) override;
    // The open help window, if any (its object name is "frmHelp").
    QDialog* Window() const { return window_; }

private:
    QPointer<QDialog> window_;
    QTextBrowser* browser_ = nullptr;
};
