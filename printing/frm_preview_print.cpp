#include "printing/frm_preview_print.h"

#include "calculator/app_state.h"
#include "calculator/frm_main.h"
#include "graph/graph_geometry.h"
#include "graph/graph_rendering.h"
#include "graph/page_surface.h"
#include "platform/prompts.h"
#include "platform/twips.h"
#include "platform/whole_file.h"
#include "printing/print_support.h"
#include "printing/printer_probe.h"

#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {
constexpr int kViewportLeft = 60, kViewportTop = 600;

// A printer drawn with lines, in the given ink on the given paper: the
// picture of the "Send to Printer" button.
QPixmap PrinterPicture(const QColor& ink, const QColor& paper, const QColor& body) {
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(QPen(ink, 1.5));
    p.setBrush(paper);
    p.drawRect(QRectF(7, 2, 10, 8)); // paper
    p.setBrush(body);
    p.drawRect(QRectF(2, 9, 20, 9)); // body
    p.setBrush(paper);
    p.drawRect(QRectF(6, 15, 12, 7)); // printed sheet
    p.drawLine(QPointF(8, 18), QPointF(16, 18));
    return picture;
}

// Black on white when printing is possible; in the colours of a disabled
// caption otherwise, as the style's own greying of a black picture stays dark.
QIcon PrinterIcon(const QPalette& palette) {
    QIcon icon(PrinterPicture(Qt::black, Qt::white, QColor(120, 120, 120)));
    const QColor grey = palette.color(QPalette::Disabled, QPalette::ButtonText);
    const QColor light = palette.color(QPalette::Disabled, QPalette::Button);
    icon.addPixmap(PrinterPicture(grey, light, light), QIcon::Disabled);
    return icon;
}
// The page's graph: the main window's loading, with the travel line of the
// sheet the page was made from.
class PageSheet final : public LoadingSheetView {
public:
    PageSheet(LoadingSheetView& sheet, const FlightTrack& track) : sheet_(sheet), track_(track) {}
    double ShownCgArm() const override { return sheet_.ShownCgArm(); }
    double ShownTotalWeight() const override { return sheet_.ShownTotalWeight(); }
    Rgb LabelTextColour() const override { return sheet_.LabelTextColour(); }
    Rgb MarkerBackground() const override { return sheet_.MarkerBackground(); }
    void CheckEnvelope() override { sheet_.CheckEnvelope(); }
    FlightTrack ShownFlightTrack() const override { return track_; }

private:
    LoadingSheetView& sheet_;
    FlightTrack track_;
};
} // namespace

frmPreviewPrint::frmPreviewPrint(frmMain& main, const ReportPage& page, const ReportFont& font,
                                 const QSizeF& pageTwips, bool printerAvailable)
    : QDialog(&main), main_(main), page_(page), font_(font), pageTwips_(pageTwips) {
    setObjectName(QStringLiteral("frmPreviewPrint"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setModal(true);
    const QSize screen = QGuiApplication::primaryScreen()->availableSize();
    resize(screen);
    setWindowState(Qt::WindowMaximized);
    BuildControls(printerAvailable);
    installEventFilter(this);
}

void frmPreviewPrint::BuildControls(bool printerAvailable) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QMenuBar(this);
    QAction* print = bar->addAction(QStringLiteral("Print"));
    print->setObjectName(QStringLiteral("mnuPrint"));
    print->setEnabled(printerAvailable);
    connect(print, &QAction::triggered, this, &frmPreviewPrint::mnuPrint_Click);
    QAction* pdf = bar->addAction(QStringLiteral("Save as PDF..."));
    pdf->setObjectName(QStringLiteral("mnuSavePdf"));
    connect(pdf, &QAction::triggered, this, &frmPreviewPrint::mnuSavePdf_Click);
    QAction* exit = bar->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    connect(exit, &QAction::triggered, this, &QDialog::close);
    layout->setMenuBar(bar);

    auto* area = new QWidget(this);
    layout->addWidget(area);
    auto* printer = new QPushButton(area);
    printer->setObjectName(QStringLiteral("cmdPrinter"));
    printer->setToolTip(QStringLiteral("Send to Printer"));
    printer->setIcon(PrinterIcon(printer->palette()));
    printer->setIconSize(QSize(24, 24));
    printer->setGeometry(Twips(6165, 45, 420, 465));
    printer->setEnabled(printerAvailable);
    printer->setAutoDefault(false);
    connect(printer, &QPushButton::clicked, this, &frmPreviewPrint::mnuPrint_Click);

    // The viewport: as wide as the window, down to 85 % of the screen.
    const int screenHeightTwips = PixelsToTwips(QGuiApplication::primaryScreen()->size().height());
    const int viewportWidth = PixelsToTwips(width()) - 2 * kViewportLeft - 255;
    const int viewportHeight = int(screenHeightTwips * 0.85) - kViewportTop;
    PicOuter_ = new QWidget(area);
    PicOuter_->setObjectName(QStringLiteral("PicOuter"));
    PicOuter_->setGeometry(Twips(kViewportLeft, kViewportTop, viewportWidth, viewportHeight));
    picInner_ = new QLabel(PicOuter_);
    picInner_->setObjectName(QStringLiteral("picInner"));

    // The page box at the printer's scale: its height scaled by how tall a
    // line of text is here against on the printer (the same in twips here).
    pageImage_ = QImage(TwipsToPixels(pageTwips_.width()), TwipsToPixels(pageTwips_.height()),
                        QImage::Format_RGB32);
    pageImage_.setDotsPerMeterX(3780);
    pageImage_.setDotsPerMeterY(3780);
    pageImage_.fill(palette().color(QPalette::Base));
    picInner_->setGeometry(0, 0, pageImage_.width(), pageImage_.height());

    VScroll1_ = new QScrollBar(Qt::Vertical, area);
    VScroll1_->setObjectName(QStringLiteral("VScroll1"));
    VScroll1_->setGeometry(Twips(kViewportLeft + viewportWidth, kViewportTop, 255, viewportHeight));
    VScroll1_->setRange(0, std::max(0, int(std::lround(pageTwips_.height())) - viewportHeight));
    VScroll1_->setSingleStep(100);
    VScroll1_->setPageStep(1000);
    connect(VScroll1_, &QScrollBar::valueChanged, this,
            [this](int value) { picInner_->move(0, -TwipsToPixels(value)); });
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

bool frmPreviewPrint::DrawOn(QPaintDevice* device, bool clear) {
    PageSurface surface(device);
    if (!surface.IsActive()) return false; // a printer that refused the job
    AppState& s = App();
    s.GraphSurface = &surface;
    // Left, width and height as laid out for the page box; the report sets the top.
    if (clear) surface.Clear();
    PrintReport(page_, font_);
    PageSheet sheet(main_, page_.track);
    DrawCGGraph(sheet);
    PrintFooter();
    surface.EndDoc();
    s.GraphSurface = nullptr;
    return !surface.EndFailed();
}

void frmPreviewPrint::DrawPage() {
    UseGraphRect(PrintedLayout(pageTwips_.width()));
    DrawOn(&pageImage_, true);
    picInner_->setPixmap(QPixmap::fromImage(pageImage_));
}

void frmPreviewPrint::mnuPrint_Click() {
    if (MsgBox(QStringLiteral("Ready to print"), PromptIcon::Question, PromptButtons::YesNo) !=
        PromptAnswer::Yes)
        return;
    // The printer may have gone since the check, and a print system that
    // stopped answering would hang the window inside QPrinter.
    if (!DefaultPrinterAnswers(1000)) {
        MsgBox(QStringLiteral("Printer is not available"), PromptIcon::Information);
        return;
    }
    const PrintFunctions* print = PrintSupport();
    if (!print || !print->printOnDefaultPrinter(page_.caption, [this](QPaintDevice* printer) {
            return DrawOn(printer, false);
        }))
        MsgBox(QStringLiteral("The page could not be sent to the printer."),
               PromptIcon::Exclamation);
}

void frmPreviewPrint::mnuSavePdf_Click() {
    FileSaveRequest ask;
    ask.title = QStringLiteral("Save as PDF");
    ask.filter = QStringLiteral("PDF files (*.pdf)");
    const QString name =
        QString(page_.caption.section(QLatin1Char(' '), 0, 0) + QLatin1Char('-') +
                QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".pdf"))
            .replace(QLatin1Char('/'), QLatin1Char('-'));
    ask.defaultPath = QDir::current().filePath(name);
    const QString path = Prompts().SaveFile(ask);
    if (path.isEmpty()) return;
    const QString problem = SavePdf(path);
    if (!problem.isEmpty())
        MsgBox(problem, PromptIcon::Exclamation, PromptButtons::Ok, QStringLiteral("Save as PDF"));
}

QString frmPreviewPrint::SavePdf(const QString& path) {
    const auto failed = [&path](const QString& why) {
        return QStringLiteral("The PDF could not be written to %1: %2").arg(path, why);
    };
    const QString refused = NotRegularFileReason(path);
    if (!refused.isEmpty()) return failed(refused);
    // The page is made in memory and written whole, so that a failed write
    // leaves the file that was there.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(pageTwips_ / 20.0, QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        if (!DrawOn(&writer, false)) return failed(QStringLiteral("the page could not be drawn"));
    }
    const QString failure = WriteWholeFile(path, pdf.data());
    return failure.isEmpty() ? QString() : failed(failure);
}

// The window sees every key first, and each moves the focus to the scroll
// bar. Escape closes the window and Enter is dropped; any other key goes to
// the scroll bar, which scrolls with the arrows and Page Up and Down. A key
// the scroll bar ignores comes back up through its parents and ends here,
// not sent to it again.
bool frmPreviewPrint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && (watched == picInner_ || watched == PicOuter_))
        return ScrollByWheel(*static_cast<QWheelEvent*>(event));
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    VScroll1_->setFocus();
    if (key->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return true;
    if (watched == VScroll1_) return false;
    if (forwardingKey_) return true;
    const QScopedValueRollback forwarding(forwardingKey_, true);
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                   ushort(key->count()));
    QApplication::sendEvent(VScroll1_, &copy);
    return true;
}

// The wheel over the page scrolls it as the scroll bar's own wheel does.
bool frmPreviewPrint::ScrollByWheel(const QWheelEvent& wheel) {
    QWheelEvent copy(wheel.position(), wheel.globalPosition(), wheel.pixelDelta(),
                     wheel.angleDelta(), wheel.buttons(), wheel.modifiers(), wheel.phase(),
                     wheel.inverted(), wheel.source());
    QApplication::sendEvent(VScroll1_, &copy);
    return true;
}
