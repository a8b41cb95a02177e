#pragma once
// The program's version: the one the splash window shows, --version prints
// and the package carries. It is set once, in the project's CMakeLists.txt.
#include <QString>

QString ProgramVersion();
