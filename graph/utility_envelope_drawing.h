#pragma once
// The utility-category envelope on the graph, in a colour of its own so
// that it stands apart from the normal envelope's blue line.
#include "graph/drawing_surface.h"

#include <QVector>

inline constexpr Rgb kUtilityEnvelopeColour{0, 140, 0};

// The polyline through the points as ReadUtilityEnvelope gives them (an arm
// of 0 ends it), in the graph's current coordinates; with a red cross at
// each point while they are being edited. Leaves the surface's pen as it was.
void DrawUtilityEnvelope(DrawingSurface& g, const QVector<double>& arms,
                         const QVector<double>& weights, bool crosses);
