#pragma once
// The help window: one page of the help at a time, with working links
// between topics, a Contents button that lists every topic and a Close
// button. It stays open beside the program's windows.
#include "platform/help_viewer.h"

#include <QDialog>
#include <QPointer>

class QPushButton;
class QTextBrowser;

class QtHelpViewer final : public HelpViewer {
public:
    ~QtHelpViewer() override;
    void ShowTopic(const QString& topicPath) override;
    // The open help window, if any (its object name is "frmHelp").
    QDialog* Window() const { return window_; }

private:
    void MakeWindow();

    QPointer<QDialog> window_;
    QTextBrowser* browser_ = nullptr;
    QPushButton* cmdContents_ = nullptr;
    QString contentsPath_; // the contents topic beside the last topic shown
};
