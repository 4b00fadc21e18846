#pragma once
// SIGINT, SIGTERM, SIGHUP (the terminal closed) and SIGQUIT, and the loss of the X display, end
// the program cleanly: the MIDI output is reset and closed first, which stops every note and
// completes a recording or an audio file, then the process ends without destroying its windows.
void EndCleanlyOnInterrupt();

// A reader of stdout or stderr that has gone (a closed pipe) must not end the program: a line that
// cannot be written is dropped. Set before the first line is written.
void SurviveClosedOutputs();
