#pragma once
// What the loading sheet shows of an aircraft, read from the database, and
// the default-aircraft file.
#include "flight/fuel_density.h"

#include <QString>
#include <QVector>

inline const QString kDefaultAircraftFile = QStringLiteral("Files\\default.ini");

struct StationOnSheet {
    QString armCaption;  // arm rounded to one decimal, then a blank
    QString armTag;      // the station's Id, then a blank
    QString description; // a blank, the description, and the unit suffix for fuel
    bool isFuel = false;
};

struct AircraftOnSheet {
    bool exists = false;
    QString caption;                  // registration, a blank, make and model
    QString emptyWeight;              // basic empty weight rounded to one decimal
    QString values[5];                // registration, type, max ramp, max take-off, fuel capacity
    QVector<StationOnSheet> stations; // at most one per sheet row, in stored order
};

// The aircraft and its first nineteen stations as the sheet shows them;
// nothing when the aircraft does not exist.
AircraftOnSheet ReadAircraftForSheet(qint32 aircraftId, bool metric);

// Reads everything that putting the aircraft on the sheet reads: its row
// and stations, its flight data, its configurations, the weights and trip
// fuel of the one the list will show (position configIndex, else the first)
// and its envelope points. A read that fails throws DbError here, before
// anything on the sheet has changed.
void ReadAllForSheet(qint32 aircraftId, bool metric, int configIndex);

// Whether a station description names the fuel station.
bool IsFuelDescription(const QString& description);
// A station's name as the pilot typed it: the sheet's description without
// its padding, and without the weight unit the sheet adds to the fuel row.
QString StationName(const QString& sheetDescription, bool fuelRow);

// The default aircraft's ID, or 0 when there is no usable default. A default
// that names a deleted aircraft is forgotten (the file is deleted).
qint32 ReadDefaultPlaneNumber();
// Writes the default-aircraft file; false with a reason when it cannot.
bool WriteDefaultPlaneNumber(qint32 aircraftId, QString* error);
// The aircraft of smallest ID; 0 when there is none.
qint32 FirstAircraftId();

// The aircraft's usable fuel rounded to one decimal; 0 when it does not exist.
double FuelCapacity(qint32 aircraftId);
// The weight of a fuel quantity of the aircraft's fuel, as the weight box
// shows it; with Avgas, 6 lb per US gallon.
QString FuelWeightText(double quantity, const FuelSpec& fuel, bool metric);
// The fuel quantity of a fuel weight, as the fuel box shows it ("####").
QString FuelQuantityText(double weight, const FuelSpec& fuel, bool metric);
