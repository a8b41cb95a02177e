// The floor of start-up: a plain Qt Widgets program that does the visible
// work of Ballastra's start-up with nothing of Ballastra's. It reads the rows
// the sheet shows with plain sqlite3 calls from the same database file, shows
// them on the 822 x 690 sheet with its menus and their entries, the 19 weight
// boxes, the 57 bordered cells of the stations, the headers, totals and
// captions in their faces, the trip fuel box and the flight table's 20
// bordered cells, the reasons column's line on the utility category, and
// draws the graph with QPainter: the same calls in the same order, pens,
// fills and font as the sheet's graph makes for the benchmark's aircraft
// (label room, border, envelope, utility envelope and its caption, flight
// track, marker, scales and their labels), into an image of the same size.
// The calls were taken from the sheet's own drawing of that aircraft: when
// the benchmark's aircraft changes, they must be taken again. With --splash, a splash window is
// then shown with exec(), as Ballastra shows its own. It quits once the window has painted itself.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QVector>
#include <cstring>
#include <sqlite3.h>

namespace {
// The rows the sheet shows, read with plain sqlite3 calls from the same
// file: the default aircraft named in Files/default.ini, its stations,
// envelope, utility envelope, flight data, station and combined limits,
// and its first configuration by name with that one's weights and trip fuel.
struct Station {
    // Matched against tblWeights.ArmID in ReadRows to put each weight on its station; it stays 0
    // in the blank Station that FillSheet uses for rows past the aircraft's stations.
    int id = 0;
    QString description;
    double arm = 0;
    // Kept as text for the weight box. It stays empty when the chosen configuration has no weight
    // row for this station, and FillSheet then shows an empty box and a moment of 0.0.
    QString weight;
};
// Each field keeps its default (empty or zero) when the ini file, the database, the aircraft or a
// table's rows are missing, so the window still opens, with blank cells.
struct Rows {
    QString registration, type;
    double maxRamp = 0, maxTakeOff = 0, emptyWeight = 0, fuel = 0;
    // In tblArms Id order, which fixes the order of the sheet's rows; FillSheet shows at most the
    // first 19.
    QVector<Station> stations;
    QVector<QPointF> envelope, utility;
    double landing = 0, zeroFuel = 0, taxi = 0, density = 0;
    QVector<double> stationLimits, combinedLimits, combinedStations;
    QString configuration;
    double tripFuel = 0;
};

// Runs one statement with an integer parameter, handing each row to `row`.
template <class Row> void Each(sqlite3* db, const char* sql, qint64 parameter, Row row) {
    sqlite3_stmt* st = nullptr;
    // When preparing fails there is no statement, so the callback is never called and the caller's
    // fields keep their defaults.
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return;
    // Every statement passed here names its only parameter ?1, and this binds the one value to it.
    sqlite3_bind_int64(st, 1, parameter);
    while (sqlite3_step(st) == SQLITE_ROW) row(st);
    // Each prepared statement is finalized here, so none is still open when ReadRows closes the
    // connection.
    sqlite3_finalize(st);
}

QString Text(sqlite3_stmt* st, int column) {
    // sqlite3_column_text gives a null pointer for an SQL NULL, and QString::fromUtf8 turns that
    // into an empty string, so a NULL registration or description shows as blank.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)));
}

Rows ReadRows() {
    Rows rows;
    QFile ini(QStringLiteral("Files/default.ini"));
    // The ini holds the aircraft's id as text. A missing file gives 0, and so does text that is
    // not a number (through toLongLong), and every query below then runs with id 0.
    const qint64 id = ini.open(QIODevice::ReadOnly) ? ini.readAll().trimmed().toLongLong() : 0;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2("Files/wb.mdb", &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a connection even when opening fails, and that connection
        // still has to be closed; closing a null pointer does nothing.
        sqlite3_close(db);
        return rows;
    }
    // If several rows match, the fields hold the values of the last one stepped.
    Each(db,
         "SELECT N_number, AC_Type, MaxRampWeight, MaxTakeOffWeight, BasicEmptyWeight, "
         "GalsUsableFuel FROM aircraft WHERE ID = ?1",
         id, [&](sqlite3_stmt* st) {
             rows.registration = Text(st, 0);
             rows.type = Text(st, 1);
             rows.maxRamp = sqlite3_column_double(st, 2);
             rows.maxTakeOff = sqlite3_column_double(st, 3);
             rows.emptyWeight = sqlite3_column_double(st, 4);
             rows.fuel = sqlite3_column_double(st, 5);
         });
    // ORDER BY Id makes the lowest station id the sheet's first row.
    Each(db, "SELECT Id, Description, Arm FROM tblArms WHERE AcId = ?1 ORDER BY Id", id,
         [&](sqlite3_stmt* st) {
             rows.stations.push_back(
                 {sqlite3_column_int(st, 0), Text(st, 1), sqlite3_column_double(st, 2), {}});
         });
    // The points are sorted by arm and then by weight, not taken in the order they were stored.
    Each(db, "SELECT InchesAft, Weight FROM Points WHERE AcId = ?1 ORDER BY InchesAft, Weight", id,
         [&](sqlite3_stmt* st) {
             rows.envelope << QPointF(sqlite3_column_double(st, 0), sqlite3_column_double(st, 1));
         });
    Each(db,
         "SELECT InchesAft, Weight FROM tblUtilityPoints WHERE AcId = ?1 ORDER BY InchesAft, "
         "Weight",
         id, [&](sqlite3_stmt* st) {
             rows.utility << QPointF(sqlite3_column_double(st, 0), sqlite3_column_double(st, 1));
         });
    Each(db,
         "SELECT MaxLandingWeight, MaxZeroFuelWeight, TaxiFuel, FuelDensity FROM tblFlightData "
         "WHERE AcId = ?1",
         id, [&](sqlite3_stmt* st) {
             rows.landing = sqlite3_column_double(st, 0);
             rows.zeroFuel = sqlite3_column_double(st, 1);
             rows.taxi = sqlite3_column_double(st, 2);
             rows.density = sqlite3_column_double(st, 3);
         });
    // tblStationLimits is reached through ArmId, so the join on tblArms is what restricts the
    // limits to this aircraft's stations.
    Each(db,
         "SELECT l.MaxWeight FROM tblStationLimits l JOIN tblArms a ON a.Id = l.ArmId WHERE "
         "a.AcId = ?1 ORDER BY l.ArmId",
         id, [&](sqlite3_stmt* st) { rows.stationLimits << sqlite3_column_double(st, 0); });
    Each(db, "SELECT MaxWeight FROM tblCombinedLimits WHERE AcId = ?1 ORDER BY Id", id,
         [&](sqlite3_stmt* st) { rows.combinedLimits << sqlite3_column_double(st, 0); });
    // These rows are tied to the aircraft only through their limit, so the join keeps the combined
    // stations of this aircraft's limits, in rowid order.
    Each(db,
         "SELECT s.ArmId FROM tblCombinedStations s JOIN tblCombinedLimits l ON l.Id = s.LimitId "
         "WHERE l.AcId = ?1 ORDER BY s.rowid",
         id, [&](sqlite3_stmt* st) { rows.combinedStations << sqlite3_column_double(st, 0); });
    // Stays 0 when the aircraft has no configuration, and the weights and trip fuel queries then
    // run with config 0.
    qint64 config = 0;
    // Desc is quoted because DESC is an SQL keyword. Ordering by it, then by Id, with LIMIT 1
    // picks the configuration first by name, and the lower Id wins a tie.
    Each(db, "SELECT Id, \"Desc\" FROM tblConfigs WHERE AcId = ?1 ORDER BY \"Desc\", Id LIMIT 1",
         id, [&](sqlite3_stmt* st) {
             config = sqlite3_column_int64(st, 0);
             rows.configuration = Text(st, 1);
         });
    Each(db, "SELECT ArmID, Weight FROM tblWeights WHERE ConfigId = ?1 ORDER BY rowid", config,
         [&](sqlite3_stmt* st) {
             // Each weight row is matched to its station by a linear scan. A weight for an arm
             // that is not one of the aircraft's stations is dropped, and of two rows for the same
             // arm the later one in rowid order wins.
             const int station = sqlite3_column_int(st, 0);
             for (Station& s : rows.stations)
                 if (s.id == station) s.weight = QString::number(sqlite3_column_double(st, 1));
         });
    // The last row stepped wins; with no row the trip fuel stays 0.
    Each(db, "SELECT TripFuel FROM tblTripFuel WHERE ConfigId = ?1", config,
         [&](sqlite3_stmt* st) { rows.tripFuel = sqlite3_column_double(st, 0); });
    // Each has finalized every statement by now, so the connection has nothing open when it is
    // closed.
    sqlite3_close(db);
    return rows;
}

// One operation of the graph's drawing, in pixels: a line from (x1, y1) to
// (x2, y2); a rectangle with those corners; a circle round (x1, y1) of radius
// x2; or a text whose top left is (x1, y1), in the sheet's face at 8 points.
// The pen's colour and width, and the brush (none, or a colour).
constexpr int kNoBrush = -1;
// One entry of kGraphOps, read only by DrawGraph: x2 is the radius for a Circle, and x2 and y2 are
// 0 and unread for a Text.
struct GraphOp {
    enum Kind { Line, Rect, Circle, Text } kind;
    double x1, y1, x2, y2;
    QRgb pen;
    int width;
    // An int rather than a QRgb, so that kNoBrush (-1) lies outside every 24-bit colour the table
    // uses.
    int brush;
    // Null except in Text entries; each one points at a string literal, which lasts as long as the
    // program.
    const char* text;
};

// The calls of the sheet's graph for the benchmark's aircraft, in its order:
// the label room and the border, the envelope, the utility envelope's dashes
// and caption; the flight track and the CG marker; the arm scale with its
// labels and title, the weight scale with its labels.
constexpr GraphOp kGraphOps[] = {
    {GraphOp::Rect, 478.373333, 44.286667, 747.88, 468.52, 0xffffff, 1, 0xffffff, nullptr},
    {GraphOp::Rect, 487.666667, 52.0, 720.0, 437.666667, 0x000000, 1, 0xffffff, nullptr},
    {GraphOp::Line, 487.666667, 437.666667, 487.666667, 309.133333, 0x0000ff, 3, kNoBrush, nullptr},
    {GraphOp::Line, 487.666667, 309.133333, 500.066667, 283.4, 0x0000ff, 3, kNoBrush, nullptr},
    {GraphOp::Line, 500.066667, 283.4, 512.466667, 257.666667, 0x0000ff, 3, kNoBrush, nullptr},
    {GraphOp::Line, 512.466667, 257.666667, 524.866667, 232.0, 0x0000ff, 3, kNoBrush, nullptr},
    {GraphOp::Line, 524.866667, 232.0, 537.2, 206.266667, 0x0000ff, 3, kNoBrush, nullptr},
    {GraphOp::Line, 537.2, 206.266667, 549.6, 180.533333, 0x0000ff, 3, kNoBrush, nullptr},
    {GraphOp::Line, 549.6, 180.533333, 562.0, 154.866667, 0x0000ff, 3, kNoBrush, nullptr},
    {GraphOp::Line, 562.0, 154.866667, 574.4, 129.133333, 0x0000ff, 3, kNoBrush, nullptr},
    {GraphOp::Line, 574.4, 129.133333, 586.8, 103.4, 0x0000ff, 3, kNoBrush, nullptr},
    {GraphOp::Line, 586.8, 103.4, 599.2, 77.733333, 0x0000ff, 3, kNoBrush, nullptr},
    {GraphOp::Line, 599.2, 77.733333, 611.6, 52.0, 0x0000ff, 3, kNoBrush, nullptr},
    {GraphOp::Line, 611.6, 52.0, 624.0, 52.0, 0x0000ff, 3, kNoBrush, nullptr},
    {GraphOp::Line, 624.0, 52.0, 636.333333, 52.0, 0x0000ff, 3, kNoBrush, nullptr},
    {GraphOp::Line, 636.333333, 52.0, 648.733333, 52.0, 0x0000ff, 3, kNoBrush, nullptr},
    {GraphOp::Line, 648.733333, 52.0, 661.133333, 52.0, 0x0000ff, 3, kNoBrush, nullptr},
    {GraphOp::Line, 661.133333, 52.0, 673.533333, 52.0, 0x0000ff, 3, kNoBrush, nullptr},
    {GraphOp::Line, 673.533333, 52.0, 685.933333, 52.0, 0x0000ff, 3, kNoBrush, nullptr},
    {GraphOp::Line, 685.933333, 52.0, 698.333333, 52.0, 0x0000ff, 3, kNoBrush, nullptr},
    {GraphOp::Line, 698.333333, 52.0, 710.733333, 52.0, 0x0000ff, 3, kNoBrush, nullptr},
    {GraphOp::Line, 710.733333, 52.0, 720.0, 437.666667, 0x0000ff, 3, kNoBrush, nullptr},
    {GraphOp::Line, 549.6, 437.666667, 549.777259, 429.668631, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 549.895431, 424.336607, 550.07269, 416.338571, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 550.190862, 411.006547, 550.368121, 403.008511, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 550.486294, 397.676487, 550.663552, 389.678451, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 550.781725, 384.346427, 550.958984, 376.348391, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 551.077156, 371.016367, 551.254415, 363.018331, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 551.372587, 357.686307, 551.549846, 349.688271, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 551.668018, 344.356247, 551.845277, 336.358211, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 551.96345, 331.026187, 552.140708, 323.028151, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 552.258881, 317.696127, 552.43614, 309.698091, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 552.554312, 304.366067, 552.731571, 296.368031, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 552.849743, 291.036007, 553.027002, 283.037971, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 553.145175, 277.705947, 553.322433, 269.707911, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 553.440606, 264.375887, 553.617864, 256.377851, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 553.736037, 251.045827, 553.913296, 243.047791, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 554.031468, 237.715767, 554.208727, 229.717732, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 554.326899, 224.385708, 554.504158, 216.387672, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 554.622331, 211.055648, 554.799589, 203.057612, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 554.917762, 197.725588, 555.095021, 189.727552, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 555.213193, 184.395528, 555.390452, 176.397492, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 555.508624, 171.065468, 555.685883, 163.067432, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 555.804055, 157.735408, 555.981314, 149.737372, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 556.099487, 144.405348, 556.276745, 136.407312, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 556.394918, 131.075288, 556.572177, 123.077252, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 556.690349, 117.745228, 556.867608, 109.747192, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 556.98578, 104.415168, 557.163039, 96.417132, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 557.281211, 91.085108, 557.333333, 88.733333, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 557.333333, 88.733333, 562.980981, 88.733333, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 568.314314, 88.733333, 576.314314, 88.733333, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 581.647648, 88.733333, 589.647648, 88.733333, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 594.980981, 88.733333, 602.980981, 88.733333, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 608.314314, 88.733333, 616.314314, 88.733333, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 621.647648, 88.733333, 629.647648, 88.733333, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 634.980981, 88.733333, 642.980981, 88.733333, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 648.314314, 88.733333, 656.314314, 88.733333, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 661.647648, 88.733333, 665.8, 88.733333, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 665.8, 88.733333, 665.885254, 92.580036, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 666.003426, 97.91206, 666.180685, 105.910096, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 666.298857, 111.24212, 666.476116, 119.240156, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 666.594289, 124.57218, 666.771547, 132.570216, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 666.88972, 137.90224, 667.066978, 145.900276, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 667.185151, 151.2323, 667.36241, 159.230336, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 667.480582, 164.56236, 667.657841, 172.560396, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 667.776013, 177.89242, 667.953272, 185.890456, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 668.071445, 191.22248, 668.248703, 199.220516, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 668.366876, 204.55254, 668.544135, 212.550576, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 668.662307, 217.8826, 668.839566, 225.880636, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 668.957738, 231.21266, 669.134997, 239.210696, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 669.253169, 244.54272, 669.430428, 252.540756, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 669.548601, 257.87278, 669.725859, 265.870816, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 669.844032, 271.20284, 670.021291, 279.200876, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 670.139463, 284.5329, 670.316722, 292.530936, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 670.434894, 297.86296, 670.612153, 305.860996, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 670.730325, 311.19302, 670.907584, 319.191056, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 671.025757, 324.52308, 671.203015, 332.521116, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 671.321188, 337.85314, 671.498447, 345.851175, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 671.616619, 351.183199, 671.793878, 359.181235, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 671.91205, 364.513259, 672.089309, 372.511295, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 672.207482, 377.843319, 672.38474, 385.841355, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 672.502913, 391.173379, 672.680171, 399.171415, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 672.798344, 404.503439, 672.975603, 412.501475, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 673.093775, 417.833499, 673.271034, 425.831535, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 673.389206, 431.163559, 673.533333, 437.666667, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 693.577917, 463.348437, 701.577917, 463.348437, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Line, 706.91125, 463.348437, 713.577917, 463.348437, 0x008c00, 2, kNoBrush, nullptr},
    {GraphOp::Text, 718.91125, 456.95, 0, 0, 0x000000, 2, kNoBrush, "Utility"},
    {GraphOp::Line, 639.0, 108.2, 640.533333, 119.2, 0x008000, 2, kNoBrush, nullptr},
    {GraphOp::Line, 641.333333, 116.8, 650.0, 125.466667, 0x008000, 2, kNoBrush, nullptr},
    {GraphOp::Line, 650.0, 125.466667, 641.333333, 134.133333, 0x008000, 2, kNoBrush, nullptr},
    {GraphOp::Line, 641.333333, 134.133333, 632.666667, 125.466667, 0x008000, 2, kNoBrush, nullptr},
    {GraphOp::Line, 632.666667, 125.466667, 641.333333, 116.8, 0x008000, 2, kNoBrush, nullptr},
    {GraphOp::Rect, 633.2, 111.866667, 647.866667, 126.533333, 0x008000, 2, kNoBrush, nullptr},
    {GraphOp::Circle, 639.0, 108.2, 10.0, 0, 0x008000, 2, kNoBrush, nullptr},
    {GraphOp::Circle, 638.866667, 107.066667, 5.333333, 0, 0xff0000, 1, 0xff0000, nullptr},
    {GraphOp::Circle, 638.866667, 107.066667, 0.666667, 0, 0x000000, 1, 0x000000, nullptr},
    {GraphOp::Line, 487.666667, 437.666667, 487.666667, 52.0, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 481.858333, 441.523333, 0, 0, 0x000000, 1, kNoBrush, "80"},
    {GraphOp::Line, 518.666667, 437.666667, 518.666667, 52.0, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 512.858333, 441.523333, 0, 0, 0x000000, 1, kNoBrush, "82"},
    {GraphOp::Line, 549.6, 437.666667, 549.6, 52.0, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 543.791667, 441.523333, 0, 0, 0x000000, 1, kNoBrush, "84"},
    {GraphOp::Line, 580.6, 437.666667, 580.6, 52.0, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 574.791667, 441.523333, 0, 0, 0x000000, 1, kNoBrush, "86"},
    {GraphOp::Line, 611.6, 437.666667, 611.6, 52.0, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 605.791667, 441.523333, 0, 0, 0x000000, 1, kNoBrush, "88"},
    {GraphOp::Line, 642.533333, 437.666667, 642.533333, 52.0, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 636.725, 441.523333, 0, 0, 0x000000, 1, kNoBrush, "90"},
    {GraphOp::Line, 673.533333, 437.666667, 673.533333, 52.0, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 667.725, 441.523333, 0, 0, 0x000000, 1, kNoBrush, "92"},
    {GraphOp::Line, 704.533333, 437.666667, 704.533333, 52.0, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 698.725, 441.523333, 0, 0, 0x000000, 1, kNoBrush, "94"},
    {GraphOp::Text, 561.739583, 456.95, 0, 0, 0x000000, 1, kNoBrush, "Inches Aft of Datum"},
    {GraphOp::Line, 487.666667, 419.333333, 720.0, 419.333333, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 722.323333, 415.476667, 0, 0, 0x000000, 1, kNoBrush, " 3400"},
    {GraphOp::Line, 487.666667, 400.933333, 720.0, 400.933333, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 722.323333, 397.076667, 0, 0, 0x000000, 1, kNoBrush, " 3500"},
    {GraphOp::Line, 487.666667, 382.6, 720.0, 382.6, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 722.323333, 378.743333, 0, 0, 0x000000, 1, kNoBrush, " 3600"},
    {GraphOp::Line, 487.666667, 364.2, 720.0, 364.2, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 722.323333, 360.343333, 0, 0, 0x000000, 1, kNoBrush, " 3700"},
    {GraphOp::Line, 487.666667, 345.866667, 720.0, 345.866667, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 722.323333, 342.01, 0, 0, 0x000000, 1, kNoBrush, " 3800"},
    {GraphOp::Line, 487.666667, 327.466667, 720.0, 327.466667, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 722.323333, 323.61, 0, 0, 0x000000, 1, kNoBrush, " 3900"},
    {GraphOp::Line, 487.666667, 309.133333, 720.0, 309.133333, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 722.323333, 305.276667, 0, 0, 0x000000, 1, kNoBrush, " 4000"},
    {GraphOp::Line, 487.666667, 290.733333, 720.0, 290.733333, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 722.323333, 286.876667, 0, 0, 0x000000, 1, kNoBrush, " 4100"},
    {GraphOp::Line, 487.666667, 272.4, 720.0, 272.4, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 722.323333, 268.543333, 0, 0, 0x000000, 1, kNoBrush, " 4200"},
    {GraphOp::Line, 487.666667, 254.0, 720.0, 254.0, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 722.323333, 250.143333, 0, 0, 0x000000, 1, kNoBrush, " 4300"},
    {GraphOp::Line, 487.666667, 235.666667, 720.0, 235.666667, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 722.323333, 231.81, 0, 0, 0x000000, 1, kNoBrush, " 4400"},
    {GraphOp::Line, 487.666667, 217.266667, 720.0, 217.266667, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 722.323333, 213.41, 0, 0, 0x000000, 1, kNoBrush, " 4500"},
    {GraphOp::Line, 487.666667, 198.933333, 720.0, 198.933333, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 722.323333, 195.076667, 0, 0, 0x000000, 1, kNoBrush, " 4600"},
    {GraphOp::Line, 487.666667, 180.533333, 720.0, 180.533333, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 722.323333, 176.676667, 0, 0, 0x000000, 1, kNoBrush, " 4700"},
    {GraphOp::Line, 487.666667, 162.2, 720.0, 162.2, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 722.323333, 158.343333, 0, 0, 0x000000, 1, kNoBrush, " 4800"},
    {GraphOp::Line, 487.666667, 143.8, 720.0, 143.8, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 722.323333, 139.943333, 0, 0, 0x000000, 1, kNoBrush, " 4900"},
    {GraphOp::Line, 487.666667, 125.466667, 720.0, 125.466667, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 722.323333, 121.61, 0, 0, 0x000000, 1, kNoBrush, " 5000"},
    {GraphOp::Line, 487.666667, 107.066667, 720.0, 107.066667, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 722.323333, 103.21, 0, 0, 0x000000, 1, kNoBrush, " 5100"},
    {GraphOp::Line, 487.666667, 88.733333, 720.0, 88.733333, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 722.323333, 84.876667, 0, 0, 0x000000, 1, kNoBrush, " 5200"},
    {GraphOp::Line, 487.666667, 70.333333, 720.0, 70.333333, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 722.323333, 66.476667, 0, 0, 0x000000, 1, kNoBrush, " 5300"},
    {GraphOp::Line, 487.666667, 52.0, 720.0, 52.0, 0x000000, 1, kNoBrush, nullptr},
    {GraphOp::Text, 722.323333, 48.143333, 0, 0, 0x000000, 1, kNoBrush, " 5400"}};

// The graph as the sheet draws it, in the same calls and order, the texts
// placed from their measures in the same face.
void DrawGraph(QImage& image) {
    // The resolution is set before the metrics below are built because QFontMetricsF takes the
    // image's resolution: 8 points then become 8 × 96 / 72 ≈ 10.67 pixels.
    image.setDotsPerMeterX(3780); // 96 dots per inch, as the sheet's image
    image.setDotsPerMeterY(3780);
    // The grey shows wherever the table's first rectangle and the later operations do not paint.
    image.fill(QColor(239, 239, 239));
    QPainter p(&image);
    QFont font = p.font();
    font.setStretch(QFont::Condensed); // the sheet's narrow face
    font.setPointSizeF(8);
    // Built once for every label, since the face never changes between texts.
    const QFontMetricsF metrics(font, &image);
    // Operations are painted strictly in table order, so later ones cover earlier ones. The second
    // rectangle, filled white, is laid down before the envelope lines are drawn over it.
    for (const GraphOp& op : kGraphOps) {
        if (op.kind == GraphOp::Text) {
            const QString text = QString::fromLatin1(op.text);
            (void)metrics.horizontalAdvance(text); // as the sheet measures each label
            p.setFont(font);
            p.setPen(QColor(op.pen));
            // drawText at a point puts the text's baseline there. Adding the ascent turns the
            // table's top-left y into that baseline: a label at y 441.523333, with an ascent of a
            // pixels, sits on the baseline 441.523333 + a.
            p.drawText(QPointF(op.x1, op.y1 + metrics.ascent()), text);
            continue;
        }
        // The pen's width comes from the table in pixels (1, 2 or 3). Texts skip this line and get
        // a default-width pen of their colour.
        p.setPen(QPen(QColor(op.pen), op.width));
        // Lines do not use the brush, so a brush left on the painter by an earlier rectangle or
        // circle has no effect on them.
        if (op.kind == GraphOp::Line) {
            p.drawLine(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
            continue;
        }
        // A QColor made from a QRgb ignores its alpha byte, so 0xffffff gives opaque white even
        // though its top byte is zero.
        p.setBrush(op.brush == kNoBrush ? QBrush(Qt::NoBrush) : QBrush(QColor(QRgb(op.brush))));
        // normalized() makes the width and the height positive whichever corner the table gives
        // first.
        if (op.kind == GraphOp::Rect)
            p.drawRect(QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)).normalized());
        else
            p.drawEllipse(QPointF(op.x1, op.y1), op.x2, op.x2);
    }
}

// Quits at the first paint of the main window, as startup_probe does.
class FirstPaint final : public QObject {
public:
    // Widgets are matched by their top-level window, so a paint of the sheet or of any of its
    // cells counts. The splash dialog is a window of its own, so its paints do not.
    explicit FirstPaint(const QWidget* window) : window_(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // qobject_cast gives null for objects that are not widgets, and those are passed over.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && widget->window() == window_)
            QCoreApplication::exit(0); // leaves the splash window's loop too
        // Returning false lets every event, the paint included, reach its widget, so the window
        // still paints itself.
        return false;
    }

private:
    const QWidget* window_;
};

// The sheet's background: the graph, drawn as the sheet draws it.
// The column of reasons to the right of the graph, in pixels.
constexpr int kReasonsLeft = 822, kReasonsWidth = 180, kReasonsMargin = 6, kReasonsTop = 15;

// The graph is drawn into image_ once, when the sheet is made, so each paint only copies the
// image.
class Sheet final : public QWidget {
public:
    // Drawn at the size of the sheet's image: 822 by 690 pixels.
    Sheet() : image_(822, 690, QImage::Format_RGB32) {
        DrawGraph(image_);
        // 822 + 180 = 1002 pixels wide by 690 high: the graph's image, then the reasons column.
        setFixedSize(image_.width() + kReasonsWidth, image_.height());
        // paintEvent covers every pixel (the image up to x 821, the column from x 822), so Qt is
        // told it need not clear the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, image_);
        // The column past the image is painted in the palette's window colour, under the reasons
        // label that FillSheet places there.
        p.fillRect(kReasonsLeft, 0, kReasonsWidth, height(), palette().window());
    }

private:
    QImage image_;
};

// The labels are children of the parent, which owns and deletes them. A boldPoints of 0 keeps the
// inherited face; any other value makes the text bold at that size.
QLabel* Cell(QWidget* parent, const QString& text, int x, int y, int w, int h, bool bordered,
             double boldPoints = 0) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, w, h);
    if (bordered) label->setFrameStyle(QFrame::Box | QFrame::Plain);
    if (boldPoints > 0) {
        QFont f = label->font();
        f.setBold(true);
        f.setPointSizeF(boldPoints);
        label->setFont(f);
    }
    return label;
}

// Grey background for the headers, the totals and the flight table's header row.
void Shaded(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(180, 180, 180));
    // A QLabel paints its palette's Window colour only when autoFillBackground is on; without it
    // the grey would not show.
    w->setAutoFillBackground(true);
    w->setPalette(p);
}

void AddMenus(QMainWindow& window) {
    QMenuBar* bar = window.menuBar();
    // Each row has room for nine entries: the menu's title and up to eight items, and the rest are
    // null. "&Aircraft" fills all nine, so for that row the i < 9 bound ends the loop, not a null.
    const char* const menus[][9] = {
        {"Units", "English (Pounds, Inches, and Gallons)",
         "Metric (Kilograms, Centimeters, and Liters)"},
        {"Configurations", "Save This Configuration", "Save As New Configuration",
         "Delete Current Configuration", "Rename Current Configuration"},
        {"&Aircraft", "Add New Aircraft", "&Load Stored Aircraft", "-", "&Delete This Aircraft",
         "&Edit Aircraft Data", "-", "Edit CG Limits Graph", "&Set as Default Aircraft"},
        {"&Printing", "Print Hard Copy"}};
    for (const auto& entries : menus) {
        QMenu* menu = bar->addMenu(QString::fromLatin1(entries[0]));
        for (int i = 1; i < 9 && entries[i]; ++i) {
            // A "-" entry becomes a separator instead of an action.
            if (std::strcmp(entries[i], "-") == 0)
                menu->addSeparator();
            else
                menu->addAction(QString::fromLatin1(entries[i]));
        }
    }
    // These three are added straight to the bar as actions, so they have no drop-down menus.
    for (const char* command : {"&Help", "&About", "&Quit"})
        bar->addAction(QString::fromLatin1(command));
}

// The sheet's cells, with the rows read: each station's description, arm,
// weight in the configuration and moment, and the aircraft's figures.
void FillSheet(QWidget* sheet, const Rows& rows) {
    // The face is set on the sheet before any cell is made, so every child inherits it; Cell
    // overrides it only where it is given boldPoints.
    QFont font = sheet->font();
    font.setStretch(QFont::Condensed);
    font.setPointSize(8);
    sheet->setFont(font);
    // Row i sits at 52 + 19i: row 1 at 71 and row 19 at 413. Cells are 20 high, so the borders of
    // neighbouring rows overlap by one pixel.
    const int top = 52, row = 19;
    for (QLabel* header :
         {Cell(sheet, "   Description", 8, top, 203, 20, true),
          Cell(sheet, "Weight", 210, top, 70, 20, true), Cell(sheet, "Arm", 279, top, 73, 20, true),
          Cell(sheet, "    Moment", 351, top, 70, 20, true)})
        Shaded(header);
    // 19 rows of three bordered labels make 57 bordered cells, plus one line edit a row for the
    // weight.
    for (int i = 1; i < 20; ++i) {
        const int y = top + i * row;
        // Rows beyond the aircraft's stations get a blank Station: an empty description, an arm of
        // 0.0 and an empty weight.
        const Station shown = i <= rows.stations.size() ? rows.stations[i - 1] : Station{};
        // The first row shows the basic empty weight to one decimal (3200 gives "3200.0"); every
        // other row shows the weight read for its station.
        const QString weight = i == 1 ? QString::number(rows.emptyWeight, 'f', 1) : shown.weight;
        Cell(sheet, QLatin1Char(' ') + shown.description, 8, y, 203, 20, true);
        (new QLineEdit(weight, sheet))->setGeometry(210, y, 70, 20);
        Cell(sheet, QString::number(shown.arm, 'f', 1), 279, y, 73, 20, true)
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The moment is weight × arm. An empty weight converts to 0, so blank rows show 0.0.
        Cell(sheet, QString::number(weight.toDouble() * shown.arm, 'f', 1), 351, y, 70, 20, true)
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The totals are fixed texts, not sums of the rows above.
    for (QLabel* total : {Cell(sheet, "Totals", 164, 435, 46, 20, true, 8),
                          Cell(sheet, "5100.0", 210, 435, 70, 20, true),
                          Cell(sheet, "89.76", 279, 435, 73, 20, true),
                          Cell(sheet, "457800.0", 351, 435, 70, 20, true)})
        Shaded(total);
    // A caption without a border beside the fuel box, with the two buttons below it.
    Cell(sheet, "&Gallons Fuel:", 37, 458, 62, 17, false);
    (new QLineEdit("17", sheet))->setGeometry(101, 455, 52, 20);
    (new QPushButton("Full Tanks", sheet))->setGeometry(54, 485, 78, 23);
    (new QPushButton("&Edit Graph", sheet))->setGeometry(342, 468, 81, 33);
    // The configuration's caption and box are set at 9.75 points, bold, unlike the 8-point cells.
    Cell(sheet, "Configurations:", 13, 15, 107, 19, false, 9.75);
    auto* configs = new QComboBox(sheet);
    // The box holds only the one configuration that ReadRows picked.
    configs->addItem(rows.configuration);
    configs->setGeometry(121, 14, 246, 21);
    const char* const captions[] = {
        "ID:", "Type:", "Max Ramp Weight:", "Max Take Off Weight:", "Fuel Capacity:"};
    // Parallel to captions, index for index. Each value is drawn in red beside its caption, and
    // the five pairs are 21 pixels apart, from y 489 to y 573.
    const QString values[] = {rows.registration, rows.type, QString::number(rows.maxRamp, 'f', 1),
                              QString::number(rows.maxTakeOff, 'f', 1),
                              QString::number(rows.fuel, 'f', 1)};
    for (int i = 0; i < 5; ++i) {
        Cell(sheet, captions[i], 32, 489 + 21 * i, 163, 19, false, 9.75)
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLabel* value = Cell(sheet, values[i], 199, 489 + 21 * i, 140, 19, false, 9.75);
        QPalette p = value->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        value->setPalette(p);
    }
    // The flight band: trip fuel, and the table's header and four phases.
    Cell(sheet, "Trip Fuel (gal):", 8, 600, 92, 17, false)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    (new QLineEdit(QString::number(rows.tripFuel), sheet))->setGeometry(101, 599, 52, 20);
    // Fixed texts, like the totals: the rows read from the file are not used here.
    const char* const table[5][4] = {
        {" Phase", " Weight (lbs)", " CG (inches)", " Verdict"},
        {" Zero fuel", "5000.0", "89.92", "Within max zero-fuel weight and envelope"},
        {" Ramp", "5100.0", "89.76", "Within max ramp weight"},
        {" Take-off", "5094.0", "89.77", "Within max take-off weight and envelope"},
        {" Landing", "5034.0", "89.87", "Within max landing weight and envelope"}};
    // Cell (r, c) sits at lefts[c], 600 + 17r, so the header row is at y 600 and the landing row
    // at y 668.
    const int lefts[] = {157, 210, 279, 351}, widths[] = {54, 70, 73, 200};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) {
            QLabel* cell = Cell(sheet, table[r][c], lefts[c], 600 + 17 * r, widths[c], 17, true);
            // Only the header row is shaded.
            if (r == 0) Shaded(cell);
        }
    // The reasons column's line on the utility category: bold, wrapped to
    // the column's width and as high as its text.
    QLabel* utility = Cell(sheet, "Take-off and landing within the utility category",
                           kReasonsLeft + kReasonsMargin, kReasonsTop,
                           kReasonsWidth - 2 * kReasonsMargin, 0, false);
    // The label was made with a height of 0. Its real height is set below, once wrapping and the
    // bold face are in place.
    utility->setWordWrap(true);
    utility->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont bold = utility->font();
    bold.setBold(true);
    utility->setFont(bold);
    // heightForWidth measures the wrapped text in the label's current font, which is why the bold
    // face is set first; the width measured is 180 − 2 × 6 = 168 pixels.
    utility->setGeometry(utility->x(), utility->y(), utility->width(),
                         utility->heightForWidth(utility->width()));
}

// The splash window: a framed box of four captions in their faces.
class Splash final : public QDialog {
public:
    // The dialog is made with the main window as its parent, and main runs it with exec().
    explicit Splash(QWidget* parent) : QDialog(parent) {
        setModal(true);
        // CustomizeWindowHint turns off the default title-bar hints, so the dialog gets none of
        // the usual title-bar buttons.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);
        setFixedSize(500, 294);
        auto* frame = new QFrame(this);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        // Inside the 500 × 294 dialog the frame spans x 10 to 482 and y 7 to 282.
        frame->setGeometry(10, 7, 472, 275);
        struct Caption {
            const char* text;
            int x, y;
            double points;
            bool bold;
        };
        const Caption captions[] = {{"Aircraft Weight/Balance ZAL", 71, 53, 18, true},
                                    {"Version 1.2", 207, 110, 9.75, false},
                                    {"Ballastra", 115, 171, 12, true},
                                    {"(Press Any Key to Continue)", 166, 243, 8.25, false}};
        // Each caption is placed in the frame's coordinates at its own Arial size and weight.
        for (const Caption& c : captions) {
            auto* label = new QLabel(QString::fromLatin1(c.text), frame);
            QFont f(QStringLiteral("Arial"));
            f.setPointSizeF(c.points);
            f.setBold(c.bold);
            label->setFont(f);
            label->move(c.x, c.y);
            // No layout sizes the labels, so each one is fitted to its text in its own font.
            label->adjustSize();
        }
    }
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Only the first argument is looked at, and only the exact text --splash turns the splash on.
    const bool splash = argc > 1 && std::strcmp(argv[1], "--splash") == 0;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Weight and Balance Calculator"));
    AddMenus(window);
    // Made without a parent: setCentralWidget hands its ownership to the main window.
    auto* sheet = new Sheet;
    // ReadRows opens Files/default.ini and Files/wb.mdb relative to the working directory, so the
    // program has to be started in a folder that holds Files.
    FillSheet(sheet, ReadRows());
    window.setCentralWidget(sheet);
    FirstPaint firstPaint(&window);
    // The filter is installed on the application before show(), so the window's first paint event
    // cannot go by unseen.
    app.installEventFilter(&firstPaint);
    window.show();
    // Without the splash, exec runs until FirstPaint calls exit(0), and that 0 becomes the
    // process's exit status.
    if (!splash) return app.exec();
    // The main window is already shown when the dialog's own loop starts, so its first paint
    // arrives while the splash is up. exit(0) then ends that loop, and main returns 0.
    Splash(&window).exec();
    return 0;
}
