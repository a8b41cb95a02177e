// The floor of start-up: a plain Qt Widgets program that does the visible
// work of Ballastra's start-up with nothing of Ballastra's. It reads the rows
// the sheet shows with plain sqlite3 calls from the same database file, shows
// them on the 822 x 690 sheet with its menus and their entries, the 19 weight
// boxes, the 57 bordered cells of the stations, the headers, totals and
// captions in their faces, the trip fuel box and the flight table's 20
// bordered cells, and draws the graph with QPainter: the same calls in the
// same order, pens, fills and font as the sheet's graph makes for the
// benchmark's aircraft (label room, border, envelope, utility envelope and
// its caption, flight track, marker, scales and their labels), into an image
// of the same size. With --splash, a splash window is then shown with exec(),
// as Ballastra shows its own. It quits once the window has painted itself.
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
    int id = 0;
    QString description;
    double arm = 0;
    QString weight;
};
struct Rows {
    QString registration, type;
    double maxRamp = 0, maxTakeOff = 0, emptyWeight = 0, fuel = 0;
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
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return;
    sqlite3_bind_int64(st, 1, parameter);
    while (sqlite3_step(st) == SQLITE_ROW) row(st);
    sqlite3_finalize(st);
}

QString Text(sqlite3_stmt* st, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)));
}

Rows ReadRows() {
    Rows rows;
    QFile ini(QStringLiteral("Files/default.ini"));
    const qint64 id = ini.open(QIODevice::ReadOnly) ? ini.readAll().trimmed().toLongLong() : 0;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2("Files/wb.mdb", &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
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
    Each(db, "SELECT Id, Description, Arm FROM tblArms WHERE AcId = ?1 ORDER BY Id", id,
         [&](sqlite3_stmt* st) {
             rows.stations.push_back(
                 {sqlite3_column_int(st, 0), Text(st, 1), sqlite3_column_double(st, 2), {}});
         });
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
    Each(db,
         "SELECT l.MaxWeight FROM tblStationLimits l JOIN tblArms a ON a.Id = l.ArmId WHERE "
         "a.AcId = ?1 ORDER BY l.ArmId",
         id, [&](sqlite3_stmt* st) { rows.stationLimits << sqlite3_column_double(st, 0); });
    Each(db, "SELECT MaxWeight FROM tblCombinedLimits WHERE AcId = ?1 ORDER BY Id", id,
         [&](sqlite3_stmt* st) { rows.combinedLimits << sqlite3_column_double(st, 0); });
    Each(db,
         "SELECT s.ArmId FROM tblCombinedStations s JOIN tblCombinedLimits l ON l.Id = s.LimitId "
         "WHERE l.AcId = ?1 ORDER BY s.rowid",
         id, [&](sqlite3_stmt* st) { rows.combinedStations << sqlite3_column_double(st, 0); });
    qint64 config = 0;
    Each(db, "SELECT Id, \"Desc\" FROM tblConfigs WHERE AcId = ?1 ORDER BY \"Desc\", Id LIMIT 1",
         id, [&](sqlite3_stmt* st) {
             config = sqlite3_column_int64(st, 0);
             rows.configuration = Text(st, 1);
         });
    Each(db, "SELECT ArmID, Weight FROM tblWeights WHERE ConfigId = ?1 ORDER BY rowid", config,
         [&](sqlite3_stmt* st) {
             const int station = sqlite3_column_int(st, 0);
             for (Station& s : rows.stations)
                 if (s.id == station) s.weight = QString::number(sqlite3_column_double(st, 1));
         });
    Each(db, "SELECT TripFuel FROM tblTripFuel WHERE ConfigId = ?1", config,
         [&](sqlite3_stmt* st) { rows.tripFuel = sqlite3_column_double(st, 0); });
    sqlite3_close(db);
    return rows;
}

// One line of the graph: its ends in pixels, its colour and width.
struct GraphLine {
    double x1, y1, x2, y2;
    QRgb colour;
    int width;
};
// One scale label: its baseline's start in pixels and its text.
struct GraphText {
    double x, y;
    const char* text;
};

// The envelope, the utility envelope's dashes and the flight track's line
// and diamond, then the arm scale's and weight scale's lines, as the sheet's
// graph draws them for the benchmark's aircraft.
constexpr GraphLine kLines[] = {{487.667, 437.667, 487.667, 309.133, 0x0000ff, 3},
                                {487.667, 309.133, 500.067, 283.4, 0x0000ff, 3},
                                {500.067, 283.4, 512.467, 257.667, 0x0000ff, 3},
                                {512.467, 257.667, 524.867, 232, 0x0000ff, 3},
                                {524.867, 232, 537.2, 206.267, 0x0000ff, 3},
                                {537.2, 206.267, 549.6, 180.533, 0x0000ff, 3},
                                {549.6, 180.533, 562, 154.867, 0x0000ff, 3},
                                {562, 154.867, 574.4, 129.133, 0x0000ff, 3},
                                {574.4, 129.133, 586.8, 103.4, 0x0000ff, 3},
                                {586.8, 103.4, 599.2, 77.7333, 0x0000ff, 3},
                                {599.2, 77.7333, 611.6, 52, 0x0000ff, 3},
                                {611.6, 52, 624, 52, 0x0000ff, 3},
                                {624, 52, 636.333, 52, 0x0000ff, 3},
                                {636.333, 52, 648.733, 52, 0x0000ff, 3},
                                {648.733, 52, 661.133, 52, 0x0000ff, 3},
                                {661.133, 52, 673.533, 52, 0x0000ff, 3},
                                {673.533, 52, 685.933, 52, 0x0000ff, 3},
                                {685.933, 52, 698.333, 52, 0x0000ff, 3},
                                {698.333, 52, 710.733, 52, 0x0000ff, 3},
                                {710.733, 52, 720, 437.667, 0x0000ff, 3},
                                {549.6, 437.667, 549.6, 429.667, 0x008c00, 2},
                                {549.6, 424.333, 549.6, 416.333, 0x008c00, 2},
                                {549.6, 411, 549.6, 403, 0x008c00, 2},
                                {549.6, 397.667, 549.6, 389.667, 0x008c00, 2},
                                {549.6, 384.333, 549.6, 376.333, 0x008c00, 2},
                                {549.6, 371, 549.6, 363, 0x008c00, 2},
                                {549.6, 357.667, 549.6, 349.667, 0x008c00, 2},
                                {549.6, 344.333, 549.6, 336.333, 0x008c00, 2},
                                {549.6, 331, 549.6, 323, 0x008c00, 2},
                                {549.6, 317.667, 549.6, 309.667, 0x008c00, 2},
                                {549.6, 304.333, 549.6, 296.333, 0x008c00, 2},
                                {549.6, 291, 549.6, 283, 0x008c00, 2},
                                {549.6, 277.667, 549.6, 269.667, 0x008c00, 2},
                                {549.6, 264.333, 549.6, 256.333, 0x008c00, 2},
                                {549.6, 251, 549.6, 243, 0x008c00, 2},
                                {549.6, 237.667, 549.6, 229.667, 0x008c00, 2},
                                {549.6, 224.333, 549.6, 216.333, 0x008c00, 2},
                                {549.6, 211, 549.6, 203, 0x008c00, 2},
                                {549.6, 197.667, 549.6, 189.667, 0x008c00, 2},
                                {549.6, 184.333, 549.6, 176.333, 0x008c00, 2},
                                {549.6, 171, 549.6, 163, 0x008c00, 2},
                                {549.6, 157.667, 549.6, 149.667, 0x008c00, 2},
                                {549.6, 144.333, 549.6, 136.333, 0x008c00, 2},
                                {549.6, 131, 549.6, 123, 0x008c00, 2},
                                {549.6, 117.667, 549.6, 109.667, 0x008c00, 2},
                                {549.6, 104.333, 549.6, 96.3333, 0x008c00, 2},
                                {549.6, 91, 549.6, 88.7333, 0x008c00, 2},
                                {549.6, 88.7333, 551.519, 94.136, 0x008c00, 2},
                                {553.304, 99.1618, 555.981, 106.7, 0x008c00, 2},
                                {557.767, 111.726, 560.444, 119.265, 0x008c00, 2},
                                {562.229, 124.29, 564.907, 131.829, 0x008c00, 2},
                                {566.692, 136.855, 569.369, 144.393, 0x008c00, 2},
                                {571.154, 149.419, 573.832, 156.958, 0x008c00, 2},
                                {575.617, 161.984, 578.294, 169.522, 0x008c00, 2},
                                {580.079, 174.548, 582.757, 182.087, 0x008c00, 2},
                                {584.542, 187.112, 587.22, 194.651, 0x008c00, 2},
                                {589.005, 199.677, 591.682, 207.215, 0x008c00, 2},
                                {593.467, 212.241, 596.145, 219.78, 0x008c00, 2},
                                {597.93, 224.805, 600.607, 232.344, 0x008c00, 2},
                                {602.392, 237.37, 605.07, 244.908, 0x008c00, 2},
                                {606.855, 249.934, 609.532, 257.473, 0x008c00, 2},
                                {611.317, 262.498, 613.995, 270.037, 0x008c00, 2},
                                {615.78, 275.063, 618.458, 282.601, 0x008c00, 2},
                                {620.243, 287.627, 622.92, 295.166, 0x008c00, 2},
                                {624.705, 300.192, 627.383, 307.73, 0x008c00, 2},
                                {629.168, 312.756, 631.845, 320.294, 0x008c00, 2},
                                {633.63, 325.32, 636.308, 332.859, 0x008c00, 2},
                                {638.093, 337.885, 640.771, 345.423, 0x008c00, 2},
                                {642.556, 350.449, 645.233, 357.988, 0x008c00, 2},
                                {647.018, 363.013, 649.696, 370.552, 0x008c00, 2},
                                {651.481, 375.578, 654.158, 383.116, 0x008c00, 2},
                                {655.943, 388.142, 658.621, 395.681, 0x008c00, 2},
                                {660.406, 400.706, 663.083, 408.245, 0x008c00, 2},
                                {664.868, 413.271, 667.546, 420.809, 0x008c00, 2},
                                {669.331, 425.835, 672.009, 433.374, 0x008c00, 2},
                                {673.533, 436.889, 673.533, 428.889, 0x008c00, 2},
                                {673.533, 423.556, 673.533, 415.556, 0x008c00, 2},
                                {673.533, 410.222, 673.533, 402.222, 0x008c00, 2},
                                {673.533, 396.889, 673.533, 388.889, 0x008c00, 2},
                                {673.533, 383.556, 673.533, 375.556, 0x008c00, 2},
                                {673.533, 370.222, 673.533, 362.222, 0x008c00, 2},
                                {673.533, 356.889, 673.533, 348.889, 0x008c00, 2},
                                {673.533, 343.556, 673.533, 335.556, 0x008c00, 2},
                                {673.533, 330.222, 673.533, 322.222, 0x008c00, 2},
                                {673.533, 316.889, 673.533, 308.889, 0x008c00, 2},
                                {673.533, 303.556, 673.533, 295.556, 0x008c00, 2},
                                {673.533, 290.222, 673.533, 282.222, 0x008c00, 2},
                                {673.533, 276.889, 673.533, 268.889, 0x008c00, 2},
                                {673.533, 263.556, 673.533, 255.556, 0x008c00, 2},
                                {673.533, 250.222, 673.533, 242.222, 0x008c00, 2},
                                {673.533, 236.889, 673.533, 228.889, 0x008c00, 2},
                                {673.533, 223.556, 673.533, 215.556, 0x008c00, 2},
                                {673.533, 210.222, 673.533, 202.222, 0x008c00, 2},
                                {673.533, 196.889, 673.533, 188.889, 0x008c00, 2},
                                {673.533, 183.556, 673.533, 175.556, 0x008c00, 2},
                                {673.533, 170.222, 673.533, 162.222, 0x008c00, 2},
                                {673.533, 156.889, 673.533, 148.889, 0x008c00, 2},
                                {673.533, 143.556, 673.533, 135.556, 0x008c00, 2},
                                {673.533, 130.222, 673.533, 122.222, 0x008c00, 2},
                                {673.533, 116.889, 673.533, 108.889, 0x008c00, 2},
                                {673.533, 103.556, 673.533, 95.5557, 0x008c00, 2},
                                {673.533, 90.2223, 673.533, 88.7333, 0x008c00, 2},
                                {673.533, 88.7333, 673.533, 95.2443, 0x008c00, 2},
                                {673.533, 100.578, 673.533, 108.578, 0x008c00, 2},
                                {673.533, 113.911, 673.533, 121.911, 0x008c00, 2},
                                {673.533, 127.244, 673.533, 135.244, 0x008c00, 2},
                                {673.533, 140.578, 673.533, 148.578, 0x008c00, 2},
                                {673.533, 153.911, 673.533, 161.911, 0x008c00, 2},
                                {673.533, 167.244, 673.533, 175.244, 0x008c00, 2},
                                {673.533, 180.578, 673.533, 188.578, 0x008c00, 2},
                                {673.533, 193.911, 673.533, 201.911, 0x008c00, 2},
                                {673.533, 207.244, 673.533, 215.244, 0x008c00, 2},
                                {673.533, 220.578, 673.533, 228.578, 0x008c00, 2},
                                {673.533, 233.911, 673.533, 241.911, 0x008c00, 2},
                                {673.533, 247.244, 673.533, 255.244, 0x008c00, 2},
                                {673.533, 260.578, 673.533, 268.578, 0x008c00, 2},
                                {673.533, 273.911, 673.533, 281.911, 0x008c00, 2},
                                {673.533, 287.244, 673.533, 295.244, 0x008c00, 2},
                                {673.533, 300.578, 673.533, 308.578, 0x008c00, 2},
                                {673.533, 313.911, 673.533, 321.911, 0x008c00, 2},
                                {673.533, 327.244, 673.533, 335.244, 0x008c00, 2},
                                {673.533, 340.578, 673.533, 348.578, 0x008c00, 2},
                                {673.533, 353.911, 673.533, 361.911, 0x008c00, 2},
                                {673.533, 367.244, 673.533, 375.244, 0x008c00, 2},
                                {673.533, 380.578, 673.533, 388.578, 0x008c00, 2},
                                {673.533, 393.911, 673.533, 401.911, 0x008c00, 2},
                                {673.533, 407.244, 673.533, 415.244, 0x008c00, 2},
                                {673.533, 420.578, 673.533, 428.578, 0x008c00, 2},
                                {673.533, 433.911, 673.533, 437.667, 0x008c00, 2},
                                {693.578, 463.348, 701.578, 463.348, 0x008c00, 2},
                                {706.911, 463.348, 713.578, 463.348, 0x008c00, 2},
                                {639, 108.2, 640.533, 119.2, 0x008000, 2},
                                {641.333, 116.8, 650, 125.467, 0x008000, 2},
                                {650, 125.467, 641.333, 134.133, 0x008000, 2},
                                {641.333, 134.133, 632.667, 125.467, 0x008000, 2},
                                {632.667, 125.467, 641.333, 116.8, 0x008000, 2},
                                {487.667, 437.667, 487.667, 52, 0x000000, 1},
                                {518.667, 437.667, 518.667, 52, 0x000000, 1},
                                {549.6, 437.667, 549.6, 52, 0x000000, 1},
                                {580.6, 437.667, 580.6, 52, 0x000000, 1},
                                {611.6, 437.667, 611.6, 52, 0x000000, 1},
                                {642.533, 437.667, 642.533, 52, 0x000000, 1},
                                {673.533, 437.667, 673.533, 52, 0x000000, 1},
                                {704.533, 437.667, 704.533, 52, 0x000000, 1},
                                {487.667, 419.333, 720, 419.333, 0x000000, 1},
                                {487.667, 400.933, 720, 400.933, 0x000000, 1},
                                {487.667, 382.6, 720, 382.6, 0x000000, 1},
                                {487.667, 364.2, 720, 364.2, 0x000000, 1},
                                {487.667, 345.867, 720, 345.867, 0x000000, 1},
                                {487.667, 327.467, 720, 327.467, 0x000000, 1},
                                {487.667, 309.133, 720, 309.133, 0x000000, 1},
                                {487.667, 290.733, 720, 290.733, 0x000000, 1},
                                {487.667, 272.4, 720, 272.4, 0x000000, 1},
                                {487.667, 254, 720, 254, 0x000000, 1},
                                {487.667, 235.667, 720, 235.667, 0x000000, 1},
                                {487.667, 217.267, 720, 217.267, 0x000000, 1},
                                {487.667, 198.933, 720, 198.933, 0x000000, 1},
                                {487.667, 180.533, 720, 180.533, 0x000000, 1},
                                {487.667, 162.2, 720, 162.2, 0x000000, 1},
                                {487.667, 143.8, 720, 143.8, 0x000000, 1},
                                {487.667, 125.467, 720, 125.467, 0x000000, 1},
                                {487.667, 107.067, 720, 107.067, 0x000000, 1},
                                {487.667, 88.7333, 720, 88.7333, 0x000000, 1},
                                {487.667, 70.3333, 720, 70.3333, 0x000000, 1},
                                {487.667, 52, 720, 52, 0x000000, 1}};
// The utility envelope's caption, then the scale labels and the arm axis title.
constexpr GraphText kTexts[] = {
    {718.911, 467.153, "Utility"}, {481.858, 451.726, "80"},
    {512.858, 451.726, "82"},      {543.792, 451.726, "84"},
    {574.792, 451.726, "86"},      {605.792, 451.726, "88"},
    {636.725, 451.726, "90"},      {667.725, 451.726, "92"},
    {698.725, 451.726, "94"},      {561.74, 467.153, "Inches Aft of Datum"},
    {722.323, 425.68, " 3400"},    {722.323, 407.28, " 3500"},
    {722.323, 388.946, " 3600"},   {722.323, 370.546, " 3700"},
    {722.323, 352.213, " 3800"},   {722.323, 333.813, " 3900"},
    {722.323, 315.48, " 4000"},    {722.323, 297.08, " 4100"},
    {722.323, 278.746, " 4200"},   {722.323, 260.346, " 4300"},
    {722.323, 242.013, " 4400"},   {722.323, 223.613, " 4500"},
    {722.323, 205.28, " 4600"},    {722.323, 186.88, " 4700"},
    {722.323, 168.546, " 4800"},   {722.323, 150.146, " 4900"},
    {722.323, 131.813, " 5000"},   {722.323, 113.413, " 5100"},
    {722.323, 95.0798, " 5200"},   {722.323, 76.6798, " 5300"},
    {722.323, 58.3465, " 5400"}};
constexpr int kEnvelopeAndUtilityLines = 131, kTrackLines = 5;

void Line(QPainter& p, const GraphLine& l) {
    p.setPen(QPen(QColor(l.colour), l.width));
    p.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
}

void Text(QPainter& p, const QFont& font, const GraphText& t) {
    p.setFont(font);
    p.setPen(QColor(Qt::black));
    p.drawText(QPointF(t.x, t.y), QString::fromLatin1(t.text));
}

// The graph as the sheet draws it, in the same calls and order.
void DrawGraph(QImage& image) {
    image.setDotsPerMeterX(3780); // 96 dots per inch, as the sheet's image
    image.setDotsPerMeterY(3780);
    image.fill(QColor(239, 239, 239));
    QPainter p(&image);
    QFont font = p.font();
    font.setPointSizeF(8);
    // The face's measures, as the sheet takes them for its labels' places.
    const QFontMetricsF metrics(font, &image);
    (void)metrics.horizontalAdvance(QStringLiteral("Inches Aft of Datum"));
    p.setPen(QPen(QColor(Qt::white), 1));
    p.setBrush(QColor(Qt::white));
    p.drawRect(QRectF(478.373, 44.2867, 269.507, 424.233));
    p.setPen(QPen(QColor(Qt::black), 1));
    p.setBrush(QColor(Qt::white));
    p.drawRect(QRectF(487.667, 52, 232.333, 385.667));
    int line = 0, text = 0;
    for (; line < kEnvelopeAndUtilityLines; ++line) Line(p, kLines[line]);
    Text(p, font, kTexts[text++]);
    for (int i = 0; i < kTrackLines; ++i) Line(p, kLines[line++]);
    const QColor track(0, 128, 0), red(Qt::red), black(Qt::black);
    p.setPen(QPen(track, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(633.2, 111.867, 14.6667, 14.6667));
    p.setPen(QPen(track, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(639, 108.2), 10, 10);
    p.setPen(QPen(red, 1));
    p.setBrush(red);
    p.drawEllipse(QPointF(638.867, 107.067), 5.33333, 5.33333);
    p.setPen(QPen(black, 1));
    p.setBrush(black);
    p.drawEllipse(QPointF(638.867, 107.067), 0.666667, 0.666667);
    // The arm scale: a line and a label each, then the axis title; the
    // weight scale: a line and a label each.
    constexpr int kArmLines = 8;
    for (int i = 0; i < kArmLines; ++i) {
        Line(p, kLines[line++]);
        Text(p, font, kTexts[text++]);
    }
    Text(p, font, kTexts[text++]);
    for (; line < int(std::size(kLines)); ++line) {
        Line(p, kLines[line]);
        Text(p, font, kTexts[text++]);
    }
}

// Quits at the first paint of the main window, as startup_probe does.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(const QWidget* window) : window_(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && widget->window() == window_)
            QCoreApplication::exit(0); // leaves the splash window's loop too
        return false;
    }

private:
    const QWidget* window_;
};

// The sheet's background: the graph, drawn as the sheet draws it.
class Sheet final : public QWidget {
public:
    Sheet() : image_(822, 690, QImage::Format_RGB32) {
        DrawGraph(image_);
        setFixedSize(image_.size());
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }

private:
    QImage image_;
};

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

void Shaded(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(180, 180, 180));
    w->setAutoFillBackground(true);
    w->setPalette(p);
}

void AddMenus(QMainWindow& window) {
    QMenuBar* bar = window.menuBar();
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
            if (std::strcmp(entries[i], "-") == 0)
                menu->addSeparator();
            else
                menu->addAction(QString::fromLatin1(entries[i]));
        }
    }
    for (const char* command : {"&Help", "&About", "&Quit"})
        bar->addAction(QString::fromLatin1(command));
}

// The sheet's cells, with the rows read: each station's description, arm,
// weight in the configuration and moment, and the aircraft's figures.
void FillSheet(QWidget* sheet, const Rows& rows) {
    QFont font = sheet->font();
    font.setStretch(QFont::Condensed);
    font.setPointSize(8);
    sheet->setFont(font);
    const int top = 52, row = 19;
    for (QLabel* header :
         {Cell(sheet, "   Description", 8, top, 203, 20, true),
          Cell(sheet, "Weight", 210, top, 70, 20, true), Cell(sheet, "Arm", 279, top, 73, 20, true),
          Cell(sheet, "    Moment", 351, top, 70, 20, true)})
        Shaded(header);
    for (int i = 1; i < 20; ++i) {
        const int y = top + i * row;
        const Station shown = i <= rows.stations.size() ? rows.stations[i - 1] : Station{};
        const QString weight = i == 1 ? QString::number(rows.emptyWeight, 'f', 1) : shown.weight;
        Cell(sheet, QLatin1Char(' ') + shown.description, 8, y, 203, 20, true);
        (new QLineEdit(weight, sheet))->setGeometry(210, y, 70, 20);
        Cell(sheet, QString::number(shown.arm, 'f', 1), 279, y, 73, 20, true)
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Cell(sheet, QString::number(weight.toDouble() * shown.arm, 'f', 1), 351, y, 70, 20, true)
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (QLabel* total : {Cell(sheet, "Totals", 164, 435, 46, 20, true, 8),
                          Cell(sheet, "5100.0", 210, 435, 70, 20, true),
                          Cell(sheet, "89.76", 279, 435, 73, 20, true),
                          Cell(sheet, "457800.0", 351, 435, 70, 20, true)})
        Shaded(total);
    Cell(sheet, "&Gallons Fuel:", 37, 458, 62, 17, false);
    (new QLineEdit("17", sheet))->setGeometry(101, 455, 52, 20);
    (new QPushButton("Full Tanks", sheet))->setGeometry(54, 485, 78, 23);
    (new QPushButton("&Edit Graph", sheet))->setGeometry(342, 468, 81, 33);
    Cell(sheet, "Configurations:", 13, 15, 107, 19, false, 9.75);
    auto* configs = new QComboBox(sheet);
    configs->addItem(rows.configuration);
    configs->setGeometry(121, 14, 246, 21);
    const char* const captions[] = {
        "ID:", "Type:", "Max Ramp Weight:", "Max Take Off Weight:", "Fuel Capacity:"};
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
    const char* const table[5][4] = {
        {" Phase", " Weight (lbs)", " CG (inches)", " Verdict"},
        {" Zero fuel", "4940.0", "90.00", "Within envelope"},
        {" Ramp", "5100.0", "89.76", "Within max ramp weight"},
        {" Take-off", "5100.0", "89.76", "Within max take-off weight and envelope"},
        {" Landing", "5040.0", "89.85", "Within envelope"}};
    const int lefts[] = {157, 210, 279, 351}, widths[] = {54, 70, 73, 200};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) {
            QLabel* cell = Cell(sheet, table[r][c], lefts[c], 600 + 17 * r, widths[c], 17, true);
            if (r == 0) Shaded(cell);
        }
}

// The splash window: a framed box of four captions in their faces.
class Splash final : public QDialog {
public:
    explicit Splash(QWidget* parent) : QDialog(parent) {
        setModal(true);
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);
        setFixedSize(500, 294);
        auto* frame = new QFrame(this);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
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
        for (const Caption& c : captions) {
            auto* label = new QLabel(QString::fromLatin1(c.text), frame);
            QFont f(QStringLiteral("Arial"));
            f.setPointSizeF(c.points);
            f.setBold(c.bold);
            label->setFont(f);
            label->move(c.x, c.y);
            label->adjustSize();
        }
    }
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool splash = argc > 1 && std::strcmp(argv[1], "--splash") == 0;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Weight and Balance Calculator"));
    AddMenus(window);
    auto* sheet = new Sheet;
    FillSheet(sheet, ReadRows());
    window.setCentralWidget(sheet);
    FirstPaint firstPaint(&window);
    app.installEventFilter(&firstPaint);
    window.show();
    if (!splash) return app.exec();
    Splash(&window).exec();
    return 0;
}
