#pragma once
// SIGINT and SIGTERM end the program cleanly: the MIDI output is reset and closed at once (which
// also completes a recording), then the Qt loop is asked to quit. Must be called before any other
// thread starts, so that every thread leaves these signals to the watcher.
void EndCleanlyOnInterrupt();
