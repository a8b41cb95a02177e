#pragma once
// Storing an aircraft and its stations, and reading them back for the editor.
#include "aircraft/aircraft_audit.h"
#include "aircraft/limit_texts.h"
#include "aircraft/mac_texts.h"

#include <QVector>

struct StationRow {
    qint32 id = 0; // its tblArms row; 0 for a row not stored yet
    QString description;
    QString arm;
};

struct StoredAircraft {
    bool exists = false;
    QStringList txt;              // the eight boxes as the editor shows them
    QVector<StationRow> stations; // in stored order
    FlightTexts flight;           // empty boxes and Avgas when it has none
    LimitTexts limits;            // by the editor's rows; empty boxes when it has none
    HandbookForm handbook;        // the defaults when it has none
};

// Writes the aircraft row (a new one, or when editing the one with editId),
// its stations and, when given, its flight data and its limits in one
// transaction, so that an interruption leaves the aircraft as it was. The
// limits are keyed by the rows' places (LimitsFromTexts) and stored for the
// stations those rows become. Flight data or limits equal to what is stored
// are not written again. Answers the aircraft's ID; 0 when the row to edit
// does not exist (nothing is written then). When mac is given, its MAC and
// %MAC limits replace the stored ones, the rest of the aircraft's handbook
// form kept; a CG limit typed in %MAC is stored as its arm, whatever the
// text of its box.
qint32 SaveAircraft(const QStringList& txt, const QVector<StationRow>& rows, bool editing,
                    qint32 editId, const std::optional<FlightData>& flight = std::nullopt,
                    const std::optional<AircraftLimits>& limitsByRow = std::nullopt,
                    const std::optional<HandbookForm>& mac = std::nullopt);
// The aircraft as the editor shows it: weights and fuel to one decimal, the
// CG limits as stored, each station's arm to one decimal, the flight data as
// FlightTextsFromData shows it, the limits as LimitTextsFromLimits does.
StoredAircraft ReadAircraftForEdit(qint32 aircraftId);
