/*
 * Reads the aircraft editor's two data files. Each file is found through ResolvePath, read whole
 * and decoded one byte per character as Latin-1. ParseSampleFields splits the sample into
 * separated fields, and ReadArmDescriptions splits the descriptions into lines. A file that cannot
 * be opened reads as empty and gives an empty list.
 */
#include "aircraft/sample_aircraft.h"

#include "platform/file_names.h"

#include <QFile>

namespace {
QByteArray ReadAll(const QString& path) {
    QFile file(ResolvePath(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// The files are in the system's single-byte character set.
QString FromSingleByte(const QByteArray& bytes) { return QString::fromLatin1(bytes); }
} // namespace

QStringList ParseSampleFields(const QByteArray& content) {
    const QString text = FromSingleByte(content);
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto endOfLine = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    // Parsing stops after kSampleFieldCount fields; anything beyond that is never read.
    while (i < n && fields.size() < kSampleFieldCount) {
        while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
        if (i >= n) break;
        QString field;
        // A closing quote counts only on the same line. For example, `"A, B" x,C` gives "A, B" and
        // then "C", because the text between the quote and the comma is skipped.
        if (text[i] == QLatin1Char('"')) {
            const qsizetype close = text.indexOf(QLatin1Char('"'), i + 1);
            qsizetype lineEnd = i + 1;
            while (lineEnd < n && !endOfLine(text[lineEnd])) ++lineEnd;
            const qsizetype end = close >= 0 && close < lineEnd ? close : lineEnd;
            field = text.mid(i + 1, end - i - 1);
            // For an unclosed quote, end equals lineEnd, so i stays on the line end and that line
            // end becomes the separator.
            i = end < lineEnd ? end + 1 : end;
            // Anything after the closing quote up to the separator is dropped.
            while (i < n && text[i] != QLatin1Char(',') && !endOfLine(text[i])) ++i;
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != QLatin1Char(',') && !endOfLine(text[i])) ++i;
            field = text.mid(start, i - start);
        }
        // An empty line still yields a field: the unquoted loop stops at once and pushes an empty
        // string.
        fields << field;
        // One separator: a comma, or one line end (CR LF counts once).
        if (i < n && text[i] == QLatin1Char(',')) {
            ++i;
        } else if (i < n) {
            // CR LF is consumed as one separator, so it does not add an empty field between the CR
            // and the LF.
            if (text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
            ++i;
        }
    }
    return fields;
}

QStringList ReadSampleFields(const QString& path) { return ParseSampleFields(ReadAll(path)); }

QStringList ReadArmDescriptions(const QString& path) {
    QString text = FromSingleByte(ReadAll(path));
    // CR LF is normalised so that no line keeps a trailing CR. A lone CR is not treated as a line
    // end.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // Only one trailing empty entry is removed, so blank lines inside the file remain as empty
    // descriptions.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast(); // the last line's end
    // At most 19 lines are returned, one for each of station rows 1 to 19; a shorter file gives
    // fewer.
    return lines.mid(0, 19);
}
