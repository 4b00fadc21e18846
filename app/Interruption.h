#pragma once
// SIGINT, SIGTERM, SIGHUP (the terminal closed) and SIGQUIT end the program cleanly: the MIDI
// output is reset and closed first, which stops every note and completes a recording or an audio
// file, then the process ends.
void EndCleanlyOnInterrupt();
