#pragma once
// Ballastra's command line, for scripts: an aircraft written to a file or
// stored from one, and the printed page of a loading as a PDF. Nothing is
// shown and no display is needed; errors go to stderr and every failure
// ends with a non-zero exit code. Without any of these options the desktop
// program starts as before; with an option it does not know, nothing starts.
#include <QStringList>

// Exit codes: done, failed, and the command line itself was wrong.
constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Whether the arguments ask for anything but the window: an action, help,
// the version, or an option or word the program does not know, which the
// command line answers with its usage message. The window takes only
// --data-folder and the toolkit's own options. Looked at before the
// application object exists, so that the offscreen platform can be chosen
// for the command line and a wrong one needs no display.
bool WantsCommandLine(int argc, char** argv);

// Runs the action the arguments ask for, in the data folder they name (or
// the current folder), and answers the exit code. File names are taken
// relative to the folder the program was started in. Needs the application
// object.
int RunCommandLine(const QStringList& arguments);
