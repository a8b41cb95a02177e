#pragma once
// The printed weight-and-balance page: heading, station table, totals,
// warnings, exceeded limits and the utility category, the flight table,
// the CG graph's rectangle and the footer, drawn on the current graph
// surface (a preview page, a printer or a PDF).
#include "flight/flight_phases.h"

#include <QString>
#include <QStringList>
#include <QVector>

// A row of the flight table as the sheet shows it.
struct ReportFlightRow {
    QString phase, weight, cg, verdict;
    bool failed = false; // a limit of this phase failed
    QString cgMac{};     // the CG in %MAC; empty without a MAC
};

// What the page shows, taken from the loading sheet as it stands.
struct ReportPage {
    QString caption; // the aircraft: N number, a blank, make and model
    QString date;    // today, in the system's short date format
    QStringList descriptions, weights, arms, moments; // sheet rows 1 to 19
    QString totalWeight, totalArm, totalMoment;
    QString cgMac;   // the total's CG in %MAC, under it; empty without a MAC
    QString fuelBox; // the fuel quantity as typed
    bool metric = false;
    bool weightWarning = false;      // the gross-weight warning is shown
    bool cgWarning = false;          // the CG warning is shown
    QVector<ReportFlightRow> flight; // zero fuel, ramp, take-off, landing; empty: none
    QStringList flightMessages;      // each input problem and failed limit in words
    FlightTrack track;               // the CG's travel, drawn on the graph
    QStringList limitMessages;       // each exceeded station or combined limit
    QString utilityWords;            // the utility category's verdict; empty: none
    // What the flight table starts from: the configuration on the sheet and
    // the taxi and trip fuel with their units; each empty when there is none.
    QString configuration, taxiFuel, tripFuel;
    // The aircraft's stored figures changed outside the program and are not
    // yet accepted; empty: they match their record.
    QString unverified;
};

struct ReportFont {
    QString name;
    double size = 10;
    bool bold = false;
    bool italic = false;
};

inline const QString kReportFooter = QStringLiteral("Ballastra");

// Applies the report font to the current surface.
void SetReportFont(const ReportFont& font);
// The description with the fuel quantity added when it names fuel:
// " (30 gals)" in English units, " (30 liters)" in metric units.
QString AddFuelGallons(const QString& text, const QString& fuelBox, bool metric);
void PrintCentered(const QString& value);
// The line above the flight table that names what it starts from
// ("Configuration "Solo", taxi fuel 1.4 gal, trip fuel 12 gal"); empty when
// the page names nothing.
QString FlightBasisLine(const ReportPage& page);
// Draws everything above the graph and sets the graph's top below the totals.
// A page with a flight table has it below the totals and warnings, with the
// graph's top below it, where the graph and footer still fit the page; else
// the table stands beside the graph, which keeps its place.
void PrintReport(const ReportPage& page, const ReportFont& font);
// At 90 % of the page height, or below the graph where it reaches that far.
void PrintFooter();
