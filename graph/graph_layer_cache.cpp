#include "graph/graph_layer_cache.h"

#include "calculator/app_state.h"
#include "calculator/envelope.h"
#include "graph/graph_geometry.h"
#include "platform/twips.h"

QRectF GraphLayerCache::Draw(PainterSurface& surface, LoadingSheetView& sheet) {
    AppState& s = App();
    LoadEnvelopeIfChanged();
    // Recorded as the full drawing draws them, from the corner of a cleared surface.
    surface.SetCurrentX(0);
    surface.SetCurrentY(0);
    auto below = std::make_unique<RecordedLayer>(surface);
    s.GraphSurface = below.get();
    DrawGraphBelowMarker(sheet);
    RecordedLayer marker = RecordedLayer::After(*below);
    s.GraphSurface = &marker;
    DrawCGMarker(sheet);
    auto scales = std::make_unique<RecordedLayer>(RecordedLayer::After(marker));
    s.GraphSurface = scales.get();
    DrawScales();

    const bool same = below_ && below->SameDrawingAs(*below_) && scales->SameDrawingAs(*scales_) &&
                      size_ == surface.LogicalSize() && ratio_ == surface.PixelRatio();
    QRectF changed;
    if (same) {
        // Back to the still layers where the last drawing went over them.
        surface.CopyRegionFrom(fullImage_, drawnOver_);
        changed = drawnOver_;
    } else {
        surface.Clear();
        below->ReplayOn(surface);
        belowImage_ = surface.Image().copy();
        scales->ReplayOn(surface);
        fullImage_ = surface.Image().copy();
        size_ = surface.LogicalSize();
        ratio_ = surface.PixelRatio();
        changed = QRectF(0, 0, surface.Width(), surface.Height());
    }
    // The marker goes under the scales: where it lands, the scales are drawn
    // again over it on what lay below them.
    const QRectF covered = marker.Bounds(kTwipsPerPixel);
    surface.CopyRegionFrom(belowImage_, covered);
    marker.ReplayOn(surface);
    surface.SetClip(covered);
    scales->ReplayOn(surface, covered);
    surface.ClearClip();
    surface.CopyStateFrom(*scales);

    s.GraphSurface = &surface;
    sheet.CheckEnvelope();
    RecordedLayer arrows(surface);
    s.GraphSurface = &arrows;
    DrawOffScaleArrows(sheet);
    arrows.ReplayOn(surface);
    s.GraphSurface = &surface;

    drawnOver_ = covered.united(arrows.Bounds(kTwipsPerPixel));
    below_ = std::move(below);
    scales_ = std::move(scales);
    return changed.united(drawnOver_);
}

void GraphLayerCache::NoteDrawnOver(const QRectF& twips) { drawnOver_ = drawnOver_.united(twips); }
