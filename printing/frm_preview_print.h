#pragma once
// The print preview: the report page at the printer's scale in a scrolled
// viewport, sent to the default printer or saved as a PDF on request.
#include "printing/print_report.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPaintDevice>
#include <QSizeF>

class QScrollBar;
class QAction;
class QWheelEvent;
class frmMain;

class frmPreviewPrint : public QDialog {
    Q_OBJECT
public:
    // pageTwips: the printer's page (the locale's paper when there is no printer).
    frmPreviewPrint(frmMain& main, const ReportPage& page, const ReportFont& font,
                    const QSizeF& pageTwips, bool printerAvailable);

    // Draws the report, the graph and the footer into the page box.
    void DrawPage();
    void mnuPrint_Click();
    void mnuSavePdf_Click();
    // Writes the page as a PDF; empty, or what went wrong.
    QString SavePdf(const QString& path);

    const QImage& PageImage() const { return pageImage_; }
    QScrollBar* ScrollBar() const { return VScroll1_; }
    QWidget* PageBox() const { return picInner_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls(bool printerAvailable);
    // Draws the whole page on a device through one page surface; false when
    // the device refused it.
    bool DrawOn(QPaintDevice* device, bool clear);
    bool ScrollByWheel(const QWheelEvent& wheel);

    frmMain& main_;
    ReportPage page_;
    ReportFont font_;
    QSizeF pageTwips_;
    QImage pageImage_;
    QWidget* PicOuter_ = nullptr;
    QLabel* picInner_ = nullptr;
    QScrollBar* VScroll1_ = nullptr;
    bool forwardingKey_ = false; // a key is on its way to the scroll bar
};
