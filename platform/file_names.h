#pragma once
// Data file names are spelled in mixed case and with either separator
// ("files/metric.ini", "Files\default.ini"); each spelling names one file.
#include <QString>

// The path as it exists on disk: in a relative path "\" becomes "/" (a full
// path keeps it as part of a name, as Linux allows), and every component that
// exists under another letter case takes that spelling. Components that do
// not exist are kept as given, so the answer also names a file to create.
QString ResolvePath(const QString& path);
