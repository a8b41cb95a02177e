#include "platform/qt_help_viewer.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

QtHelpViewer::~QtHelpViewer() { delete window_; }

void QtHelpViewer::ShowTopic(const QString& topicPath) {
    QFile topic(topicPath);
    if (!topic.open(QIODevice::ReadOnly))
        throw HelpError{53, QStringLiteral("The help topic %1 cannot be read: %2")
                                .arg(topicPath, topic.errorString())};
    topic.close();
    if (!window_) {
        window_ = new QDialog;
        window_->setObjectName(QStringLiteral("frmHelp"));
        window_->setAttribute(Qt::WA_DeleteOnClose);
        // Usable over a modal window or a message box that stays open.
        window_->setWindowModality(Qt::ApplicationModal);
        window_->resize(560, 480);
        auto* layout = new QVBoxLayout(window_);
        browser_ = new QTextBrowser(window_);
        browser_->setObjectName(QStringLiteral("HelpText"));
        browser_->setOpenLinks(true);
        layout->addWidget(browser_);
    }
    browser_->setSource(QUrl::fromLocalFile(QFileInfo(topicPath).absoluteFilePath()));
    window_->setWindowTitle(browser_->documentTitle().isEmpty()
                                ? QStringLiteral("Weight & Balance ZAL Help")
                                : browser_->documentTitle());
    window_->show();
    window_->raise();
    window_->activateWindow();
}
