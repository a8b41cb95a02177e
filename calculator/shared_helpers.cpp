#include "calculator/shared_helpers.h"

#include "platform/file_names.h"

#include <QFileInfo>
#include <cmath>

bool FileExists(const QString& path) {
    if (path.isEmpty()) return false;
    return QFileInfo(ResolvePath(path)).isFile();
}

QString TrimSpaces(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == QLatin1Char(' ')) ++first;
    while (last > first && text[last - 1] == QLatin1Char(' ')) --last;
    return text.mid(first, last - first);
}

namespace {
// "U+202E"
QString CodePoint(char16_t c) {
    return QStringLiteral("U+") +
           QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}
} // namespace

QString TextCharacterProblem(const QString& text, ControlCharacters control) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if ((c < 0x20 || c == 0x7f) && control == ControlCharacters::Refused)
            return QStringLiteral("line breaks and other control characters are not allowed");
        if ((c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069))
            return QStringLiteral("characters that change the writing direction (here %1) are "
                                  "not allowed")
                .arg(CodePoint(c));
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i; // a whole character beyond the first 65536
            continue;
        }
        if (QChar::isSurrogate(c))
            return QStringLiteral("half of a character (here %1, a surrogate without its pair) "
                                  "is not allowed")
                .arg(CodePoint(c));
    }
    return {};
}

double FloorToTenth(double v) { return std::floor(10.0 * v) / 10.0; }

bool IsOdd(double v) { return v / 2.0 != std::floor(v / 2.0); }
