/*
 * Turns an aircraft into a JSON aircraft file and back, checks a read file against the same rules
 * as the program's editors, converts it between English and metric units, and moves it between the
 * file form and the database tables. Reading runs in stages: ParseAircraftFile checks the JSON,
 * format, version and size, RepeatedFieldScan notes fields given twice, and DocumentReader fills
 * an AircraftFile while noting each problem with its place. Only a file read without problems goes
 * on to AircraftFileProblems, which replays the editors' checks. Export refuses an aircraft whose
 * digest finding is not sound and writes only JSON that parses back without problems. Import
 * bounds the file's size, parses it and converts it to the database's units, checking it again
 * after a conversion; StoreAircraftFile then writes every table in one transaction, and
 * ReadEveryAircraftFile reads all aircraft in ID batches.
 */
#include "exchange/aircraft_file.h"

#include "aircraft/aircraft_audit.h"
#include "aircraft/aircraft_limits.h"
#include "aircraft/limit_texts.h"
#include "calculator/aircraft_rows.h"
#include "calculator/aircraft_sheet.h"
#include "calculator/app_state.h"
#include "calculator/envelope.h"
#include "calculator/metric_convert.h"
#include "calculator/number_text.h"
#include "calculator/shared_helpers.h"
#include "configurations/config_store.h"
#include "database/aircraft_digest.h"
#include "database/aircraft_maintenance.h"
#include "platform/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Shorthand for the application's open database, through which every read and write below goes.
Database& Db() { return *App().AppDatabase; }

// The only two values the top-level "units" field may take; a metric file's figures are in kg, cm
// and L, an English one's in lbs, inches and gal.
const QString kEnglish = QStringLiteral("english");
const QString kMetric = QStringLiteral("metric");

// The longest texts the database's fields and the editors' boxes hold.
constexpr int kRegistrationMax = 8;
// kTextMax also bounds descriptions, limit names and the texts of the axis and fuel-type fields.
constexpr int kTextMax = 50;

// ---- Writing the document ----

QJsonArray PointsJson(const QVector<FilePoint>& points) {
    QJsonArray list;
    for (const FilePoint& p : points) {
        // Arm and weight are always written, a moment only for a point typed as one, so reading
        // the file back takes the same path the point was entered by.
        QJsonObject o{{"arm", p.arm}, {"weight", p.weight}};
        if (p.moment) o.insert(QStringLiteral("moment"), *p.moment);
        list.append(o);
    }
    return list;
}

// The two texts of envelopeEntry and graphAxis; only the moment one is ever written, since an
// absent field reads back as the arm axis.
const QString kArmAxis = QStringLiteral("arm");
const QString kMomentAxis = QStringLiteral("moment");

QJsonObject FlightJson(const FlightData& flight) {
    // The fuel type is always written by name, each optional figure only when set, and a density
    // only for a Custom fuel, the one kind Flight accepts a density for.
    QJsonObject o{{"fuelType", FuelTypeName(flight.fuel.type)}};
    if (flight.maxLandingWeight)
        o.insert(QStringLiteral("maxLandingWeight"), *flight.maxLandingWeight);
    if (flight.maxZeroFuelWeight)
        o.insert(QStringLiteral("maxZeroFuelWeight"), *flight.maxZeroFuelWeight);
    if (flight.taxiFuel) o.insert(QStringLiteral("taxiFuel"), *flight.taxiFuel);
    if (flight.fuel.type == FuelType::Custom)
        o.insert(QStringLiteral("fuelDensity"), flight.fuel.customDensity);
    return o;
}

// ---- Reading the document ----

// A text as a message quotes it: long ones cut short.
QString Quoted(const QString& text) {
    // Example: a 50-character key is shown as its first 40 characters followed by three dots, all
    // in double quotes; a key of 40 or fewer characters is shown whole.
    constexpr int kShown = 40;
    return QLatin1Char('"') +
           (text.size() > kShown ? text.left(kShown) + QStringLiteral("...") : text) +
           QLatin1Char('"');
}

// A dotted place: ("aircraft", "lemac") gives aircraft.lemac, and an empty place, as at the
// document's top level, gives the key alone.
QString Field(const QString& place, const QString& key) {
    return place.isEmpty() ? key : place + QLatin1Char('.') + key;
}

// A list item's place: ("stations", 2) gives stations[2]; Field and Item nest to give places such
// as configurations[0].weights[3].
QString Item(const QString& list, int index) {
    return list + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

// Whether a figure given to some decimals is another figure rounded there:
// 45.43 agrees with 45.434782..., 45.44 does not.
bool AgreesToItsRounding(double given, double exact) {
    // The given figure's decimals come from its shortest text, so they are the digits it was
    // written with: 45.43 prints as "45.43", which has 2 decimals and a half unit of 0.005.
    const QString text = QString::number(given, 'f', QLocale::FloatingPointShortest);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : int(text.size() - point - 1);
    // Trace: 45.43 against 45.434782 differs by 0.004782, within 0.005, so it agrees; 45.44
    // differs by 0.005218 and does not. A whole figure such as 45 has 0 decimals and allows 0.5.
    const double half = 0.5 * std::pow(10.0, -decimals);
    // A hair above half a unit: the given figure itself carries binary noise.
    return std::fabs(given - exact) <= half * (1 + 1e-9) + std::fabs(exact) * 1e-15;
}

// Reads the parts of the document, noting each problem with its place.
class DocumentReader {
public:
    // Every problem from the reading and from the checks collects here in the order found; reading
    // carries on after each, so one pass reports them all.
    QStringList problems;

    void Problem(const QString& place, const QString& what) {
        // A problem with a place reads like "stations[1].arm: a number is required"; an empty
        // place leaves the message alone.
        problems << (place.isEmpty() ? what : place + QStringLiteral(": ") + what);
    }

    // Names every field the part may not hold: a misspelt field would
    // otherwise be dropped without a word.
    void OnlyFields(const QJsonObject& o, const QString& place, const QStringList& known) {
        // Keys are compared exactly, so a field in the wrong case, such as "Arm", is named here as
        // not a field.
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!known.contains(it.key()))
                Problem(Field(place, Quoted(it.key())),
                        QStringLiteral("not a field of an aircraft file"));
    }

    std::optional<QJsonObject> Object(const QJsonValue& v, const QString& place) {
        // Anything but an object, including null or an absent value, is noted, and the caller
        // skips that part.
        if (v.isObject()) return v.toObject();
        Problem(place, QStringLiteral("an object is required"));
        return std::nullopt;
    }

    QJsonArray Array(const QJsonObject& o, const QString& key, const QString& place,
                     bool required) {
        const QJsonValue v = o.value(key);
        // An absent list reads as empty unless it is required; a present value that is not a list,
        // even null, is always a problem.
        if (v.isArray()) return v.toArray();
        if (!v.isUndefined() || required)
            Problem(Field(place, key), QStringLiteral("a list is required"));
        return {};
    }

    double Number(const QJsonObject& o, const QString& key, const QString& place) {
        // A required number: an absent or non-number value is noted and read as 0, so reading can
        // carry on.
        return OptionalNumber(o, key, place, true).value_or(0);
    }

    std::optional<double> OptionalNumber(const QJsonObject& o, const QString& key,
                                         const QString& place, bool required = false) {
        const QJsonValue v = o.value(key);
        // Only an absent value may be left out; a present null or text is noted even for an
        // optional field.
        if (v.isUndefined() && !required) return std::nullopt;
        if (v.isDouble()) return v.toDouble();
        Problem(Field(place, key), QStringLiteral("a number is required"));
        return std::nullopt;
    }

    int Index(const QJsonValue& v, const QString& place) {
        const double d = v.toDouble(-1);
        if (v.isDouble() && d >= 0 && d <= 1e9 && d == std::floor(d)) return int(d);
        Problem(place, QStringLiteral("a station's number (0 for the first) is required"));
        return -1;
    }

    QString Text(const QJsonObject& o, const QString& key, const QString& place, int maxLength) {
        // Length counts UTF-16 units, as QString::size does; the character check runs only on a
        // text within the length, so a field gets at most one problem here.
        const QJsonValue v = o.value(key);
        if (!v.isString()) {
            Problem(Field(place, key), QStringLiteral("a text is required"));
            return {};
        }
        const QString text = v.toString();
        if (text.size() > maxLength)
            Problem(
                Field(place, key),
                QStringLiteral("at most %1 characters, not %2").arg(maxLength).arg(text.size()));
        else if (const QString problem = TextCharacterProblem(text, ControlCharacters::Refused);
                 !problem.isEmpty())
            Problem(Field(place, key), problem);
        // The text is returned even when it was noted, so callers can quote it in further
        // messages.
        return text;
    }

    // A point gives its arm, its moment/1000, or both; given both, they
    // must agree to the arm's own rounding, and the moment decides.
    QVector<FilePoint> Points(const QJsonObject& root, const QString& key, bool required) {
        QVector<FilePoint> points;
        // Points sit at the top level, so their places read envelope[0], envelope[1] and so on.
        const QJsonArray list = Array(root, key, QString(), required);
        for (int i = 0; i < list.size(); ++i) {
            const QString place = Item(key, i);
            const std::optional<QJsonObject> p = Object(list[i], place);
            if (!p) continue;
            OnlyFields(*p, place,
                       {QStringLiteral("arm"), QStringLiteral("moment"), QStringLiteral("weight")});
            const std::optional<double> moment =
                OptionalNumber(*p, QStringLiteral("moment"), place);
            // The arm is required only when no moment is given, so a point with neither is noted
            // for its arm.
            const std::optional<double> arm =
                OptionalNumber(*p, QStringLiteral("arm"), place, !moment);
            FilePoint point{arm.value_or(0), Number(*p, QStringLiteral("weight"), place), moment};
            // With a moment and a positive weight, the moment decides the arm. With a weight of 0
            // or less, the arm stays as given (0 when absent), and the weight check in
            // AircraftFileProblems then notes the weight.
            if (moment && point.weight > 0) {
                const double derived = ArmOfMoment(*moment, point.weight);
                if (arm && !AgreesToItsRounding(*arm, derived))
                    Problem(place, QStringLiteral("its arm %1 and its moment/1000 %2 at the "
                                                  "weight %3 disagree: the moment gives an arm "
                                                  "of %4")
                                       .arg(FormatGeneral(*arm), FormatGeneral(*moment),
                                            FormatGeneral(point.weight), FormatGeneral(derived)));
                // The derived arm replaces the given one even after a disagreement, which has
                // already been noted.
                point.arm = derived;
            }
            points.push_back(point);
        }
        return points;
    }

    // The handbook's forms beside the aircraft's figures: a CG limit given
    // in %MAC as well must agree with its arm, and the percentage decides.
    void Handbook(const QJsonObject& o, const QString& place, AircraftFile& a) {
        HandbookForm& h = a.handbook;
        // Both axes read as the arm axis when their fields are absent.
        h.momentEntry = Axis(o, QStringLiteral("envelopeEntry"), place);
        h.momentGraph = Axis(o, QStringLiteral("graphAxis"), place);
        h.lemac = OptionalNumber(o, QStringLiteral("lemac"), place);
        h.macLength = OptionalNumber(o, QStringLiteral("macLength"), place);
        h.forwardCgMac = OptionalNumber(o, QStringLiteral("forwardCgLimitMac"), place);
        h.aftCgMac = OptionalNumber(o, QStringLiteral("aftCgLimitMac"), place);
        // lemac and macLength come as a pair: when only one is given, the problem names the
        // missing one, and a macLength of 0 or below is refused.
        if (h.lemac.has_value() != h.macLength.has_value())
            Problem(Field(place, h.lemac ? QStringLiteral("macLength") : QStringLiteral("lemac")),
                    QStringLiteral("the leading edge of the MAC (lemac) and the MAC's length "
                                   "(macLength) are given together or not at all"));
        else if (h.macLength && *h.macLength <= 0)
            Problem(Field(place, QStringLiteral("macLength")),
                    QStringLiteral("must be above 0, not ") + FormatGeneral(*h.macLength));
        // One pass for each limit, with its %MAC key, the arm key the message names, the
        // percentage read above, and the arm field it overwrites.
        for (const auto& [key, armKey, percent, arm] :
             {std::tuple{"forwardCgLimitMac", "forwardCgLimit", h.forwardCgMac, &a.forwardCgLimit},
              std::tuple{"aftCgLimitMac", "aftCgLimit", h.aftCgMac, &a.aftCgLimit}}) {
            if (!percent) continue;
            // When HasMac is false the percentage is noted, and the arm read from the file is
            // kept.
            if (!h.HasMac()) {
                Problem(Field(place, QLatin1String(key)),
                        QStringLiteral("a CG limit in %MAC needs the MAC (lemac and macLength)"));
                continue;
            }
            // The arm derived from the percentage replaces the file's arm whether or not they
            // agreed; a disagreement is noted with both figures.
            const double derived = ArmOfPercentMac(*percent, h);
            if (!AgreesToItsRounding(*arm, derived))
                Problem(Field(place, QLatin1String(key)),
                        QStringLiteral("%1 % MAC is at the arm %2, not at %3 as %4 gives")
                            .arg(FormatGeneral(*percent), FormatGeneral(derived),
                                 FormatGeneral(*arm), QLatin1String(armKey)));
            *arm = derived;
        }
    }

    // "arm" (the default) or "moment": false or true.
    bool Axis(const QJsonObject& o, const QString& key, const QString& place) {
        // An absent key means the arm axis; a value that is not a text, or a text other than the
        // two, is noted and also reads as arm.
        if (!o.contains(key)) return false;
        const QString axis = Text(o, key, place, kTextMax);
        if (axis != kArmAxis && axis != kMomentAxis)
            Problem(Field(place, key), Quoted(axis) + QStringLiteral(" is not an axis; \"arm\" "
                                                                     "or \"moment\" is required"));
        return axis == kMomentAxis;
    }

    void Aircraft(const QJsonObject& root, AircraftFile& a) {
        const QString place = QStringLiteral("aircraft");
        // The aircraft object is required; when it is absent or not an object, every figure it
        // would hold keeps its default.
        const std::optional<QJsonObject> o = Object(root.value(place), place);
        if (!o) return;
        OnlyFields(*o, place,
                   {"registration", "makeModel", "maxRampWeight", "maxTakeOffWeight",
                    "basicEmptyWeight", "forwardCgLimit", "aftCgLimit", "usableFuel",
                    "envelopeEntry", "graphAxis", "lemac", "macLength", "forwardCgLimitMac",
                    "aftCgLimitMac"});
        // A registration may hold at most 8 characters, and makeModel at most kTextMax.
        a.registration = Text(*o, QStringLiteral("registration"), place, kRegistrationMax);
        a.makeModel = Text(*o, QStringLiteral("makeModel"), place, kTextMax);
        a.maxRampWeight = Number(*o, QStringLiteral("maxRampWeight"), place);
        a.maxTakeOffWeight = Number(*o, QStringLiteral("maxTakeOffWeight"), place);
        a.basicEmptyWeight = Number(*o, QStringLiteral("basicEmptyWeight"), place);
        a.forwardCgLimit = Number(*o, QStringLiteral("forwardCgLimit"), place);
        a.aftCgLimit = Number(*o, QStringLiteral("aftCgLimit"), place);
        a.usableFuel = Number(*o, QStringLiteral("usableFuel"), place);
        Handbook(*o, place, a);
    }

    void Stations(const QJsonObject& root, AircraftFile& a) {
        // The stations list is required. An entry's position is its station number, 0 for the
        // first, and combined limits and configurations refer to stations by that number.
        const QJsonArray list = Array(root, QStringLiteral("stations"), QString(), true);
        for (int i = 0; i < list.size(); ++i) {
            const QString place = Item(QStringLiteral("stations"), i);
            const std::optional<QJsonObject> o = Object(list[i], place);
            if (!o) continue;
            OnlyFields(*o, place, {"description", "arm", "maxWeight"});
            a.stations.push_back({Text(*o, QStringLiteral("description"), place, kTextMax),
                                  Number(*o, QStringLiteral("arm"), place),
                                  OptionalNumber(*o, QStringLiteral("maxWeight"), place)});
        }
    }

    void Flight(const QJsonObject& root, AircraftFile& a) {
        const QString place = QStringLiteral("flightData");
        // flightData may be left out, in which case the aircraft keeps FlightData's defaults; when
        // present it must be an object.
        if (!root.contains(place)) return;
        const std::optional<QJsonObject> o = Object(root.value(place), place);
        if (!o) return;
        OnlyFields(
            *o, place,
            {"maxLandingWeight", "maxZeroFuelWeight", "taxiFuel", "fuelType", "fuelDensity"});
        FlightData& f = a.flight;
        f.maxLandingWeight = OptionalNumber(*o, QStringLiteral("maxLandingWeight"), place);
        f.maxZeroFuelWeight = OptionalNumber(*o, QStringLiteral("maxZeroFuelWeight"), place);
        f.taxiFuel = OptionalNumber(*o, QStringLiteral("taxiFuel"), place);
        // An absent fuelType reads as Avgas.
        const QString type = o->contains(QStringLiteral("fuelType"))
                                 ? Text(*o, QStringLiteral("fuelType"), place, kTextMax)
                                 : FuelTypeName(FuelType::Avgas);
        f.fuel.type = FuelTypeFromName(type);
        // A name counts as known only when FuelTypeFromName and FuelTypeName give it back
        // unchanged; an unknown name is noted, and the density is then not read.
        if (FuelTypeName(f.fuel.type) != type) {
            Problem(Field(place, QStringLiteral("fuelType")),
                    Quoted(type) + QStringLiteral(" is not a fuel this program knows; \"Avgas\", "
                                                  "\"Jet A\" or \"Custom\" is required"));
            return;
        }
        // A density is required for a Custom fuel and refused for any other.
        const std::optional<double> density = OptionalNumber(
            *o, QStringLiteral("fuelDensity"), place, f.fuel.type == FuelType::Custom);
        if (f.fuel.type == FuelType::Custom)
            f.fuel.customDensity = density.value_or(0);
        else if (density)
            Problem(Field(place, QStringLiteral("fuelDensity")),
                    QStringLiteral("only a \"Custom\" fuel has a density of its own"));
    }

    void CombinedLimits(const QJsonObject& root, AircraftFile& a) {
        const QString key = QStringLiteral("combinedLimits");
        // combinedLimits may be left out; each limit's stations are station numbers, checked later
        // against 1 up to the last station.
        const QJsonArray list = Array(root, key, QString(), false);
        for (int i = 0; i < list.size(); ++i) {
            const QString place = Item(key, i);
            const std::optional<QJsonObject> o = Object(list[i], place);
            if (!o) continue;
            OnlyFields(*o, place, {"name", "maxWeight", "stations"});
            FileCombinedLimit limit{Text(*o, QStringLiteral("name"), place, kTextMax),
                                    Number(*o, QStringLiteral("maxWeight"), place),
                                    {}};
            // Each member is read by Index, so a non-number or a fraction is noted at its own
            // place, such as combinedLimits[0].stations[2].
            const QJsonArray stations = Array(*o, QStringLiteral("stations"), place, true);
            for (int k = 0; k < stations.size(); ++k)
                limit.stations << Index(stations[k],
                                        Item(Field(place, QStringLiteral("stations")), k));
            a.combinedLimits << limit;
        }
    }

    void Configurations(const QJsonObject& root, AircraftFile& a) {
        const QString key = QStringLiteral("configurations");
        const QJsonArray list = Array(root, key, QString(), false);
        for (int i = 0; i < list.size(); ++i) {
            const QString place = Item(key, i);
            const std::optional<QJsonObject> o = Object(list[i], place);
            if (!o) continue;
            OnlyFields(*o, place, {"name", "weights", "tripFuel"});
            // Names are bounded by kConfigNameMax rather than kTextMax.
            FileConfiguration config{Text(*o, QStringLiteral("name"), place, kConfigNameMax),
                                     {},
                                     OptionalNumber(*o, QStringLiteral("tripFuel"), place)};
            const QString weightsPlace = Field(place, QStringLiteral("weights"));
            const QJsonArray weights = Array(*o, QStringLiteral("weights"), place, true);
            // A list longer than kFileMaxConfigurationWeights is noted, and the whole
            // configuration is left out without its weights being read.
            if (weights.size() > kFileMaxConfigurationWeights) {
                Problem(weightsPlace,
                        QStringLiteral("at most %1 weights, one for each station on the loading "
                                       "sheet's rows 2 to 19; not %2")
                            .arg(kFileMaxConfigurationWeights)
                            .arg(weights.size()));
                continue;
            }
            for (int k = 0; k < weights.size(); ++k) {
                const QString wPlace = Item(weightsPlace, k);
                const std::optional<QJsonObject> w = Object(weights[k], wPlace);
                if (!w) continue;
                OnlyFields(*w, wPlace, {"station", "weight"});
                // Each weight names its station by number; the number is checked later against the
                // stations the sheet shows.
                config.weights.push_back({Index(w->value(QStringLiteral("station")),
                                                Field(wPlace, QStringLiteral("station"))),
                                          Number(*w, QStringLiteral("weight"), wPlace)});
            }
            a.configurations << config;
        }
    }
};

// Where a line and column of the text begin, for a message about its bytes.
QString LineAndColumn(const QByteArray& bytes, int offset) {
    // offset is a byte offset, and the column counts bytes from 1: with a newline at offset 4,
    // offset 10 gives column 6; with no newline before it, offset 10 gives column 11.
    const QByteArray before = bytes.left(offset);
    const int line = int(before.count('\n')) + 1;
    const int column = offset - int(before.lastIndexOf('\n'));
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

// ---- Fields given twice ----

// Names every field given twice in one object of a document the JSON parser
// has accepted, which keeps the last of them without a word. Walks the raw
// bytes: only strings, objects and lists need telling apart.
class RepeatedFieldScan {
public:
    // The scan keeps a reference to the bytes, so they must outlive it; ParseAircraftFile builds
    // and uses it within one expression.
    explicit RepeatedFieldScan(const QByteArray& bytes) : b_(bytes) {}

    // Walks each byte once, with a stack of the objects and lists open around it; strings are
    // jumped over whole, so brackets, commas and quotes inside them count for nothing.
    QStringList Problems() {
        for (qsizetype i = 0; i < b_.size(); ++i) {
            const char c = b_[i];
            // line_ and lastNewline_ give each key its line and column; a raw newline cannot sit
            // inside a string of a document the parser accepted.
            if (c == '\n') {
                ++line_;
                lastNewline_ = i;
            } else if (c == '{' || c == '[') {
                // The new level takes its own place from the level around it before it is pushed,
                // which advances that list's item count; a new object starts out expecting a key.
                open_.push_back({c == '{', NextValuePlace(), {}, {}, 0, c == '{'});
            } else if (c == '}' || c == ']') {
                // The parser accepted the document, so every closer here has its opener on the
                // stack.
                open_.pop_back();
            } else if (c == ',') {
                // A comma in an object means a key comes next; in a list it changes nothing, since
                // each value advances the count itself.
                if (!open_.isEmpty() && open_.back().object) open_.back().expectKey = true;
            } else if (c == '"') {
                const qsizetype start = i;
                i = StringEnd(i);
                // A string is a key when its object expects one; otherwise it is a value and takes
                // the next place.
                if (!open_.isEmpty() && open_.back().expectKey)
                    Key(b_.mid(start, i - start + 1), start);
                else
                    NextValuePlace();
            } else if (c != ':' && c != ' ' && c != '\t' && c != '\r') {
                // A number, true, false or null.
                NextValuePlace();
                while (i + 1 < b_.size() && !std::strchr(",]} \t\r\n", b_[i + 1])) ++i;
            }
        }
        return problems_;
    }

private:
    // One open object or list: object tells which, place is where it sits, and expectKey is set
    // when an object opens and after each of its commas, then cleared by Key.
    struct Open {
        bool object = false;
        QString place;
        QString key;                // an object's field whose value comes next
        QHash<QString, QString> at; // an object's fields: where each was first given
        int items = 0;              // a list's values so far
        bool expectKey = false;
    };

    // Where the value that begins now sits in the document.
    QString NextValuePlace() {
        // In an object the value takes its key's place; in a list it takes the next index, which
        // this call uses up, so it must be called exactly once per value.
        if (open_.isEmpty()) return {};
        Open& o = open_.back();
        return o.object ? Field(o.place, o.key) : Item(o.place, o.items++);
    }

    // The offset of the quote that closes the string opening at start.
    qsizetype StringEnd(qsizetype start) const {
        qsizetype i = start + 1;
        while (b_[i] != '"') i += b_[i] == '\\' ? 2 : 1;
        return i;
    }

    void Key(const QByteArray& quoted, qsizetype offset) {
        Open& o = open_.back();
        o.expectKey = false;
        // Escapes are read by the parser itself: "n\u0061me" is "name".
        o.key = quoted.contains('\\')
                    ? QJsonDocument::fromJson('[' + quoted + ']').array().at(0).toString()
                    : QString::fromUtf8(quoted.mid(1, quoted.size() - 2));
        // Line and column count from 1, and the column counts bytes from the last newline.
        const QString here =
            QStringLiteral("line %1, column %2").arg(line_ + 1).arg(offset - lastNewline_);
        // Only the first place is recorded, and each later repeat is reported against it, so a
        // field given three times yields two problems naming the same first place.
        const auto first = o.at.constFind(o.key);
        if (first == o.at.constEnd()) {
            o.at.insert(o.key, here);
            return;
        }
        const QString what = QStringLiteral("the field %1 is given twice, at %2 and at %3")
                                 .arg(Quoted(o.key), *first, here);
        problems_ << (o.place.isEmpty() ? what : o.place + QStringLiteral(": ") + what);
    }

    const QByteArray& b_;
    QVector<Open> open_;
    QStringList problems_;
    int line_ = 0;
    qsizetype lastNewline_ = -1;
};

// ---- The editors' checks ----

QString WeightUnit(bool metric) { return metric ? QStringLiteral("kg") : QStringLiteral("lbs"); }
// Unit names for messages, chosen by the file's unit system.
QString ArmUnit(bool metric) { return metric ? QStringLiteral("cm") : QStringLiteral("inches"); }
QString FuelUnit(bool metric) { return metric ? QStringLiteral("L") : QStringLiteral("gal"); }

// The texts the aircraft editor's boxes would hold for the aircraft.
AircraftTexts EditorTexts(const AircraftFile& a) {
    // Figures pass through FormatGeneral, so the audit judges the same texts the boxes would show
    // for them.
    AircraftTexts t;
    t.metric = a.metric;
    t.txt = {a.registration,
             a.makeModel,
             FormatGeneral(a.maxRampWeight),
             FormatGeneral(a.maxTakeOffWeight),
             FormatGeneral(a.basicEmptyWeight),
             FormatGeneral(a.forwardCgLimit),
             FormatGeneral(a.aftCgLimit),
             FormatGeneral(a.usableFuel)};
    // Only each station's description and arm go in; its maximum weight belongs to the limits
    // window and is checked by CheckLimits.
    for (const FileStation& s : a.stations) {
        t.descriptions << s.description;
        t.arms << FormatGeneral(s.arm);
    }
    return t;
}

// The place in the file of each of the editor's boxes txt(0..7).
const char* const kBoxPlaces[8] = {"aircraft.registration",     "aircraft.makeModel",
                                   "aircraft.maxRampWeight",    "aircraft.maxTakeOffWeight",
                                   "aircraft.basicEmptyWeight", "aircraft.forwardCgLimit",
                                   "aircraft.aftCgLimit",       "aircraft.usableFuel"};

// The aircraft editor's Save checks; its message with the place it names.
void CheckEditorValues(const AircraftFile& a, DocumentReader& r) {
    const AircraftTexts texts = EditorTexts(a);
    const AuditVerdict v = AuditAircraftValues(texts);
    if (v.message.isEmpty()) return;
    // focusBox is clamped to 0..7 to pick a box's place; a named arm row, and after it a named
    // description row, takes precedence.
    QString place = QLatin1String(kBoxPlaces[qBound(0, v.focusBox, 7)]);
    if (v.focusArmRow >= 0)
        place = Item(QStringLiteral("stations"), v.focusArmRow) + QStringLiteral(".arm");
    if (v.focusDescRow >= 0)
        place = Item(QStringLiteral("stations"), v.focusDescRow) + QStringLiteral(".description");
    // A station without an arm: the editor names the last such row.
    const QString noArm = AuditStationArms(texts.descriptions, texts.arms);
    // When the message is the one for a station without an arm, the place moves to the last
    // station whose arm text LeadingNumber reads as 0, searching from the end.
    if (!noArm.isEmpty() && v.message == noArm)
        for (int i = int(a.stations.size()) - 1; i >= 0; --i)
            if (LeadingNumber(texts.arms[i]) == 0) {
                place = Item(QStringLiteral("stations"), i) + QStringLiteral(".arm");
                break;
            }
    r.Problem(place, v.message);
}

// A figure within what the sheet shows.
void CheckLargest(DocumentReader& r, const QString& place, double value, const QString& unit) {
    // Only the upper bound is checked here; a negative figure passes, and callers that refuse
    // negatives test for them first.
    if (value > kLargestFigure)
        r.Problem(place, QStringLiteral("must be at most ") + FormatGeneral(kLargestFigure) +
                             QLatin1Char(' ') + unit + QStringLiteral(", not ") +
                             FormatGeneral(value) + QLatin1Char(' ') + unit);
}

// A figure that must lie above 0 (or at 0, when zero is allowed) and within
// what the sheet shows.
void CheckFigure(DocumentReader& r, const QString& place, double value, const QString& unit,
                 bool zeroAllowed) {
    // Example: a weight of 0 with zeroAllowed false is noted as "must be above 0, not 0 lbs"; only
    // a figure that passes the lower bound is tested against kLargestFigure.
    if (value < 0 || (value == 0 && !zeroAllowed))
        r.Problem(place, (zeroAllowed ? QStringLiteral("must not be negative, not ")
                                      : QStringLiteral("must be above 0, not ")) +
                             FormatGeneral(value) + QLatin1Char(' ') + unit);
    else
        CheckLargest(r, place, value, unit);
}

void CheckStations(const AircraftFile& a, DocumentReader& r) {
    // An empty list and an over-long one are each noted, and every station present is still
    // checked.
    if (a.stations.isEmpty())
        r.Problem(QStringLiteral("stations"),
                  QStringLiteral("at least one station (the basic empty weight's) is required"));
    if (a.stations.size() > kFileMaxStations)
        r.Problem(QStringLiteral("stations"),
                  QStringLiteral("at most %1 stations, as the aircraft editor holds; not %2")
                      .arg(kFileMaxStations)
                      .arg(a.stations.size()));
    for (int i = 0; i < a.stations.size(); ++i) {
        const FileStation& s = a.stations[i];
        const QString place = Item(QStringLiteral("stations"), i);
        if (TrimSpaces(s.description).isEmpty())
            r.Problem(Field(place, QStringLiteral("description")),
                      QStringLiteral("a description is required"));
        // Station 0 carries the basic empty weight, so a maximum given for it is refused; any
        // other station's maximum need only fit within what the sheet shows.
        if (s.maxWeight && i == 0)
            r.Problem(Field(place, QStringLiteral("maxWeight")),
                      QStringLiteral("the basic empty weight's station takes no maximum weight"));
        else if (s.maxWeight)
            CheckLargest(r, Field(place, QStringLiteral("maxWeight")), *s.maxWeight,
                         WeightUnit(a.metric));
    }
}

// Envelope points: figures the sheet can show, weights above 0. An arm of 0
// would end the polyline there. Points outside the CG limits are kept, as
// the aircraft editor's Save keeps them after its question.
void CheckPoints(const AircraftFile& a, const QVector<FilePoint>& points, const QString& key,
                 bool required, DocumentReader& r) {
    // Only the normal envelope needs a point; an empty utility envelope passes.
    if (required && points.isEmpty())
        r.Problem(key, QStringLiteral("at least one point is required"));
    if (points.size() > kFileMaxPoints)
        r.Problem(key, QStringLiteral("at most %1 points, as the envelope editor holds; not %2")
                           .arg(kFileMaxPoints)
                           .arg(points.size()));
    for (int i = 0; i < points.size(); ++i) {
        const FilePoint& p = points[i];
        const QString place = Item(key, i);
        const QString arm = FormatGeneral(p.arm) + QLatin1Char(' ') + ArmUnit(a.metric);
        // Arms are judged by their distance from the datum, so a negative arm passes when its size
        // lies between kSmallestFigure and kLargestFigure.
        if (std::fabs(p.arm) < kSmallestFigure)
            r.Problem(Field(place, QStringLiteral("arm")),
                      QStringLiteral("must be at least ") + FormatGeneral(kSmallestFigure) +
                          QLatin1Char(' ') + ArmUnit(a.metric) +
                          QStringLiteral(" from the datum, not ") + arm);
        else if (std::fabs(p.arm) > kLargestFigure)
            r.Problem(Field(place, QStringLiteral("arm")),
                      QStringLiteral("must be at most ") + FormatGeneral(kLargestFigure) +
                          QLatin1Char(' ') + ArmUnit(a.metric) +
                          QStringLiteral(" from the datum, not ") + arm);
        // Every point's weight must be above 0 and within the sheet's largest figure.
        CheckFigure(r, Field(place, QStringLiteral("weight")), p.weight, WeightUnit(a.metric),
                    false);
    }
}

// Whether the sheet's envelope check can hold a CG anywhere on the polyline:
// it interpolates only between consecutive points of increasing arm, up to
// an arm of 0, and judges the CG as the sheet shows it, to 0.01.
bool PolylineHoldsACg(const QVector<double>& arms) {
    // The scan ends at the first arm of 0, as the sheet's polyline does, and skips each pair whose
    // arm does not rise.
    for (int i = 0; i + 1 < arms.size() && arms[i + 1] != 0; ++i) {
        if (!(arms[i] < arms[i + 1])) continue;
        // The first CG the sheet can show from this arm on.
        double cg = RoundHalfAway(arms[i], 2);
        if (cg < arms[i]) cg = RoundHalfAway(cg + 0.01, 2);
        if (cg < arms[i + 1]) return true;
    }
    return false;
}

// An envelope the sheet's check cannot judge any CG against would mark every
// loading out of limits. The normal envelope runs from the forward CG limit
// through its points by arm to the aft limit, as the sheet loads it; the
// utility envelope is its points alone.
void CheckEnvelopeWidth(const AircraftFile& a, const QVector<FilePoint>& points, const QString& key,
                        bool withLimits, DocumentReader& r) {
    if (points.isEmpty()) return;
    QVector<double> arms;
    for (const FilePoint& p : points) arms << p.arm;
    // Arms are sorted, so the order the points were entered in does not matter; with the limits,
    // the forward one goes first and the aft one last whatever their values.
    std::sort(arms.begin(), arms.end());
    if (withLimits) {
        arms.prepend(a.forwardCgLimit);
        arms.append(a.aftCgLimit);
    }
    if (PolylineHoldsACg(arms)) return;
    const QString unit = QLatin1Char(' ') + ArmUnit(a.metric);
    const auto [lo, hi] = std::minmax_element(arms.begin(), arms.end());
    // When all arms are equal the envelope has no width and the message names its single arm;
    // otherwise the message gives the span that is too narrow.
    if (*lo == *hi) {
        r.Problem(key, (points.size() == 1 ? QStringLiteral("its one point is at ")
                                           : QStringLiteral("every point is at ")) +
                           FormatGeneral(*lo) + unit +
                           (withLimits ? QStringLiteral(", as are the forward and aft CG limits")
                                       : QString()) +
                           QStringLiteral(", so the envelope has no width and holds no CG"));
        return;
    }
    r.Problem(key, (withLimits ? QStringLiteral("its points and the CG limits span only ")
                               : QStringLiteral("its points span only ")) +
                       FormatGeneral(*lo) + QStringLiteral(" to ") + FormatGeneral(*hi) + unit +
                       QStringLiteral(", which holds no CG as the sheet shows it, to 0.01") + unit);
}

// The flight data window's checks, on the texts its boxes would hold; its
// message with the place of the box it names.
void CheckFlight(const AircraftFile& a, DocumentReader& r) {
    // An absent figure becomes an empty text, as an empty box would be, and the density is filled
    // in only for a Custom fuel.
    auto text = [](const std::optional<double>& v) { return v ? FormatGeneral(*v) : QString(); };
    const FlightData& f = a.flight;
    FlightTexts texts{text(f.maxLandingWeight), text(f.maxZeroFuelWeight), text(f.taxiFuel),
                      f.fuel.type, QString()};
    if (f.fuel.type == FuelType::Custom) texts.customDensity = FormatGeneral(f.fuel.customDensity);
    // The flight figures are judged against the aircraft's take-off weight and usable fuel, passed
    // as the texts the boxes would hold.
    const FlightVerdict v = AuditFlightTexts(texts, FormatGeneral(a.maxTakeOffWeight),
                                             FormatGeneral(a.usableFuel), a.metric);
    // v.focus indexes this list: entries 1 to 4 name the flight data fields, and entry 0 names
    // none.
    const char* const keys[] = {"", "maxLandingWeight", "maxZeroFuelWeight", "taxiFuel",
                                "fuelDensity"};
    if (!v.message.isEmpty())
        r.Problem(Field(QStringLiteral("flightData"), QLatin1String(keys[int(v.focus)])),
                  v.message);
}

// A list of station numbers: each names a station, none twice.
void CheckStationNumbers(const QVector<int>& numbers, int first, int last, const QString& list,
                         const QString& suffix, DocumentReader& r) {
    // seen maps each number to the index where it first appeared, for the message on a repeat.
    QHash<int, int> seen;
    for (int k = 0; k < numbers.size(); ++k) {
        const int n = numbers[k];
        const QString place = Item(list, k) + suffix;
        // Example with stations 1 to 3 and the list [2, 5, 2]: entry 1 is noted as not one of
        // stations 1 to 3, and entry 2 as already given at entry 0. When first is 1, a 0 instead
        // gets a message naming the basic empty weight.
        if (n < first || n > last)
            r.Problem(place, n == 0 && first == 1
                                 ? QStringLiteral("station 0 is the basic empty weight, which "
                                                  "takes aircraft.basicEmptyWeight")
                                 : QStringLiteral("station %1 is not one of stations %2 to %3")
                                       .arg(n)
                                       .arg(first)
                                       .arg(last));
        else if (seen.contains(n))
            r.Problem(place, QStringLiteral("station %1 is already given at %2")
                                 .arg(n)
                                 .arg(Item(list, seen.value(n)) + suffix));
        else
            seen.insert(n, k);
    }
}

void CheckCombinedLimits(const AircraftFile& a, DocumentReader& r) {
    for (int i = 0; i < a.combinedLimits.size(); ++i) {
        const FileCombinedLimit& l = a.combinedLimits[i];
        const QString place = Item(QStringLiteral("combinedLimits"), i);
        CheckLargest(r, Field(place, QStringLiteral("maxWeight")), l.maxWeight,
                     WeightUnit(a.metric));
        // Members range from station 1 to the last; station 0 is never one, and with a single
        // station no number is in range.
        CheckStationNumbers(l.stations, 1, int(a.stations.size()) - 1,
                            Field(place, QStringLiteral("stations")), QString(), r);
    }
}

// The limits window's checks, on the texts it would hold: the file's
// stations are the aircraft editor's rows in order. Its message with the
// place it names.
void CheckLimits(const AircraftFile& a, DocumentReader& r) {
    QStringList descriptions;
    LimitTexts texts;
    // Both lists are cleared and filled from the file, so each entry lines up by index with a
    // station or a combined limit.
    texts.stationMax.clear();
    for (const FileStation& s : a.stations) {
        descriptions << s.description;
        texts.stationMax << (s.maxWeight ? FormatGeneral(*s.maxWeight) : QString());
    }
    texts.combined.clear();
    for (const FileCombinedLimit& l : a.combinedLimits)
        texts.combined << CombinedLimitTexts{l.name, FormatGeneral(l.maxWeight), l.stations};
    const LimitVerdict v = AuditLimitTexts(texts, descriptions, a.metric);
    if (v.message.isEmpty()) return;
    // A station's maximum is reported at that station's maxWeight; any other box is a combined
    // limit's name, maximum or stations.
    if (v.box == LimitBox::StationMax) {
        r.Problem(Field(Item(QStringLiteral("stations"), v.index), QStringLiteral("maxWeight")),
                  v.message);
        return;
    }
    const QString key = v.box == LimitBox::CombinedName  ? QStringLiteral("name")
                        : v.box == LimitBox::CombinedMax ? QStringLiteral("maxWeight")
                                                         : QStringLiteral("stations");
    r.Problem(Field(Item(QStringLiteral("combinedLimits"), v.index), key), v.message);
}

// Configurations as the sheet saves them: a name of their own, weights for
// the stations on the sheet's rows 2 to 19 only.
void CheckConfigurations(const AircraftFile& a, DocumentReader& r) {
    QHash<QString, int> names;
    // Station numbers 1 to 18 sit on sheet rows 2 to 19: with 25 stations the last allowed is 18,
    // and with 5 stations it is 4.
    const int lastOnSheet = std::min(int(a.stations.size()), 19) - 1;
    for (int i = 0; i < a.configurations.size(); ++i) {
        const FileConfiguration& c = a.configurations[i];
        const QString place = Item(QStringLiteral("configurations"), i);
        // Names are compared trimmed and upper-cased, so "Cruise" and " CRUISE " clash.
        const QString name = TrimSpaces(c.name).toUpper();
        if (name.isEmpty())
            r.Problem(Field(place, QStringLiteral("name")), QStringLiteral("a name is required"));
        else if (names.contains(name))
            r.Problem(Field(place, QStringLiteral("name")),
                      Quoted(c.name) + QStringLiteral(" is the name of ") +
                          Item(QStringLiteral("configurations"), names.value(name)) +
                          QStringLiteral(" too; each configuration needs a name of its own"));
        else
            names.insert(name, i);
        QVector<int> stations;
        for (const FileStationWeight& w : c.weights) stations << w.station;
        const QString weights = Field(place, QStringLiteral("weights"));
        CheckStationNumbers(stations, 1, lastOnSheet, weights, QStringLiteral(".station"), r);
        // A configuration's weight may be negative, down to minus the largest figure.
        for (int k = 0; k < c.weights.size(); ++k)
            if (std::fabs(c.weights[k].weight) > kLargestFigure)
                r.Problem(Item(weights, k) + QStringLiteral(".weight"),
                          QStringLiteral("must be between -%1 and %1 %2, not %3")
                              .arg(FormatGeneral(kLargestFigure), WeightUnit(a.metric),
                                   FormatGeneral(c.weights[k].weight)));
        // Trip fuel may be 0 but not below.
        if (c.tripFuel)
            CheckFigure(r, Field(place, QStringLiteral("tripFuel")), *c.tripFuel,
                        FuelUnit(a.metric), true);
    }
}

// ---- Units ----

// The factors as the unit switch writes them into its statements, so that an
// imported aircraft holds the figures a switched one would.
struct Factors {
    // Each factor is the converter's value for 1 as FormatGeneral prints it, read back, so it
    // carries only the digits that text shows.
    double weight = QString(FormatGeneral(PoundsToKg(1))).toDouble();
    double arm = QString(FormatGeneral(InchesToCm(1))).toDouble();
    double fuel = QString(FormatGeneral(GallonsToLiters(1))).toDouble();
};

// ---- The database ----

// A configuration's weights as the sheet loads them: stations on rows 2 to
// 19 only, the last row of a station winning; each as its single-precision
// field holds it.
QVector<FileStationWeight> SheetWeights(const QVector<StationWeight>& stored,
                                        const QHash<qint32, int>& stationIndex) {
    QVector<FileStationWeight> weights;
    for (const StationWeight& w : stored) {
        const int index = stationIndex.value(w.armId, -1);
        // Only stations 1 to 18 are kept: station 0, stations past the sheet's row 19, and arm IDs
        // that match no station (-1) are dropped.
        if (index < 1 || index > 18) continue;
        // An earlier weight for the same station is removed first, so the last row wins and moves
        // to the end of the list.
        weights.removeIf([index](const FileStationWeight& f) { return f.station == index; });
        // The float cast keeps the value as the single-precision field holds it: 0.1 becomes about
        // 0.10000000149.
        weights.push_back({index, double(float(w.weight))});
    }
    return weights;
}

void AppendPoint(bool utility, qint32 aircraftId, const FilePoint& p) {
    // The new row's id names the point for its typed moment; a point without a moment writes none.
    const qint64 id =
        Db().AppendRow(utility ? QStringLiteral("tblUtilityPoints") : QStringLiteral("Points"),
                       {{"AcId", aircraftId}, {"InchesAft", p.arm}, {"Weight", p.weight}});
    if (p.moment) WritePointMoment(utility, qint32(id), p.moment);
}
} // namespace

bool HasHandbookForms(const AircraftFile& a) {
    // A point typed as a moment counts as a handbook form too.
    const auto typed = [](const QVector<FilePoint>& points) {
        return std::any_of(points.begin(), points.end(),
                           [](const FilePoint& p) { return p.moment.has_value(); });
    };
    return a.handbook.HasAny() || typed(a.envelope) || typed(a.utilityEnvelope);
}

QByteArray AircraftFileJson(const AircraftFile& a) {
    // Indented JSON, laid out as AircraftFileObject builds it.
    return QJsonDocument(AircraftFileObject(a)).toJson(QJsonDocument::Indented);
}

QJsonObject AircraftFileObject(const AircraftFile& a) {
    QJsonArray stations;
    // Stations keep their order, which is their numbering in combined limits and configurations.
    for (const FileStation& s : a.stations) {
        QJsonObject o{{"description", s.description}, {"arm", s.arm}};
        if (s.maxWeight) o.insert(QStringLiteral("maxWeight"), *s.maxWeight);
        stations.append(o);
    }
    QJsonArray combined;
    for (const FileCombinedLimit& l : a.combinedLimits) {
        QJsonArray members;
        for (int s : l.stations) members.append(s);
        combined.append(
            QJsonObject{{"name", l.name}, {"maxWeight", l.maxWeight}, {"stations", members}});
    }
    QJsonArray configurations;
    for (const FileConfiguration& c : a.configurations) {
        QJsonArray weights;
        for (const FileStationWeight& w : c.weights)
            weights.append(QJsonObject{{"station", w.station}, {"weight", w.weight}});
        QJsonObject o{{"name", c.name}, {"weights", weights}};
        if (c.tripFuel) o.insert(QStringLiteral("tripFuel"), *c.tripFuel);
        configurations.append(o);
    }
    QJsonObject aircraft{{"registration", a.registration},
                         {"makeModel", a.makeModel},
                         {"maxRampWeight", a.maxRampWeight},
                         {"maxTakeOffWeight", a.maxTakeOffWeight},
                         {"basicEmptyWeight", a.basicEmptyWeight},
                         {"forwardCgLimit", a.forwardCgLimit},
                         {"aftCgLimit", a.aftCgLimit},
                         {"usableFuel", a.usableFuel}};
    const HandbookForm& h = a.handbook;
    // Only the moment axis is written; an absent field reads back as the arm axis.
    if (h.momentEntry) aircraft.insert(QStringLiteral("envelopeEntry"), kMomentAxis);
    if (h.momentGraph) aircraft.insert(QStringLiteral("graphAxis"), kMomentAxis);
    // Each optional handbook figure is written only when it is set.
    for (const auto& [key, value] :
         {std::pair{"lemac", h.lemac}, std::pair{"macLength", h.macLength},
          std::pair{"forwardCgLimitMac", h.forwardCgMac}, std::pair{"aftCgLimitMac", h.aftCgMac}})
        if (value) aircraft.insert(QLatin1String(key), *value);
    // version is 1 unless HasHandbookForms is true, and kAircraftFileVersion when it is;
    // ParseAircraftFile refuses any version above its own kAircraftFileVersion.
    return QJsonObject{{"format", kAircraftFileFormat},
                       {"version", HasHandbookForms(a) ? kAircraftFileVersion : 1},
                       {"units", a.metric ? kMetric : kEnglish},
                       {"aircraft", aircraft},
                       {"stations", stations},
                       {"envelope", PointsJson(a.envelope)},
                       {"utilityEnvelope", PointsJson(a.utilityEnvelope)},
                       {"flightData", FlightJson(a.flight)},
                       {"combinedLimits", combined},
                       {"configurations", configurations}};
}

QStringList AircraftFileProblems(const AircraftFile& a) {
    DocumentReader r;
    CheckEditorValues(a, r);
    // The CG limits are among the editor's boxes, so the normal envelope's width check, which uses
    // them, waits until every editor check has passed.
    const bool limitsPass = r.problems.isEmpty();
    CheckStations(a, r);
    // The width of an envelope is judged once its figures and limits pass.
    const qsizetype before = r.problems.size();
    CheckPoints(a, a.envelope, QStringLiteral("envelope"), true, r);
    if (r.problems.size() == before && limitsPass)
        CheckEnvelopeWidth(a, a.envelope, QStringLiteral("envelope"), true, r);
    // The utility envelope's width uses no CG limits, so only problems with its own points hold
    // that check back.
    const qsizetype beforeUtility = r.problems.size();
    CheckPoints(a, a.utilityEnvelope, QStringLiteral("utilityEnvelope"), false, r);
    if (r.problems.size() == beforeUtility)
        CheckEnvelopeWidth(a, a.utilityEnvelope, QStringLiteral("utilityEnvelope"), false, r);
    // The remaining checks run whatever came before, adding their problems in this order.
    CheckFlight(a, r);
    CheckCombinedLimits(a, r);
    CheckLimits(a, r);
    CheckConfigurations(a, r);
    return r.problems;
}

ParsedAircraftFile ParseAircraftFile(const QByteArray& bytes) {
    ParsedAircraftFile out;
    QJsonParseError error;
    // A syntax error ends the reading, with its byte position turned into a line and column.
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        out.problems << QStringLiteral("The file is not a JSON document: %1 at %2")
                            .arg(error.errorString(), LineAndColumn(bytes, error.offset));
        return out;
    }
    if (!doc.isObject()) {
        out.problems << QStringLiteral("The file is not an aircraft file: it holds no JSON object");
        return out;
    }
    const QJsonObject root = doc.object();
    // A missing or non-text format reads as an empty text and fails this test just as a wrong one
    // does.
    if (root.value(QStringLiteral("format")).toString() != kAircraftFileFormat) {
        out.problems << QStringLiteral("format: \"%1\" is required; the file is not a Ballastra "
                                       "aircraft file")
                            .arg(kAircraftFileFormat);
        return out;
    }
    const QJsonValue version = root.value(QStringLiteral("version"));
    const double v = version.toDouble(0);
    if (!version.isDouble() || v < 1 || v != std::floor(v)) {
        out.problems << QStringLiteral("version: a whole number from 1 is required");
        return out;
    }
    if (v > kAircraftFileVersion) {
        out.problems << QStringLiteral("format version %1 is newer than this program reads")
                            .arg(FormatGeneral(v));
        return out;
    }
    // A file far larger than any aircraft's is refused before it is read further.
    const qsizetype configurations = root.value(QStringLiteral("configurations")).toArray().size();
    if (configurations > kFileMaxConfigurations) {
        out.problems << QStringLiteral("configurations: an aircraft file holds at most %1 "
                                       "configurations; this one has %2")
                            .arg(kFileMaxConfigurations)
                            .arg(configurations);
        return out;
    }
    DocumentReader r;
    // Repeated fields head the problem list, ahead of anything the reader notes.
    r.problems = RepeatedFieldScan(bytes).Problems();
    AircraftFile& a = out.aircraft;
    r.OnlyFields(root, QString(),
                 {"format", "version", "units", "aircraft", "stations", "envelope",
                  "utilityEnvelope", "flightData", "combinedLimits", "configurations"});
    const QJsonValue units = root.value(QStringLiteral("units"));
    // A missing or unknown unit system is noted, and a.metric keeps its default value.
    if (units.toString() == kMetric || units.toString() == kEnglish)
        a.metric = units.toString() == kMetric;
    else
        r.Problem(QStringLiteral("units"),
                  (units.isString() ? Quoted(units.toString()) + QStringLiteral(" is not")
                                    : QStringLiteral("a text naming")) +
                      QStringLiteral(" a unit system; \"english\" (lb, in, US gal) or \"metric\" "
                                     "(kg, cm, L) is required"));
    // Each part is read in full, so every problem in the file is listed at once.
    r.Aircraft(root, a);
    r.Stations(root, a);
    a.envelope = r.Points(root, QStringLiteral("envelope"), true);
    a.utilityEnvelope = r.Points(root, QStringLiteral("utilityEnvelope"), false);
    r.Flight(root, a);
    r.CombinedLimits(root, a);
    r.Configurations(root, a);
    out.problems = r.problems;
    // A file with any reading problem stops here, since the editors' checks below expect an
    // aircraft that was read in full.
    if (!out.problems.isEmpty()) return out;
    // What the editor's Save does to the boxes before it stores them.
    a.registration = a.registration.toUpper();
    // When the editor's audit would set the ramp weight to the take-off weight, the file's
    // aircraft gets the same change before it is checked.
    if (AuditAircraftValues(EditorTexts(a)).rampTakesTakeOff) a.maxRampWeight = a.maxTakeOffWeight;
    out.problems = AircraftFileProblems(a);
    return out;
}

AircraftFile InUnitSystem(const AircraftFile& from, bool metric) {
    // When the units already match, the aircraft is returned unconverted.
    if (from.metric == metric) return from;
    AircraftFile a = from;
    a.metric = metric;
    const Factors f;
    // To metric the switch multiplies, back it divides.
    auto by = [metric](double factor) {
        // Example: a weight of 100 lbs becomes 100 times the weight factor when going to metric,
        // and is divided by that factor when going back to English.
        return [metric, factor](double& v) { v = metric ? v * factor : v / factor; };
    };
    const auto weight = by(f.weight), arm = by(f.arm), fuel = by(f.fuel);
    for (double* w : {&a.maxRampWeight, &a.maxTakeOffWeight, &a.basicEmptyWeight}) weight(*w);
    arm(a.forwardCgLimit);
    arm(a.aftCgLimit);
    fuel(a.usableFuel);
    for (FileStation& s : a.stations) {
        arm(s.arm);
        if (s.maxWeight) weight(*s.maxWeight);
    }
    for (QVector<FilePoint>* points : {&a.envelope, &a.utilityEnvelope})
        for (FilePoint& p : *points) {
            arm(p.arm);
            weight(p.weight);
        }
    for (std::optional<double>* w : {&a.flight.maxLandingWeight, &a.flight.maxZeroFuelWeight})
        if (*w) weight(**w);
    if (a.flight.taxiFuel) fuel(*a.flight.taxiFuel);
    // A density is a weight per quantity, converted as the switch does:
    // times the weight factor, then by the fuel factor.
    double& density = a.flight.fuel.customDensity;
    // Example: going to metric, a density of 6 per gal becomes 6 times the weight factor over the
    // fuel factor; going back applies the inverse.
    density = metric ? density * f.weight / f.fuel : density / f.weight * f.fuel;
    for (FileCombinedLimit& l : a.combinedLimits) weight(l.maxWeight);
    for (FileConfiguration& c : a.configurations) {
        for (FileStationWeight& w : c.weights) weight(w.weight);
        if (c.tripFuel) fuel(*c.tripFuel);
    }
    // A moment takes both factors; arms typed as moments or as %MAC are
    // derived again from the converted figures, as the switch derives them.
    const auto moment = by(f.weight * f.arm);
    for (QVector<FilePoint>* points : {&a.envelope, &a.utilityEnvelope})
        for (FilePoint& p : *points)
            if (p.moment) {
                moment(*p.moment);
                // A point typed as a moment gets its arm derived anew from the converted moment
                // and weight; at a weight of 0 the plainly converted arm stays.
                if (p.weight != 0) p.arm = ArmOfMoment(*p.moment, p.weight);
            }
    HandbookForm& h = a.handbook;
    if (h.lemac) arm(*h.lemac);
    if (h.macLength) arm(*h.macLength);
    // When HasMac is true, each limit given in %MAC is derived again from the converted MAC
    // figures, replacing the plainly converted limit.
    if (h.HasMac()) {
        if (h.forwardCgMac) a.forwardCgLimit = ArmOfPercentMac(*h.forwardCgMac, h);
        if (h.aftCgMac) a.aftCgLimit = ArmOfPercentMac(*h.aftCgMac, h);
    }
    return a;
}

namespace {
AircraftFile AircraftFileOf(const AircraftRows& stored) {
    const Recordset& row = stored.row;
    AircraftFile a;
    // Figures are taken as stored, so the file's units are the database's current ones.
    a.metric = App().MetricUnits;
    a.registration = row.Text(QStringLiteral("N_number"));
    a.makeModel = row.Text(QStringLiteral("AC_Type"));
    a.maxRampWeight = row.Double(QStringLiteral("MaxRampWeight"));
    a.maxTakeOffWeight = row.Double(QStringLiteral("MaxTakeOffWeight"));
    a.basicEmptyWeight = row.Double(QStringLiteral("BasicEmptyWeight"));
    a.forwardCgLimit = row.Double(QStringLiteral("MinCG"));
    a.aftCgLimit = row.Double(QStringLiteral("MaxCg"));
    a.usableFuel = row.Double(QStringLiteral("GalsUsableFuel"));

    const AircraftLimits& limits = stored.limits;
    QHash<qint32, int> stationIndex;
    // stationIndex maps each tblArms Id to the station's position in the file, which is its
    // station number.
    for (Recordset rs = stored.stations; !rs.Eof(); rs.MoveNext()) {
        const qint32 id = rs.Long(QStringLiteral("Id"));
        stationIndex.insert(id, int(a.stations.size()));
        std::optional<double> max;
        // A maximum is attached only where the aircraft's limits hold one for that Id.
        if (limits.stationMax.contains(id)) max = limits.stationMax.value(id);
        a.stations.push_back(
            {rs.Text(QStringLiteral("Description")), rs.Double(QStringLiteral("Arm")), max});
    }
    for (const CombinedLimit& l : limits.combined) {
        FileCombinedLimit limit{l.name, l.maxWeight, {}};
        // A member whose station is not among the aircraft's becomes -1, which the station-number
        // checks refuse.
        for (qint32 station : l.stationIds) limit.stations << stationIndex.value(station, -1);
        a.combinedLimits << limit;
    }
    // A point's typed moment is looked up by the point's ID; points without one stay untyped.
    const auto typed = [](const QHash<qint32, double>& moments, qint32 id) {
        return moments.contains(id) ? std::optional(moments.value(id)) : std::nullopt;
    };
    for (Recordset rs = stored.envelope; !rs.Eof(); rs.MoveNext())
        a.envelope.push_back({rs.Double(QStringLiteral("InchesAft")),
                              rs.Double(QStringLiteral("Weight")),
                              typed(stored.moments.normal, rs.Long(QStringLiteral("ID")))});
    // utilityArms, utilityWeights and utilityIds run side by side, and every entry but the last
    // becomes a point.
    for (int i = 0; i + 1 < stored.utilityArms.size(); ++i)
        a.utilityEnvelope.push_back({stored.utilityArms[i], stored.utilityWeights[i],
                                     typed(stored.moments.utility, stored.utilityIds.value(i))});
    a.handbook = stored.handbook;
    a.flight = stored.flight;
    // The file lists the configurations in stored order.
    QVector<ConfigEntry> configs = stored.configs;
    // Configurations are sorted by ID, so the file lists them in the order they were stored.
    std::sort(configs.begin(), configs.end(),
              [](const ConfigEntry& x, const ConfigEntry& y) { return x.id < y.id; });
    for (const ConfigEntry& c : configs)
        a.configurations.push_back({c.name, SheetWeights(stored.weights.value(c.id), stationIndex),
                                    stored.tripFuel.value(c.id)});
    return a;
}
} // namespace

// An aircraft is read whole for its digest at every unit switch: each of
// its tables is read once.
std::optional<AircraftFile> ReadAircraftFile(qint32 aircraftId) {
    // Within a ReadOnceScope, the rows already read for the aircraft are reused rather than read
    // again; either way, a missing aircraft gives nullopt.
    if (const AircraftRows* stored = ReadOnceScope::Of(aircraftId))
        return stored->Exists() ? std::optional(AircraftFileOf(*stored)) : std::nullopt;
    const AircraftRows stored = ReadAircraftRows(aircraftId);
    if (!stored.Exists()) return std::nullopt;
    return AircraftFileOf(stored);
}

namespace {
// Aircraft read together by ReadEveryAircraftFile: enough that a table is
// read in few statements, few enough that their rows stay small in memory.
constexpr int kAircraftReadTogether = 500;

// What the tables hold for one aircraft, gathered before it is assembled.
struct GatheredAircraft {
    AircraftFile file;
    // Station maxima keyed by tblArms Id until the stations are numbered at assembly.
    QHash<qint32, double> stationMax;
    QVector<CombinedLimit> combined;
    QHash<qint32, int> combinedIndex; // tblCombinedLimits row → index in combined
    // tblArms Ids in reading order; a station's position here is its number in the file.
    QVector<qint32> stationIds;
    // Only an aircraft's first flight-data row and first handbook row count, and these flags skip
    // the rest.
    bool flightRead = false;
    bool handbookRead = false;
    // Each configuration's weights are keyed by its tblConfigs Id, and its trip fuel comes from
    // its first row only.
    QHash<qint32, QVector<StationWeight>> configWeights;
    QHash<qint32, std::optional<double>> tripFuel;
};

// The aircraft of a range of IDs, each table read once for all of them in
// the order ReadAircraftFile reads it for one. A row whose aircraft is not
// an integer matches no aircraft there, and none here.
void ReadAircraftRange(const QVector<qint32>& ids, qsizetype first, qsizetype count,
                       const std::function<void(qint32, AircraftFile&)>& aircraft) {
    QHash<qint32, GatheredAircraft> gathered;
    gathered.reserve(count);
    // The batch's IDs come sorted, so a single BETWEEN from its first ID to its last covers them
    // all.
    const QString range =
        QStringLiteral(" BETWEEN %1 AND %2 ").arg(ids[first]).arg(ids[first + count - 1]);
    // The aircraft of a row, when it is one of this range's; the rows come
    // aircraft by aircraft, so the last one found is kept at hand.
    qint32 lastId = 0;
    GatheredAircraft* last = nullptr;
    // Rows come sorted by aircraft, so the last lookup is reused until the aircraft changes; an ID
    // outside the batch gives nullptr, and its rows are ignored.
    auto of = [&](const RowView& row) -> GatheredAircraft* {
        const qint32 id = qint32(row.Long(0));
        if (last && id == lastId) return last;
        const auto it = gathered.find(id);
        lastId = id;
        last = it == gathered.end() ? nullptr : &*it;
        return last;
    };
    Db().Walk(QStringLiteral("SELECT ID, N_number, AC_Type, MaxRampWeight, MaxTakeOffWeight, "
                             "BasicEmptyWeight, MinCG, MaxCg, GalsUsableFuel FROM aircraft "
                             "WHERE ID") +
                  range + QStringLiteral("ORDER BY ID"),
              [&](const RowView& row) {
                  // Only this walk adds aircraft to gathered; later walks find them through of and
                  // ignore rows for any other aircraft.
                  AircraftFile& a = gathered[qint32(row.Long(0))].file;
                  a.metric = App().MetricUnits;
                  a.registration = row.Text(1);
                  a.makeModel = row.Text(2);
                  a.maxRampWeight = row.Double(3);
                  a.maxTakeOffWeight = row.Double(4);
                  a.basicEmptyWeight = row.Double(5);
                  a.forwardCgLimit = row.Double(6);
                  a.aftCgLimit = row.Double(7);
                  a.usableFuel = row.Double(8);
              });
    // Station limits reach their aircraft through tblArms; insert replaces, so when one station
    // has several rows, the last in rowid order stays.
    Db().Walk(QStringLiteral("SELECT a.AcId, l.ArmId, l.MaxWeight FROM tblStationLimits l JOIN "
                             "tblArms a ON a.Id = l.ArmId WHERE typeof(a.AcId) = 'integer' AND "
                             "a.AcId") +
                  range + QStringLiteral("ORDER BY a.AcId, l.ArmId, l.rowid"),
              [&](const RowView& row) {
                  if (GatheredAircraft* g = of(row))
                      g->stationMax.insert(qint32(row.Long(1)), row.Double(2));
              });
    Db().Walk(QStringLiteral("SELECT AcId, Id, Name, MaxWeight FROM tblCombinedLimits WHERE "
                             "typeof(AcId) = 'integer' AND AcId") +
                  range + QStringLiteral("ORDER BY AcId, Id"),
              [&](const RowView& row) {
                  if (GatheredAircraft* g = of(row)) {
                      // combinedIndex turns a tblCombinedLimits Id into the limit's position, for
                      // the member rows read next.
                      g->combinedIndex.insert(qint32(row.Long(1)), int(g->combined.size()));
                      g->combined.push_back({row.Text(2), row.Double(3), {}});
                  }
              });
    Db().Walk(QStringLiteral("SELECT l.AcId, s.LimitId, s.ArmId FROM tblCombinedStations s JOIN "
                             "tblCombinedLimits l ON l.Id = s.LimitId WHERE typeof(l.AcId) = "
                             "'integer' AND l.AcId") +
                  range + QStringLiteral("ORDER BY l.AcId, s.LimitId, s.rowid"),
              [&](const RowView& row) {
                  if (GatheredAircraft* g = of(row)) {
                      const int index = g->combinedIndex.value(qint32(row.Long(1)), -1);
                      // Members of a limit that was not found above are dropped.
                      if (index >= 0) g->combined[index].stationIds << qint32(row.Long(2));
                  }
              });
    Db().Walk(QStringLiteral("SELECT AcId, Id, Description, Arm FROM tblArms WHERE typeof(AcId) "
                             "= 'integer' AND AcId") +
                  range + QStringLiteral("ORDER BY AcId, Id"),
              [&](const RowView& row) {
                  if (GatheredAircraft* g = of(row)) {
                      const qint32 id = qint32(row.Long(1));
                      // Stations come by Id, and the order they arrive in fixes their numbering.
                      g->stationIds << id;
                      g->file.stations.push_back({row.Text(2), row.Double(3), {}});
                  }
              });
    // A point's typed moment comes with it; a file without the tables has none.
    for (const bool utility : {false, true}) {
        const QString points =
            utility ? QStringLiteral("tblUtilityPoints") : QStringLiteral("Points");
        const QString moments =
            utility ? QStringLiteral("tblUtilityPointMoments") : QStringLiteral("tblPointMoments");
        // When the moments table exists, each point brings its first moment by rowid; without it
        // every point reads NULL and stays untyped.
        const QString moment =
            Db().TableExists(moments)
                ? QStringLiteral("(SELECT m.Moment FROM %1 m WHERE m.PointId = p.ID ORDER BY "
                                 "m.rowid LIMIT 1)")
                      .arg(moments)
                : QStringLiteral("NULL");
        // Points come ordered by arm, then by weight, within each aircraft.
        Db().Walk(QStringLiteral("SELECT p.AcId, p.InchesAft, p.Weight, %1 FROM %2 p WHERE "
                                 "typeof(p.AcId) = 'integer' AND p.AcId")
                          .arg(moment, points) +
                      range + QStringLiteral("ORDER BY p.AcId, p.InchesAft, p.Weight"),
                  [&](const RowView& row) {
                      GatheredAircraft* g = of(row);
                      if (!g) return;
                      (utility ? g->file.utilityEnvelope : g->file.envelope)
                          .push_back({row.Double(1), row.Double(2),
                                      row.IsNull(3) ? std::nullopt
                                                    : std::optional<double>(row.Double(3))});
                  });
    }
    if (Db().TableExists(QStringLiteral("tblHandbookForm")))
        Db().Walk(QStringLiteral("SELECT AcId, MomentEntry, MomentGraph, Lemac, MacLength, "
                                 "ForwardCgMac, AftCgMac FROM tblHandbookForm WHERE typeof(AcId) "
                                 "= 'integer' AND AcId") +
                      range + QStringLiteral("ORDER BY AcId, rowid"),
                  [&](const RowView& row) {
                      GatheredAircraft* g = of(row);
                      if (!g || g->handbookRead) return;
                      g->handbookRead = true;
                      auto optional = [&row](int column) {
                          return row.IsNull(column) ? std::nullopt
                                                    : std::optional<double>(row.Double(column));
                      };
                      // Columns in order: the two axis flags, where nonzero means moment, then
                      // lemac, macLength and the forward and aft %MAC limits, each NULL when
                      // unset.
                      g->file.handbook = {row.Long(1) != 0, row.Long(2) != 0, optional(3),
                                          optional(4),      optional(5),      optional(6)};
                  });
    // An aircraft's first row of flight data, as ReadFlightData reads it.
    Db().Walk(QStringLiteral("SELECT AcId, MaxLandingWeight, MaxZeroFuelWeight, TaxiFuel, "
                             "FuelType, FuelDensity FROM tblFlightData WHERE typeof(AcId) = "
                             "'integer' AND AcId") +
                  range + QStringLiteral("ORDER BY AcId, rowid"),
              [&](const RowView& row) {
                  GatheredAircraft* g = of(row);
                  if (!g || g->flightRead) return;
                  g->flightRead = true;
                  FlightData& f = g->file.flight;
                  auto optional = [&row](int column) {
                      return row.IsNull(column) ? std::nullopt
                                                : std::optional<double>(row.Double(column));
                  };
                  f.maxLandingWeight = optional(1);
                  f.maxZeroFuelWeight = optional(2);
                  f.taxiFuel = optional(3);
                  f.fuel.type = FuelTypeFromName(row.Text(4));
                  // A density is taken only for a Custom fuel, as in the file.
                  if (f.fuel.type == FuelType::Custom) f.fuel.customDensity = row.Double(5);
              });
    Db().Walk(QStringLiteral("SELECT c.AcId, w.ConfigId, w.ArmID, w.Weight FROM tblWeights w "
                             "JOIN tblConfigs c ON c.Id = w.ConfigId WHERE typeof(c.AcId) = "
                             "'integer' AND c.AcId") +
                  range + QStringLiteral("ORDER BY c.AcId, c.Id, w.rowid"),
              [&, lastConfig = qint32(0),
               weights = (QVector<StationWeight>*)nullptr](const RowView& row) mutable {
                  GatheredAircraft* g = of(row);
                  if (!g) return;
                  const qint32 config = qint32(row.Long(1));
                  // Weights come grouped by configuration, so the pointer into configWeights is
                  // looked up again only when the configuration changes.
                  if (!weights || config != lastConfig) {
                      weights = &g->configWeights[config];
                      lastConfig = config;
                  }
                  weights->push_back({qint32(row.Long(2)), row.Double(3)});
              });
    Db().Walk(QStringLiteral("SELECT c.AcId, t.ConfigId, t.TripFuel FROM tblTripFuel t JOIN "
                             "tblConfigs c ON c.Id = t.ConfigId WHERE typeof(c.AcId) = 'integer' "
                             "AND c.AcId") +
                  range + QStringLiteral("ORDER BY c.AcId, c.Id, t.rowid"),
              [&](const RowView& row) {
                  GatheredAircraft* g = of(row);
                  const qint32 config = qint32(row.Long(1));
                  // Only a configuration's first trip-fuel row counts, and a NULL means no trip
                  // fuel.
                  if (g && !g->tripFuel.contains(config))
                      g->tripFuel.insert(config, row.IsNull(2)
                                                     ? std::nullopt
                                                     : std::optional<double>(row.Double(2)));
              });
    // The configurations close each aircraft's reading: it is assembled as
    // ReadAircraftFile assembles it once the last of them is read.
    QHash<qint32, QVector<std::pair<qint32, QString>>> configs;
    Db().Walk(QStringLiteral("SELECT AcId, Id, \"Desc\" FROM tblConfigs WHERE typeof(AcId) = "
                             "'integer' AND AcId") +
                  range + QStringLiteral("ORDER BY AcId, Id"),
              [&](const RowView& row) {
                  // Configurations come in Id order; this walk comes last, so every other part is
                  // gathered before assembly.
                  if (of(row))
                      configs[qint32(row.Long(0))].push_back({qint32(row.Long(1)), row.Text(2)});
              });
    // Aircraft are assembled and handed to the callback in the batch's ID order; one deleted since
    // its ID was listed is skipped.
    for (qsizetype i = first; i < first + count; ++i) {
        const auto it = gathered.find(ids[i]);
        if (it == gathered.end()) continue; // no longer stored
        GatheredAircraft& g = *it;
        AircraftFile& a = g.file;
        QHash<qint32, int> stationIndex;
        // Station numbers come from the reading order, and each station's maximum is attached by
        // its Id.
        for (int s = 0; s < g.stationIds.size(); ++s) {
            stationIndex.insert(g.stationIds[s], s);
            if (g.stationMax.contains(g.stationIds[s]))
                a.stations[s].maxWeight = g.stationMax.value(g.stationIds[s]);
        }
        for (const CombinedLimit& l : g.combined) {
            FileCombinedLimit limit{l.name, l.maxWeight, {}};
            for (qint32 station : l.stationIds) limit.stations << stationIndex.value(station, -1);
            a.combinedLimits << limit;
        }
        // Each configuration's weights pass through SheetWeights, which keeps only what the sheet
        // would load.
        for (const auto& [id, name] : configs.value(ids[i]))
            a.configurations.push_back({name, SheetWeights(g.configWeights.value(id), stationIndex),
                                        g.tripFuel.value(id)});
        aircraft(ids[i], a);
    }
}
} // namespace

void ReadEveryAircraftFile(const std::function<void(qint32, AircraftFile&)>& aircraft) {
    QVector<qint32> ids;
    Db().Walk(QStringLiteral("SELECT ID FROM aircraft ORDER BY ID"),
              [&ids](const RowView& row) { ids << qint32(row.Long(0)); });
    // Batches of kAircraftReadTogether: 1200 aircraft are read as 500, 500 and 200.
    for (qsizetype first = 0; first < ids.size(); first += kAircraftReadTogether)
        ReadAircraftRange(ids, first,
                          std::min<qsizetype>(kAircraftReadTogether, ids.size() - first), aircraft);
}

QVector<qint32> AircraftWithRegistration(const QString& registration) {
    QVector<qint32> ids;
    // Both sides are trimmed and compared under kCaseFreeCollation; the registration is bound as a
    // parameter rather than spliced into the statement.
    for (Recordset rs = Db().Select(QStringLiteral("SELECT ID FROM aircraft WHERE TRIM(N_number) "
                                                   "= TRIM(?1) COLLATE ") +
                                        kCaseFreeCollation + QStringLiteral(" ORDER BY ID"),
                                    {registration});
         !rs.Eof(); rs.MoveNext())
        ids << rs.Long(QStringLiteral("ID"));
    return ids;
}

QString FreeRegistration(const QString& registration) {
    const QString base = TrimSpaces(registration);
    for (int n = 2;; ++n) {
        const QString suffix = QLatin1Char('-') + QString::number(n);
        // The head is cut so that head and suffix fit within kRegistrationMax: "ABCDEFGH" gives
        // "ABCDEF-2", and from n = 10 the suffix takes three characters, leaving five for the
        // head.
        QString head = base.left(kRegistrationMax - suffix.size());
        // Never half a character: the database keeps whole ones only.
        if (!head.isEmpty() && head.back().isHighSurrogate()) head.chop(1);
        const QString candidate = head + suffix;
        // Tries -2, -3 and so on, with no upper bound, until no stored aircraft has the candidate.
        if (AircraftWithRegistration(candidate).isEmpty()) return candidate;
    }
}

qint32 StoreAircraftFile(const AircraftFile& a, qint32 replaceId) {
    const FieldValues fields = {{"N_number", a.registration},
                                {"AC_Type", a.makeModel},
                                {"MaxRampWeight", a.maxRampWeight},
                                {"MaxTakeOffWeight", a.maxTakeOffWeight},
                                {"BasicEmptyWeight", a.basicEmptyWeight},
                                {"MinCG", a.forwardCgLimit},
                                {"MaxCg", a.aftCgLimit},
                                {"GalsUsableFuel", a.usableFuel}};
    // All writes below share one transaction, which is committed only after the digest is renewed.
    Transaction tx = Db().BeginTransaction();
    qint32 id = replaceId;
    // Replacing keeps the aircraft's Id: its dependent rows are deleted and its own row is edited
    // in place; otherwise a new row is appended.
    if (replaceId != 0) {
        DeleteAircraftDependents(replaceId);
        Db().EditRow(QStringLiteral("aircraft"), replaceId, fields);
    } else {
        id = qint32(Db().AppendRow(QStringLiteral("aircraft"), fields));
    }
    AircraftLimits limits;
    QVector<qint32> stationIds;
    // stationIds follows the file's station order, so a file station number indexes it directly.
    for (const FileStation& s : a.stations) {
        FieldValues station = {{"AcId", id}, {"Description", s.description}, {"Arm", s.arm}};
        // A station whose description IsFuelDescription accepts is flagged IsFuel.
        if (IsFuelDescription(s.description)) station.push_back({"IsFuel", true});
        stationIds << qint32(Db().AppendRow(QStringLiteral("tblArms"), station));
        if (s.maxWeight) limits.stationMax.insert(stationIds.last(), *s.maxWeight);
    }
    for (const FileCombinedLimit& l : a.combinedLimits) {
        CombinedLimit limit{l.name, l.maxWeight, {}};
        // Combined limit members turn from file station numbers into the new tblArms Ids.
        for (int s : l.stations) limit.stationIds << stationIds.value(s);
        limits.combined << limit;
    }
    WriteAircraftLimits(id, limits);
    for (const FilePoint& p : a.envelope) AppendPoint(false, id, p);
    for (const FilePoint& p : a.utilityEnvelope) AppendPoint(true, id, p);
    WriteFlightData(id, a.flight);
    WriteHandbookForm(id, a.handbook);
    for (const FileConfiguration& c : a.configurations) {
        const qint32 configId =
            qint32(Db().AppendRow(QStringLiteral("tblConfigs"), {{"AcId", id}, {"Desc", c.name}}));
        QVector<StationWeight> weights;
        for (const FileStationWeight& w : c.weights)
            weights.push_back({stationIds.value(w.station), w.weight});
        AppendConfigWeights(configId, weights);
        WriteTripFuel(configId, c.tripFuel);
    }
    // The digest is renewed inside the transaction, so it matches the rows just written.
    RenewAircraftDigest(id);
    tx.Commit();
    return id;
}

QString ExportAircraftToFile(qint32 aircraftId, const QString& path) {
    const std::optional<AircraftFile> a = ReadAircraftFile(aircraftId);
    // An aircraft deleted since it was chosen gives this message, and no file is written.
    if (!a) return QStringLiteral("The aircraft is no longer stored.");
    // A file carries figures to other pilots: never ones found changed.
    const DigestFinding finding = CheckAircraftDigest(aircraftId, App().MetricUnits);
    // The digest check uses the current unit setting; a finding that is not sound means nothing is
    // written.
    if (!finding.sound)
        return DigestMessage(finding) + QStringLiteral("\r\n\r\nNothing was written.");
    const QByteArray json = AircraftFileJson(*a);
    // What is written must read back: the file's checks are the editors'.
    const QStringList problems = ParseAircraftFile(json).problems;
    if (!problems.isEmpty())
        return QStringLiteral("%1 cannot be written to a file until the aircraft editor, the "
                              "envelope editor or the configurations mend these:\r\n")
                   .arg(TrimSpaces(a->registration)) +
               problems.join(QStringLiteral("\r\n"));
    // An empty result from WriteWholeFile means success; anything else is its failure text.
    const QString failure = WriteWholeFile(path, json);
    if (!failure.isEmpty())
        return QStringLiteral("The aircraft could not be written to %1: %2").arg(path, failure);
    return {};
}

ImportPlan ReadAircraftFileForImport(const QString& path, bool databaseMetric) {
    ImportPlan plan;
    const QFileInfo info(path);
    QFile file(path);
    // A folder gets its own message; any other failure to open gives QFile's error text.
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        plan.problems << QStringLiteral("%1 cannot be read: %2")
                             .arg(path, info.isDir() ? QStringLiteral("it is a folder")
                                                     : file.errorString());
        return plan;
    }
    // One byte past the limit is read, so an over-size file is caught without reading all of it.
    const QByteArray bytes = file.read(kAircraftFileMaxBytes + 1);
    if (bytes.size() > kAircraftFileMaxBytes) {
        plan.problems << QStringLiteral("The file is larger than %1 MB, which no aircraft file is")
                             .arg(kAircraftFileMaxBytes / (1024 * 1024));
        return plan;
    }
    ParsedAircraftFile parsed = ParseAircraftFile(bytes);
    if (!parsed.problems.isEmpty()) {
        plan.problems = parsed.problems;
        return plan;
    }
    // The aircraft is converted into the database's unit system before it is stored.
    plan.aircraft = InUnitSystem(parsed.aircraft, databaseMetric);
    // Converted figures are checked again in the units they will be stored in.
    if (parsed.aircraft.metric != databaseMetric)
        plan.problems = AircraftFileProblems(plan.aircraft);
    return plan;
}
