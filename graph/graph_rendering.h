#pragma once
// Drawing the CG graph on the current surface: background, border, envelope,
// the CG's travel in flight, the CG marker, the scales, and arrows when the
// CG or a point of its travel is off the scale.
#include "flight/flight_phases.h"
#include "graph/drawing_surface.h"

// What the drawing reads from the loading sheet, whatever the surface.
class LoadingSheetView {
public:
    virtual ~LoadingSheetView() = default;
    virtual double ShownCgArm() const = 0;       // the CG text, as a number
    virtual double ShownTotalWeight() const = 0; // the total weight text, as a number
    virtual Rgb LabelTextColour() const = 0;     // grid lines and labels
    virtual Rgb MarkerBackground() const = 0;    // fill colour left after the marker
    virtual void CheckEnvelope() = 0;            // shows or hides the warnings
    // The CG's travel from take-off to landing; not shown by default.
    virtual FlightTrack ShownFlightTrack() const { return {}; }
};

// The travel line and its marks: green, apart from the envelope's blue and
// the marker's red. Sizes in twips: a ring round the take-off (wider than
// the marker, which it encircles when there is no taxi fuel), a hollow
// square on the landing and a diamond on the zero-fuel point.
inline constexpr Rgb kTrackColour{0, 128, 0};
inline constexpr int kTrackWidth = 2;
inline constexpr double kTakeOffRingRadius = 150;
inline constexpr double kLandingSquareHalf = 110;
inline constexpr double kZeroFuelDiamondHalf = 130;
// The CG marker's red disc.
inline constexpr double kMarkerRadius = 80;

// The graph's picture: the plot rectangle with its white label room, 4 %
// of the width to the left, 12 % to the right, 2 % of the height above and
// 8 % below. The marker and the travel line never reach beyond it: a point
// off the scale that would is shown by its arrows alone.
struct GraphPicture {
    double left = 0, top = 0, right = 0, bottom = 0;
};
GraphPicture CurrentGraphPicture();
// Whether a mark of the given half-size round the point is drawn: a point
// on the scale always is, one off the scale only when the whole mark lies
// within the picture.
bool MarkShown(double arm, double weight, double halfSize);

void DrawCGGraph(LoadingSheetView& sheet);
// The white label room, the border, the envelope and the utility envelope
// with its legend: what lies under the marker.
void DrawGraphBelowMarker(const LoadingSheetView& sheet);
void DrawEnvelope(const LoadingSheetView& sheet);
// Draws nothing, and leaves the surface as it was, when the track is not shown.
void DrawFlightTrack(const LoadingSheetView& sheet);
void DrawCGMarker(const LoadingSheetView& sheet);
// The marker's arrows in red, after those of the track's points in green.
void DrawOffScaleArrows(const LoadingSheetView& sheet);
