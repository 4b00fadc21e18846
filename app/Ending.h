#pragma once
// How the program ends, each way in the order things happen (Ending.cpp lists them).

// First in main, before any other thread: a closed stdout or stderr no longer ends the program,
// and SIGINT, SIGTERM, SIGHUP and SIGQUIT, or the loss of the X display, end it cleanly.
void PrepareTheEnd();

// The end of a run that went its way (the close box, the menu's Exit, the windowless performance
// played, a refusal), once its documents have closed: the status main returns.
int EndOfRun(int status);
