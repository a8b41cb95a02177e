#include "printing/print_report.h"

#include "calculator/app_state.h"
#include "calculator/shared_helpers.h"
#include "graph/drawing_surface.h"
#include "graph/graph_geometry.h"
#include "graph/recorded_layer.h"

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

// The flight table's place on the page: below the totals and warnings, or
// beside the graph when the graph would not fit below it.
constexpr double kGapAboveFlight = 200; // twips between the warnings and the table
constexpr double kGapAboveGraph = 400;  // and between the table and the graph's top
constexpr double kGapBesideGraph = 200; // from the graph's label room to the table
constexpr double kRightEdge = 0.95;     // of the page width: the table's right edge
constexpr double kGapBelowGraph = 100;  // from the graph's lowest label to the footer

// The text broken at blanks into lines no wider than the room, in the
// current font; a word wider than the room has a line of its own.
QStringList Wrapped(const QString& text, double room) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && Page().TextWidth(longer) > room) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty() || lines.isEmpty()) lines << line;
    return lines;
}

// Prints each line of the text from the left edge, wrapped at the right.
void PrintWrapped(const QString& text, double left, double right) {
    for (const QString& line : Wrapped(text, right - left)) {
        Page().SetCurrentX(left);
        Page().Print(line);
    }
}

QString WithUnit(const QString& figure, const QString& unit) {
    return figure.isEmpty() ? figure : figure + QLatin1Char(' ') + unit;
}

double WidestOf(const QStringList& texts) {
    double widest = 0;
    for (const QString& t : texts) widest = std::max(widest, Page().TextWidth(t));
    return widest;
}

// The table in the frame from left to right, from the text position down:
// a bold heading, then each phase with its weight and CG right-aligned in
// columns as wide as their widest text, and its verdict, bold where a
// limit failed; then each message, bold. A verdict that does not fit on its
// row goes on lines of its own below it.
void PrintFlightTable(const ReportPage& page, double left, double right) {
    DrawingSurface& g = Page();
    const QString weightUnit = page.metric ? QStringLiteral("kg") : QStringLiteral("lb");
    const QString armUnit = page.metric ? QStringLiteral("cm") : QStringLiteral("in");
    const QString heading[] = {QStringLiteral("Phase"), QStringLiteral("Weight"),
                               QStringLiteral("CG"), QStringLiteral("Verdict")};
    QStringList phases{heading[0]}, weights{heading[1]}, cgs{heading[2]};
    // The CG in %MAC has a column of its own after the CG's, for an
    // aircraft with a MAC.
    QStringList cgMacs{QStringLiteral("% MAC")};
    bool withMac = false;
    for (const ReportFlightRow& row : page.flight) {
        phases << row.phase;
        weights << WithUnit(row.weight, weightUnit);
        cgs << WithUnit(row.cg, armUnit);
        cgMacs << row.cgMac;
        withMac = withMac || !row.cgMac.isEmpty();
    }
    const QString basis = FlightBasisLine(page);
    if (!basis.isEmpty()) {
        g.SetFontBold(false);
        PrintWrapped(basis, left, right);
    }
    g.SetFontBold(true);
    const double gap = g.TextWidth(QStringLiteral("  "));
    const double weightRight = left + WidestOf(phases) + gap + WidestOf(weights);
    const double cgRight = weightRight + gap + WidestOf(cgs);
    const double cgMacRight = withMac ? cgRight + gap + WidestOf(cgMacs) : cgRight;
    const double verdictLeft = cgMacRight + gap;
    bool verdictsFit = g.TextWidth(heading[3]) <= right - verdictLeft;
    for (const ReportFlightRow& row : page.flight) {
        g.SetFontBold(row.failed);
        verdictsFit = verdictsFit && g.TextWidth(row.verdict) <= right - verdictLeft;
    }

    g.SetFontBold(true);
    g.SetCurrentX(left);
    g.PrintKeep(heading[0]);
    PrintRight(heading[1], weightRight);
    PrintRight(heading[2], cgRight);
    if (withMac) PrintRight(cgMacs[0], cgMacRight);
    if (verdictsFit) {
        g.SetCurrentX(verdictLeft);
        g.PrintKeep(heading[3]);
    }
    g.Print(QString());
    for (int i = 0; i < page.flight.size(); ++i) {
        const ReportFlightRow& row = page.flight[i];
        g.SetFontBold(false);
        g.SetCurrentX(left);
        g.PrintKeep(row.phase);
        PrintRight(weights[i + 1], weightRight);
        PrintRight(cgs[i + 1], cgRight);
        if (withMac) PrintRight(cgMacs[i + 1], cgMacRight);
        g.SetFontBold(row.failed);
        if (verdictsFit) {
            g.SetCurrentX(verdictLeft);
            g.Print(row.verdict);
        } else {
            g.Print(QString());
            PrintWrapped(row.verdict, left + gap, right);
        }
    }
    g.SetFontBold(true);
    for (const QString& message : page.flightMessages) PrintWrapped(message, left, right);
    g.SetFontBold(false);
}

// The table laid out on a record from the text position, to see where it
// ends before anything goes on the page.
RecordedLayer FlightTableAt(const ReportPage& page, double left, double right) {
    AppState& s = App();
    DrawingSurface& g = *s.GraphSurface;
    RecordedLayer table(g);
    s.GraphSurface = &table;
    PrintFlightTable(page, left, right);
    s.GraphSurface = &g;
    return table;
}

// Whether the graph with its top there, and the footer, fit on the page.
bool GraphFitsBelow(double graphTop) {
    DrawingSurface& g = Page();
    return graphTop + GraphDrawingDepth() + kGapBelowGraph + g.TextHeight(kReportFooter) <=
           g.Height();
}

double BesideGraphLeft() {
    const AppState& s = App();
    return s.GraphLeft + 1.12 * s.GraphWidth + kGapBesideGraph;
}

// Below the totals and warnings, with the graph below the table, when the
// graph and the footer still fit on the page; else beside the graph, which
// keeps its place below the totals, from besideTop down.
void PrintFlight(const ReportPage& page, const Columns& c, double besideTop) {
    AppState& s = App();
    DrawingSurface& g = Page();
    const double top = g.CurrentY();
    const double right = g.Width() * kRightEdge;
    g.SetCurrentY(top + kGapAboveFlight);
    const RecordedLayer below = FlightTableAt(page, c.description, right);
    const double graphTop = std::max(double(s.GraphTop), below.CurrentY() + kGapAboveGraph);
    if (GraphFitsBelow(graphTop)) {
        below.ReplayOn(g);
        s.GraphTop = qint32(Nearest(graphTop));
        return;
    }
    g.SetCurrentY(std::max(double(s.GraphTop), besideTop));
    FlightTableAt(page, BesideGraphLeft(), right).ReplayOn(g);
}

// The exceeded limits and the utility category in bold, laid out on a
// record from the text position.
RecordedLayer LimitLinesAt(const ReportPage& page, double left, double right) {
    AppState& s = App();
    DrawingSurface& g = *s.GraphSurface;
    RecordedLayer lines(g);
    s.GraphSurface = &lines;
    lines.SetFontBold(true);
    for (const QString& message : page.limitMessages) PrintWrapped(message, left, right);
    if (!page.utilityWords.isEmpty()) PrintWrapped(page.utilityWords, left, right);
    s.GraphSurface = &g;
    return lines;
}

// The lines below the warnings, the graph moving down where they reach its
// top; beside the graph when it would no longer fit on the page. Answers
// where the room beside the graph is free from.
double PrintLimitLines(const ReportPage& page, const Columns& c) {
    AppState& s = App();
    DrawingSurface& g = Page();
    if (page.limitMessages.isEmpty() && page.utilityWords.isEmpty()) return 0;
    const double right = g.Width() * kRightEdge;
    const RecordedLayer below = LimitLinesAt(page, c.warning, right);
    const double graphTop = std::max(double(s.GraphTop), below.CurrentY() + kGapAboveGraph);
    if (GraphFitsBelow(graphTop)) {
        below.ReplayOn(g);
        g.SetCurrentY(below.CurrentY());
        s.GraphTop = qint32(Nearest(graphTop));
        return 0;
    }
    const double top = g.CurrentY();
    g.SetCurrentY(s.GraphTop);
    const RecordedLayer beside = LimitLinesAt(page, BesideGraphLeft(), right);
    beside.ReplayOn(g);
    g.SetCurrentY(top);
    return beside.CurrentY() + kGapAboveFlight;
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

QString FlightBasisLine(const ReportPage& page) {
    QStringList parts;
    if (!page.configuration.isEmpty())
        parts << QStringLiteral("Configuration \"") + page.configuration + QLatin1Char('"');
    if (!page.taxiFuel.isEmpty()) parts << QStringLiteral("taxi fuel ") + page.taxiFuel;
    if (!page.tripFuel.isEmpty()) parts << QStringLiteral("trip fuel ") + page.tripFuel;
    QString line = parts.join(QStringLiteral(", "));
    if (!line.isEmpty()) line[0] = line[0].toUpper();
    return line;
}

void PrintCentered(const QString& value) {
    DrawingSurface& g = Page();
    g.SetCurrentX(g.Width() / 2 - g.TextWidth(value) / 2);
    g.Print(value);
}

namespace {
// Under the heading, in red, a sentence a line: the figures below are not
// the ones last saved.
void PrintUnverified(const QString& line) {
    if (line.isEmpty()) return;
    DrawingSurface& g = Page();
    g.SetForeColor(kRed);
    g.SetFontBold(true);
    for (const QString& sentence : line.split(QStringLiteral(". "), Qt::SkipEmptyParts))
        PrintCentered(sentence.endsWith(QLatin1Char('.')) ? sentence : sentence + QLatin1Char('.'));
    g.SetFontBold(false);
    g.SetForeColor(kBlack);
}
} // namespace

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
    PrintUnverified(page.unverified);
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
    if (!page.cgMac.isEmpty()) {
        // Under the total's CG, as the sheet shows it.
        PrintRight(page.cgMac, c.arm);
        g.Print(QString());
    }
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
    const double besideTop = PrintLimitLines(page, c);
    g.SetFontBold(false);
    if (!page.flight.isEmpty()) PrintFlight(page, c, besideTop);
}

void PrintFooter() {
    DrawingSurface& g = Page();
    // A long table pushes the graph down to the footer's line: the footer
    // then goes below the graph's axis title instead of beside it.
    g.SetCurrentY(std::max(g.Height() * 0.9, GraphDrawingBottom() + kGapBelowGraph));
    PrintCentered(kReportFooter);
}
