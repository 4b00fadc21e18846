#pragma once
// SIGINT and SIGTERM end the program cleanly: the MIDI output is reset and closed first, which
// stops every note and completes a recording or an audio file, then the process ends. Must be
// called before any other thread starts, so that every thread leaves these signals to the watcher.
void EndCleanlyOnInterrupt();
