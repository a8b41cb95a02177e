#pragma once
// The utility-category envelope on the graph, in a colour of its own so
// that it stands apart from the normal envelope's blue line.
#include "graph/drawing_surface.h"

#include <QString>
#include <QVector>

inline constexpr Rgb kUtilityEnvelopeColour{0, 140, 0};
// On the sheet and the page the line is dashed, so that it stands apart
// from the travel line's green as well. Lengths in twips.
inline constexpr double kUtilityDash = 120, kUtilityGap = 80;
inline constexpr double kUtilityLegendSample = 300, kUtilityLegendMargin = 60;
inline const QString kUtilityLegend = QStringLiteral("Utility");

// The outline through the points as ReadUtilityEnvelope gives them (an arm
// of 0 ends it), closed down to the normal envelope's foot at its first and
// last arms as the normal envelope is, in the graph's current
// coordinates; with a red cross at
// each point while they are being edited. Leaves the surface's pen as it was.
void DrawUtilityEnvelope(DrawingSurface& g, const QVector<double>& arms,
                         const QVector<double>& weights, bool crosses);
// The same outline dashed, with its legend (a dashed sample and
// "Utility") ending at UtilityLegendRight on the arm axis title's line.
// Draws nothing without points; leaves the surface's pen, font size and
// text position as they were.
double UtilityLegendRight();
void DrawUtilityCategory(DrawingSurface& g, const QVector<double>& arms,
                         const QVector<double>& weights, Rgb labelColour);
