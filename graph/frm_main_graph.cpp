// The main window's CG graph: its redraw, what the drawing reads from the
// sheet, and the command that opens the envelope editor.
#include "calculator/frm_main.h"

#include "calculator/app_state.h"
#include "calculator/number_text.h"
#include "graph/frm_edit_graph.h"
#include "graph/graph_canvas.h"
#include "graph/graph_geometry.h"
#include "graph/recorded_layer.h"
#include "platform/twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

void frmMain::DrawGrid() {
    PainterSurface& surface = canvas_->Surface();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QLabel* momentHeader = lblMoment_[0];
    UseGraphRect(MainWindowLayoutThatFits(
        PixelsToTwips(momentHeader->x()), PixelsToTwips(momentHeader->width()),
        PixelsToTwips(momentHeader->y()), PixelsToTwips(screen.width()),
        PixelsToTwips(screen.height()), PixelsToTwips(canvas_->width()),
        PixelsToTwips(canvas_->height())));
    // The drawings made while the window loads before it shows are painted
    // when it first paints; the kept layers serve the keystrokes of a shown
    // sheet.
    const QRectF changed = graphCache_.Draw(surface, *this, canvas_->isVisible());
    canvas_->update(QRectF(changed.topLeft() / kTwipsPerPixel, changed.size() / kTwipsPerPixel)
                        .toAlignedRect());
}

// Only where the arrows land is shown again: the rest of the sheet is as the
// graph's drawing left it.
void frmMain::DrawOffScaleArrows() {
    PainterSurface& surface = canvas_->Surface();
    RecordedLayer arrows(surface);
    App().GraphSurface = &arrows;
    ::DrawOffScaleArrows(*this);
    App().GraphSurface = &surface;
    arrows.ReplayOn(surface);
    const QRectF drawn = arrows.Bounds(kTwipsPerPixel);
    graphCache_.NoteDrawnOver(drawn);
    if (!drawn.isEmpty())
        canvas_->update(QRectF(drawn.topLeft() / kTwipsPerPixel, drawn.size() / kTwipsPerPixel)
                            .toAlignedRect());
}

double frmMain::ShownCgArm() const { return ShownNumber(txtArm_->text()); }

double frmMain::ShownTotalWeight() const { return ShownNumber(txtWeight_->text()); }

Rgb frmMain::LabelTextColour() const {
    return ToRgb(lbl_[0]->palette().color(QPalette::WindowText));
}

Rgb frmMain::MarkerBackground() const { return ToRgb(lblCG_->palette().color(QPalette::Window)); }

void frmMain::cmdEditGraph_Click() {
    if (App().CurrentAircraftId == 0) return;
    {
        frmEditGraph editor(*this, this);
        editor.exec();
    }
    DrawGrid();
}
