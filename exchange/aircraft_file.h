#pragma once
// The aircraft file: one aircraft with everything stored for it (its data,
// stations and their limits, envelopes, flight data, combined limits and
// configurations) as a JSON document that pilots and clubs share and other
// programs read. docs/aircraft.schema.json describes it.
//
// Reading validates the whole document before anything is written, and
// names each problem by its place in the file ("stations[3].arm: a number
// is required"); a field given twice in one object is such a problem too.
// Writing to the database is one transaction.
#include "calculator/handbook_form.h"
#include "flight/flight_data.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

inline const QString kAircraftFileFormat = QStringLiteral("ballastra-aircraft");
// The newest format version this program reads. An aircraft with none of
// its handbook's forms (moments, MAC, the graph's axis) is written as
// version 1, byte for byte as before; one with them as version 2.
constexpr int kAircraftFileVersion = 2;
// Larger than any aircraft file needs; a larger file is refused unread.
constexpr qint64 kAircraftFileMaxBytes = 16 * 1024 * 1024;
// What the aircraft editor and the envelope editor hold.
constexpr int kFileMaxStations = 20;
constexpr int kFileMaxPoints = 19;
// Far more configurations than any pilot keeps for one aircraft, and few
// enough that the sheet's list stays usable and an import stays quick.
constexpr int kFileMaxConfigurations = 1000;
// A configuration holds a weight for each station on the sheet's rows 2 to 19.
constexpr int kFileMaxConfigurationWeights = 18;

struct FileStation {
    QString description;
    double arm = 0;
    std::optional<double> maxWeight;
    friend bool operator==(const FileStation&, const FileStation&) = default;
};

struct FilePoint {
    FilePoint(double arm = 0, double weight = 0, std::optional<double> moment = std::nullopt)
        : arm(arm), weight(weight), moment(moment) {}
    double arm;
    double weight;
    std::optional<double> moment; // moment/1000 as typed; arm is then its derived arm
    friend bool operator==(const FilePoint&, const FilePoint&) = default;
};

struct FileCombinedLimit {
    QString name;
    double maxWeight = 0;
    QVector<int> stations; // indexes into the aircraft's stations
    friend bool operator==(const FileCombinedLimit&, const FileCombinedLimit&) = default;
};

struct FileStationWeight {
    int station = 0; // index into the aircraft's stations
    double weight = 0;
    friend bool operator==(const FileStationWeight&, const FileStationWeight&) = default;
};

struct FileConfiguration {
    QString name;
    QVector<FileStationWeight> weights;
    std::optional<double> tripFuel;
    friend bool operator==(const FileConfiguration&, const FileConfiguration&) = default;
};

// An aircraft as the file holds it; every number in the unit system named
// by metric.
struct AircraftFile {
    bool metric = false;
    QString registration;
    QString makeModel;
    double maxRampWeight = 0;
    double maxTakeOffWeight = 0;
    double basicEmptyWeight = 0;
    double forwardCgLimit = 0;
    double aftCgLimit = 0;
    double usableFuel = 0;
    HandbookForm handbook;
    QVector<FileStation> stations; // the first is the basic empty weight's
    QVector<FilePoint> envelope;
    QVector<FilePoint> utilityEnvelope; // empty: the aircraft has none
    FlightData flight;
    QVector<FileCombinedLimit> combinedLimits;
    QVector<FileConfiguration> configurations; // in stored order
    friend bool operator==(const AircraftFile&, const AircraftFile&) = default;
};

// Whether the aircraft holds anything only version 2 of the file carries.
bool HasHandbookForms(const AircraftFile& aircraft);
// The document, indented, with its fields in a fixed order: the same
// aircraft always gives the same bytes.
QByteArray AircraftFileJson(const AircraftFile& aircraft);
// The same document as an object, before it is written out.
QJsonObject AircraftFileObject(const AircraftFile& aircraft);
// Told each figure of the document in the document's order (its fields by
// name, as QJsonObject orders them): its place ("stations[3].arm", in
// UTF-8) and what it reads.
class FigureVisitor {
public:
    virtual ~FigureVisitor() = default;
    virtual void Number(const QByteArray& path, double value) = 0;
    virtual void Text(const QByteArray& path, const QString& value) = 0;
};
// The same bytes as AircraftFileJson, written directly rather than through
// a QJsonObject, with each figure told to `figures` on the way: the unit
// switch writes every aircraft's twice.
QByteArray AircraftFileBytes(const AircraftFile& aircraft, FigureVisitor* figures = nullptr);
// A number as QJsonDocument writes it ("2550", "45.3592909", "1e-05", null
// when it is not finite).
void AppendJsonNumber(QByteArray& out, double value);
// Digits laid out in plain decimal form, `point` of them before the point,
// the fraction's trailing zeros left off.
void AppendDigitsAt(QByteArray& out, const char* digits, int count, int point);

struct ParsedAircraftFile {
    AircraftFile aircraft;
    QStringList problems; // empty: the file may be stored
};
// Reads and checks a document: its structure, then the checks the aircraft
// editor's Save and the other editors make, in the file's own units. The
// registration is upper-cased and an empty ramp weight takes the take-off
// weight, as the editor's Save does.
ParsedAircraftFile ParseAircraftFile(const QByteArray& bytes);
// The editors' checks of an aircraft in its own units; each problem with its place.
QStringList AircraftFileProblems(const AircraftFile& aircraft);
// The aircraft in the other unit system when metric differs, converted with
// the unit switch's own factors.
AircraftFile InUnitSystem(const AircraftFile& aircraft, bool metric);

// Reading and writing the open database.
// The aircraft as stored, with configuration weights as their single-
// precision field holds them; nothing when it does not exist.
std::optional<AircraftFile> ReadAircraftFile(qint32 aircraftId);
// Every stored aircraft as ReadAircraftFile reads it, by ascending ID, each
// table read once for all of them rather than once per aircraft.
void ReadEveryAircraftFile(const std::function<void(qint32 aircraftId, AircraftFile&)>& aircraft);
// The aircraft whose registration equals this one (blanks around it and
// letter case aside), by ascending ID.
QVector<qint32> AircraftWithRegistration(const QString& registration);
// The registration with the first suffix "-2", "-3", ... that no stored
// aircraft has, shortened where needed to fit the registration's 8 characters.
QString FreeRegistration(const QString& registration);
// Stores the aircraft (in the database's units) in one transaction: a new
// one, or in place of replaceId, whose ID it keeps. Answers the ID; throws
// DbError, leaving the database as it was.
qint32 StoreAircraftFile(const AircraftFile& aircraft, qint32 replaceId = 0);

// The whole of an export: the stored aircraft written to path when it
// passes the file's own checks. Empty, or what went wrong.
QString ExportAircraftToFile(qint32 aircraftId, const QString& path);

// A file read, checked and converted to the database's units, ready to store.
struct ImportPlan {
    AircraftFile aircraft;
    QStringList problems; // empty: ready
};
ImportPlan ReadAircraftFileForImport(const QString& path, bool databaseMetric);
