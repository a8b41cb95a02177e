#include "aircraft/frm_load_file.h"

#include "calculator/app_state.h"
#include "platform/twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {
// The window's outer size, title bar and borders included: 4755 × 4590 twips.
const QSize kOuterSize = Twips(0, 0, 4755, 4590).size();
// The lowest control's bottom (cmdCancel): a tall title bar must not hide it.
const int kControlsBottom = TwipsToPixels(4020 + 495);
} // namespace

frmLoadFile::frmLoadFile(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLoadFile"));
    setWindowTitle(QStringLiteral("Load Aircraft File"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(kOuterSize); // the frame, once known, is taken off (FitOuterSize)
    QFont font = this->font();
    font.setStretch(QFont::Condensed);
    font.setPointSize(8);
    setFont(font);
    List1_ = new QListWidget(this);
    List1_->setObjectName(QStringLiteral("List1"));
    List1_->setSortingEnabled(false);
    List1_->setGeometry(Twips(120, 90, 4320, 3180));
    List1_->installEventFilter(this);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(Twips(1560, 3420, 1215, 495));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setGeometry(Twips(1560, 4020, 1215, 495));
    for (QPushButton* b : {ok, cancel}) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    connect(ok, &QPushButton::clicked, this, &frmLoadFile::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    Centre();
    LoadListBox();
}

void frmLoadFile::Centre() {
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() -
             QRect(QPoint(), frameGeometry().size()).center());
    place_ = pos();
}

void frmLoadFile::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The window system adds its frame once the window is shown.
    QTimer::singleShot(0, this, &frmLoadFile::FitOuterSize);
}

void frmLoadFile::FitOuterSize() {
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize inner(kOuterSize.width() - frame.width(),
                      std::max(kOuterSize.height() - frame.height(), kControlsBottom));
    if (size() != inner) setFixedSize(inner);
    Centre();
}

void frmLoadFile::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // Dragged by its title bar: back to its place once the window system is
    // done. A window system that puts it at the same other place twice
    // insists on it, and is left to.
    if (!isVisible() || pos() == place_) return;
    QTimer::singleShot(0, this, [this] {
        if (pos() == place_) return;
        if (pos() == sentBackFrom_) {
            place_ = pos();
            return;
        }
        sentBackFrom_ = pos();
        move(place_);
    });
}

void frmLoadFile::LoadListBox() {
    List1_->clear();
    // By make and model without regard to case; aircraft of one type in the
    // order they were stored.
    for (Recordset rs = App().AppDatabase->Select(
             QStringLiteral("Select * from Aircraft order by AC_type COLLATE ") +
             kCaseFreeCollation + QStringLiteral(", ID"));
         !rs.Eof(); rs.MoveNext()) {
        const qint32 id = rs.Long("ID");
        auto* entry = new QListWidgetItem(
            rs.Text("N_number") + QLatin1Char(' ') + rs.Text("AC_Type"), List1_);
        entry->setData(Qt::UserRole, id);
        if (id == App().CurrentAircraftId) List1_->setCurrentItem(entry);
    }
    if (List1_->count() > 0 && !List1_->currentItem()) List1_->setCurrentRow(0);
}

void frmLoadFile::cmdOK_Click() {
    const QListWidgetItem* chosen = List1_->currentItem();
    if (!chosen || !chosen->isSelected()) return;
    App().CurrentAircraftId = chosen->data(Qt::UserRole).toInt();
    accept();
}

bool frmLoadFile::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == List1_) cmdOK_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
