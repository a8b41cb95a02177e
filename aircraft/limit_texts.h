#pragma once
// An aircraft's station and combined limits as the limits window shows
// them: texts kept by the aircraft editor's station rows, their checks, and
// the limits they stand for.
#include "aircraft/aircraft_limits.h"

inline constexpr int kLimitRows = 20;         // the editor's station rows
inline constexpr int kCombinedLimitBoxes = 4; // the combined limits offered at least

struct CombinedLimitTexts {
    QString name;
    QString maxWeight;
    QVector<int> rows; // the editor rows whose stations it sums, ascending
    // Nothing entered: no limit, and nothing to check.
    bool IsBlank() const;
    friend bool operator==(const CombinedLimitTexts&, const CombinedLimitTexts&) = default;
};

struct LimitTexts {
    QStringList stationMax = QStringList(kLimitRows, QString()); // by editor row; empty: none
    QVector<CombinedLimitTexts> combined = QVector<CombinedLimitTexts>(kCombinedLimitBoxes);
    friend bool operator==(const LimitTexts&, const LimitTexts&) = default;
};

// Whether the station of an editor row can have limits: a row the editor
// stores (it has a description), but not the basic empty weight's (row 0),
// which is the aircraft's own weight and never loaded.
bool RowTakesLimits(const QStringList& descriptions, int row);

enum class LimitBox { None, StationMax, CombinedName, CombinedMax, CombinedStations };

struct LimitVerdict {
    QString message; // empty: every check passed
    LimitBox box = LimitBox::None;
    int index = -1; // the station's editor row, or the combined limit's place
};

// Each station's maximum in row order (empty, or a plain number above 0),
// then each combined limit that has anything entered, in order: a name the
// database keeps as typed (TextCharacterProblem), one no earlier limit has,
// a maximum above 0, at least two stations. Only rows that take limits
// count. Only the first failure counts.
LimitVerdict AuditLimitTexts(const LimitTexts& texts, const QStringList& descriptions, bool metric);
// The limits the texts stand for, keyed by editor row (station and combined
// limit alike); call only when they pass the checks. Rows that take no
// limits are left out.
AircraftLimits LimitsFromTexts(const LimitTexts& texts, const QStringList& descriptions);
// The same limits keyed by the stations' tblArms rows: rowIds[row] is the
// station stored from that row, 0 for a row stored as none.
AircraftLimits LimitsOfStations(const AircraftLimits& byRow, const QVector<qint32>& rowIds);
// The stored limits as the window shows them, for the stations shown on the
// editor's rows (rowIds as above). A weight is shown as the sheet judges
// it, to two decimals at most.
LimitTexts LimitTextsFromLimits(const AircraftLimits& limits, const QVector<qint32>& rowIds);
