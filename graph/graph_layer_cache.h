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
//
// A still layer is recorded again only when what it is drawn from changed:
// the graph's place and scales, the envelopes, the units, the label colour,
// the surface and its font, and the pen, fill and font it starts with.
// Otherwise the drawing would record the very same operations again.
#include "graph/graph_rendering.h"
#include "graph/painter_surface.h"
#include "graph/recorded_layer.h"

#include <QFont>
#include <QImage>
#include <QVector>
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
    // What the still layers are drawn from besides the pen they start with.
    struct StillInputs {
        QSize size;
        qreal ratio = 0;
        QFont baseFont;
        qint32 left = 0, top = 0, width = 0, height = 0;
        double minArm = 0, maxArm = 0, minWeight = 0, maxWeight = 0;
        double armRange = 0, weightRange = 0;
        bool editMode = false, metric = false;
        QVector<double> envelopeArms, envelopeWeights, utilityArms, utilityWeights;
        Rgb labelColour;
        // The moment axis of a graph drawn as the handbook's chart.
        bool momentAxis = false;
        double minMoment = 0, maxMoment = 0, momentRange = 0;
        friend bool operator==(const StillInputs&, const StillInputs&) = default;
    };
    static StillInputs InputsNow(const PainterSurface& surface, const LoadingSheetView& sheet);
    // The layer below the marker, drawn from the surface's pen.
    std::shared_ptr<const RecordedLayer> BelowMarker(PainterSurface& surface,
                                                     const LoadingSheetView& sheet, bool same);
    // The scales, drawn over the marker from the pen it leaves. Sets
    // `reused` when they are the last drawing's, whose text position is
    // then the one ScalesEndAt answers.
    std::shared_ptr<const RecordedLayer> Scales(const RecordedLayer& marker, bool same,
                                                bool& reused);
    void ScalesEndAt(DrawingSurface& surface, const RecordedLayer& marker) const;

    // The still layers of one drawing, and their images.
    struct StillLayers {
        std::shared_ptr<const RecordedLayer> below, scales;
        QImage belowImage; // cleared, label room, border, envelope
        QImage fullImage;  // the same with the scales
    };

    // Puts the recorded drawing on the surface; answers the region that changed.
    // A drawing of the shown graph: nothing when the surface shows it
    // already, else painted.
    QRectF PaintShown(PainterSurface& surface, const std::shared_ptr<const RecordedLayer>& below,
                      const RecordedLayer& marker,
                      const std::shared_ptr<const RecordedLayer>& scales,
                      const RecordedLayer& arrows);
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
    StillInputs recordedFrom_;                   // what below_ and scales_ were drawn from
    std::unique_ptr<RecordedLayer> belowStart_;  // the pen, fill, font and place below_ began with
    std::unique_ptr<RecordedLayer> scalesStart_; // the pen, fill and font scales_ began with
    // scales_ draw the same from any text position; the position they leave
    // is the one they started at where they never set it.
    bool scalesAnywhere_ = false, scalesKeepX_ = false, scalesKeepY_ = false;
    QRectF drawnOver_;            // twips: where the last drawing went over the still layers
    bool drawnOverSince_ = false; // something else was drawn after the last drawing
    bool paintDue_ = false;       // the last drawing was recorded, not painted
};
