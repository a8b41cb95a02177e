#pragma once
// The data files of the aircraft editor: the sample aircraft (Demo.txt) and
// the default station descriptions (arm_desc.txt).
#include <QStringList>

inline const QString kSampleFile = QStringLiteral("Files/Demo.txt");
inline const QString kArmDescriptionsFile = QStringLiteral("files/arm_desc.txt");
constexpr int kSampleFieldCount = 22;

// The fields of a sample file: separated by commas or line ends, blanks at
// the start of a field skipped, a field in double quotes taken between them
// (commas included; an unclosed quote runs to the end of its line). At most
// the first 22; fewer when the file holds fewer.
QStringList ParseSampleFields(const QByteArray& content);
QStringList ReadSampleFields(const QString& path);
// The default descriptions of station rows 1 to 19, one a line, blanks kept.
QStringList ReadArmDescriptions(const QString& path);
