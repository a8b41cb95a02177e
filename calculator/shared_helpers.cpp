#include "calculator/shared_helpers.h"

#include "platform/file_names.h"

#include <QFileInfo>
#include <cmath>

bool FileExists(const QString& path) {
    if (path.isEmpty()) return false;
    return QFileInfo(ResolvePath(path)).isFile();
}

double FloorToTenth(double v) { return std::floor(10.0 * v) / 10.0; }

bool IsOdd(double v) { return v / 2.0 != std::floor(v / 2.0); }
