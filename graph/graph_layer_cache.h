#pragma once
// The main window's graph, drawn as the full drawing draws it (clear, label
// room, border, envelope, travel line and marker, scales, arrows) but with
// the parts that do not move kept as images: a keystroke redraws only the
// travel line and the marker, the scales where they cover them, and the
// arrows. Each redraw records what the full drawing would draw; kept images
// are used only for a record equal to the one they were drawn from, so the
// result is the full drawing's, pixel for pixel. A drawing equal to the one
// the surface shows is not drawn again.
//
// The still layers are kept for the two drawings used last: the border is
// drawn with the pen the arrows leave, so a marker that crosses the graph's
// edge and back switches between two drawings of them.
#include "graph/graph_rendering.h"
#include "graph/painter_surface.h"
#include "graph/recorded_layer.h"

#include <QImage>
#include <memory>
#include <vector>

class GraphLayerCache {
public:
    // Draws the graph on the surface as on a cleared one (App().GraphSurface is
    // the surface afterwards). Answers the region (twips) that changed. When
    // the graph is shown, its still layers are kept and used until the graph
    // changes. While it is not shown yet (the window loads an aircraft, and
    // draws the graph several times before it shows) the drawing is only
    // recorded, its pen and fill left on the surface as the drawing leaves
    // them: PaintDue puts the last one on the surface before it is seen.
    QRectF Draw(PainterSurface& surface, LoadingSheetView& sheet, bool shown);
    // Puts the last drawing on the surface if it was recorded only.
    void PaintDue(PainterSurface& surface);
    // Something else was drawn over the graph there (twips); the next
    // drawing puts the still layers back under it.
    void NoteDrawnOver(const QRectF& twips);
    bool KeepsLayers() const { return !kept_.empty(); }

private:
    // The still layers of one drawing, and their images.
    struct StillLayers {
        std::shared_ptr<const RecordedLayer> below, scales;
        QImage belowImage; // cleared, label room, border, envelope
        QImage fullImage;  // the same with the scales
    };

    // Puts the recorded drawing on the surface; answers the region that changed.
    QRectF Paint(PainterSurface& surface, const std::shared_ptr<const RecordedLayer>& below,
                 const RecordedLayer& marker, const std::shared_ptr<const RecordedLayer>& scales,
                 const RecordedLayer& arrows);
    // The kept still layers drawn from these records, made the first of the
    // list; null when none are kept.
    StillLayers* Find(const RecordedLayer& below, const RecordedLayer& scales);
    // Draws the still layers on a cleared surface and keeps them as images,
    // in place of the ones used least lately when two are kept.
    StillLayers& Keep(PainterSurface& surface, const std::shared_ptr<const RecordedLayer>& below,
                      const std::shared_ptr<const RecordedLayer>& scales);

    std::vector<StillLayers> kept_; // the one used last first
    // As last drawn.
    std::shared_ptr<const RecordedLayer> below_, scales_;
    std::unique_ptr<RecordedLayer> marker_, arrows_;
    QSize size_;
    qreal ratio_ = 0;
    QRectF drawnOver_;            // twips: where the last drawing went over the still layers
    bool drawnOverSince_ = false; // something else was drawn after the last drawing
    bool paintDue_ = false;       // the last drawing was recorded, not painted
};
