#include "graph/graph_layer_cache.h"

#include "calculator/app_state.h"
#include "calculator/envelope.h"
#include "graph/graph_geometry.h"
#include "platform/twips.h"

QRectF GraphLayerCache::Draw(PainterSurface& surface, LoadingSheetView& sheet, bool keepLayers) {
    AppState& s = App();
    LoadEnvelopeIfChanged();
    // Recorded as the full drawing draws them, from the corner of a cleared surface.
    surface.SetCurrentX(0);
    surface.SetCurrentY(0);
    auto below = std::make_unique<RecordedLayer>(surface);
    s.GraphSurface = below.get();
    DrawGraphBelowMarker(sheet);
    auto marker = std::make_unique<RecordedLayer>(RecordedLayer::After(*below));
    s.GraphSurface = marker.get();
    DrawCGMarker(sheet);
    auto scales = std::make_unique<RecordedLayer>(RecordedLayer::After(*marker));
    s.GraphSurface = scales.get();
    DrawScales();
    // The check reads the sheet, not the drawing; the arrows follow its verdict.
    surface.CopyStateFrom(*scales);
    s.GraphSurface = &surface;
    sheet.CheckEnvelope();
    auto arrows = std::make_unique<RecordedLayer>(surface);
    s.GraphSurface = arrows.get();
    DrawOffScaleArrows(sheet);
    s.GraphSurface = &surface;

    const bool same = size_ == surface.LogicalSize() && ratio_ == surface.PixelRatio() && below_ &&
                      below->SameDrawingAs(*below_) && scales->SameDrawingAs(*scales_);
    QRectF changed;
    if (same && !drawnOverSince_ && marker->SameDrawingAs(*marker_) &&
        arrows->SameDrawingAs(*arrows_)) {
        // The surface already shows this very drawing.
        surface.CopyStateFrom(*arrows);
    } else {
        changed = Paint(surface, same, keepLayers, *below, *marker, *scales, *arrows);
    }
    drawnOverSince_ = false;
    below_ = std::move(below);
    marker_ = std::move(marker);
    scales_ = std::move(scales);
    arrows_ = std::move(arrows);
    return changed;
}

QRectF GraphLayerCache::Paint(PainterSurface& surface, bool same, bool keepLayers,
                              const RecordedLayer& below, const RecordedLayer& marker,
                              const RecordedLayer& scales, const RecordedLayer& arrows) {
    const QRectF covered = marker.Bounds(kTwipsPerPixel);
    QRectF changed(0, 0, surface.Width(), surface.Height());
    if (!same) {
        belowImage_ = fullImage_ = QImage();
        size_ = surface.LogicalSize();
        ratio_ = surface.PixelRatio();
    }
    if (!same || (belowImage_.isNull() && !keepLayers)) {
        // Drawn in full, and nothing is kept yet: loading an aircraft draws
        // the graph several times before the pilot types, and start-up does
        // not wait for images that only the keystrokes use.
        surface.Clear();
        below.ReplayOn(surface);
        marker.ReplayOn(surface);
        scales.ReplayOn(surface);
    } else {
        if (belowImage_.isNull()) {
            KeepStillLayers(surface, below, scales);
        } else {
            // Back to the still layers where the last drawing went over them.
            surface.CopyRegionFrom(fullImage_, drawnOver_);
            changed = drawnOver_;
        }
        // The marker goes under the scales: where it lands, the scales are
        // drawn again over it on what lay below them.
        surface.CopyRegionFrom(belowImage_, covered);
        marker.ReplayOn(surface);
        surface.SetClip(covered);
        scales.ReplayOn(surface, covered);
        surface.ClearClip();
        surface.CopyStateFrom(scales);
    }
    arrows.ReplayOn(surface);
    drawnOver_ = covered.united(arrows.Bounds(kTwipsPerPixel));
    return changed.united(drawnOver_);
}

void GraphLayerCache::KeepStillLayers(PainterSurface& surface, const RecordedLayer& below,
                                      const RecordedLayer& scales) {
    surface.Clear();
    below.ReplayOn(surface);
    belowImage_ = surface.Image().copy();
    scales.ReplayOn(surface);
    fullImage_ = surface.Image().copy();
}

void GraphLayerCache::NoteDrawnOver(const QRectF& twips) {
    if (twips.isEmpty()) return;
    drawnOver_ = drawnOver_.united(twips);
    drawnOverSince_ = true;
}
