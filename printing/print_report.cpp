#include "printing/print_report.h"

#include "calculator/app_state.h"
#include "calculator/shared_helpers.h"
#include "graph/drawing_surface.h"
#include "graph/graph_geometry.h"

#include <algorithm>

namespace {
DrawingSurface& Page() { return *App().GraphSurface; }

// Prints the text with its right end at the edge, keeping the line open.
void PrintRight(const QString& text, double rightEdge) {
    Page().SetCurrentX(rightEdge - Page().TextWidth(text));
    Page().PrintKeep(text);
}

struct Columns {
    double description, weight, arm, moment, warning;
};

Columns ColumnsOf(double w) {
    return {Nearest(w * 0.1), Nearest(w * 0.5), w * 0.6, w * 0.7, w * 0.2};
}

void Rule(const Columns& c) {
    DrawingSurface& g = Page();
    g.SetCurrentY(g.CurrentY() + 50);
    g.Line(c.description, g.CurrentY(), c.moment, g.CurrentY());
    g.SetCurrentY(g.CurrentY() + 100);
}

// A description never runs into the weight printed right of it.
QString FittedDescription(QString text, double room) {
    if (Page().TextWidth(text) <= room) return text;
    while (!text.isEmpty() && Page().TextWidth(text + QChar(0x2026)) > room) text.chop(1);
    return text + QChar(0x2026);
}

// A number too wide for its column prints as a row of "#": cutting digits
// off would print a different, plausible figure.
QString FittedNumber(const QString& text, double room) {
    if (Page().TextWidth(text) <= room) return text;
    QString hashes;
    while (Page().TextWidth(hashes + QLatin1Char('#')) <= room) hashes += QLatin1Char('#');
    return hashes;
}

// One table line: description, then the three numbers right-aligned, each
// kept inside its own column.
void TableLine(const Columns& c, const QString& description, const QString& weight,
               const QString& arm, const QString& moment) {
    DrawingSurface& g = Page();
    const double gap = g.TextWidth(QStringLiteral("  "));
    const double space = g.TextWidth(QStringLiteral(" "));
    const QString shownWeight = FittedNumber(weight, (c.weight - c.description) / 2);
    g.SetCurrentX(c.description);
    g.PrintKeep(
        FittedDescription(description, c.weight - g.TextWidth(shownWeight) - gap - c.description));
    PrintRight(shownWeight, c.weight);
    PrintRight(FittedNumber(arm, c.arm - c.weight - space), c.arm);
    PrintRight(FittedNumber(moment, c.moment - c.arm - space), c.moment);
    g.Print(QString());
}
} // namespace

void SetReportFont(const ReportFont& font) {
    DrawingSurface& g = Page();
    if (!font.name.isEmpty()) g.SetFontName(font.name);
    g.SetFontBold(font.bold);
    g.SetFontItalic(font.italic);
    if (font.size > 0) g.SetFontSize(font.size);
}

QString AddFuelGallons(const QString& text, const QString& fuelBox, bool metric) {
    if (!text.toUpper().contains(QLatin1String("FUEL"))) return text;
    // Litres in metric units: a page that says gallons there would be wrong.
    return text + QStringLiteral(" (") + fuelBox +
           (metric ? QStringLiteral(" liters)") : QStringLiteral(" gals)"));
}

void PrintCentered(const QString& value) {
    DrawingSurface& g = Page();
    g.SetCurrentX(g.Width() / 2 - g.TextWidth(value) / 2);
    g.Print(value);
}

void PrintReport(const ReportPage& page, const ReportFont& font) {
    DrawingSurface& g = Page();
    const Columns c = ColumnsOf(g.Width());
    SetReportFont(font);
    g.SetCurrentY(500);
    g.SetFontBold(true);
    PrintCentered(QStringLiteral("Weight and Balance ZAL"));
    g.SetFontBold(false);
    PrintCentered(page.caption);
    PrintCentered(page.date);
    g.SetCurrentY(g.CurrentY() + 500);

    g.SetFontBold(true);
    TableLine(c, QStringLiteral("Description"), QStringLiteral("Weight"), QStringLiteral("Arm"),
              QStringLiteral("Moment"));
    g.SetFontBold(false);
    Rule(c);
    for (int i = 0; i < page.descriptions.size() && i < 19; ++i) {
        const QString description = TrimSpaces(page.descriptions[i]);
        if (description.isEmpty()) break;
        TableLine(c, AddFuelGallons(description, page.fuelBox, page.metric),
                  TrimSpaces(page.weights.value(i)), TrimSpaces(page.arms.value(i)),
                  TrimSpaces(page.moments.value(i)));
    }
    Rule(c);
    TableLine(c, QStringLiteral("       Totals"), TrimSpaces(page.totalWeight),
              TrimSpaces(page.totalArm), TrimSpaces(page.totalMoment));
    App().GraphTop = qint32(Nearest(g.CurrentY() + 1000));

    g.SetFontBold(true);
    if (page.weightWarning) {
        g.SetCurrentX(c.warning);
        g.Print(QStringLiteral("Gross Weight is out of limits!"));
    }
    if (page.cgWarning) {
        g.SetCurrentX(c.warning);
        g.Print(QStringLiteral("CG is out of limits!"));
    }
    g.SetFontBold(false);
}

void PrintFooter() {
    DrawingSurface& g = Page();
    // A long table pushes the graph down to the footer's line: the footer
    // then goes below the graph's axis title instead of beside it.
    constexpr double kGapBelowGraph = 100;
    g.SetCurrentY(std::max(g.Height() * 0.9, GraphDrawingBottom() + kGapBelowGraph));
    PrintCentered(kReportFooter);
}
