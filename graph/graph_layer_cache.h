#pragma once
// The main window's graph, drawn as the full drawing draws it (clear, label
// room, border, envelope, marker, scales, arrows) but with the parts that do
// not move kept as images: a keystroke redraws only the marker, the scales
// where the marker covers them, and the arrows. Each redraw records what the
// full drawing would draw; the kept images are used only while that record
// is unchanged, so the result is the full drawing's, pixel for pixel. A
// drawing equal to the one the surface shows is not drawn again.
#include "graph/graph_rendering.h"
#include "graph/painter_surface.h"
#include "graph/recorded_layer.h"

#include <QImage>
#include <memory>

class GraphLayerCache {
public:
    // Draws the graph on the surface as on a cleared one (App().GraphSurface is
    // the surface afterwards). Answers the region (twips) that changed. The
    // still layers are kept when keepLayers is set and the graph is the one
    // drawn last; kept layers are used until the graph changes.
    QRectF Draw(PainterSurface& surface, LoadingSheetView& sheet, bool keepLayers);
    // Something else was drawn over the graph there (twips); the next
    // drawing puts the still layers back under it.
    void NoteDrawnOver(const QRectF& twips);
    bool KeepsLayers() const { return !belowImage_.isNull(); }

private:
    // Puts the recorded drawing on the surface; answers the region that changed.
    QRectF Paint(PainterSurface& surface, bool same, bool keepLayers, const RecordedLayer& below,
                 const RecordedLayer& marker, const RecordedLayer& scales,
                 const RecordedLayer& arrows);
    // Draws the still layers on a cleared surface and keeps them as images.
    void KeepStillLayers(PainterSurface& surface, const RecordedLayer& below,
                         const RecordedLayer& scales);

    std::unique_ptr<RecordedLayer> below_, marker_, scales_, arrows_; // as last drawn
    QImage belowImage_; // cleared, label room, border, envelope
    QImage fullImage_;  // the same with the scales
    QSize size_;
    qreal ratio_ = 0;
    QRectF drawnOver_;            // twips: where the last drawing went over the still layers
    bool drawnOverSince_ = false; // something else was drawn after the last drawing
};
