// Aircraft files: the document and its schema, what is stored from a file and
// read back into one, round trips in both unit systems and across a switch,
// a table of bad files of which nothing is stored, the two menu commands, and
// the command line (its lock and its printed page) run as a second process.
#include "aircraft_fixture.h"
#include "calculator/app_state.h"
#include "calculator/frm_splash.h"
#include "calculator/units.h"
#include "calculator/version.h"
#include "damaged_files.h"
#include "database/background_check.h"
#include "database/clean_close.h"
#include "exchange/aircraft_file.h"
#include "flight/flight_data.h"
#include "main_window_fixture.h"
#include "printing/frm_preview_print.h"
#include "salvage/database_lock.h"
#include "test_folder.h"

#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QtTest>
#include <fcntl.h>
#include <functional>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
const QString kWbPath = QStringLiteral("Files/wb.mdb");
const QString kSchema = QStringLiteral(BALLASTRA_SOURCE_DIR "/docs/aircraft.schema.json");
const QString kExample = QStringLiteral(BALLASTRA_SOURCE_DIR "/docs/aircraft-example.json");
const QString kReadme = QStringLiteral(BALLASTRA_SOURCE_DIR "/README.md");
const QString kImport = QStringLiteral("Import Aircraft");
const QString kExport = QStringLiteral("Export Aircraft");

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The sample trainer with everything a file holds: station and combined
// limits, a utility envelope, flight data with a custom fuel, and two
// configurations, one with trip fuel.
AircraftFile FullTrainer() {
    AircraftFile a;
    a.registration = "N100BT";
    a.makeModel = "BT-4 Trainer";
    a.maxRampWeight = 2558;
    a.maxTakeOffWeight = 2550;
    a.basicEmptyWeight = 1642.6;
    a.forwardCgLimit = 35;
    a.aftCgLimit = 47.3;
    a.usableFuel = 53;
    a.stations = {{"Basic Empty Weight", 39.2, {}},    {"Pilot & Front Passenger", 37, {}},
                  {"Rear Passengers", 73, {}},         {"Fuel", 48, {}},
                  {"Baggage Area 1", 95, 100.0},       {"Baggage Area 2", 123, 50.0},
                  {"Engine Oil", -14.5, {}}};
    a.envelope = {{35, 1950}, {38.5, 2550}, {47.3, 2550}};
    a.utilityEnvelope = {{35, 1950}, {37.5, 2200}, {40.5, 2200}};
    a.flight.maxLandingWeight = 2500;
    a.flight.maxZeroFuelWeight = 2300;
    a.flight.taxiFuel = 1.4;
    a.flight.fuel = {FuelType::Custom, 6.1};
    a.combinedLimits = {{"Baggage areas 1+2", 120, {4, 5}}};
    a.configurations = {{"2 Adults, Full Fuel", {{1, 340}, {3, 318}, {4, 30.5}, {6, 15}}, 25.7},
                        {"Solo, 30 gal", {{1, 170.3}, {3, 180}}, {}}};
    return a;
}

// The trainer as a handbook that prints a moment envelope and states its CG
// limits in %MAC gives it: LEMAC 25 in, MAC 50 in, limits at 20 and 44.6 %.
AircraftFile MomentTrainer() {
    AircraftFile a = FullTrainer();
    a.handbook = {true, true, 25, 50, 20, 44.6};
    a.forwardCgLimit = ArmOfPercentMac(20, a.handbook);
    a.aftCgLimit = ArmOfPercentMac(44.6, a.handbook);
    a.envelope = {{ArmOfMoment(68.25, 1950), 1950, 68.25},
                  {ArmOfMoment(98.175, 2550), 2550, 98.175},
                  {47.3, 2550}};
    a.utilityEnvelope = {{35, 1950}, {ArmOfMoment(82.5, 2200), 2200, 82.5}, {40.5, 2200}};
    return a;
}

// Errors of the document against the schema, as Debian's python3-jsonschema
// finds them; "" when it is valid. A validator that fails (a schema that is
// not one, a module missing) is an error too: Python's own exit code for an
// uncaught exception is 1, so the errors found exit with 3.
QString SchemaErrors(const QByteArray& json, const QString& schemaPath = kSchema) {
    static const QString script = QStringLiteral(
        "import json, sys, jsonschema\n"
        "schema = json.load(open(sys.argv[1]))\n"
        "jsonschema.Draft202012Validator.check_schema(schema)\n"
        "errors = jsonschema.Draft202012Validator(schema).iter_errors(json.load(sys.stdin))\n"
        "lines = sorted('/'.join(map(str, e.absolute_path)) + ': ' + e.message[:200] for e in errors)\n"
        "print('\\n'.join(lines))\n"
        "sys.exit(3 if lines else 0)\n");
    QProcess p;
    p.start("/usr/bin/python3", {"-c", script, schemaPath});
    p.write(json);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) return "the validator did not finish";
    if (p.exitStatus() != QProcess::NormalExit || (p.exitCode() != 0 && p.exitCode() != 3))
        return "the validator failed: " + QString::fromUtf8(p.readAllStandardError());
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

#define VERIFY_SCHEMA_VALID(json)                                                                  \
    do {                                                                                           \
        const QString errors_ = SchemaErrors(json);                                                \
        QVERIFY2(errors_.isEmpty(), qPrintable(errors_));                                          \
    } while (false)

// Numbers equal within the conversion's rounding, everything else exactly.
void Differences(const QJsonValue& a, const QJsonValue& b, const QString& place, QStringList& out) {
    if (a.isDouble() && b.isDouble()) {
        const double x = a.toDouble(), y = b.toDouble();
        if (std::fabs(x - y) > 1e-6 * std::max(1.0, std::fabs(x)))
            out << QString("%1: %2 against %3").arg(place).arg(x, 0, 'g', 17).arg(y, 0, 'g', 17);
    } else if (a.isObject() && b.isObject()) {
        const QJsonObject o = a.toObject(), p = b.toObject();
        if (o.keys() != p.keys()) out << place + ": fields " + o.keys().join(',') + " against " + p.keys().join(',');
        for (const QString& k : o.keys()) Differences(o[k], p[k], place + "." + k, out);
    } else if (a.isArray() && b.isArray()) {
        const QJsonArray o = a.toArray(), p = b.toArray();
        if (o.size() != p.size()) out << place + QString(": %1 items against %2").arg(o.size()).arg(p.size());
        for (int i = 0; i < std::min(o.size(), p.size()); ++i) Differences(o[i], p[i], place + QString("[%1]").arg(i), out);
    } else if (a != b) {
        out << place + ": " + a.toVariant().toString() + " against " + b.toVariant().toString();
    }
}

QStringList Differences(const QByteArray& a, const QByteArray& b) {
    QStringList out;
    Differences(QJsonDocument::fromJson(a).object(), QJsonDocument::fromJson(b).object(), "", out);
    return out;
}

// Sets (or, with an undefined value, removes) the value at a place such as
// "stations[3].arm" in a document.
QJsonValue SetAt(const QJsonValue& node, QStringList steps, const QJsonValue& value) {
    if (steps.isEmpty()) return value;
    const QString step = steps.takeFirst();
    if (step.startsWith('[')) {
        QJsonArray list = node.toArray();
        const int i = step.mid(1, step.size() - 2).toInt();
        if (steps.isEmpty() && value.isUndefined())
            list.removeAt(i);
        else if (i == list.size())
            list.append(SetAt(QJsonValue(), steps, value));
        else
            list[i] = SetAt(list[i], steps, value);
        return list;
    }
    QJsonObject o = node.toObject();
    if (steps.isEmpty() && value.isUndefined())
        o.remove(step);
    else
        o[step] = SetAt(o[step], steps, value);
    return o;
}

QByteArray Changed(const QByteArray& json, const QString& place, const QJsonValue& value) {
    QStringList steps;
    static const QRegularExpression token(R"(\[\d+\]|[^.\[\]]+)");
    for (const auto& m : token.globalMatch(place)) steps << m.captured(0);
    return QJsonDocument(SetAt(QJsonDocument::fromJson(json).object(), steps, value).toObject()).toJson();
}

QJsonValue Parsed(const QByteArray& json) { return QJsonDocument::fromJson("[" + json + "]").array().at(0); }

// Rows of every table, by table.
QMap<QString, int> RowCounts() {
    QMap<QString, int> counts;
    for (Recordset t = App().AppDatabase->Select("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                 "AND name NOT LIKE 'sqlite%'");
         !t.Eof(); t.MoveNext())
        counts[t.Text("name")] =
            App().AppDatabase->Select("SELECT count(*) AS n FROM \"" + t.Text("name") + "\"").Long("n");
    return counts;
}

QString Stored(const QString& sql, const QVariantList& params = {}) {
    QStringList rows;
    for (Recordset rs = App().AppDatabase->Select(sql, params); !rs.Eof(); rs.MoveNext())
        rows << rs.Field("v").toString();
    return rows.join('|');
}

struct Run {
    int exitCode = -1;
    QString out, err;
};

// Damage to the weights' index that only the full check finds, done in
// place and with the file's size and time kept, as bit rot leaves a file.
void DamageIndexInPlace(const QString& path) {
    struct stat before {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
    damage::Write(path, damage::Damage(QFileInfo(path).absoluteFilePath(),
                                       damage::Kind::IndexKeyBitFlip).bytes);
    const timespec kept[2] = {before.st_atim, before.st_mtim};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), kept, 0), 0);
}

// Calls back for every window as it shows.
class WindowWatch final : public QObject {
public:
    explicit WindowWatch(std::function<void(QWidget*)> shown) : shown_(std::move(shown)) {
        qApp->installEventFilter(this);
    }
    QStringList seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow()) shown_(widget);
        return false;
    }

private:
    std::function<void(QWidget*)> shown_;
};

// Runs the program's command line in the test's folder, without a display
// and without a platform chosen.
Run CommandLine(const QStringList& arguments) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(name);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(BALLASTRA_EXE), arguments);
    if (!p.waitForFinished(120000)) return {};
    Run r{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    // Qt's own note about a missing runtime folder is not ours.
    r.err.remove(QRegularExpression("QStandardPaths: [^\n]*\n"));
    return r;
}

QString PdfText(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    return p.waitForFinished(60000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

QString PdfPageSize(const QString& pdf) {
    QProcess p;
    p.start("pdfinfo", {pdf});
    if (!p.waitForFinished(60000)) return {};
    const auto m = QRegularExpression("Page size:\\s*([^\n]*)").match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.captured(1);
}

// A tmpfs of its own at folder, unmounted when it goes; mounted only where
// the test runs as root.
class SmallDisk {
public:
    SmallDisk(const QString& folder, int kilobytes) : folder_(folder) {
        QDir().mkpath(folder);
        mounted_ = geteuid() == 0 &&
                   QProcess::execute("mount", {"-t", "tmpfs", "-o", QString("size=%1k").arg(kilobytes),
                                               "tmpfs", folder}) == 0;
    }
    ~SmallDisk() {
        if (mounted_) QProcess::execute("umount", {folder_});
    }
    bool Mounted() const { return mounted_; }
    // Fills the disk with one file, then frees one page of it: a write of
    // more than that page fails part way.
    qint64 FillLeavingAPage() const {
        QFile filler(folder_ + "/filler");
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return -1;
        const QByteArray page(4096, 'f');
        while (filler.write(page) == page.size()) {
        }
        filler.resize(filler.size() - page.size());
        filler.close();
        return QStorageInfo(folder_).bytesAvailable();
    }

private:
    QString folder_;
    bool mounted_ = false;
};

// Makes name, in the current folder, a node of the kind given (S_IFIFO,
// S_IFCHR, S_IFSOCK or S_IFDIR); false where the system refuses (a device
// node needs root). The device is a null device of the test's own, so that a
// program that replaced it would harm nothing else.
bool MakeNode(const char* name, mode_t kind) {
    switch (kind) {
    case S_IFIFO:
        return ::mkfifo(name, 0600) == 0;
    case S_IFCHR:
        return ::mknod(name, S_IFCHR | 0600, makedev(1, 3)) == 0;
    case S_IFDIR:
        return ::mkdir(name, 0700) == 0;
    case S_IFSOCK: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, name, sizeof address.sun_path - 1);
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return bound;
    }
    }
    return false;
}

mode_t NodeKind(const char* name) {
    struct stat info {};
    return ::lstat(name, &info) == 0 ? info.st_mode & S_IFMT : 0;
}
} // namespace

class TestExchange : public QObject {
    Q_OBJECT
    std::unique_ptr<TestFolder> folder_;

    // Opens Files/<name>, a fresh copy of the template when it is new, as the
    // program's database in the given units.
    void Use(const QString& name, bool metric) {
        App().AppDatabase.reset();
        if (!QFile::exists("Files/" + name)) folder_->CopyTemplate(name);
        App().AppDatabase = Database::Open("Files/" + name);
        App().MetricUnits = metric;
    }

    QByteArray Export(qint32 id) {
        const QString path = folder_->Path() + "/export.json";
        const QString problem = ExportAircraftToFile(id, path);
        if (!problem.isEmpty()) qWarning("%s", qPrintable(problem));
        return ReadAll(path);
    }

    qint32 Import(const QByteArray& json) {
        const QString path = folder_->Path() + "/import.json";
        WriteAll(path, json);
        const ImportPlan plan = ReadAircraftFileForImport(path, App().MetricUnits);
        if (!plan.problems.isEmpty()) {
            qWarning("%s", qPrintable(plan.problems.join('\n')));
            return 0;
        }
        return StoreAircraftFile(plan.aircraft);
    }

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { FinishCase(folder_); }

    // The free registration of a second copy is shortened to fit, never
    // inside a character that takes two UTF-16 units.
    void freeRegistrationKeepsWholeCharacters() {
        folder_->CopyTemplate();
        AircraftRecord plane;
        plane.registration = QString("N1234") + QString::fromUtf8("\xF0\x9F\x98\x80") + "X";
        AddAircraft(kWbPath, plane);
        App().AppDatabase = Database::Open(kWbPath);
        QCOMPARE(FreeRegistration(plane.registration), QString("N1234-2"));
        plane.registration = "N12345XY";
        AddAircraft(*App().AppDatabase, plane);
        QCOMPARE(FreeRegistration("N12345XY"), QString("N12345-2"));
    }

    // The published schema is a valid draft 2020-12 schema, and the README's
    // example is the example file, which passes it.
    void schemaAndExample() {
        VERIFY_SCHEMA_VALID(ReadAll(kExample));
        QVERIFY(ReadAll(kReadme).contains(ReadAll(kExample)));
        // A schema that is not one is never taken for a valid document.
        folder_->WriteFile("broken.schema.json", R"({"type": 12})");
        const QString broken = SchemaErrors(ReadAll(kExample), "broken.schema.json");
        QVERIFY2(broken.startsWith("the validator failed: ") && broken.contains("SchemaError"),
                 qPrintable(broken));
        // Errors found are said as errors, not as a failing validator.
        const QString invalid = SchemaErrors(R"({"registration": 5})");
        QVERIFY2(!invalid.isEmpty() && !invalid.startsWith("the validator failed"),
                 qPrintable(invalid));
    }

    // A file's aircraft lands in the tables as the editors would store it.
    void importedRows() {
        Use("wb.mdb", false);
        const ParsedAircraftFile parsed = ParseAircraftFile(AircraftFileJson(FullTrainer()));
        QCOMPARE(parsed.problems, QStringList());
        const qint32 id = StoreAircraftFile(parsed.aircraft);
        QCOMPARE(Stored("SELECT N_number || ' ' || AC_Type || ' ' || MaxRampWeight || ' ' || MaxTakeOffWeight || ' ' || "
                        "BasicEmptyWeight || ' ' || MinCG || ' ' || MaxCg || ' ' || GalsUsableFuel AS v FROM aircraft"),
                 QString("N100BT BT-4 Trainer 2558.0 2550.0 1642.6 35.0 47.3 53.0"));
        QCOMPARE(Stored("SELECT Description || ' ' || Arm || ' ' || ifnull(IsFuel, '-') AS v FROM tblArms WHERE AcId = ?1 "
                        "ORDER BY Id", {id}),
                 QString("Basic Empty Weight 39.2 -|Pilot & Front Passenger 37.0 -|Rear Passengers 73.0 -|Fuel 48.0 1|"
                         "Baggage Area 1 95.0 -|Baggage Area 2 123.0 -|Engine Oil -14.5 -"));
        QCOMPARE(Stored("SELECT a.Description || ' ' || l.MaxWeight AS v FROM tblStationLimits l JOIN tblArms a ON a.Id = "
                        "l.ArmId ORDER BY a.Id"),
                 QString("Baggage Area 1 100.0|Baggage Area 2 50.0"));
        QCOMPARE(Stored("SELECT l.Name || ' ' || l.MaxWeight || ' ' || a.Description AS v FROM tblCombinedLimits l JOIN "
                        "tblCombinedStations s ON s.LimitId = l.Id JOIN tblArms a ON a.Id = s.ArmId WHERE l.AcId = ?1 "
                        "ORDER BY s.rowid", {id}),
                 QString("Baggage areas 1+2 120.0 Baggage Area 1|Baggage areas 1+2 120.0 Baggage Area 2"));
        QCOMPARE(Stored("SELECT InchesAft || ' ' || Weight AS v FROM Points WHERE AcId = ?1 ORDER BY ID", {id}),
                 QString("35.0 1950.0|38.5 2550.0|47.3 2550.0"));
        QCOMPARE(Stored("SELECT InchesAft || ' ' || Weight AS v FROM tblUtilityPoints WHERE AcId = ?1 ORDER BY ID", {id}),
                 QString("35.0 1950.0|37.5 2200.0|40.5 2200.0"));
        QCOMPARE(Stored("SELECT MaxLandingWeight || ' ' || MaxZeroFuelWeight || ' ' || TaxiFuel || ' ' || FuelType || ' ' "
                        "|| FuelDensity AS v FROM tblFlightData WHERE AcId = ?1", {id}),
                 QString("2500.0 2300.0 1.4 Custom 6.1"));
        QCOMPARE(Stored("SELECT c.[Desc] || ': ' || a.Description || ' ' || w.Weight AS v FROM tblConfigs c JOIN tblWeights w "
                        "ON w.ConfigId = c.Id JOIN tblArms a ON a.Id = w.ArmID WHERE c.AcId = ?1 ORDER BY c.Id, w.rowid", {id}),
                 QString("2 Adults, Full Fuel: Pilot & Front Passenger 340|2 Adults, Full Fuel: Fuel 318|"
                         "2 Adults, Full Fuel: Baggage Area 1 30.5|2 Adults, Full Fuel: Engine Oil 15|"
                         "Solo, 30 gal: Pilot & Front Passenger 170.300003051758|Solo, 30 gal: Fuel 180"));
        QCOMPARE(Stored("SELECT c.[Desc] || ' ' || t.TripFuel AS v FROM tblConfigs c JOIN tblTripFuel t ON t.ConfigId = c.Id"),
                 QString("2 Adults, Full Fuel 25.7"));
    }

    // The stored rows are what the file says, each field in its place; a
    // weight as its single-precision field holds it, a weight of the basic
    // empty weight's station or of no station left out as the sheet ignores it.
    void exportedFromRows() {
        Use("wb.mdb", false);
        AircraftRecord plane;
        plane.points = {{35.0, 1950}, {47.3, 2450}};
        const qint32 id = AddAircraft(*App().AppDatabase, plane);
        Database& db = *App().AppDatabase;
        const qint64 config = db.AppendRow("tblConfigs", {{"AcId", id}, {"Desc", "Full"}});
        db.Execute("INSERT INTO tblWeights(ConfigId, ArmID, Weight) VALUES (?1, 1, 99), (?1, 2, 77.1107025146484375), "
                   "(?1, 4, 240), (?1, 2, 170), (?1, 77, 5)", {config});
        db.Execute("INSERT INTO tblWeights(ConfigId, ArmID, Weight) VALUES (?1, 3, 80.123456789)", {config});
        WriteTripFuel(qint32(config), 10.5);
        const QJsonObject doc = QJsonDocument::fromJson(Export(id)).object();
        QCOMPARE(doc["format"].toString(), QString("ballastra-aircraft"));
        QCOMPARE(doc["version"].toInt(), 1);
        QCOMPARE(doc["units"].toString(), QString("english"));
        QCOMPARE(QJsonDocument(doc["aircraft"].toObject()).toJson(QJsonDocument::Compact),
                 QByteArray(R"({"aftCgLimit":47.3,"basicEmptyWeight":1500,"forwardCgLimit":35,"makeModel":"Cessna 172N",)"
                            R"("maxRampWeight":2457,"maxTakeOffWeight":2450,"registration":"N12345","usableFuel":40})"));
        QCOMPARE(doc["stations"].toArray().size(), 5);
        QCOMPARE(doc["stations"][4].toObject(), QJsonObject({{"arm", 48}, {"description", "Fuel"}}));
        QCOMPARE(QJsonDocument(doc["envelope"].toArray()).toJson(QJsonDocument::Compact),
                 QByteArray(R"([{"arm":35,"weight":1950},{"arm":47.3,"weight":2450}])"));
        QCOMPARE(doc["utilityEnvelope"].toArray().size(), 0);
        QCOMPARE(doc["flightData"].toObject(), QJsonObject({{"fuelType", "Avgas"}}));
        QCOMPARE(QJsonDocument(doc["configurations"].toArray()).toJson(QJsonDocument::Compact),
                 QByteArray(R"([{"name":"Full","tripFuel":10.5,"weights":[{"station":3,"weight":240},)"
                            R"({"station":1,"weight":170},{"station":2,"weight":80.12345886230469}]}])"));
    }

    // Export, import into an empty database, export: the same bytes, in both
    // unit systems (the metric one made by a switch, as a pilot makes it).
    void roundTrip_data() {
        QTest::addColumn<bool>("metric");
        QTest::newRow("english") << false;
        QTest::newRow("metric, after a unit switch") << true;
    }
    void roundTrip() {
        QFETCH(bool, metric);
        Use("wb.mdb", false);
        const qint32 id = StoreAircraftFile(FullTrainer());
        if (metric) {
            ConvertToMetric();
            App().MetricUnits = true;
        }
        const QByteArray first = Export(id);
        QVERIFY(!first.isEmpty());
        QCOMPARE(QJsonDocument::fromJson(first)["units"].toString(), metric ? QString("metric") : QString("english"));
        VERIFY_SCHEMA_VALID(first);
        Use("empty.mdb", metric);
        const qint32 again = Import(first);
        QVERIFY(again != 0);
        const QByteArray second = Export(again);
        QCOMPARE(second, first);
    }

    // A file in the other unit system is stored as a unit switch would have
    // left the aircraft, within the conversion's rounding, and back.
    void acrossAUnitSwitch() {
        Use("wb.mdb", false);
        const qint32 id = StoreAircraftFile(FullTrainer());
        const QByteArray english = Export(id);
        ConvertToMetric();
        App().MetricUnits = true;
        const QByteArray switched = Export(id);
        VERIFY_SCHEMA_VALID(switched);

        Use("metric.mdb", true);
        const qint32 metricId = Import(english);
        QVERIFY(metricId != 0);
        const QByteArray imported = Export(metricId);
        QCOMPARE(QJsonDocument::fromJson(imported)["units"].toString(), QString("metric"));
        QStringList differences = Differences(switched, imported);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
        // Converted with the switch's own factor: 2550 lb as the switch leaves it.
        QCOMPARE(App().AppDatabase->Select("SELECT MaxTakeOffWeight FROM aircraft").Double("MaxTakeOffWeight"),
                 2550 * 0.45359290943564);

        Use("english.mdb", false);
        const qint32 englishId = Import(switched);
        QVERIFY(englishId != 0);
        differences = Differences(english, Export(englishId));
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
    }

    // A moment envelope and CG limits in %MAC: the file says them as the
    // handbook prints them, as version 2, and reads back to the same bytes,
    // in both unit systems. An aircraft without them stays a version 1 file
    // (the example, below).
    void handbookFormsRoundTrip_data() { roundTrip_data(); }
    void handbookFormsRoundTrip() {
        QFETCH(bool, metric);
        Use("wb.mdb", false);
        const qint32 id = StoreAircraftFile(MomentTrainer());
        QCOMPARE(Stored("SELECT MomentEntry || ' ' || MomentGraph || ' ' || Lemac || ' ' || MacLength || ' ' || "
                        "ForwardCgMac || ' ' || AftCgMac AS v FROM tblHandbookForm WHERE AcId = ?1", {id}),
                 QString("1 1 25.0 50.0 20.0 44.6"));
        QCOMPARE(Stored("SELECT p.Weight || ' ' || m.Moment AS v FROM tblPointMoments m JOIN Points p ON p.ID = "
                        "m.PointId WHERE p.AcId = ?1 ORDER BY p.InchesAft", {id}),
                 QString("1950.0 68.25|2550.0 98.175"));
        QCOMPARE(Stored("SELECT p.Weight || ' ' || m.Moment AS v FROM tblUtilityPointMoments m JOIN "
                        "tblUtilityPoints p ON p.ID = m.PointId WHERE p.AcId = ?1", {id}),
                 QString("2200.0 82.5"));
        if (metric) {
            ConvertToMetric();
            App().MetricUnits = true;
        }
        const QByteArray first = Export(id);
        QVERIFY(!first.isEmpty());
        VERIFY_SCHEMA_VALID(first);
        const QJsonObject doc = QJsonDocument::fromJson(first).object();
        QCOMPARE(doc["version"].toInt(), 2);
        const QJsonObject aircraft = doc["aircraft"].toObject();
        QCOMPARE(aircraft["envelopeEntry"].toString(), QString("moment"));
        QCOMPARE(aircraft["graphAxis"].toString(), QString("moment"));
        QCOMPARE(aircraft["forwardCgLimitMac"].toDouble(), 20.0);
        QCOMPARE(aircraft["aftCgLimitMac"].toDouble(), 44.6);
        if (!metric) {
            QCOMPARE(QJsonDocument(doc["envelope"].toArray()).toJson(QJsonDocument::Compact),
                     QByteArray(R"([{"arm":35,"moment":68.25,"weight":1950},{"arm":38.5,"moment":98.175,)"
                                R"("weight":2550},{"arm":47.3,"weight":2550}])"));
            QCOMPARE(aircraft["lemac"].toDouble(), 25.0);
        }
        Use("empty.mdb", metric);
        const qint32 again = Import(first);
        QVERIFY(again != 0);
        QCOMPARE(Export(again), first);
    }

    // A point given by its moment alone is stored at its derived arm, and a
    // CG limit given in %MAC at its arm, the typed figures kept beside them.
    void pointsByMomentAlone() {
        Use("wb.mdb", false);
        QByteArray bytes = ReadAll(kExample);
        bytes = Changed(bytes, "envelope[1]", Parsed(R"({"moment": 104.5, "weight": 2300})"));
        bytes = Changed(bytes, "aircraft.lemac", 25);
        bytes = Changed(bytes, "aircraft.macLength", 50);
        bytes = Changed(bytes, "aircraft.forwardCgLimitMac", 20);
        bytes = Changed(bytes, "aircraft.forwardCgLimit", 35.0);
        VERIFY_SCHEMA_VALID(bytes);
        const qint32 id = Import(bytes);
        QVERIFY(id != 0);
        const Recordset point = App().AppDatabase->Select(
            "SELECT p.InchesAft, p.Weight, m.Moment FROM Points p JOIN tblPointMoments m ON m.PointId = p.ID "
            "WHERE p.AcId = ?1", {id});
        QCOMPARE(point.RecordCount(), 1);
        // 104.5 × 1000 ÷ 2300 = 45.434782608695652… in, to the last bit.
        QCOMPARE(point.Double("InchesAft"), 104.5 * 1000.0 / 2300);
        QCOMPARE(point.Double("Moment"), 104.5);
        QCOMPARE(Stored("SELECT MinCG || ' ' || ForwardCgMac AS v FROM aircraft JOIN tblHandbookForm ON AcId = ID "
                        "WHERE ID = ?1", {id}),
                 QString("35.0 20.0"));
        QVERIFY(DigestMatches(id));
    }

    // The example file read into an empty database writes back unchanged.
    void exampleRoundTrips() {
        Use("wb.mdb", false);
        const qint32 id = Import(ReadAll(kExample));
        QVERIFY(id != 0);
        QCOMPARE(Export(id), ReadAll(kExample));
    }

    // Every bad file is refused with the place and the problem named, and
    // nothing of it is stored. The schema refuses those it can tell.
    void badFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("problems");
        QTest::addColumn<bool>("schemaRefuses");
        const QByteArray ok = ReadAll(kExample);
        auto row = [&](const char* name, const QString& place, const QByteArray& value, const QStringList& problems,
                       bool schema = true) {
            QTest::newRow(name) << Changed(ok, place, value.isNull() ? QJsonValue(QJsonValue::Undefined) : Parsed(value))
                                << problems << schema;
        };
        auto raw = [&](const char* name, const QByteArray& bytes, const QStringList& problems) {
            QTest::newRow(name) << bytes << problems << false;
        };
        raw("not JSON", "This is not an aircraft.\n",
            {"The file is not a JSON document: illegal value at line 1, column 2"});
        raw("empty", "", {"The file is not a JSON document: illegal value at line 1, column 1"});
        raw("truncated", ok.left(400), {"The file is not a JSON document: unterminated string at line 17, column 19"});
        raw("NaN", QByteArray(ok).replace("\"maxTakeOffWeight\": 2550", "\"maxTakeOffWeight\": NaN"),
            {"The file is not a JSON document: illegal number at line 8, column 29"});
        raw("Infinity", QByteArray(ok).replace("\"arm\": 37", "\"arm\": Infinity"),
            {"The file is not a JSON document: illegal number at line 59, column 20"});
        raw("a number too large for any double", QByteArray(ok).replace("\"usableFuel\": 53", "\"usableFuel\": 1e999"),
            {"The file is not a JSON document: illegal number at line 10, column 28"});
        raw("a list, not an object", "[1, 2]", {"The file is not an aircraft file: it holds no JSON object"});
        row("not an aircraft file", "format", "\"ballastra-configuration\"",
            {"format: \"ballastra-aircraft\" is required; the file is not a Ballastra aircraft file"});
        row("future version", "version", "7", {"format version 7 is newer than this program reads"});
        row("version as text", "version", "\"1\"", {"version: a whole number from 1 is required"});
        row("unknown unit system", "units", "\"imperial\"",
            {"units: \"imperial\" is not a unit system; \"english\" (lb, in, US gal) or \"metric\" (kg, cm, L) is required"});
        row("wrong type: an arm as text", "stations[3].arm", "\"95\"", {"stations[3].arm: a number is required"});
        row("wrong type: the registration as a number", "aircraft.registration", "100",
            {"aircraft.registration: a text is required"});
        row("wrong type: the stations as an object", "stations", "{}", {"stations: a list is required"});
        row("wrong type: a point as a list", "envelope[1]", "[38.5, 2550]", {"envelope[1]: an object is required"});
        row("missing field: the take-off weight", "aircraft.maxTakeOffWeight", QByteArray(),
            {"aircraft.maxTakeOffWeight: a number is required"});
        row("missing field: the envelope", "envelope", QByteArray(), {"envelope: a list is required"});
        row("an empty envelope", "envelope", "[]", {"envelope: at least one point is required"});
        row("a misspelt field", "stations[1].arms", "37", {"stations[1].\"arms\": not a field of an aircraft file"});
        row("several problems at once", "stations[2]", R"({"description": 5})",
            {"stations[2].description: a text is required", "stations[2].arm: a number is required"});
        row("a number beyond the program's range", "aircraft.maxTakeOffWeight", "1e300",
            {"aircraft.maxTakeOffWeight: Maximum Take Off Weight must be at most 9999999.9 lbs, not 1e+300"});
        row("a weight beyond the sheet's range", "configurations[0].weights[0].weight", "-12345678",
            {"configurations[0].weights[0].weight: must be between -9999999.9 and 9999999.9 lbs, not -12345678"});
        row("a 10 MB string", "aircraft.makeModel", '"' + QByteArray(10 * 1024 * 1024, 'x') + '"',
            {"aircraft.makeModel: at most 50 characters, not 10485760"});
        row("a line break in a description", "stations[1].description", "\"Pilot\\nPassenger\"",
            {"stations[1].description: line breaks and other control characters are not allowed"});
        row("a right-to-left override in the registration", "aircraft.registration", "\"N1\\u202E00\"",
            {"aircraft.registration: characters that change the writing direction (here U+202E) are not allowed"});
        row("an isolate in a configuration name", "configurations[0].name", "\"Solo \\u2067x\\u2069\"",
            {"configurations[0].name: characters that change the writing direction (here U+2067) are not allowed"});
        raw("half a character in a description", QByteArray(ok).replace("\"Pilot & Front Passenger\"", "\"Pilot \\ud800\""),
            {"stations[1].description: half of a character (here U+D800, a surrogate without its pair) is not "
             "allowed"});
        raw("a surrogate pair the wrong way round", QByteArray(ok).replace("\"BT-4 Trainer\"", "\"BT-4 \\ude00\\ud83d\""),
            {"aircraft.makeModel: half of a character (here U+DE00, a surrogate without its pair) is not allowed"});
        raw("a field given twice at the top", QByteArray(ok).replace("    \"units\": \"english\",\n",
                                                                     "    \"units\": \"english\",\n    \"units\": \"english\",\n"),
            {"the field \"units\" is given twice, at line 72, column 5 and at line 73, column 5"});
        raw("a field given twice in a configuration",
            QByteArray(ok).replace("\"name\": \"Solo, 30 gal\",", "\"name\": \"Solo, 30 gal\",\n            \"name\": \"Solo\","),
            {"configurations[0]: the field \"name\" is given twice, at line 16, column 13 and at line 17, column 13"});
        raw("a field given twice in a weight, once on the same line",
            QByteArray(ok).replace("\"weight\": 20\n", "\"weight\": 20, \"weight\": 25\n"),
            {"configurations[0].weights[2]: the field \"weight\" is given twice, at line 29, column 21 and at line 29, "
             "column 35"});
        raw("a field given twice in a point, once written with an escape",
            QByteArray(ok).replace("\"arm\": 38.5,", "\"arm\": 38.5, \"\\u0061rm\": 38.5,"),
            {"envelope[1]: the field \"arm\" is given twice, at line 40, column 13 and at line 40, column 26"});
        QJsonArray nineteen;
        for (int i = 1; i <= 19; ++i) nineteen.append(QJsonObject{{"station", i}, {"weight", 10}});
        row("more than eighteen weights in a configuration", "configurations[0].weights", QJsonDocument(nineteen).toJson(),
            {"configurations[0].weights: at most 18 weights, one for each station on the loading sheet's rows 2 to 19; "
             "not 19"});
        QJsonArray many;
        for (int i = 0; i < 21; ++i) many.append(QJsonObject{{"description", QString("Station %1").arg(i)}, {"arm", 40 + i}});
        row("more than twenty stations", "stations", QJsonDocument(many).toJson(),
            {"stations: at most 20 stations, as the aircraft editor holds; not 21"});
        row("duplicate configuration names", "configurations[1]", R"({"name": " solo, 30 GAL ", "weights": []})",
            {"configurations[1].name: \" solo, 30 GAL \" is the name of configurations[0] too; each configuration "
             "needs a name of its own"},
            false);
        row("a weight on the basic empty weight's station", "configurations[0].weights[0].station", "0",
            {"configurations[0].weights[0].station: station 0 is the basic empty weight, which takes "
             "aircraft.basicEmptyWeight"});
        row("a weight on a station the aircraft lacks", "configurations[0].weights[1].station", "9",
            {"configurations[0].weights[1].station: station 9 is not one of stations 1 to 3"}, false);
        row("the aircraft editor's check", "aircraft.basicEmptyWeight", "2600",
            {"aircraft.basicEmptyWeight: Basic Empty Weight must be less than Max Take Off Weight"}, false);
        row("a station without an arm", "stations[2].arm", "0", {"stations[2].arm: Fuel has no arm value"});
        row("a landing weight above the take-off weight", "flightData.maxLandingWeight", "2600",
            {"flightData.maxLandingWeight: The maximum landing weight of 2600 lbs is above the maximum take-off "
             "weight of 2550 lbs."},
            false);
        row("a landing weight of 0", "flightData.maxLandingWeight", "0",
            {"flightData.maxLandingWeight: The maximum landing weight of 0 lbs is not above 0 lbs. Leave the box empty "
             "when the aircraft has no such limit."});
        row("the flight data window's first problem", "flightData",
            R"({"fuelType": "Avgas", "maxLandingWeight": 2600, "taxiFuel": 60})",
            {"flightData.maxLandingWeight: The maximum landing weight of 2600 lbs is above the maximum take-off "
             "weight of 2550 lbs."},
            false);
        row("a station's maximum weight of 0", "stations[3].maxWeight", "0",
            {"stations[3].maxWeight: Baggage Area 1: the maximum weight of 0 lbs is not above 0 lbs. Leave the box "
             "empty when the station has no limit."});
        row("a maximum weight on the basic empty weight's station", "stations[0].maxWeight", "500",
            {"stations[0].maxWeight: the basic empty weight's station takes no maximum weight"}, false);
        row("a combined limit of one station", "combinedLimits", R"([{"name": "Rear", "maxWeight": 120, "stations": [3]}])",
            {"combinedLimits[0].stations: Rear must sum at least two stations. Tick them in its column."});
        row("two combined limits of one name", "combinedLimits",
            R"([{"name": "Rear", "maxWeight": 300, "stations": [1, 3]}, {"name": " rear ", "maxWeight": 200, "stations": [2, 3]}])",
            {"combinedLimits[1].name: Two combined limits are named rear. Give each its own name."}, false);
        row("a combined limit on the basic empty weight's station", "combinedLimits",
            R"([{"name": "All", "maxWeight": 3000, "stations": [0, 1, 3]}])",
            {"combinedLimits[0].stations[0]: station 0 is the basic empty weight, which takes "
             "aircraft.basicEmptyWeight"});
        // Envelopes the sheet's check could judge no CG against: it
        // interpolates between points of increasing arm only, from the
        // forward CG limit to the aft one, and the CG it judges is shown to
        // hundredths.
        const QByteArray oneArm =
            Changed(Changed(ok, "aircraft.forwardCgLimit", 40), "aircraft.aftCgLimit", 40);
        raw("an envelope of one point at both CG limits' arm",
            Changed(oneArm, "envelope", Parsed(R"([{"arm": 40, "weight": 2000}])")),
            {"envelope: its one point is at 40 inches, as are the forward and aft CG limits, so the envelope has no "
             "width and holds no CG"});
        raw("an envelope of points at both CG limits' arm",
            Changed(oneArm, "envelope", Parsed(R"([{"arm": 40, "weight": 2000}, {"arm": 40, "weight": 2400}])")),
            {"envelope: every point is at 40 inches, as are the forward and aft CG limits, so the envelope has no "
             "width and holds no CG"});
        raw("an envelope narrower than a hundredth",
            Changed(Changed(Changed(ok, "aircraft.forwardCgLimit", 40.001), "aircraft.aftCgLimit", 40.004),
                    "envelope", Parsed(R"([{"arm": 40.002, "weight": 2000}])")),
            {"envelope: its points and the CG limits span only 40.001 to 40.004 inches, which holds no CG as the "
             "sheet shows it, to 0.01 inches"});
        row("a utility envelope of one point", "utilityEnvelope", R"([{"arm": 40, "weight": 2000}])",
            {"utilityEnvelope: its one point is at 40 inches, so the envelope has no width and holds no CG"}, false);
        row("a utility envelope of points at one arm", "utilityEnvelope",
            R"([{"arm": 40, "weight": 2000}, {"arm": 40, "weight": 2200}])",
            {"utilityEnvelope: every point is at 40 inches, so the envelope has no width and holds no CG"}, false);
        row("a utility envelope narrower than a hundredth", "utilityEnvelope",
            R"([{"arm": 40.004, "weight": 2000}, {"arm": 40.001, "weight": 2200}])",
            {"utilityEnvelope: its points span only 40.001 to 40.004 inches, which holds no CG as the sheet shows "
             "it, to 0.01 inches"},
            false);
        row("a point whose arm and moment disagree", "envelope[1]",
            R"({"arm": 38.6, "moment": 98.175, "weight": 2550})",
            {"envelope[1]: its arm 38.6 and its moment/1000 98.175 at the weight 2550 disagree: the moment gives an "
             "arm of 38.5"},
            false);
        row("a point with neither arm nor moment", "envelope[1]", R"({"weight": 2550})",
            {"envelope[1].arm: a number is required"});
        row("the MAC's leading edge without its length", "aircraft.lemac", "25",
            {"aircraft.macLength: the leading edge of the MAC (lemac) and the MAC's length (macLength) are given "
             "together or not at all"});
        row("a CG limit in %MAC without the MAC", "aircraft.aftCgLimitMac", "44.6",
            {"aircraft.aftCgLimitMac: a CG limit in %MAC needs the MAC (lemac and macLength)"});
        row("an axis this program does not know", "aircraft.graphAxis", "\"weight\"",
            {"aircraft.graphAxis: \"weight\" is not an axis; \"arm\" or \"moment\" is required"});
        raw("a CG limit in %MAC that is not its arm",
            QByteArray(ok).replace("\"forwardCgLimit\": 35,",
                                   "\"forwardCgLimit\": 35, \"forwardCgLimitMac\": 10, \"lemac\": 20, \"macLength\": 100,"),
            {"aircraft.forwardCgLimitMac: 10 % MAC is at the arm 30, not at 35 as forwardCgLimit gives"});
        row("a fuel this program does not know", "flightData.fuelType", "\"Diesel\"",
            {"flightData.fuelType: \"Diesel\" is not a fuel this program knows; \"Avgas\", \"Jet A\" or \"Custom\" is "
             "required"});
    }
    void badFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, problems);
        QFETCH(bool, schemaRefuses);
        if (schemaRefuses) QVERIFY(!SchemaErrors(bytes).isEmpty());
        folder_->CopyTemplate();
        AddAircraft(kWbPath);
        frmMain* w = StartBallastra();
        QVERIFY(w);
        const QMap<QString, int> before = RowCounts();
        const QString path = folder_->Path() + "/bad.json";
        WriteAll(path, bytes);
        folder_->prompts.ExpectOpenFile(kImport, path);
        folder_->prompts.ExpectMessage("The aircraft in " + path + " was not stored:\r\n\r\n" + problems.join("\r\n"),
                                       kImport, PromptIcon::Exclamation, PromptButtons::Ok);
        Control<QAction>(w, "mnuImportAircraft")->trigger();
        VERIFY_PROMPTS(*folder_);
        QCOMPARE(RowCounts(), before);
        QCOMPARE(w->windowTitle(), QString("N12345 Cessna 172N"));
    }

    // Envelopes that hold a CG the sheet shows are stored as they are, however
    // few their points or arms.
    void judgeableEnvelopesAreStored_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("points"); // envelope, then utility envelope
        const QByteArray ok = ReadAll(kExample);
        QTest::newRow("one point between the CG limits")
            << Changed(ok, "envelope", Parsed(R"([{"arm": 40, "weight": 2000}])")) << "40 2000";
        QTest::newRow("one point at the forward CG limit")
            << Changed(ok, "envelope", Parsed(R"([{"arm": 35, "weight": 2000}])")) << "35 2000";
        QTest::newRow("a point at both CG limits' arm and one aft of it")
            << Changed(Changed(Changed(ok, "aircraft.forwardCgLimit", 40), "aircraft.aftCgLimit", 40), "envelope",
                       Parsed(R"([{"arm": 40, "weight": 2000}, {"arm": 41, "weight": 2000}])"))
            << "40 2000|41 2000";
        QTest::newRow("a utility envelope a hundredth wide")
            << Changed(ok, "utilityEnvelope", Parsed(R"([{"arm": 40, "weight": 2000}, {"arm": 40.01, "weight": 2000}])"))
            << "35 1950|38.5 2550|47.3 2550|u 40 2000|u 40.01 2000";
    }
    void judgeableEnvelopesAreStored() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, points);
        Use("wb.mdb", false);
        const qint32 id = Import(bytes);
        QVERIFY(id != 0);
        const QString stored = Stored("SELECT printf('%g %g', InchesAft, Weight) AS v FROM Points WHERE AcId = ?1 "
                                      "ORDER BY InchesAft", {id});
        const QString utility = Stored("SELECT printf('u %g %g', InchesAft, Weight) AS v FROM tblUtilityPoints "
                                       "WHERE AcId = ?1 ORDER BY InchesAft", {id});
        QCOMPARE(utility.isEmpty() ? stored : stored + "|" + utility, points);
    }

    // Characters beyond the first 65536 are whole characters (a surrogate
    // pair): kept as they are, in the file and in the database.
    void charactersBeyondTheFirstPlaneAreStored() {
        Use("wb.mdb", false);
        const QByteArray ok = ReadAll(kExample);
        const qint32 id = Import(Changed(Changed(ok, "aircraft.makeModel", Parsed("\"Cub \\ud83d\\udee9\"")),
                                         "configurations[0].name", Parsed("\"\\ud83d\\udee9 solo\"")));
        QVERIFY(id != 0);
        QCOMPARE(Stored("SELECT AC_Type AS v FROM aircraft WHERE ID = ?1", {id}), QString::fromUtf8("Cub \U0001F6E9"));
        QCOMPARE(Stored("SELECT [Desc] AS v FROM tblConfigs WHERE AcId = ?1", {id}), QString::fromUtf8("\U0001F6E9 solo"));
    }

    // An aircraft file holds at most 1000 configurations, as the schema
    // says; a larger one is refused before its configurations are read.
    void configurationsUpToTheLimit_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("problems");
        QTest::newRow("at the limit") << 1000 << QStringList();
        QTest::newRow("one over the limit")
            << 1001
            << QStringList("configurations: an aircraft file holds at most 1000 configurations; this one has 1001");
    }
    void configurationsUpToTheLimit() {
        QFETCH(int, count);
        QFETCH(QStringList, problems);
        Use("wb.mdb", false);
        QJsonArray configurations;
        for (int i = 0; i < count; ++i)
            configurations.append(QJsonObject{{"name", QString("Loading %1").arg(i)}, {"weights", QJsonArray()}});
        const QByteArray json = Changed(ReadAll(kExample), "configurations", configurations);
        QCOMPARE(SchemaErrors(json).isEmpty(), problems.isEmpty());
        const QString path = folder_->Path() + "/many.json";
        WriteAll(path, json);
        const ImportPlan plan = ReadAircraftFileForImport(path, false);
        QCOMPARE(plan.problems, problems);
        if (!problems.isEmpty()) return;
        const qint32 id = StoreAircraftFile(plan.aircraft);
        QCOMPARE(Stored("SELECT count(*) AS v FROM tblConfigs WHERE AcId = ?1", {id}), QString::number(count));
    }

    // A file larger than any aircraft file is refused unread.
    void oversizedFile() {
        const QString path = folder_->Path() + "/huge.json";
        WriteAll(path, QByteArray(kAircraftFileMaxBytes + 1, ' '));
        QCOMPARE(ReadAircraftFileForImport(path, false).problems,
                 QStringList("The file is larger than 16 MB, which no aircraft file is"));
    }

    // The write is one transaction: a failure part way leaves the database
    // as it was, the replaced aircraft too.
    void storedAllOrNothing_data() {
        QTest::addColumn<bool>("replacing");
        QTest::newRow("new aircraft") << false;
        QTest::newRow("replacing a stored one") << true;
    }
    void storedAllOrNothing() {
        QFETCH(bool, replacing);
        Use("wb.mdb", false);
        const qint32 stored = StoreAircraftFile(FullTrainer());
        const QByteArray before = Export(stored);
        const QMap<QString, int> counts = RowCounts();
        App().AppDatabase->Execute("CREATE TRIGGER full BEFORE INSERT ON tblTripFuel BEGIN SELECT RAISE(ABORT, 'disk "
                                   "full'); END");
        QVERIFY_THROWS_EXCEPTION(DbError, StoreAircraftFile(FullTrainer(), replacing ? stored : 0));
        QCOMPARE(RowCounts(), counts);
        QCOMPARE(Export(stored), before);
    }

    // Import from the menu: a registration already stored asks; Yes replaces
    // it in place, No keeps both under a new registration it names, Cancel
    // stores nothing. The aircraft stored goes on the sheet.
    void importAsksAboutAStoredRegistration_data() {
        QTest::addColumn<PromptAnswer>("answer");
        QTest::newRow("replace") << PromptAnswer::Yes;
        QTest::newRow("keep both") << PromptAnswer::No;
        QTest::newRow("cancel") << PromptAnswer::Cancel;
    }
    void importAsksAboutAStoredRegistration() {
        QFETCH(PromptAnswer, answer);
        folder_->CopyTemplate();
        AddAircraft(kWbPath, AircraftRecord{}); // N12345, the first: on the sheet
        AircraftRecord old;
        old.registration = "N100BT";
        old.type = "Old Trainer";
        const qint32 oldId = AddAircraft(kWbPath, old);
        frmMain* w = StartBallastra();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("N12345 Cessna 172N"));
        const QMap<QString, int> before = RowCounts();
        folder_->prompts.ExpectOpenFile(kImport, kExample);
        folder_->prompts.ExpectMessage(
            "N100BT (Old Trainer) is already stored.\r\n\r\nYes: replace it with the aircraft from the file, with its "
            "stations, envelope and configurations.\r\nNo: keep both; the aircraft from the file is stored as "
            "N100BT-2.\r\nCancel: store nothing.",
            kImport, PromptIcon::Question, PromptButtons::YesNoCancel, answer, 2);
        Control<QAction>(w, "mnuImportAircraft")->trigger();
        VERIFY_PROMPTS(*folder_);
        if (answer == PromptAnswer::Cancel) {
            QCOMPARE(RowCounts(), before);
            QCOMPARE(w->windowTitle(), QString("N12345 Cessna 172N"));
            return;
        }
        QCOMPARE(Stored("SELECT N_number || ' ' || AC_Type AS v FROM aircraft ORDER BY ID"),
                 answer == PromptAnswer::Yes ? QString("N12345 Cessna 172N|N100BT BT-4 Trainer")
                                             : QString("N12345 Cessna 172N|N100BT Old Trainer|N100BT-2 BT-4 Trainer"));
        const qint32 shown = answer == PromptAnswer::Yes ? oldId : oldId + 1;
        QCOMPARE(App().CurrentAircraftId, shown);
        QCOMPARE(w->windowTitle(), answer == PromptAnswer::Yes ? QString("N100BT BT-4 Trainer")
                                                               : QString("N100BT-2 BT-4 Trainer"));
        // The replaced aircraft has the file's stations and nothing of its own.
        QCOMPARE(Stored("SELECT count(*) AS v FROM tblArms WHERE AcId = ?1", {shown}), QString("4"));
        QCOMPARE(Stored("SELECT count(*) AS v FROM tblArms WHERE AcId = ?1", {oldId}),
                 answer == PromptAnswer::Yes ? QString("4") : QString("5"));
        // The file's configuration is on the sheet: 1642.6 + 170 + 180 + 20 lb.
        QCOMPARE(Control<QComboBox>(w, "cboConfigs")->currentText(), QString("Solo, 30 gal"));
        QCOMPARE(SheetLabel(w, "txtWeight")->text().trimmed(), QString("2012.60"));
        QCOMPARE(SheetLabel(w, "lblDesc(4)")->text(), QString(" Baggage Area 1"));
    }

    // Into an empty database: the menus the first aircraft enables, and the
    // file's figures in the database's metric units.
    void importIntoAnEmptyMetricDatabase() {
        folder_->CopyTemplate();
        folder_->WriteFile("Files/Metric.ini", "");
        folder_->prompts.ExpectMessage("Your database file is empty\r\nYou should start by entering a new aircraft",
                                       kAppTitle, PromptIcon::Information, PromptButtons::Ok);
        frmMain* w = StartBallastra();
        QVERIFY(w);
        QVERIFY(!Control<QAction>(w, "mnuEditAircraftData")->isEnabled());
        folder_->prompts.ExpectOpenFile(kImport, kExample);
        Control<QAction>(w, "mnuImportAircraft")->trigger();
        VERIFY_PROMPTS(*folder_);
        QCOMPARE(w->windowTitle(), QString("N100BT BT-4 Trainer"));
        for (const char* name : {"mnuEditAircraftData", "mnuLoadAircraft", "mnuDeleteAircraft", "mnuDefault", "mnuEditGraph"})
            QVERIFY2(Control<QAction>(w, name)->isEnabled(), name);
        // 2550 lb, 35 in and 53 gal with the switch's factors.
        QCOMPARE(Stored("SELECT MaxTakeOffWeight || ' ' || MinCG || ' ' || GalsUsableFuel AS v FROM aircraft"),
                 QString("1156.66191906088 88.9 200.6268254"));
        QCOMPARE(WeightBox(w, 1)->text(), QString("745.1"));
    }

    // Export from the menu: the file name proposed is the registration's, the
    // file is the aircraft as stored, and the pilot is told where it went.
    void exportFromTheMenu() {
        folder_->CopyTemplate();
        AddAircraft(kWbPath);
        frmMain* w = StartBallastra();
        QVERIFY(w);
        const QString path = folder_->Path() + "/shared/N12345.json";
        QDir().mkpath(folder_->Path() + "/shared");
        folder_->prompts.ExpectSaveFile(kExport, path);
        folder_->prompts.ExpectMessage("N12345 Cessna 172N was written to " + path, kExport, PromptIcon::Information,
                                       PromptButtons::Ok);
        Control<QAction>(w, "mnuExportAircraft")->trigger();
        VERIFY_PROMPTS(*folder_);
        QCOMPARE(folder_->prompts.SeenPrompts().front().defaultText, QDir::current().filePath("N12345.json"));
        QCOMPARE(Control<QAction>(w, "mnuExportAircraft")->text(), QString("E&xport Aircraft..."));
        QCOMPARE(Control<QAction>(w, "mnuImportAircraft")->text(), QString("&Import Aircraft..."));
        const QByteArray json = ReadAll(path);
        QCOMPARE(json, AircraftFileJson(*ReadAircraftFile(App().CurrentAircraftId)));
        VERIFY_SCHEMA_VALID(json);
    }

    // An aircraft whose data would not read back is not written: the pilot
    // reads what to mend. Without an aircraft there is nothing to export.
    void exportRefused() {
        folder_->CopyTemplate();
        AircraftRecord plane;
        plane.points = {};
        AddAircraft(kWbPath, plane);
        frmMain* w = StartBallastra();
        QVERIFY(w);
        const QString path = folder_->Path() + "/N12345.json";
        folder_->prompts.ExpectSaveFile(kExport, path);
        folder_->prompts.ExpectMessage("N12345 cannot be written to a file until the aircraft editor, the envelope editor "
                                       "or the configurations mend these:\r\nenvelope: at least one point is required",
                                       kExport, PromptIcon::Exclamation, PromptButtons::Ok);
        Control<QAction>(w, "mnuExportAircraft")->trigger();
        QVERIFY(!QFile::exists(path));
        App().CurrentAircraftId = 0;
        folder_->prompts.ExpectMessage("No plane loaded", kExport, PromptIcon::Exclamation, PromptButtons::Ok);
        Control<QAction>(w, "mnuExportAircraft")->trigger();
    }

    // The full trainer, with configurations enough for a file of more than
    // 4 KB, stored and on the sheet of a started window, whose print preview
    // has no printer.
    frmMain* StartWithTheTrainer() {
        folder_->CopyTemplate();
        AddAircraft(kWbPath);
        App().AppDatabase = Database::Open(kWbPath);
        App().MetricUnits = false;
        AircraftFile trainer = FullTrainer();
        for (int i = 1; i <= 20; ++i)
            trainer.configurations.push_back({QString("Club flight %1").arg(i), {{1, 150.0 + i}, {3, 120}}, {}});
        StoreAircraftFile(trainer);
        App().AppDatabase.reset();
        frmMain* w = StartBallastra();
        if (!w) return nullptr;
        App().CurrentAircraftId = 2;
        w->FreshStart();
        return w;
    }

    // The window's Export Aircraft, or Save as PDF from its print preview,
    // onto path; the failure is expected with the message given.
    void SaveFromTheMenu(frmMain* w, bool pdf, const QString& path, const QString& failure) {
        if (!pdf) {
            folder_->prompts.ExpectSaveFile(kExport, path);
            folder_->prompts.ExpectMessage(failure, kExport, PromptIcon::Exclamation, PromptButtons::Ok);
            Control<QAction>(w, "mnuExportAircraft")->trigger();
            return;
        }
        folder_->prompts.ExpectMessage("Printer is not available", kAppTitle, PromptIcon::Information, PromptButtons::Ok);
        folder_->prompts.ExpectSaveFile("Save as PDF", path);
        folder_->prompts.ExpectMessage(failure, "Save as PDF", PromptIcon::Exclamation, PromptButtons::Ok);
        QTimer::singleShot(0, this, [] {
            auto* preview = qobject_cast<frmPreviewPrint*>(QApplication::activeModalWidget());
            if (!preview) return;
            preview->findChild<QAction*>("mnuSavePdf")->trigger();
            preview->close();
        });
        Control<QAction>(w, "mnuPrint")->trigger();
    }

    // A file written before stays byte for byte when the disk fills part way
    // through the next write: the pilot reads the system's reason, and no
    // temporary file is left.
    void menusKeepTheOldFileOnAFullDisk_data() {
        QTest::addColumn<bool>("pdf");
        QTest::newRow("Export Aircraft") << false;
        QTest::newRow("Save as PDF") << true;
    }
    void menusKeepTheOldFileOnAFullDisk() {
        QFETCH(bool, pdf);
        frmMain* w = StartWithTheTrainer();
        QVERIFY(w);
        const SmallDisk disk(folder_->Path() + "/disk", 128);
        if (!disk.Mounted()) QSKIP("a tmpfs can be mounted only by root");
        const QString path = folder_->Path() + (pdf ? "/disk/N100BT.pdf" : "/disk/N100BT.json");
        QCOMPARE(pdf ? w->SavePagePdf(path) : ExportAircraftToFile(2, path), QString());
        const QByteArray old = ReadAll(path);
        QVERIFY(old.size() > 4096);
        QCOMPARE(disk.FillLeavingAPage(), 4096);
        SaveFromTheMenu(w, pdf, path,
                        QString("The %1 could not be written to %2: No space left on device")
                            .arg(pdf ? "PDF" : "aircraft", path));
        VERIFY_PROMPTS(*folder_);
        QCOMPARE(ReadAll(path), old);
        QCOMPARE(QDir(folder_->Path() + "/disk").entryList(QDir::Files | QDir::Hidden),
                 QStringList({"filler", pdf ? "N100BT.pdf" : "N100BT.json"}));
    }

    // A name that is not a regular file is refused before anything is
    // written, and left as it was.
    void menusRefuseWhatIsNotAFile_data() {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reason");
        for (const bool pdf : {false, true}) {
            const char* menu = pdf ? "Save as PDF" : "Export Aircraft";
            QTest::addRow("%s onto a named pipe", menu) << pdf << int(S_IFIFO) << "it is a named pipe";
            QTest::addRow("%s onto a device", menu) << pdf << int(S_IFCHR) << "it is a device";
            QTest::addRow("%s onto a socket", menu) << pdf << int(S_IFSOCK) << "it is a socket";
            QTest::addRow("%s onto a folder", menu) << pdf << int(S_IFDIR) << "it is a folder";
        }
    }
    void menusRefuseWhatIsNotAFile() {
        QFETCH(bool, pdf);
        QFETCH(int, kind);
        QFETCH(QString, reason);
        frmMain* w = StartWithTheTrainer();
        QVERIFY(w);
        if (!MakeNode("node", mode_t(kind))) QSKIP("the system refused to make the node (a device needs root)");
        const QString target = QDir::current().absoluteFilePath("node");
        SaveFromTheMenu(w, pdf, target,
                        QString("The %1 could not be written to %2: %3").arg(pdf ? "PDF" : "aircraft", target, reason));
        VERIFY_PROMPTS(*folder_);
        QCOMPARE(NodeKind("node"), mode_t(kind));
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                 QStringList({"Files", "node"}));
        if (kind == S_IFDIR) QCOMPARE(QDir("node").entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList());
    }

    // A name that is a symbolic link to a file: the file it names gets the
    // aircraft, and the link stays a link.
    void exportWritesThroughALink() {
        frmMain* w = StartWithTheTrainer();
        QVERIFY(w);
        QDir().mkdir("kept");
        folder_->WriteFile("kept/N100BT.json", "an older file");
        QVERIFY(QFile::link("kept/N100BT.json", "link.json"));
        QCOMPARE(ExportAircraftToFile(2, "link.json"), QString());
        QVERIFY(QFileInfo("link.json").isSymLink());
        QCOMPARE(ReadAll("kept/N100BT.json"), AircraftFileJson(*ReadAircraftFile(2)));
    }

    // The version the splash window shows is the program's.
    void splashShowsTheVersion() {
        frmSplash splash;
        QCOMPARE(ProgramVersion(), QString("1.2"));
        QCOMPARE(splash.findChild<QLabel*>("lblCompany(1)")->text(), QString("Version 1.2"));
    }

    // The command line leaves a database that Ballastra or Mendabase holds
    // alone, and says who holds it.
    void commandLineRespectsTheLock_data() {
        QTest::addColumn<bool>("ballastra");
        QTest::addColumn<QString>("words");
        QTest::newRow("another Ballastra") << true << "is open in Ballastra; close it and try again";
        QTest::newRow("Mendabase") << false << "is in use by another program; try again when it is done";
    }
    void commandLineRespectsTheLock() {
        QFETCH(bool, ballastra);
        QFETCH(QString, words);
        folder_->CopyTemplate();
        AddAircraft(kWbPath);
        DatabaseLock holder;
        QVERIFY(ballastra ? holder.TryAsBallastra(kWbPath) : holder.TryExclusive(kWbPath));
        const QString file = folder_->Path() + "/out.json";
        for (const QStringList& arguments :
             {QStringList{"--export", "N12345", "out.json"}, QStringList{"--import", kExample},
              QStringList{"--pdf", "N12345", "out.pdf"}}) {
            const Run run = CommandLine(arguments);
            QCOMPARE(run.exitCode, 1);
            QCOMPARE(run.err, "ballastra: " + QDir::current().absoluteFilePath(kWbPath) + " " + words + "\n");
        }
        QVERIFY(!QFile::exists(file) && !QFile::exists("out.pdf"));
        holder.Release();
        App().AppDatabase = Database::Open(kWbPath);
        QCOMPARE(Stored("SELECT count(*) AS v FROM aircraft"), QString("1"));
    }

    // The command line checks every page before it trusts a figure: a
    // damaged file, closed cleanly before the damage or not, is named with
    // what the engine found, and left exactly as it was for the window's
    // next start to repair; nothing is written, and its record of a clean
    // close is not renewed. A sound file is checked and worked on as before.
    void commandLineRefusesADamagedFile_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("closedCleanly");
        QTest::newRow("--export after a clean close") << QStringList{"--export", "N1", "out.json"} << true;
        QTest::newRow("--import after a clean close") << QStringList{"--import", kExample} << true;
        QTest::newRow("--pdf after a clean close") << QStringList{"--pdf", "N1", "out.pdf"} << true;
        QTest::newRow("--import, not closed cleanly") << QStringList{"--import", kExample} << false;
    }
    void commandLineRefusesADamagedFile() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, closedCleanly);
        folder_->CopyTemplate();
        damage::Fill(kWbPath);
        if (closedCleanly) {
            // The second run finds the record of the first's clean close.
            for (const char* file : {"first.json", "second.json"}) {
                const Run sound = CommandLine({"--export", "N1", file});
                QCOMPARE(sound.err, QString());
                QCOMPARE(sound.exitCode, 0);
                QVERIFY(ClosedCleanlyAsIs(kWbPath));
            }
            QCOMPARE(ReadAll("second.json"), ReadAll("first.json"));
        }
        DamageIndexInPlace(kWbPath);
        QCOMPARE(ClosedCleanlyAsIs(kWbPath), closedCleanly);
        const QByteArray bytes = ReadAll(kWbPath);

        const Run run = CommandLine(arguments);
        QCOMPARE(run.err, "ballastra: " + QDir::current().absoluteFilePath(kWbPath) +
                              " is damaged; nothing was read from it or written. Start Ballastra to repair "
                              "it.\nThe database engine found: The database file is damaged: row 415 missing from index "
                              "tblWeights_ConfigId\n");
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!QFile::exists("out.json") && !QFile::exists("out.pdf"));
        QCOMPARE(ReadAll(kWbPath), bytes);
        QVERIFY(!QFile::exists("Files/wb-damaged.mdb"));
        QVERIFY(!ClosedCleanlyAsIs(kWbPath));
    }

    // Printing and exporting from the window wait for the background check
    // of a file closed cleanly, the pilot seeing the wait: then the page is
    // shown or the file written when the file is sound, and refused, with
    // the damage named once, when it is not. The pilot may stop waiting.
    void windowWaitsForTheBackgroundCheck_data() {
        QTest::addColumn<bool>("print");
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("print, sound file") << true << false << false;
        QTest::newRow("print, damaged file") << true << true << false;
        QTest::newRow("print, waiting cancelled") << true << false << true;
        QTest::newRow("export, sound file") << false << false << false;
        QTest::newRow("export, damaged file") << false << true << false;
    }
    void windowWaitsForTheBackgroundCheck() {
        QFETCH(bool, print);
        QFETCH(bool, damaged);
        QFETCH(bool, cancelled);
        folder_->CopyTemplate();
        damage::Fill(kWbPath);
        frmMain* w = StartBallastra();
        QVERIFY(w);
        App().CurrentAircraftId = 1;
        w->FreshStart();
        if (damaged) DamageIndexInPlace(kWbPath);
        const QString action = print ? "printed" : "exported";
        const QString path = folder_->Path() + "/N1.json";
        if (print)
            folder_->prompts.ExpectMessage("Printer is not available", kAppTitle, PromptIcon::Information,
                                           PromptButtons::Ok);
        if (damaged)
            folder_->prompts.ExpectMessage(
                "The database file 'Files/wb.mdb' is damaged: figures read from it may be missing or wrong, so "
                "they are not " + action + ".\r\n\r\nNothing has been changed. Ballastra repairs the file the next "
                "time it starts; or close Ballastra now and repair it with Mendabase.",
                "Database Damaged", PromptIcon::Exclamation, PromptButtons::Ok);
        else if (!print) {
            folder_->prompts.ExpectSaveFile(kExport, path);
            folder_->prompts.ExpectMessage("N1 Trainer was written to " + path, kExport, PromptIcon::Information,
                                           PromptButtons::Ok);
        }
        // The check starts as after a clean close; it goes on only while the
        // window's thread waits, so it is under way when the command runs.
        App().CheckInBackground = true;
        w->StartBackgroundCheck();
        // Each window as it shows, however soon the check ends.
        WindowWatch watch([&](QWidget* window) {
            if (auto* waiting = qobject_cast<QProgressDialog*>(window)) {
                watch.seen << waiting->objectName() + ": " + waiting->labelText();
                if (cancelled)
                    QTimer::singleShot(0, waiting, [waiting] { waiting->findChild<QPushButton*>()->click(); });
            } else if (auto* preview = qobject_cast<frmPreviewPrint*>(window)) {
                watch.seen << "preview";
                QTimer::singleShot(0, preview, &QWidget::close);
            }
        });
        Control<QAction>(w, print ? "mnuPrint" : "mnuExportAircraft")->trigger();
        const QStringList seen = watch.seen;
        VERIFY_PROMPTS(*folder_);
        QStringList expected{"dlgDatabaseCheck: Checking the database before its figures are " + action + "..."};
        if (print && !damaged && !cancelled) expected << "preview";
        QCOMPARE(seen, expected);
        QCOMPARE(QFile::exists(path), !print && !damaged);
        QCOMPARE(App().DatabaseDamaged, damaged);
    }

    // --pdf makes the page the window's print command makes for the same
    // aircraft and configuration: the same text in the same places, on the
    // same paper, with the totals the sheet shows.
    void commandLinePdfIsTheWindowsPage() {
        folder_->CopyTemplate();
        AddAircraft(kWbPath);
        App().AppDatabase = Database::Open(kWbPath);
        App().MetricUnits = false;
        StoreAircraftFile(FullTrainer());
        App().AppDatabase.reset();
        const Run run = CommandLine({"--pdf", "n100bt", "--config", "2 Adults, Full Fuel", "cli.pdf"});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);

        frmMain* w = StartBallastra();
        QVERIFY(w);
        App().CurrentAircraftId = 2;
        w->FreshStart();
        auto* configs = Control<QComboBox>(w, "cboConfigs");
        configs->setCurrentIndex(configs->findText("2 Adults, Full Fuel"));
        folder_->prompts.ExpectMessage("Printer is not available", kAppTitle, PromptIcon::Information, PromptButtons::Ok);
        const QString windowPdf = folder_->Path() + "/window.pdf";
        folder_->prompts.ExpectSaveFile("Save as PDF", windowPdf);
        QTimer::singleShot(0, this, [] {
            auto* preview = qobject_cast<frmPreviewPrint*>(QApplication::activeModalWidget());
            if (!preview) return;
            preview->findChild<QAction*>("mnuSavePdf")->trigger();
            preview->close();
        });
        Control<QAction>(w, "mnuPrint")->trigger();
        VERIFY_PROMPTS(*folder_);
        const QString page = PdfText("cli.pdf");
        QCOMPARE(page, PdfText(windowPdf));
        QCOMPARE(PdfPageSize("cli.pdf"), PdfPageSize(windowPdf));
        const QString totals = QString("Totals %1 %2 %3")
                                   .arg(SheetLabel(w, "txtWeight")->text().trimmed(),
                                        SheetLabel(w, "txtArm")->text().trimmed(),
                                        SheetLabel(w, "txtMoment")->text().trimmed());
        QVERIFY2(page.simplified().contains(totals), qPrintable(totals + "\n" + page));
        QCOMPARE(totals, QString("Totals 2346.10 40.46 94913.92"));
        // What its flight table starts from.
        QVERIFY2(page.normalized(QString::NormalizationForm_KC).simplified().contains("Configuration \"2 Adults, Full Fuel\", taxi fuel 1.4 gal, trip fuel 25.7 gal"),
                 qPrintable(page));
    }
};

QTEST_MAIN(TestExchange)
#include "test_exchange.moc"
