#include "main_window_fixture.h"

#include "calculator/frm_splash.h"
#include "calculator/startup.h"

#include <QTimer>

#include <QApplication>
#include <QtTest>

void RunMain() {
    // The splash window shows modally inside Main; close it once it is up.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* splash = qobject_cast<frmSplash*>(w); splash && splash->isVisible()) splash->close();
    });
    Main();
}

frmMain* StartBallastra() {
    RunMain();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<frmMain*>(w)) {
            QApplication::setActiveWindow(window);
            if (!QTest::qWaitForWindowActive(window)) return nullptr;
            return window;
        }
    }
    return nullptr;
}

QLineEdit* WeightBox(const QWidget* window, int row) {
    return window->findChild<QLineEdit*>(QStringLiteral("lblWeight(%1)").arg(row));
}

QLabel* SheetLabel(const QWidget* window, const QString& name) {
    return window->findChild<QLabel*>(name);
}

void TypeInto(QLineEdit* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, text);
}

void Retype(QLineEdit* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}
