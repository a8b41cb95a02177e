#include "graph/graph_layer_cache.h"

#include "calculator/app_state.h"
#include "calculator/envelope.h"
#include "graph/graph_geometry.h"
#include "platform/twips.h"

QRectF GraphLayerCache::Draw(PainterSurface& surface, LoadingSheetView& sheet) {
    AppState& s = App();
    LoadEnvelopeIfChanged();
    surface.Clear();
    auto below = std::make_unique<RecordedLayer>(surface);
    s.GraphSurface = below.get();
    DrawGraphBelowMarker(sheet);
    RecordedLayer marker(*below);
    s.GraphSurface = &marker;
    DrawCGMarker(sheet);
    auto scales = std::make_unique<RecordedLayer>(marker);
    s.GraphSurface = scales.get();
    DrawScales();

    const bool same = below_ && below->SameDrawingAs(*below_) && scales->SameDrawingAs(*scales_) &&
                      size_ == surface.Image().size() &&
                      ratio_ == surface.Image().devicePixelRatio();
    if (!same) {
        below->ReplayOn(surface);
        belowImage_ = surface.Image().copy();
        scales->ReplayOn(surface);
        fullImage_ = surface.Image().copy();
        size_ = fullImage_.size();
        ratio_ = fullImage_.devicePixelRatio();
    }
    // The marker goes under the scales: where it lands, the scales are drawn
    // again over it on what lay below them.
    surface.SetImage(fullImage_);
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

    // What changed on the window: what this drawing covers and what the one
    // before covered (it was cleared).
    const QRectF drawn = below->Bounds(kTwipsPerPixel)
                             .united(scales->Bounds(kTwipsPerPixel))
                             .united(covered)
                             .united(arrows.Bounds(kTwipsPerPixel));
    const QRectF changed = drawn.united(lastDrawn_);
    lastDrawn_ = drawn;
    below_ = std::move(below);
    scales_ = std::move(scales);
    return changed;
}
