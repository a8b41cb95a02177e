#pragma once
// Small helpers that many parts of the program share.
#include <QString>

// True when a regular file exists at the path (resolved without regard to
// letter case and with either separator); false when it cannot be tested.
bool FileExists(const QString& path);

// The text without the spaces at both ends; tabs and line breaks stay, as
// the classic trim leaves them.
QString TrimSpaces(const QString& text);

// The whole part (toward minus infinity) of 10 × v, divided by 10.
double FloorToTenth(double v);

// True when v / 2 differs from its whole part (toward minus infinity).
bool IsOdd(double v);
