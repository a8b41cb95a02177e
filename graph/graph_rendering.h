#pragma once
// Drawing the CG graph on the current surface: background, border, envelope,
// the CG marker, the scales, and arrows when the CG is off the scale.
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

void DrawCGGraph(LoadingSheetView& sheet);
// The white label room, the border and the envelope: what lies under the marker.
void DrawGraphBelowMarker(const LoadingSheetView& sheet);
void DrawEnvelope(const LoadingSheetView& sheet);
void DrawCGMarker(const LoadingSheetView& sheet);
void DrawOffScaleArrows(const LoadingSheetView& sheet);
