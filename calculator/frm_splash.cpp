#include "calculator/frm_splash.h"

#include "calculator/version.h"
#include "platform/twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace {
QLabel* SplashLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                    double points, bool bold, const QColor& colour = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    label->setFont(font);
    if (colour.isValid()) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colour);
        label->setPalette(p);
    }
    label->move(TwipsToPixels(left), TwipsToPixels(top));
    label->adjustSize();
    return label;
}
} // namespace

frmSplash::frmSplash(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSplash"));
    setModal(true);
    // A fixed border without a title bar's buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(TwipsToPixels(7500), TwipsToPixels(4410));
    Frame1_ = new QFrame(this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    Frame1_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Frame1_->setGeometry(TwipsToPixels(150), TwipsToPixels(105), TwipsToPixels(7080),
                         TwipsToPixels(4125));
    Frame1_->installEventFilter(this);
    SplashLabel(Frame1_, "lblCompanyProduct", QStringLiteral("Aircraft Weight/Balance ZAL"), 1065,
                795, 18, true, QColor(0, 0, 192));
    SplashLabel(Frame1_, "lblCompany(1)", QStringLiteral("Version ") + ProgramVersion(), 3105, 1650,
                9.75, false);
    // The project's own name, right-aligned against the frame's right part.
    QLabel* version =
        SplashLabel(Frame1_, "lblVersion", QStringLiteral("Ballastra"), 1725, 2565, 12, true);
    version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    version->setFixedWidth(TwipsToPixels(7080 - 1725 - 1065));
    SplashLabel(Frame1_, "lblWarning", QStringLiteral("(Press Any Key to Continue)"), 2490, 3645,
                8.25, false, Qt::red);
    for (QLabel* label : Frame1_->findChildren<QLabel*>()) label->installEventFilter(this);
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == Frame1_) close();
        return true; // a click on a label stays there
    }
    return QDialog::eventFilter(watched, event);
}

// Every key closes it, Escape and Enter alike.
void frmSplash::keyPressEvent(QKeyEvent*) { close(); }
