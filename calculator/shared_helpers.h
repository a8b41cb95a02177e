#pragma once
// Small helpers that many parts of the program share.
#include <QString>

// True when a regular file exists at the path (resolved without regard to
// letter case and with either separator); false when it cannot be tested.
bool FileExists(const QString& path);

// The text without the spaces at both ends; tabs and line breaks stay, as
// the classic trim leaves them.
QString TrimSpaces(const QString& text);

// Why a text the pilot typed or a file holds cannot be stored as it stands;
// empty when it can. A character that turns the writing direction (U+202A
// to U+202E, U+2066 to U+2069) would show the text reversed on the sheet
// and the printed page; half of a surrogate pair is no character at all,
// and the database would keep it as "?". The aircraft file also refuses
// control characters (each of its texts is one line); the editors keep
// them, as the classic editors did (a tab typed into a name is part of it).
enum class ControlCharacters { Refused, Kept };
QString TextCharacterProblem(const QString& text, ControlCharacters control);

// The whole part (toward minus infinity) of 10 × v, divided by 10.
double FloorToTenth(double v);

// True when v / 2 differs from its whole part (toward minus infinity).
bool IsOdd(double v);
