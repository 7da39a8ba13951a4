// The program's start: one copy only, the data home made on the first start, the
// ".kdf" association, the default data file chosen, backed up and compacted, the
// connections opened, the settings row read (with the first-run window when the
// contact or organisation name is blank), then the splash, the log-in window and the
// main window. Any error on the way shows its description, then "Program Terminated
// Abnormally.", and ends the program.
#pragma once

void appStart();

// A data home that is missing or holds nothing but the one-copy lock gets a new
// "estimate.mdb", as an installer would leave it.
void prepareDataHome();
