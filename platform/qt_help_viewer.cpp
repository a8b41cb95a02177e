#include "platform/qt_help_viewer.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

QtHelpViewer::~QtHelpViewer() { delete window_; }

void QtHelpViewer::MakeWindow() {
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
    auto* buttons = new QHBoxLayout;
    cmdContents_ = new QPushButton(QStringLiteral("&Contents"), window_);
    cmdContents_->setObjectName(QStringLiteral("cmdContents"));
    auto* cmdClose = new QPushButton(QStringLiteral("&Close"), window_);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    buttons->addWidget(cmdContents_);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    QObject::connect(cmdContents_, &QPushButton::clicked, browser_,
                     [this] { browser_->setSource(QUrl::fromLocalFile(contentsPath_)); });
    QObject::connect(cmdClose, &QPushButton::clicked, window_, &QDialog::close);
    // The title names the page shown, also after a link or Contents.
    QObject::connect(browser_, &QTextBrowser::sourceChanged, window_, [this] {
        window_->setWindowTitle(browser_->documentTitle().isEmpty()
                                    ? QStringLiteral("Weight & Balance ZAL Help")
                                    : browser_->documentTitle());
    });
}

void QtHelpViewer::ShowTopic(const QString& topicPath) {
    QFile topic(topicPath);
    if (!topic.open(QIODevice::ReadOnly))
        throw HelpError{53, QStringLiteral("The help topic %1 cannot be read: %2")
                                .arg(topicPath, topic.errorString())};
    topic.close();
    if (!window_) MakeWindow();
    const QFileInfo shown(topicPath);
    contentsPath_ = shown.absolutePath() + QLatin1Char('/') + kHelpContentsFile;
    cmdContents_->setEnabled(QFileInfo::exists(contentsPath_));
    browser_->setSource(QUrl::fromLocalFile(shown.absoluteFilePath()));
    window_->show();
    window_->raise();
    window_->activateWindow();
}
