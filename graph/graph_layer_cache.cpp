#include "graph/graph_layer_cache.h"

#include "calculator/app_state.h"
#include "calculator/envelope.h"
#include "graph/graph_geometry.h"
#include "platform/twips.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr std::size_t kKeptDrawings = 2;
}

QRectF GraphLayerCache::Draw(PainterSurface& surface, LoadingSheetView& sheet, bool shown) {
    AppState& s = App();
    LoadEnvelopeIfChanged();
    // Recorded as the full drawing draws them, from the corner of a cleared surface.
    surface.SetCurrentX(0);
    surface.SetCurrentY(0);
    const StillInputs inputs = InputsNow(surface, sheet);
    const bool sameInputs = below_ && inputs == recordedFrom_;
    std::shared_ptr<const RecordedLayer> below = BelowMarker(surface, sheet, sameInputs);
    auto marker = std::make_unique<RecordedLayer>(RecordedLayer::After(*below));
    s.GraphSurface = marker.get();
    // The travel line moves with the marker at every keystroke: it is
    // recorded with it, over the kept layer below.
    DrawFlightTrack(sheet);
    DrawCGMarker(sheet);
    bool scalesReused = false;
    std::shared_ptr<const RecordedLayer> scales = Scales(*marker, sameInputs, scalesReused);
    recordedFrom_ = inputs;
    // The check reads the sheet, not the drawing; the arrows follow its verdict.
    surface.CopyStateFrom(*scales);
    if (scalesReused) ScalesEndAt(surface, *marker);
    s.GraphSurface = &surface;
    sheet.CheckEnvelope();
    auto arrows = std::make_unique<RecordedLayer>(surface);
    s.GraphSurface = arrows.get();
    DrawOffScaleArrows(sheet);
    s.GraphSurface = &surface;

    QRectF changed;
    if (!shown) {
        // What the surface shows is no longer known: the next drawing shown
        // is drawn in full.
        surface.CopyStateFrom(*arrows);
        kept_.clear();
        paintDue_ = true;
    } else {
        changed = PaintShown(surface, below, *marker, scales, *arrows);
        paintDue_ = false;
    }
    drawnOverSince_ = false;
    below_ = std::move(below);
    marker_ = std::move(marker);
    scales_ = std::move(scales);
    arrows_ = std::move(arrows);
    return changed;
}

GraphLayerCache::StillInputs GraphLayerCache::InputsNow(const PainterSurface& surface,
                                                        const LoadingSheetView& sheet) {
    const AppState& s = App();
    return {surface.LogicalSize(),
            surface.PixelRatio(),
            surface.BaseFont(),
            s.GraphLeft,
            s.GraphTop,
            s.GraphWidth,
            s.GraphHeight,
            s.GraphMinArm,
            s.GraphMaxArm,
            s.GraphMinWeight,
            s.GraphMaxWeight,
            s.GraphArmRange,
            s.GraphWeightRange,
            s.GraphEditMode,
            s.MetricUnits,
            s.EnvelopeArms,
            s.EnvelopeWeights,
            s.UtilityArms,
            s.UtilityWeights,
            sheet.LabelTextColour(),
            s.GraphMomentAxis,
            s.GraphMinMoment,
            s.GraphMaxMoment,
            s.GraphMomentRange};
}

std::shared_ptr<const RecordedLayer>
GraphLayerCache::BelowMarker(PainterSurface& surface, const LoadingSheetView& sheet, bool same) {
    if (same && belowStart_ && belowStart_->SamePenAndFontAs(surface) &&
        belowStart_->CurrentX() == surface.CurrentX() &&
        belowStart_->CurrentY() == surface.CurrentY())
        return below_;
    belowStart_ = std::make_unique<RecordedLayer>(surface);
    auto below = std::make_shared<RecordedLayer>(surface);
    App().GraphSurface = below.get();
    DrawGraphBelowMarker(sheet);
    return below;
}

std::shared_ptr<const RecordedLayer> GraphLayerCache::Scales(const RecordedLayer& marker, bool same,
                                                             bool& reused) {
    reused = same && scales_ && scalesAnywhere_ && scalesStart_ &&
             scalesStart_->SamePenAndFontAs(marker);
    if (reused) return scales_;
    AppState& s = App();
    scalesStart_ = std::make_unique<RecordedLayer>(RecordedLayer::After(marker));
    auto scales = std::make_shared<RecordedLayer>(RecordedLayer::After(marker));
    s.GraphSurface = scales.get();
    DrawScales();
    // Drawn again from no text position at all: the same operations mean
    // the scales never read the position the marker leaves, and a position
    // still unset at the end is the one they were given.
    RecordedLayer probe = RecordedLayer::After(marker);
    probe.SetCurrentX(std::numeric_limits<double>::quiet_NaN());
    probe.SetCurrentY(std::numeric_limits<double>::quiet_NaN());
    s.GraphSurface = &probe;
    DrawScales();
    scalesAnywhere_ = probe.SameDrawingAs(*scales);
    scalesKeepX_ = std::isnan(probe.CurrentX());
    scalesKeepY_ = std::isnan(probe.CurrentY());
    return scales;
}

void GraphLayerCache::ScalesEndAt(DrawingSurface& surface, const RecordedLayer& marker) const {
    if (scalesKeepX_) surface.SetCurrentX(marker.CurrentX());
    if (scalesKeepY_) surface.SetCurrentY(marker.CurrentY());
}

QRectF GraphLayerCache::PaintShown(PainterSurface& surface,
                                   const std::shared_ptr<const RecordedLayer>& below,
                                   const RecordedLayer& marker,
                                   const std::shared_ptr<const RecordedLayer>& scales,
                                   const RecordedLayer& arrows) {
    const bool sameSize =
        below_ && !paintDue_ && size_ == surface.LogicalSize() && ratio_ == surface.PixelRatio();
    if (!sameSize) {
        kept_.clear();
        below_.reset();
        scales_.reset();
        size_ = surface.LogicalSize();
        ratio_ = surface.PixelRatio();
    }
    if (sameSize && !drawnOverSince_ && below->SameDrawingAs(*below_) &&
        scales->SameDrawingAs(*scales_) && marker.SameDrawingAs(*marker_) &&
        arrows.SameDrawingAs(*arrows_)) {
        // The surface already shows this very drawing.
        surface.CopyStateFrom(arrows);
        return {};
    }
    return Paint(surface, below, marker, scales, arrows);
}

QRectF GraphLayerCache::Paint(PainterSurface& surface,
                              const std::shared_ptr<const RecordedLayer>& below,
                              const RecordedLayer& marker,
                              const std::shared_ptr<const RecordedLayer>& scales,
                              const RecordedLayer& arrows) {
    const QRectF whole(0, 0, surface.Width(), surface.Height());
    const QRectF covered = marker.Bounds(kTwipsPerPixel);
    QRectF changed = whole;
    const StillLayers* still = Find(*below, *scales);
    if (still) {
        // The same drawings: held as these records, the next keys find
        // them by address rather than operation by operation.
        kept_.front().below = below;
        kept_.front().scales = scales;
    }
    if (still && below_) {
        // Back to the still layers where the last drawing went over them,
        // and where the still layers shown differ from these.
        changed = drawnOver_.united(below->DifferenceFrom(*below_, kTwipsPerPixel))
                      .united(scales->DifferenceFrom(*scales_, kTwipsPerPixel));
        surface.CopyRegionFrom(still->fullImage, changed);
    } else if (!still) {
        still = &Keep(surface, below, scales);
    }
    // The marker goes under the scales: where it lands, the scales are
    // drawn again over it on what lay below them.
    surface.CopyRegionFrom(still->belowImage, covered);
    marker.ReplayOn(surface);
    surface.SetClip(covered);
    scales->ReplayOn(surface, covered);
    surface.ClearClip();
    surface.CopyStateFrom(*scales);
    arrows.ReplayOn(surface);
    drawnOver_ = covered.united(arrows.Bounds(kTwipsPerPixel));
    return changed.united(drawnOver_);
}

void GraphLayerCache::PaintDue(PainterSurface& surface) {
    if (!paintDue_ || !below_) return;
    paintDue_ = false;
    size_ = surface.LogicalSize();
    ratio_ = surface.PixelRatio();
    // As the first drawing of a shown graph is painted, keeping nothing:
    // the keystrokes keep the still layers when they need them.
    surface.Clear();
    below_->ReplayOn(surface);
    marker_->ReplayOn(surface);
    scales_->ReplayOn(surface);
    arrows_->ReplayOn(surface);
    drawnOver_ = marker_->Bounds(kTwipsPerPixel).united(arrows_->Bounds(kTwipsPerPixel));
}

GraphLayerCache::StillLayers* GraphLayerCache::Find(const RecordedLayer& below,
                                                    const RecordedLayer& scales) {
    const auto found = std::find_if(kept_.begin(), kept_.end(), [&](const StillLayers& k) {
        return k.below->SameDrawingAs(below) && k.scales->SameDrawingAs(scales);
    });
    if (found == kept_.end()) return nullptr;
    std::rotate(kept_.begin(), found, found + 1);
    return &kept_.front();
}

GraphLayerCache::StillLayers&
GraphLayerCache::Keep(PainterSurface& surface, const std::shared_ptr<const RecordedLayer>& below,
                      const std::shared_ptr<const RecordedLayer>& scales) {
    StillLayers still{below, scales, {}, {}};
    surface.Clear();
    below->ReplayOn(surface);
    still.belowImage = surface.Image().copy();
    scales->ReplayOn(surface);
    still.fullImage = surface.Image().copy();
    if (kept_.size() == kKeptDrawings) kept_.pop_back();
    kept_.insert(kept_.begin(), std::move(still));
    return kept_.front();
}

void GraphLayerCache::NoteDrawnOver(const QRectF& twips) {
    if (twips.isEmpty()) return;
    drawnOver_ = drawnOver_.united(twips);
    drawnOverSince_ = true;
}
