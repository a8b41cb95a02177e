#include "test_folder.h"

#include "calculator/app_state.h"
#include "platform/process_end.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QtTest>
#include <QWidget>

TestFolder::TestFolder() : previousFolder_(QDir::currentPath()) {
    ResetAppState();
    QDir(dir_.path()).mkdir(QStringLiteral("Files"));
    QDir::setCurrent(dir_.path());
    SetPrompter(&prompts);
    SetProcessEndHandler([this](int) { ++processEnds; });
}

TestFolder::~TestFolder() {
    if (qApp) {
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->parentWidget()) windows << w;
        for (const QPointer<QWidget>& w : windows) delete w.data();
    }
    ResetAppState();
    SetPrompter(nullptr);
    SetProcessEndHandler({});
    QDir::setCurrent(previousFolder_);
}

QString TestFolder::CopyTemplate(const QString& name) const {
    const QString target = dir_.path() + QStringLiteral("/Files/") + name;
    QFile::remove(target);
    QFile::copy(QStringLiteral(BALLASTRA_BLANK_MDB), target);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

void TestFolder::WriteFile(const QString& relativePath, const QByteArray& bytes) const {
    QFile f(dir_.path() + QLatin1Char('/') + relativePath);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

QByteArray TestFolder::ReadFile(const QString& relativePath) const {
    QFile f(dir_.path() + QLatin1Char('/') + relativePath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void FinishCase(std::unique_ptr<TestFolder>& folder) {
    const QStringList problems = folder->prompts.Problems();
    folder.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}
