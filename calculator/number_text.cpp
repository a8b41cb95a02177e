#include "calculator/number_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {
// A finite value as digits × 10^exponent, the digits holding at most 15
// significant figures (no leading zeros; "0" for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

int ParseInt(const std::string& text) {
    const char* first = text.c_str();
    if (*first == '+') ++first;
    int value = 0;
    std::from_chars(first, text.c_str() + text.size(), value);
    return value;
}

// Reads a C-form number ("-12.5e3") whatever the process's locale says.
double ParseDouble(const std::string& text) {
    const char* first = text.c_str();
    if (*first == '+') ++first;
    double value = 0;
    const auto result = std::from_chars(first, text.c_str() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small zero, each with its sign.
        const bool negative = *first == '-';
        const auto e = text.find_first_of("eE");
        const bool tiny = e != std::string::npos && text.compare(e + 1, 1, "-") == 0;
        return std::copysign(tiny ? 0.0 : HUGE_VAL, negative ? -1.0 : 1.0);
    }
    return value;
}

Decimal ToDecimal(double value) {
    Decimal d;
    d.negative = std::signbit(value) && value != 0.0;
    if (value == 0.0) {
        d.digits = "0";
        return d;
    }
    // to_chars ignores the locale: "." and "e" under any LC_NUMERIC.
    char buf[64];
    const auto end =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14)
            .ptr;
    const std::string s(buf, end); // d.dddddddddddddde±XX
    const auto e = s.find('e');
    d.digits = s.substr(0, 1) + s.substr(2, e - 2);
    d.exponent = ParseInt(s.substr(e + 1)) - 14;
    return d;
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

enum class Halves { ToEven, AwayFromZero };

// The value rounded to `decimals` places as a digit string meaning
// digits × 10^-decimals (at least decimals + 1 digits long).
struct Rounded {
    bool negative = false;
    std::string digits;
};

Rounded RoundDecimal(double value, int decimals, Halves halves) {
    const Decimal d = ToDecimal(value);
    Rounded r;
    r.negative = d.negative;
    const int shift = -decimals - d.exponent; // digits to drop
    if (shift <= 0) {
        r.digits = d.digits + std::string(-shift, '0');
    } else {
        const int keep = int(d.digits.size()) - shift;
        std::string kept = keep > 0 ? d.digits.substr(0, keep) : std::string("0");
        const std::string dropped =
            keep >= 0 ? d.digits.substr(keep) : std::string(-keep, '0') + d.digits;
        // Compare the dropped tail with one half: "5000…".
        int cmp = 0;
        if (dropped[0] != '5')
            cmp = dropped[0] > '5' ? 1 : -1;
        else if (dropped.find_first_not_of('0', 1) != std::string::npos)
            cmp = 1;
        bool up = cmp > 0;
        if (cmp == 0) up = halves == Halves::AwayFromZero || ((kept.back() - '0') % 2 == 1);
        if (up) Increment(kept);
        r.digits = kept;
    }
    const auto first = r.digits.find_first_not_of('0');
    r.digits = first == std::string::npos ? "0" : r.digits.substr(first);
    if (r.digits == "0") r.negative = false;
    if (int(r.digits.size()) < decimals + 1)
        r.digits.insert(0, decimals + 1 - r.digits.size(), '0');
    return r;
}

double ToDouble(const Rounded& r, int decimals) {
    const std::string text = (r.negative ? "-" : "") + r.digits + "e" + std::to_string(-decimals);
    return ParseDouble(text);
}

double Round(double value, int decimals, Halves halves) {
    if (!std::isfinite(value)) return value;
    return ToDouble(RoundDecimal(value, decimals, halves), decimals);
}

bool IsIgnorable(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

double LeadingNumber(const QString& text) {
    std::string s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (IsIgnorable(c)) continue;
        s.push_back(c.unicode() < 128 ? char(c.unicode()) : '?');
    }
    std::size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number.push_back(s[i++]);
    bool point = false;
    bool digits = false;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            digits = true;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number.push_back(s[i]);
    }
    if (!digits) return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent.push_back(s[j++]);
        const std::size_t start = j;
        while (j < s.size() && IsDigit(s[j])) exponent.push_back(s[j++]);
        if (j > start) number += exponent;
    }
    const double value = ParseDouble(number);
    return std::isfinite(value) ? value : 0.0;
}

bool IsPlainNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    auto digitsFrom = [&t, &i] {
        const qsizetype start = i;
        while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') ++i;
        return i > start;
    };
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
    bool digits = digitsFrom();
    if (i < t.size() && t[i] == u'.') {
        ++i;
        digits = digitsFrom() || digits;
    }
    if (!digits) return false;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
        if (!digitsFrom()) return false;
    }
    // A number too large for a double reads as 0: not what it looks like.
    return i == t.size() && std::isfinite(ParseDouble(t.toStdString()));
}

double ShownNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t == kOverflowText) return HUGE_VAL;
    if (t.size() == kOverflowText.size() + 1 && t.startsWith(u'-') && t.endsWith(kOverflowText))
        return -HUGE_VAL;
    return LeadingNumber(text);
}

double RoundHalfEven(double value, int decimals) { return Round(value, decimals, Halves::ToEven); }

double RoundHalfAway(double value, int decimals) {
    return Round(value, decimals, Halves::AwayFromZero);
}

QString FormatGeneral(double value) {
    if (!std::isfinite(value)) return QString::number(value);
    Decimal d = ToDecimal(value);
    const auto last = d.digits.find_last_not_of('0');
    if (last == std::string::npos) return QStringLiteral("0");
    d.exponent += int(d.digits.size() - last - 1);
    d.digits.erase(last + 1);
    // Position of the decimal point counted from the left of the digits.
    const int point = int(d.digits.size()) + d.exponent;
    if (point > 21 || point < -20) return QString::number(value, 'g', 15);
    std::string text;
    if (d.exponent >= 0) {
        text = d.digits + std::string(d.exponent, '0');
    } else if (point > 0) {
        text = d.digits.substr(0, point) + "." + d.digits.substr(point);
    } else {
        text = "0." + std::string(-point, '0') + d.digits;
    }
    return QString::fromStdString((d.negative ? "-" : "") + text);
}

QString FormatTenth(double value) { return FormatGeneral(RoundHalfEven(value, 1)); }

QString FormatMoment(double value) {
    if (!std::isfinite(value))
        return (value < 0 ? QStringLiteral("-") : QString()) + kOverflowText + QLatin1Char(' ');
    const Rounded r = RoundDecimal(value, 2, Halves::AwayFromZero);
    const std::string whole = r.digits.substr(0, r.digits.size() - 2);
    const std::string text = (r.negative ? "-" : "") + (whole == "0" ? std::string() : whole) +
                             "." + r.digits.substr(r.digits.size() - 2) + " ";
    return QString::fromStdString(text);
}

QString FormatWhole(double value) {
    if (!std::isfinite(value)) return QString::number(value);
    const Rounded r = RoundDecimal(value, 0, Halves::AwayFromZero);
    if (r.digits == "0") return QString();
    return QString::fromStdString((r.negative ? "-" : "") + r.digits);
}

QString FormatTenthsOptional(double value) {
    if (!std::isfinite(value)) return QString::number(value);
    const Rounded r = RoundDecimal(value, 1, Halves::AwayFromZero);
    const std::string whole = r.digits.substr(0, r.digits.size() - 1);
    const char tenth = r.digits.back();
    const std::string text = (r.negative ? "-" : "") + (whole == "0" ? std::string() : whole) +
                             "." + (tenth == '0' ? std::string() : std::string(1, tenth));
    return QString::fromStdString(text);
}
