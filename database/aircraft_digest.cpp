#include "database/aircraft_digest.h"

#include "calculator/aircraft_rows.h"
#include "calculator/app_state.h"
#include "calculator/number_text.h"
#include "calculator/shared_helpers.h"
#include "calculator/units.h"
#include "database/sha256.h"
#include "exchange/aircraft_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {
Database& Db() { return *App().AppDatabase; }

// The engine's answers to a write on a file that takes none: the file or its
// folder is read-only (SQLITE_READONLY), or its journal cannot be made there
// (SQLITE_CANTOPEN).
constexpr int kReadOnlyError = 8, kCannotOpenError = 14;
// At most this many changed figures are named in one message.
constexpr int kFiguresNamed = 5;

// One figure of the canonical form: where it stands and what it reads.
struct Figure {
    QString path; // "aircraft.maxTakeOffWeight", "stations[3].arm"
    QJsonValue value;
};

void Flatten(const QJsonValue& value, const QString& path, QVector<Figure>& out) {
    if (value.isObject()) {
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            Flatten(it.value(), path.isEmpty() ? it.key() : path + QLatin1Char('.') + it.key(),
                    out);
    } else if (value.isArray()) {
        const QJsonArray a = value.toArray();
        for (qsizetype i = 0; i < a.size(); ++i)
            Flatten(a.at(i), path + QStringLiteral("[%1]").arg(i), out);
    } else {
        out.push_back({path, value});
    }
}

QVector<Figure> FiguresOf(const QJsonObject& document) {
    QVector<Figure> figures;
    Flatten(document, QString(), figures);
    return figures;
}

// A figure's text for its mark: numbers to the last bit.
QString ExactText(const QJsonValue& v) {
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 17);
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isNull()) return QStringLiteral("null");
    return QLatin1Char('"') + v.toString() + QLatin1Char('"');
}

// Four hex digits per figure (FNV-1a of its place and value, folded to 16
// bits): enough to single out the figure that changed, cheap enough for
// every figure of every aircraft at a unit switch; the digest itself
// decides whether anything did.
QString MarkOf(const Figure& f) {
    quint32 hash = 2166136261u;
    for (const char c : (f.path + QLatin1Char('=') + ExactText(f.value)).toUtf8()) {
        hash ^= quint8(c);
        hash *= 16777619u;
    }
    return QStringLiteral("%1").arg((hash >> 16) ^ (hash & 0xffff), 4, 16, QLatin1Char('0'));
}

QString MarksOf(const QVector<Figure>& figures) {
    QString marks;
    marks.reserve(figures.size() * 4);
    for (const Figure& f : figures) marks += MarkOf(f);
    return marks;
}

bool DigestTableExists() { return Db().TableExists(kDigestTable); }

// A file keeps digests from the first start on it, which leaves at least a
// row of no aircraft (AcId 0) to say so. Before that (an older file, a copy
// of the template another program filled) there is nothing to compare.
bool KeepsDigests() {
    if (const std::optional<bool> known = ReadOnceScope::KeepsDigests()) return *known;
    const bool keeps =
        DigestTableExists() &&
        !Db().Select(QStringLiteral("SELECT 1 FROM ") + kDigestTable + QStringLiteral(" LIMIT 1"))
             .IsEmpty();
    ReadOnceScope::NoteKeepsDigests(keeps);
    return keeps;
}

void WriteDigest(qint32 aircraftId, const CanonicalForm& canonical) {
    const StoredDigest d = DigestOf(canonical);
    const QJsonObject aircraft = canonical.document.value(QStringLiteral("aircraft")).toObject();
    Db().AppendRow(kDigestTable, {{"AcId", aircraftId},
                                  {"Registration", aircraft.value("registration").toString()},
                                  {"Digest", d.digest},
                                  {"Marks", d.marks}});
}

QVector<qint32> StoredAircraftIds() {
    QVector<qint32> ids;
    for (Recordset rs = Db().Select(QStringLiteral("SELECT ID FROM aircraft ORDER BY ID"));
         !rs.Eof(); rs.MoveNext())
        ids << rs.Long(QStringLiteral("ID"));
    return ids;
}

// ---- Naming a figure as the pilot knows it ----

enum class Quantity { None, Weight, Arm, Fuel, Density, Moment };

Quantity QuantityOf(const QString& key) {
    static const QSet<QString> weights{"maxRampWeight",    "maxTakeOffWeight", "basicEmptyWeight",
                                       "maxWeight",        "weight",           "maxLandingWeight",
                                       "maxZeroFuelWeight"};
    if (weights.contains(key)) return Quantity::Weight;
    if (key == QLatin1String("arm") || key == QLatin1String("forwardCgLimit") ||
        key == QLatin1String("aftCgLimit") || key == QLatin1String("lemac") ||
        key == QLatin1String("macLength"))
        return Quantity::Arm;
    if (key == QLatin1String("moment")) return Quantity::Moment;
    if (key == QLatin1String("usableFuel") || key == QLatin1String("taxiFuel") ||
        key == QLatin1String("tripFuel"))
        return Quantity::Fuel;
    if (key == QLatin1String("fuelDensity")) return Quantity::Density;
    return Quantity::None;
}

QString UnitOf(Quantity q, bool metric) {
    switch (q) {
    case Quantity::Weight:
        return metric ? QStringLiteral(" kg") : QStringLiteral(" lb");
    case Quantity::Arm:
        return metric ? QStringLiteral(" cm") : QStringLiteral(" in");
    case Quantity::Fuel:
        return metric ? QStringLiteral(" L") : QStringLiteral(" gal");
    case Quantity::Density:
        return metric ? QStringLiteral(" kg/L") : QStringLiteral(" lb/gal");
    case Quantity::Moment:
        return metric ? QStringLiteral(" kg-cm/1000") : QStringLiteral(" lb-in/1000");
    case Quantity::None:
        break;
    }
    return {};
}

QString FieldWords(const QString& key) {
    static const QHash<QString, QString> words{{"registration", "Registration"},
                                               {"makeModel", "Make/Model"},
                                               {"maxRampWeight", "Max Ramp Weight"},
                                               {"maxTakeOffWeight", "Max Take Off Weight"},
                                               {"basicEmptyWeight", "Basic Empty Weight"},
                                               {"forwardCgLimit", "Forward CG Limit"},
                                               {"aftCgLimit", "Aft CG Limit"},
                                               {"usableFuel", "Usable Fuel"},
                                               {"maxLandingWeight", "Max Landing Weight"},
                                               {"maxZeroFuelWeight", "Max Zero Fuel Weight"},
                                               {"taxiFuel", "Taxi Fuel"},
                                               {"fuelType", "Fuel Type"},
                                               {"fuelDensity", "Fuel Density"},
                                               {"lemac", "LEMAC"},
                                               {"macLength", "MAC Length"},
                                               {"forwardCgLimitMac", "Forward CG Limit in %MAC"},
                                               {"aftCgLimitMac", "Aft CG Limit in %MAC"},
                                               {"envelopeEntry", "Envelope Entry"},
                                               {"graphAxis", "Graph Axis"},
                                               {"units", "Units"},
                                               {"format", "Format"},
                                               {"version", "Version"}};
    return words.value(key);
}

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// What a path's list item is called: "Pilot & Front Pass.", "envelope point 3".
QString ItemWords(const QJsonObject& root, const QString& list, int index) {
    const QJsonObject item = root.value(list).toArray().at(index).toObject();
    if (list == QLatin1String("stations"))
        return item.value(QStringLiteral("description")).toString().trimmed();
    if (list == QLatin1String("envelope"))
        return QStringLiteral("envelope point %1").arg(index + 1);
    if (list == QLatin1String("utilityEnvelope"))
        return QStringLiteral("utility envelope point %1").arg(index + 1);
    if (list == QLatin1String("combinedLimits"))
        return QStringLiteral("combined limit ") +
               Quoted(item.value(QStringLiteral("name")).toString());
    return QStringLiteral("configuration ") + Quoted(item.value(QStringLiteral("name")).toString());
}

// "Max Take Off Weight reads 3520 lb", "Arm of Pilot & Front Pass. reads 37 in".
QString FigureWords(const QJsonObject& root, const Figure& f, bool metric) {
    static const QRegularExpression item(
        QStringLiteral(R"(^(\w+)\[(\d+)\](?:\.(\w+))?(?:\[(\d+)\]\.(\w+))?(?:\[(\d+)\])?$)"));
    const QString key = f.path.section(QLatin1Char('.'), -1).section(QLatin1Char('['), 0, 0);
    QString name = FieldWords(key);
    const QRegularExpressionMatch m = item.match(f.path);
    if (m.hasMatch()) {
        const QString list = m.captured(1), field = m.captured(3), inner = m.captured(5);
        const QString of = ItemWords(root, list, m.captured(2).toInt());
        if (list == QLatin1String("configurations") && inner == QLatin1String("weight")) {
            const int station = root.value(list)
                                    .toArray()
                                    .at(m.captured(2).toInt())
                                    .toObject()
                                    .value(QStringLiteral("weights"))
                                    .toArray()
                                    .at(m.captured(4).toInt())
                                    .toObject()
                                    .value(QStringLiteral("station"))
                                    .toInt();
            name = QStringLiteral("Weight of %1 in %2")
                       .arg(ItemWords(root, QStringLiteral("stations"), station), of);
        } else if (!inner.isEmpty() || field == QLatin1String("stations")) {
            name = QStringLiteral("Stations of ") + of;
        } else if (field == QLatin1String("maxWeight")) {
            name = QStringLiteral("Limit of ") + of;
        } else if (field == QLatin1String("tripFuel")) {
            name = QStringLiteral("Trip Fuel of ") + of;
        } else {
            name = field.left(1).toUpper() + field.mid(1) + QStringLiteral(" of ") + of;
        }
    } else if (name.isEmpty()) {
        name = f.path;
    }
    const QString value = f.value.isDouble()
                              ? FormatGeneral(f.value.toDouble()) + UnitOf(QuantityOf(key), metric)
                              : Quoted(f.value.toVariant().toString());
    return name + QStringLiteral(" reads ") + value;
}

QString HexSha256(const QByteArray& bytes) { return QString::fromLatin1(Sha256(bytes).toHex()); }

DigestFinding Compare(qint32 aircraftId, const CanonicalForm& canonical, const Recordset& stored,
                      bool metric) {
    DigestFinding finding;
    finding.aircraftId = aircraftId;
    const QJsonObject& root = canonical.document;
    finding.registration = root.value(QStringLiteral("aircraft"))
                               .toObject()
                               .value(QStringLiteral("registration"))
                               .toString()
                               .trimmed();
    if (stored.IsEmpty()) {
        finding.sound = false;
        return finding;
    }
    // The figures' marks are made only to name what changed: an aircraft
    // whose digest holds (every load of one) needs the hash alone.
    if (HexSha256(canonical.bytes) == stored.Text(QStringLiteral("Digest"))) return finding;
    const StoredDigest now = DigestOf(canonical);
    finding.sound = false;
    const QString before = stored.Text(QStringLiteral("Marks"));
    const QVector<Figure> figures = FiguresOf(canonical.document);
    // The file's version follows from the figures it holds: never named.
    const auto named = [](const Figure& f) { return f.path != QLatin1String("version"); };
    if (before.size() == now.marks.size()) {
        for (int i = 0; i < figures.size(); ++i)
            if (before.mid(i * 4, 4) != now.marks.mid(i * 4, 4) && named(figures[i]))
                finding.figures << FigureWords(root, figures[i], metric);
        return finding;
    }
    // Rows were added or lost, so the figures no longer pair one by one:
    // those whose place and value the record does not know are named.
    finding.rowsDiffer = true;
    QSet<QString> known;
    for (qsizetype i = 0; i + 4 <= before.size(); i += 4) known.insert(before.mid(i, 4));
    for (int i = 0; i < figures.size(); ++i)
        if (!known.contains(now.marks.mid(i * 4, 4)) && named(figures[i]))
            finding.figures << FigureWords(root, figures[i], metric);
    return finding;
}

Recordset StoredRow(qint32 aircraftId) {
    return Db().Select(QStringLiteral("SELECT Digest, Marks FROM ") + kDigestTable +
                           QStringLiteral(" WHERE AcId = ?1 ORDER BY rowid DESC LIMIT 1"),
                       {aircraftId});
}
} // namespace

TableDef AircraftDigestTableDef() {
    return {kDigestTable,
            {{"AcId", FieldType::Long, 0, false},
             {"Registration", FieldType::Text, 50, false},
             {"Digest", FieldType::Text, 64, false},
             {"Marks", FieldType::Text, 0, false}}};
}

namespace {
CanonicalForm CanonicalOf(const AircraftFile& a) {
    CanonicalForm canonical{AircraftFileObject(a), {}};
    canonical.bytes = QJsonDocument(canonical.document).toJson(QJsonDocument::Indented);
    return canonical;
}

// Whether the stored digest row holds the digest of the aircraft's file
// bytes, written straight from its rows.
bool HoldsDigestOf(const Recordset& stored, const AircraftFile& a) {
    return !stored.IsEmpty() &&
           stored.Text(QStringLiteral("Digest")) == HexSha256(AircraftFileBytes(a));
}
} // namespace

std::optional<CanonicalForm> CanonicalAircraft(qint32 aircraftId, bool metric) {
    std::optional<AircraftFile> a = ReadAircraftFile(aircraftId);
    if (!a) return std::nullopt;
    a->metric = metric;
    return CanonicalOf(*a);
}

namespace {

void DeleteDigestRow(qint32 aircraftId) {
    Db().Execute(QStringLiteral("DELETE FROM ") + kDigestTable + QStringLiteral(" WHERE AcId = ?1"),
                 {aircraftId});
}

// Whether the stored digest is that of what is stored now, in a file that
// keeps digests; the digest alone, without the figures' marks.
bool StoredDigestHolds(qint32 aircraftId, bool metric) {
    std::optional<AircraftFile> a = ReadAircraftFile(aircraftId);
    const Recordset stored = StoredRow(aircraftId);
    if (!a) return stored.IsEmpty();
    a->metric = metric;
    return HoldsDigestOf(stored, *a);
}
} // namespace

StoredDigest DigestOf(const CanonicalForm& canonical) {
    return {HexSha256(canonical.bytes), MarksOf(FiguresOf(canonical.document))};
}

void RenewAircraftDigest(qint32 aircraftId) {
    // A file that keeps no digests yet gets them all at its first start.
    if (!KeepsDigests()) return;
    DeleteDigestRow(aircraftId);
    if (const std::optional<CanonicalForm> canonical =
            CanonicalAircraft(aircraftId, App().MetricUnits))
        WriteDigest(aircraftId, *canonical);
}

bool DigestMatches(qint32 aircraftId) {
    return !KeepsDigests() || StoredDigestHolds(aircraftId, App().MetricUnits);
}

namespace {
// Every aircraft's latest stored digest, by aircraft.
QHash<qint32, QByteArray> StoredDigests() {
    QHash<qint32, QByteArray> digests;
    Db().Walk(QStringLiteral("SELECT AcId, Digest FROM ") + kDigestTable +
                  QStringLiteral(" ORDER BY rowid"),
              [&digests](const RowView& row) {
                  digests.insert(qint32(row.Long(0)), row.Text(1).toLatin1());
              });
    return digests;
}

// The significant digits of a number's exact decimal value (at least 1e-3):
// a fraction of n binary places ends n decimal places after the point.
// None (-1) for a whole number.
int ExactSignificantDigits(double magnitude) {
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    const quint64 mantissa = quint64(std::ldexp(fraction, 53));
    const int places = -(exponent - 53 + std::countr_zero(mantissa));
    if (places <= 0) return -1;
    int whole = 1; // digits before the point; 0 or less for a fraction
    if (magnitude >= 1)
        for (double power = 10; power <= magnitude && whole < 16; power *= 10) ++whole;
    else
        whole = magnitude >= 0.1 ? 0 : magnitude >= 0.01 ? -1 : -2;
    return places + whole;
}

// A figure's mark text as ExactText writes it (QString::number with 17
// significant digits), without the QString for the figures a pilot types.
// Qt rounds a figure exactly half way between two of 17 digits away from
// zero, std::to_chars to the even one: those are rounded here.
void AppendExactNumber(QByteArray& out, double value) {
    const double magnitude = std::fabs(value);
    const bool typed = std::isfinite(value) && magnitude < 1e15 &&
                       (magnitude >= 1e-3 || (value == 0 && !std::signbit(value)));
    if (!typed) {
        out += QString::number(value, 'g', 17).toUtf8();
        return;
    }
    char buffer[40];
    if (value != 0 && ExactSignificantDigits(magnitude) == 18) {
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                       std::chars_format::scientific, 17)
                             .ptr;
        // "d.ddddddddddddddddde±x": the 18 digits, the last a 5.
        char digits[18];
        digits[0] = buffer[0];
        std::memcpy(digits + 1, buffer + 2, 17);
        const char* e = buffer + 19;
        int exponent = 0;
        std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), end, exponent);
        int i = 16;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            std::memmove(digits + 1, digits, 16);
            digits[0] = '1';
            ++exponent;
        }
        if (value < 0) out += '-';
        AppendDigitsAt(out, digits, 17, exponent + 1);
        return;
    }
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17).ptr;
    out.append(buffer, end - buffer);
}

// The figures' marks, computed as the canonical writer tells each figure:
// the same marks as MarksOf(FiguresOf(document)).
class MarkWriter final : public FigureVisitor {
public:
    void Number(const QByteArray& path, double value) override {
        Begin(path);
        AppendExactNumber(text_, value);
        Add();
    }
    void Text(const QByteArray& path, const QString& value) override {
        Begin(path);
        text_ += '"';
        text_ += value.toUtf8();
        text_ += '"';
        Add();
    }
    QString Marks() const { return marks_; }

private:
    void Begin(const QByteArray& path) {
        text_ = path;
        text_ += '=';
    }
    void Add() {
        quint32 hash = 2166136261u;
        for (const char c : text_) {
            hash ^= quint8(c);
            hash *= 16777619u;
        }
        const quint32 mark = (hash >> 16) ^ (hash & 0xffff);
        for (int shift = 12; shift >= 0; shift -= 4) {
            const uint digit = (mark >> shift) & 0xf;
            marks_ += QLatin1Char(char(digit < 10 ? '0' + digit : 'a' + digit - 10));
        }
    }

    QByteArray text_;
    QString marks_;
};

// The digest rows of a unit switch, written a few hundred to a statement.
class DigestRows {
public:
    ~DigestRows() = default;
    void Add(qint32 aircraftId, const QString& registration, const QString& digest,
             const QString& marks) {
        values_ << aircraftId << registration << digest << marks;
        if (values_.size() >= kRowsAtOnce * 4) Flush();
    }
    void Flush() {
        if (values_.isEmpty()) return;
        QStringList rows;
        for (qsizetype i = 0; i < values_.size(); i += 4)
            rows << QStringLiteral("(?%1, ?%2, ?%3, ?%4)")
                        .arg(i + 1)
                        .arg(i + 2)
                        .arg(i + 3)
                        .arg(i + 4);
        Db().Execute(QStringLiteral("INSERT INTO ") + kDigestTable +
                         QStringLiteral(" (AcId, Registration, Digest, Marks) VALUES ") +
                         rows.join(QStringLiteral(", ")),
                     values_);
        values_.clear();
    }

private:
    static constexpr int kRowsAtOnce = 200;
    QVariantList values_;
};
} // namespace

QVector<qint32> AircraftWithChangedFigures(const std::function<void()>& compared) {
    QVector<qint32> ids;
    if (!KeepsDigests()) return ids;
    const QHash<qint32, QByteArray> stored = StoredDigests();
    ReadEveryAircraftFile([&](qint32 id, AircraftFile& a) {
        const auto digest = stored.constFind(id);
        if (digest == stored.constEnd() || *digest != Sha256(AircraftFileBytes(a)).toHex())
            ids << id;
        if (compared) compared();
    });
    return ids;
}

int StoredAircraftCount() {
    return Db().Select(QStringLiteral("SELECT count(*) AS n FROM aircraft")).Long("n");
}

AircraftWrite::AircraftWrite(qint32 aircraftId)
    : tx_(Db().BeginTransaction()), aircraftId_(aircraftId),
      matchedBefore_(DigestMatches(aircraftId)) {}

AircraftWrite AircraftWrite::OfConfiguration(qint32 configId) {
    const Recordset rs =
        Db().Select(QStringLiteral("SELECT AcId FROM tblConfigs WHERE Id = ?1"), {configId});
    return AircraftWrite(rs.IsEmpty() ? 0 : rs.Long(QStringLiteral("AcId")));
}

void AircraftWrite::Commit() {
    if (matchedBefore_ && aircraftId_ != 0) RenewAircraftDigest(aircraftId_);
    tx_.Commit();
}

void ForgetAircraftDigest(qint32 aircraftId) {
    if (DigestTableExists()) DeleteDigestRow(aircraftId);
}

void RenewAllDigests(bool metric, const QVector<qint32>& keepOld,
                     const std::function<void()>& renewed) {
    if (!KeepsDigests()) return;
    const QSet<qint32> kept(keepOld.begin(), keepOld.end());
    // The stored aircraft's rows go, but for those kept; the rows of an
    // aircraft no longer stored stay, to tell it lost.
    QStringList keptIds;
    for (qint32 id : keepOld) keptIds << QString::number(id);
    Db().Execute(QStringLiteral("DELETE FROM ") + kDigestTable +
                 QStringLiteral(" WHERE AcId IN (SELECT ID FROM aircraft)") +
                 (keptIds.isEmpty() ? QString()
                                    : QStringLiteral(" AND AcId NOT IN (") +
                                          keptIds.join(QLatin1Char(',')) + QLatin1Char(')')));
    DigestRows rows;
    ReadEveryAircraftFile([&](qint32 id, AircraftFile& a) {
        if (renewed) renewed();
        if (kept.contains(id)) return;
        a.metric = metric;
        MarkWriter marks;
        const QByteArray bytes = AircraftFileBytes(a, &marks);
        rows.Add(id, a.registration, HexSha256(bytes), marks.Marks());
    });
    rows.Flush();
}

void CreateDigestsIfNone() {
    if (DigestTableExists() && KeepsDigests()) return;
    // A file that takes no writes (a read-only folder or file) keeps no
    // digests: it is shown and printed as it is, and nothing is compared.
    try {
        Transaction part = Db().BeginTransaction();
        if (!DigestTableExists()) Db().CreateTable(AircraftDigestTableDef());
        Db().AppendRow(kDigestTable, {{"AcId", 0},
                                      {"Registration", QString()},
                                      {"Digest", QString()},
                                      {"Marks", QString()}});
        RenewAllDigests(App().MetricUnits);
        part.Commit();
    } catch (const DbError& e) {
        if (e.Number() != kReadOnlyError && e.Number() != kCannotOpenError) throw;
    }
}

DigestFinding CheckAircraftDigest(qint32 aircraftId, bool metric) {
    std::optional<AircraftFile> a = ReadAircraftFile(aircraftId);
    if (!a || !KeepsDigests()) return {aircraftId, {}, true, {}, false};
    a->metric = metric;
    const Recordset stored = StoredRow(aircraftId);
    // Every load compares: the file's bytes are written straight from the
    // rows read, and the document that names changed figures is built only
    // when the digest does not hold.
    if (HoldsDigestOf(stored, *a)) return {aircraftId, a->registration.trimmed(), true, {}, false};
    return Compare(aircraftId, CanonicalOf(*a), stored, metric);
}

QVector<DigestFinding> CheckAllDigests(bool metric) {
    QVector<DigestFinding> findings;
    if (!KeepsDigests()) return findings;
    for (qint32 id : StoredAircraftIds()) {
        DigestFinding f = CheckAircraftDigest(id, metric);
        if (!f.sound) findings << f;
    }
    for (Recordset rs = Db().Select(
             QStringLiteral("SELECT AcId, Registration FROM ") + kDigestTable +
             QStringLiteral(" WHERE AcId <> 0 AND AcId NOT IN (SELECT ID FROM aircraft) "
                            "ORDER BY AcId"));
         !rs.Eof(); rs.MoveNext())
        findings << DigestFinding{
            0, rs.Text(QStringLiteral("Registration")).trimmed(), false, {}, true};
    return findings;
}

QVector<DigestFinding> FindingsAfterRepair() {
    const bool metric = RecordedUnitSystem().value_or(FileExists(kMetricFlagFile));
    return CheckAllDigests(metric);
}

QStringList AircraftChangedByRepair() { return ChangedAircraftLines(FindingsAfterRepair()); }

QStringList AircraftChangedInFile(const QString& path) {
    // The repaired file has passed the full check already.
    const ScopedAppDatabase repaired(Database::Open(path, Database::Scan::SchemaOnly));
    return AircraftChangedByRepair();
}

namespace {
QString WhatChanged(const DigestFinding& f) {
    if (f.aircraftId == 0) return QStringLiteral("the aircraft and all its data are lost");
    QStringList parts;
    if (f.rowsDiffer)
        parts << QStringLiteral("stations, envelope points, limits or configurations were added "
                                "or lost");
    parts << f.figures.mid(0, kFiguresNamed);
    if (f.figures.size() > kFiguresNamed)
        parts << QStringLiteral("%1 more figures").arg(f.figures.size() - kFiguresNamed);
    if (parts.isEmpty()) return QStringLiteral("its figures do not match their record");
    return parts.join(QStringLiteral("; "));
}

QString Shown(const QString& registration) {
    return registration.isEmpty() ? QStringLiteral("an aircraft without a registration")
                                  : registration;
}
} // namespace

QString DigestMessage(const DigestFinding& f) {
    return QStringLiteral("The stored data of %1 changed outside Ballastra: %2.\r\n\r\nCheck it "
                          "against the handbook; Edit Aircraft Data then Save accepts it.")
        .arg(Shown(f.registration), WhatChanged(f));
}

QString UnverifiedLine(const QString& registration) {
    return QStringLiteral("Figures unverified: the stored data of %1 changed outside Ballastra. "
                          "Edit Aircraft Data then Save accepts it.")
        .arg(Shown(registration));
}

QStringList ChangedAircraftLines(const QVector<DigestFinding>& findings) {
    QStringList lines;
    for (const DigestFinding& f : findings)
        lines << Shown(f.registration) + QStringLiteral(": ") + WhatChanged(f);
    return lines;
}
