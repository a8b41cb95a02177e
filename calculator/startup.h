#pragma once
// The start of a Ballastra run: find, open and check the database, then show
// the main window. Ends the process when there is no usable database.
#include "platform/qt_help_viewer.h"
#include "platform/qt_prompts.h"

void Main();

// What the program's main() sets up before Main: its name, the Qt prompts
// (their Help button opens the topic) and the help viewer, installed for as
// long as the object lives.
class ProgramServices {
public:
    ProgramServices();
    ~ProgramServices();
    ProgramServices(const ProgramServices&) = delete;
    ProgramServices& operator=(const ProgramServices&) = delete;

private:
    QtPrompter prompter_;
    QtHelpViewer help_;
};
