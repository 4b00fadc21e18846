#pragma once
// Work that would leave something behind were the process to end in its middle (a probe file made
// to learn whether a name fits) holds this while it runs, on whichever thread: the program's end
// takes it before the process goes and never gives it back. Constant-initialised, so it outlives
// every object that may end the program at exit.
#include <mutex>

inline std::mutex g_endHoldOff;
