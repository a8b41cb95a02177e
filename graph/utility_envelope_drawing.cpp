#include "graph/utility_envelope_drawing.h"

#include "graph/graph_geometry.h"

#include <algorithm>

void DrawUtilityEnvelope(DrawingSurface& g, const QVector<double>& arms,
                         const QVector<double>& weights, bool crosses) {
    const Rgb colour = g.ForeColor();
    const int width = g.DrawWidth();
    const int n = int(std::min(arms.size(), weights.size()));
    int last = 0; // the points before the ending arm of 0
    while (last < n && arms[last] != 0) ++last;
    g.SetForeColor(kUtilityEnvelopeColour);
    g.SetDrawWidth(2);
    for (int i = 0; i + 1 < last; ++i)
        g.Line(ArmToScreenX(arms[i]), WeightToScreenY(weights[i]), ArmToScreenX(arms[i + 1]),
               WeightToScreenY(weights[i + 1]));
    if (crosses) {
        g.SetForeColor(kRed);
        g.SetDrawWidth(1);
        for (int i = 0; i < last; ++i) {
            const double x = ArmToScreenX(arms[i]);
            const double y = WeightToScreenY(weights[i]);
            g.Line(x - 100, y - 100, x + 100, y + 100);
            g.Line(x - 100, y + 100, x + 100, y - 100);
        }
    }
    g.SetForeColor(colour);
    g.SetDrawWidth(width);
}
