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

double FloorToTenth(double v) { return std::floor(10.0 * v) / 10.0; }

bool IsOdd(double v) { return v / 2.0 != std::floor(v / 2.0); }
