#include "graph/graph_layer_cache.h"

#include "calculator/app_state.h"
#include "calculator/envelope.h"
#include "graph/graph_geometry.h"
#include "platform/twips.h"

void GraphLayerCache::Draw(PainterSurface& surface, LoadingSheetView& sheet) {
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

    const RecordedLayer& drawnScales = *scales; // its end state is what the arrows start from
    const bool same = below_ && below->SameDrawingAs(*below_) && scales->SameDrawingAs(*scales_) &&
                      fullImage_.size() == surface.Image().size() &&
                      fullImage_.devicePixelRatio() == surface.Image().devicePixelRatio();
    if (!same) {
        below->ReplayOn(surface);
        belowImage_ = surface.Image();
        scales->ReplayOn(surface);
        fullImage_ = surface.Image();
        below_ = std::move(below);
        scales_ = std::move(scales);
    }
    // The marker goes under the scales: where it lands, the scales are drawn
    // again over it on what lay below them.
    surface.SetImage(fullImage_);
    const QRectF covered = marker.Bounds(kTwipsPerPixel);
    surface.CopyRegionFrom(belowImage_, covered);
    marker.ReplayOn(surface);
    surface.SetClip(covered);
    scales_->ReplayOn(surface);
    surface.ClearClip();
    surface.CopyStateFrom(drawnScales);
    s.GraphSurface = &surface;
    sheet.CheckEnvelope();
    DrawOffScaleArrows(sheet);
}
