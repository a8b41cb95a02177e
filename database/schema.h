#pragma once
// The layout of the database file: every table the program creates, with
// its fields in creation order. Stored names keep this spelling; queries
// may spell them in any case.
#include "database/db_engine.h"

TableDef AircraftTableDef();
TableDef ArmsTableDef();     // tblArms: loading stations
TableDef ConfigsTableDef();  // tblConfigs: named loading configurations
TableDef WeightsTableDef();  // tblWeights: a configuration's weight per station
TableDef PointsTableDef();   // Points: CG envelope points
TableDef CommentsTableDef(); // COMMENTS: kept for the erase command
// tblUnits: one row, the unit system the stored values are in (Metric 1 or
// 0). Written at the first start and by every switch, in the switch's
// transaction, so that it wins over the flag file.
TableDef UnitsTableDef();
// tblFlightData: an aircraft's landing and zero-fuel limits, taxi fuel and
// fuel type, one row per aircraft that has any (AcId).
TableDef FlightDataTableDef();
// tblTripFuel: a configuration's trip fuel (ConfigId).
TableDef TripFuelTableDef();
// tblStationLimits: a loading station's maximum weight (ArmId).
TableDef StationLimitsTableDef();
// tblCombinedLimits: a named maximum on the sum of stations (AcId), and
// tblCombinedStations: the stations each sums (LimitId, ArmId).
TableDef CombinedLimitsTableDef();
TableDef CombinedStationsTableDef();
// tblUtilityPoints: the utility-category envelope, laid out as Points.
TableDef UtilityPointsTableDef();
// tblHandbookForm: how an aircraft's handbook prints its limits (AcId):
// envelope points typed as moments, the graph in moment axes, the MAC and
// CG limits typed in %MAC. tblPointMoments and tblUtilityPointMoments: the
// moment/1000 a point was typed with (PointId: the ID of its row in Points
// or tblUtilityPoints). They have no index: they hold rows only for the
// aircraft whose handbook prints these forms, and the file's schema stays
// within its first page, which a truncated file keeps.
TableDef HandbookFormTableDef();
TableDef PointMomentsTableDef();
TableDef UtilityPointMomentsTableDef();

// The indexes on the columns rows are looked up by (an aircraft's stations,
// configurations and envelope, a configuration's weights), so that loading
// one aircraft does not read every aircraft's rows. Plain indexes: other
// SQLite tools read the file as before. Adds the ones missing.
void CreateLookupIndexes(Database& db);

// Writes a new, empty database with every table of the current layout.
// Throws DbError; fails when the file exists.
void CreateBlankDatabase(const QString& path);
