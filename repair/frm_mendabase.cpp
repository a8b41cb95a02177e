#include "repair/frm_mendabase.h"

#include "repair/repair_database.h"
#include "repair/repair_prompts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

namespace {
// 15 twips to a pixel at 96 dpi.
QRect Twips(int left, int top, int width, int height) {
    return {left / 15, top / 15, width / 15, height / 15};
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption,
                    const QRect& geometry) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    return b;
}
} // namespace

const QString kMendabaseHelp =
    QStringLiteral("This utility can repair database files that have \r"
                   "become corrupted.  File corruption usually occurs \r"
                   "when your system was improperly shut down.  \r"
                   "\r"
                   "Before attempting to repair a database file, make sure\r"
                   "that you have exited Hangarly.  Do not attempt\r"
                   "to repair a database file while HGL is running.\r"
                   "\r"
                   "Select the database file that you would like to\r"
                   "repair.  Then click REPAIR.  \r");

namespace {
// The window's outer size, title bar and borders included: 5685 × 4440 twips.
const QSize kOuterSize(5685 / 15, 4440 / 15);
} // namespace

void NameApplication() { QCoreApplication::setApplicationName(QStringLiteral("Mendabase")); }

frmMendabase::frmMendabase(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmMendabase"));
    setWindowTitle(QStringLiteral("HGL Database Repair Utility"));
    // No close box: Exit and Esc are the ways out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kOuterSize); // the frame, once known, is taken off (FitOuterSize)
    // A narrow face, so the captions fit their buttons as laid out.
    QFont narrow = font();
    narrow.setStretch(QFont::Condensed);
    narrow.setPointSize(8);
    setFont(narrow);
    List1_ = new QListWidget(this);
    List1_->setObjectName(QStringLiteral("List1"));
    List1_->setSortingEnabled(false);
    List1_->setGeometry(Twips(225, 225, 3780, 3960));
    connect(Button(this, "cmdRepair", QStringLiteral("&Repair"), Twips(4185, 225, 1215, 495)),
            &QPushButton::clicked, this, &frmMendabase::cmdRepair_Click);
    connect(Button(this, "cmdHelp", QStringLiteral("Help"), Twips(4185, 840, 1215, 495)),
            &QPushButton::clicked, this, &frmMendabase::cmdHelp_Click);
    connect(Button(this, "cmdExit", QStringLiteral("&Exit"), Twips(4185, 1455, 1215, 495)),
            &QPushButton::clicked, this, &QWidget::close);
    connect(Button(this, "cmdChangeDir", QStringLiteral("Change Directory"),
                   Twips(4245, 3690, 1215, 495)),
            &QPushButton::clicked, this, &frmMendabase::cmdChangeDir_Click);
    // Esc anywhere in the window closes it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    LoadListBox(QString());
}

void frmMendabase::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window manager adds its frame after the window is mapped.
    QTimer::singleShot(0, this, &frmMendabase::FitOuterSize);
}

void frmMendabase::FitOuterSize() {
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isNull() || size() == kOuterSize - frame) return;
    setFixedSize(kOuterSize - frame);
}

void frmMendabase::LoadListBox(const QString& select) {
    List1_->clear();
    const QStringList files = QDir::current().entryList({QStringLiteral("*.mdb")}, QDir::Files,
                                                        QDir::Name | QDir::IgnoreCase);
    List1_->addItems(files);
    if (List1_->count() > 0) List1_->setCurrentRow(0);
    // The database rather than the template (blank.mdb sorts before it), so
    // that Repair straight away works on the file in use.
    const auto database =
        List1_->findItems(QStringLiteral("wb.mdb"), Qt::MatchFixedString); // any case
    if (!database.isEmpty()) List1_->setCurrentItem(database.front());
    if (select.isEmpty()) return;
    const auto found = List1_->findItems(select, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty()) List1_->setCurrentItem(found.front());
}

QString frmMendabase::stripme(QString path) {
    while (!path.isEmpty() && !path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    if (path.isEmpty())
        mendabase::Prompts().Message(QStringLiteral("No folder was chosen."), QString(),
                                     mendabase::Icon::Critical, mendabase::Buttons::Ok);
    return path;
}

void frmMendabase::cmdChangeDir_Click() {
    const QString path =
        mendabase::Prompts().OpenFile(QDir::cleanPath(QDir::current().filePath("../data")));
    const QString name = path.isEmpty() ? QString() : QFileInfo(path).fileName();
    const QString folder = stripme(path);
    if (!folder.isEmpty()) QDir::setCurrent(folder);
    LoadListBox(name);
}

void frmMendabase::cmdRepair_Click() {
    const QListWidgetItem* selected = List1_->currentItem();
    if (!selected) return;
    mendabase::RepairSelectedDatabase(selected->text());
}

void frmMendabase::cmdHelp_Click() {
    mendabase::Prompts().Message(kMendabaseHelp, QStringLiteral("Database Repair Help"),
                                 mendabase::Icon::Information, mendabase::Buttons::Ok);
}
