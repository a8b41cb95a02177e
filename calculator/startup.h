#pragma once
// The start of a Ballastra run: find, open and check the database, then show
// the main window. Ends the process when there is no usable database.
void Main();
