// Two windows on a database of 10,000 aircraft, each beside a floor of
// plain Qt and SQLite that does the same work: the aircraft picker, opened
// up to its first paint, beside a plain list of the same rows read with the
// same query; and Save as PDF from the print preview beside a QPdfWriter
// page with the same texts and lines. Each round samples both in turn.
#include "aircraft/frm_load_file.h"
#include "bench_report.h"
#include "calculator/app_state.h"
#include "graph/graph_geometry.h"
#include "graph/page_surface.h"
#include "graph/painter_surface.h"
#include "printing/frm_preview_print.h"
#include "running_ballastra.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {
const QSizeF kLetterTwips(12240, 15840);

// Milliseconds from the window's making to its first paint.
class FirstPaint final : public QObject {
public:
    template <class Open> double Ms(Open open) {
        QElapsedTimer timer;
        timer.start();
        auto window = open();
        target_ = window.get();
        painted_ = false;
        qApp->installEventFilter(this);
        window->show();
        while (!painted_ && timer.elapsed() < 10000) QApplication::processEvents();
        qApp->removeEventFilter(this);
        return painted_ ? timer.nsecsElapsed() / 1e6 : 0;
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == target_)
            painted_ = true;
        return false;
    }

private:
    const QWidget* target_ = nullptr;
    bool painted_ = false;
};

// The picker's floor: a dialog of the picker's size with a list of the same
// rows, read with the same query from an open connection.
std::unique_ptr<QDialog> PlainPicker(sqlite3* db, QWidget* parent, qint32 currentId) {
    auto dialog = std::make_unique<QDialog>(parent);
    dialog->setFixedSize(317, 306);
    QFont font = dialog->font();
    font.setStretch(QFont::Condensed);
    font.setPointSize(8);
    dialog->setFont(font);
    auto* list = new QListWidget(dialog.get());
    list->setGeometry(8, 6, 288, 212);
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT ID, N_number, AC_Type FROM aircraft "
                       "ORDER BY AC_Type COLLATE NOCASE, ID",
                       -1, &rows, nullptr);
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const qint32 id = sqlite3_column_int(rows, 0);
        auto* item = new QListWidgetItem(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, 1))) + ' ' +
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, 2))),
            list);
        item->setData(Qt::UserRole, id);
        if (id == currentId) list->setCurrentItem(item);
    }
    sqlite3_finalize(rows);
    return dialog;
}

// What the printed page draws, in the page's twips, with pen, brush and font.
struct PlainOp {
    enum Kind { Line, Rect, Ellipse, Text } kind;
    double x1, y1, x2, y2;
    QColor pen;
    int width;
    QColor brush; // invalid: none
    QString text, family;
    double points;
    bool bold, italic;
};

// Takes down what the page draws; text is measured on a real page.
class PageRecord final : public DrawingSurface {
public:
    explicit PageRecord(PageSurface& measuredOn) : page_(measuredOn) {}
    std::vector<PlainOp> ops;

    double Width() const override { return page_.Width(); }
    double Height() const override { return page_.Height(); }
    void Line(double x1, double y1, double x2, double y2) override {
        Add(PlainOp::Line, x1, y1, x2, y2, ForeColor(), QColor());
    }
    void Box(double x1, double y1, double x2, double y2) override {
        Add(PlainOp::Rect, x1, y1, x2, y2, ForeColor(), Fill());
    }
    void FilledBox(double x1, double y1, double x2, double y2, Rgb colour) override {
        Add(PlainOp::Rect, x1, y1, x2, y2, colour, ToQColor(colour));
    }
    void Circle(double x, double y, double radius, Rgb outline) override {
        Add(PlainOp::Ellipse, x, y, radius, 0, outline, Fill());
    }
    double TextWidth(const QString& text) const override {
        Measure();
        return page_.TextWidth(text);
    }
    double TextHeight(const QString& text) const override {
        Measure();
        return page_.TextHeight(text);
    }

protected:
    void DoClear() override {}
    void DrawText(double x, double y, const QString& text) override {
        ops.push_back({PlainOp::Text, x, y, 0, 0, ToQColor(ForeColor()), 0, QColor(), text,
                       FontName().isEmpty() ? QFont().family() : FontName(), FontSize(), FontBold(),
                       FontItalic()});
    }
    double LineHeight() const override { return TextHeight(QString()); }

private:
    QColor Fill() const { return FillSolid() ? ToQColor(FillColor()) : QColor(); }
    void Add(PlainOp::Kind kind, double x1, double y1, double x2, double y2, Rgb pen,
             const QColor& brush) {
        ops.push_back(
            {kind, x1, y1, x2, y2, ToQColor(pen), DrawWidth(), brush, {}, {}, 0, false, false});
    }
    void Measure() const {
        page_.SetFontName(FontName());
        page_.SetFontSize(FontSize());
        page_.SetFontBold(FontBold());
        page_.SetFontItalic(FontItalic());
    }
    PageSurface& page_;
};

void SetUpPdf(QPdfWriter& writer) {
    writer.setResolution(600);
    writer.setPageSize(QPageSize(kLetterTwips / 20.0, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
}

// What the preview saves as a PDF, taken down as plain operations.
std::vector<PlainOp> RecordPage(frmMain& window, const ReportPage& page, const ReportFont& font,
                                const QString& scratch) {
    QPdfWriter writer(scratch);
    SetUpPdf(writer);
    PageSurface measure(&writer);
    PageRecord record(measure);
    App().GraphSurface = &record;
    UseGraphRect(PrintedLayout(kLetterTwips.width()));
    PrintReport(page, font);
    DrawCGGraph(window);
    PrintFooter();
    App().GraphSurface = nullptr;
    measure.EndDoc();
    return record.ops;
}

// The floor of Save as PDF: the same operations on a QPdfWriter page, with
// plain QPainter calls, each text measured as the page measures it to place
// it. It writes the file as QPdfWriter does; the page made whole in memory
// and forced to the disk before it replaces the file is ours.
void PlainPdf(const QString& path, const std::vector<PlainOp>& ops) {
    QPdfWriter writer(path);
    SetUpPdf(writer);
    QPainter p(&writer);
    p.setRenderHint(QPainter::Antialiasing, false);
    const double scale = writer.logicalDpiX() / 1440.0;
    for (const PlainOp& op : ops) {
        QPen pen(op.pen, op.width * 15 * scale);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.setBrush(op.brush.isValid() ? QBrush(op.brush) : QBrush());
        switch (op.kind) {
        case PlainOp::Line:
            p.drawLine(QPointF(op.x1, op.y1) * scale, QPointF(op.x2, op.y2) * scale);
            break;
        case PlainOp::Rect:
            p.drawRect(
                QRectF(QPointF(op.x1, op.y1) * scale, QPointF(op.x2, op.y2) * scale).normalized());
            break;
        case PlainOp::Ellipse:
            p.drawEllipse(QPointF(op.x1, op.y1) * scale, op.x2 * scale, op.x2 * scale);
            break;
        case PlainOp::Text: {
            QFont font(op.family);
            font.setPointSizeF(op.points);
            font.setBold(op.bold);
            font.setItalic(op.italic);
            p.setFont(font);
            p.setPen(op.pen);
            const QFontMetricsF metrics(font, &writer);
            // Placed from its measure, as the page places its texts (right
            // aligned figures, centred captions, the graph's labels).
            (void)metrics.horizontalAdvance(op.text);
            p.drawText(QPointF(op.x1 * scale, op.y1 * scale + metrics.ascent()), op.text);
            break;
        }
        }
    }
}

double Ms(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const FleetFolder fleet(10000, 1);
    RunningBallastra ballastra(fleet);
    if (!ballastra.window) {
        std::fprintf(stderr, "the main window did not open\n");
        return 1;
    }
    frmMain& window = *ballastra.window;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(fleet.Path() + "/Files/wb.mdb").constData(), &db,
                        SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return 1;

    const ReportPage page = window.SheetForReport();
    const ReportFont font{QFont().family(), 10, false, false};
    frmPreviewPrint preview(window, page, font, kLetterTwips, false);
    preview.DrawPage();
    const QString ours = QDir(fleet.Path()).filePath("ours.pdf");
    const QString plain = QDir(fleet.Path()).filePath("floor.pdf");
    const std::vector<PlainOp> ops = RecordPage(window, page, font, plain);
    ballastra.prompter.saveAs = ours;

    const int rounds = Rounds(9);
    FirstPaint firstPaint;
    const Pairs picker = Alternate(
        rounds,
        [&] { return firstPaint.Ms([&] { return std::make_unique<frmLoadFile>(&window); }); },
        [&] {
            return firstPaint.Ms([&] { return PlainPicker(db, &window, App().CurrentAircraftId); });
        });
    const Pairs pdf = Alternate(
        rounds,
        [&] {
            UseGraphRect(PrintedLayout(kLetterTwips.width()));
            return Ms([&] { preview.mnuSavePdf_Click(); });
        },
        [&] { return Ms([&] { PlainPdf(plain, ops); }); });
    sqlite3_close(db);
    std::printf("\nThe picker and Save as PDF on 10,000 aircraft, medians of %d rounds:\n", rounds);
    ReportRow("picker, 10,000 aircraft / plain list", picker, "ms", 1.3);
    ReportRow("Save as PDF / plain QPdfWriter page", pdf, "ms", 1.3);
    // The same page: files of about the same size.
    std::printf("  (the PDF files: ours %lld bytes, the floor's %lld bytes)\n",
                QFileInfo(ours).size(), QFileInfo(plain).size());
    return 0;
}
