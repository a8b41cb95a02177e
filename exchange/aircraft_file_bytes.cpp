// The aircraft file's bytes written directly: the same bytes QJsonDocument
// writes for AircraftFileObject, indented, without building the object. A
// unit switch writes the document of every aircraft twice (its digest
// checked, then renewed), and the object's keys, values and their sorting
// cost far more than the bytes themselves.
#include "exchange/aircraft_file.h"

#include "flight/fuel_density.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace {
// Figures a pilot types fall here; QJsonDocument writes them without an
// exponent, and std::to_chars finds the same shortest digits far quicker.
constexpr double kPlainLow = 1e-3;
// Non-integral numbers with a magnitude from kPlainLow up to, but not including, this value take
// the plain path; anything outside that range, and any integer beyond 2^53, falls through to the
// 'g' form at the end of AppendJsonNumber.
constexpr double kPlainHigh = 1e15;
// Integral values up to this magnitude are written through AppendInteger; the cast to long long
// cannot overflow below it.
constexpr double kLargestInteger = 9007199254740992.0; // 2^53

// 24 bytes hold the longest long long, "-9223372036854775808" at 20 characters; used for whole
// numbers and for the indexes in figure paths.
void AppendInteger(QByteArray& out, long long value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end - buffer);
}

// The shortest digits that read back as the value, in plain decimal form.
void AppendPlainShortest(QByteArray& out, double value) {
    // A shortest scientific double such as "-1.2345678901234567e-308" fits in 32 bytes.
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    // "-d.ddde±xx": the digits and where the decimal point falls among them.
    const char* p = buffer;
    if (*p == '-') {
        out += '-';
        ++p;
    }
    // A shortest round-trip double has at most 17 significant digits, so 20 is enough.
    char digits[20];
    int count = 0;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') digits[count++] = *p;
    int exponent = 0;
    // from_chars rejects a leading '+', so it is skipped. Example: 45.3592909 gives
    // "4.53592909e+01", digits "453592909", exponent 1, point 2, written "45.3592909"; 0.00125
    // gives "1.25e-03", point -2, written "0.00125".
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    // The shortest digits end in no zero that the layout would leave off.
    AppendDigitsAt(out, digits, count, exponent + 1);
}

// Builds the indented text in one pass. Callers must call Key before each object member and Item
// before each array element, then a value or a Begin call, and balance each Begin with its End.
// levels_ is a stack of the open containers; path_ is kept only when a visitor is given.
class Writer {
public:
    // Reserving 16 KiB up front saves repeated growth for a typical aircraft.
    explicit Writer(FigureVisitor* figures) : figures_(figures) { out_.reserve(16 * 1024); }

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

    // Before each member of an object, in the order of their names.
    void Key(const char* key) {
        // The path is cut back to the container's own place, so each key replaces its sibling.
        // Example: inside "aircraft" (length 8), Key("registration") makes
        // "aircraft.registration". At the top level the length is 0, so no dot is added.
        Level& level = levels_.back();
        Separate(level);
        out_ += '"';
        out_ += key;
        out_ += "\": ";
        if (!figures_) return;
        path_.truncate(level.pathLength);
        if (level.pathLength > 0) path_ += '.';
        path_ += key;
    }
    // Before each item of an array.
    void Item() {
        Level& level = levels_.back();
        // The index is read before Separate increments the count, so the first item is [0].
        const int index = level.count;
        Separate(level);
        if (!figures_) return;
        path_.truncate(level.pathLength);
        // Example: the third station makes "stations[2]", and its Key("arm") then makes
        // "stations[2].arm".
        path_ += '[';
        AppendInteger(path_, index);
        path_ += ']';
    }

    void Number(double value) {
        AppendJsonNumber(out_, value);
        if (figures_) figures_->Number(path_, value);
    }
    void Text(const QString& text) {
        out_ += '"';
        AppendEscaped(text);
        out_ += '"';
        if (figures_) figures_->Text(path_, text);
    }

    QByteArray Finish() {
        out_ += '\n';
        // Moves the buffer out, so Finish must come last and only once.
        return std::move(out_);
    }

private:
    struct Level {
        int count = 0;
        // The length path_ had when the container opened; each member or item truncates back to
        // it.
        qsizetype pathLength = 0; // the container's own place
    };

    void Open(char bracket) {
        out_ += bracket;
        out_ += '\n';
        // An empty container comes out as its bracket, a newline, the indent, then the closing
        // bracket.
        levels_.push_back({0, path_.size()});
    }
    void Close(char bracket) {
        const Level level = levels_.back();
        levels_.pop_back();
        // The level is popped first, so the closing bracket takes the parent's indent.
        if (level.count > 0) out_ += '\n';
        Indent();
        out_ += bracket;
    }
    void Separate(Level& level) {
        // The post-increment puts ",\n" before every member except the first.
        if (level.count++ > 0) out_ += ",\n";
        Indent();
    }
    // Four spaces per open container; a member of the top object is indented 4.
    void Indent() { out_.append(4 * qsizetype(levels_.size()), ' '); }

    static char HexDigit(uint value) { return char(value < 10 ? '0' + value : 'a' + value - 10); }

    void AppendEscapedUnit(char16_t unit) {
        out_ += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) out_ += HexDigit((unit >> shift) & 0xf);
    }

    // As QJsonDocument escapes a text: quotes, backslashes and control
    // characters; other characters in UTF-8, and a surrogate without its
    // pair as \uXXXX.
    void AppendEscaped(const QString& text) {
        const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
        const char16_t* const end = p + text.size();
        while (p != end) {
            const char16_t u = *p++;
            if (u < 0x80) {
                switch (u) {
                case '"':
                    out_ += "\\\"";
                    break;
                case '\\':
                    out_ += "\\\\";
                    break;
                case '\b':
                    out_ += "\\b";
                    break;
                case '\f':
                    out_ += "\\f";
                    break;
                case '\n':
                    out_ += "\\n";
                    break;
                case '\r':
                    out_ += "\\r";
                    break;
                case '\t':
                    out_ += "\\t";
                    break;
                default:
                    if (u < 0x20) {
                        out_ += "\\u00";
                        out_ += HexDigit(u >> 4);
                        out_ += HexDigit(u & 0xf);
                    } else {
                        // All other ASCII, including '/' and 0x7f, is written as is.
                        out_ += char(u);
                    }
                }
            } else if (u < 0x800) {
                // U+0080 to U+07FF take two bytes, e.g. U+00E9 becomes 0xC3 0xA9.
                out_ += char(0xc0 | (u >> 6));
                out_ += char(0x80 | (u & 0x3f));
            } else if (QChar::isHighSurrogate(u) && p != end && QChar::isLowSurrogate(*p)) {
                // A valid pair is combined into a code point of U+10000 or above and written as
                // four bytes; the low unit is consumed here.
                const char32_t c = QChar::surrogateToUcs4(u, *p++);
                out_ += char(0xf0 | (c >> 18));
                out_ += char(0x80 | ((c >> 12) & 0x3f));
                out_ += char(0x80 | ((c >> 6) & 0x3f));
                out_ += char(0x80 | (c & 0x3f));
            } else if (QChar::isSurrogate(u)) {
                AppendEscapedUnit(u);
            } else {
                // The remaining units take three bytes, e.g. U+20AC becomes 0xE2 0x82 0xAC.
                out_ += char(0xe0 | (u >> 12));
                out_ += char(0x80 | ((u >> 6) & 0x3f));
                out_ += char(0x80 | (u & 0x3f));
            }
        }
    }

    // May be null; Key and Item then skip all path work.
    FigureVisitor* figures_;
    QByteArray out_;
    QByteArray path_;
    std::vector<Level> levels_;
};

// Keys in name order, arm, moment, weight; moment appears only when present.
void WritePoints(Writer& w, const QVector<FilePoint>& points) {
    w.BeginArray();
    for (const FilePoint& p : points) {
        w.Item();
        w.BeginObject();
        w.Key("arm");
        w.Number(p.arm);
        if (p.moment) {
            w.Key("moment");
            w.Number(*p.moment);
        }
        w.Key("weight");
        w.Number(p.weight);
        w.EndObject();
    }
    w.EndArray();
}
} // namespace

void AppendJsonNumber(QByteArray& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    const double magnitude = std::fabs(value);
    // Every double at or above 2^52 in magnitude is integral, so huge values never reach the plain
    // path.
    const bool integral = std::nearbyint(value) == value;
    // QJsonValue keeps a whole number up to 2^53 as an integer, written in
    // full; any other number is written in the shorter of the plain and
    // exponent forms (1e16 as "1e+16").
    if (integral && magnitude <= kLargestInteger) {
        // The cast to long long would drop the sign of negative zero, so negative zero is
        // formatted by QByteArray instead.
        if (value == 0 && std::signbit(value))
            out += QByteArray::number(value, 'f', QLocale::FloatingPointShortest);
        else
            AppendInteger(out, static_cast<long long>(value));
        return;
    }
    // Example: 0.5 is written "0.5" and 12.75 is written "12.75".
    if (!integral && magnitude >= kPlainLow && magnitude < kPlainHigh) {
        AppendPlainShortest(out, value);
        return;
    }
    out += QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

// The members of each object in the order of their names, as QJsonObject
// keeps them.
QByteArray AircraftFileBytes(const AircraftFile& a, FigureVisitor* figures) {
    // figures may be null; the bytes are the same either way.
    Writer w(figures);
    w.BeginObject();
    w.Key("aircraft");
    w.BeginObject();
    const HandbookForm& h = a.handbook;
    // An absent optional leaves its key out entirely rather than writing null.
    const auto optional = [&w](const char* key, const std::optional<double>& value) {
        if (!value) return;
        w.Key(key);
        w.Number(*value);
    };
    // Keys follow name order throughout, so a new field must go in at its sorted place or these
    // bytes stop matching AircraftFileJson.
    w.Key("aftCgLimit");
    w.Number(a.aftCgLimit);
    optional("aftCgLimitMac", h.aftCgMac);
    w.Key("basicEmptyWeight");
    w.Number(a.basicEmptyWeight);
    // Written only when set, so an aircraft without moment entry carries no such key.
    if (h.momentEntry) {
        w.Key("envelopeEntry");
        w.Text(QStringLiteral("moment"));
    }
    w.Key("forwardCgLimit");
    w.Number(a.forwardCgLimit);
    optional("forwardCgLimitMac", h.forwardCgMac);
    if (h.momentGraph) {
        w.Key("graphAxis");
        w.Text(QStringLiteral("moment"));
    }
    optional("lemac", h.lemac);
    optional("macLength", h.macLength);
    w.Key("makeModel");
    w.Text(a.makeModel);
    w.Key("maxRampWeight");
    w.Number(a.maxRampWeight);
    w.Key("maxTakeOffWeight");
    w.Number(a.maxTakeOffWeight);
    w.Key("registration");
    w.Text(a.registration);
    w.Key("usableFuel");
    w.Number(a.usableFuel);
    w.EndObject();

    w.Key("combinedLimits");
    w.BeginArray();
    for (const FileCombinedLimit& l : a.combinedLimits) {
        w.Item();
        w.BeginObject();
        w.Key("maxWeight");
        w.Number(l.maxWeight);
        w.Key("name");
        w.Text(l.name);
        w.Key("stations");
        w.BeginArray();
        for (int s : l.stations) {
            w.Item();
            // Station indexes are integral, so 3 is written "3".
            w.Number(s);
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();

    w.Key("configurations");
    w.BeginArray();
    for (const FileConfiguration& c : a.configurations) {
        w.Item();
        w.BeginObject();
        w.Key("name");
        w.Text(c.name);
        if (c.tripFuel) {
            w.Key("tripFuel");
            w.Number(*c.tripFuel);
        }
        w.Key("weights");
        w.BeginArray();
        for (const FileStationWeight& s : c.weights) {
            w.Item();
            w.BeginObject();
            w.Key("station");
            w.Number(s.station);
            w.Key("weight");
            w.Number(s.weight);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();

    w.Key("envelope");
    WritePoints(w, a.envelope);

    w.Key("flightData");
    w.BeginObject();
    // "fuelDensity" sorts before "fuelType" and appears only for a custom fuel.
    if (a.flight.fuel.type == FuelType::Custom) {
        w.Key("fuelDensity");
        w.Number(a.flight.fuel.customDensity);
    }
    w.Key("fuelType");
    w.Text(FuelTypeName(a.flight.fuel.type));
    if (a.flight.maxLandingWeight) {
        w.Key("maxLandingWeight");
        w.Number(*a.flight.maxLandingWeight);
    }
    if (a.flight.maxZeroFuelWeight) {
        w.Key("maxZeroFuelWeight");
        w.Number(*a.flight.maxZeroFuelWeight);
    }
    if (a.flight.taxiFuel) {
        w.Key("taxiFuel");
        w.Number(*a.flight.taxiFuel);
    }
    w.EndObject();

    // "format" sorts between "flightData" and "stations".
    w.Key("format");
    w.Text(kAircraftFileFormat);

    w.Key("stations");
    w.BeginArray();
    for (const FileStation& s : a.stations) {
        w.Item();
        w.BeginObject();
        w.Key("arm");
        w.Number(s.arm);
        w.Key("description");
        w.Text(s.description);
        if (s.maxWeight) {
            w.Key("maxWeight");
            w.Number(*s.maxWeight);
        }
        w.EndObject();
    }
    w.EndArray();

    w.Key("units");
    w.Text(a.metric ? QStringLiteral("metric") : QStringLiteral("english"));
    w.Key("utilityEnvelope");
    WritePoints(w, a.utilityEnvelope);
    w.Key("version");
    // Either version is integral and is written as a bare integer.
    w.Number(HasHandbookForms(a) ? kAircraftFileVersion : 1);
    w.EndObject();
    // The document ends with a newline.
    return w.Finish();
}

void AppendDigitsAt(QByteArray& out, const char* digits, int count, int point) {
    while (count > 0 && digits[count - 1] == '0' && count > point) --count;
    // Example: point -2 with digits "125" gives "0." plus "00" plus "125".
    if (point <= 0) {
        out += "0.";
        out.append(-point, '0');
        out.append(digits, count);
    } else if (point >= count) {
        out.append(digits, count);
        out.append(point - count, '0');
    } else {
        // The point falls inside the digits, e.g. "453592909" at point 2 gives "45.3592909".
        out.append(digits, point);
        out += '.';
        out.append(digits + point, count - point);
    }
}
