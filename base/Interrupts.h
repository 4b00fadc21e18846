#pragma once
// The signals that end the program cleanly: work that must not be cut short (a probe file that
// would be left behind) blocks all of them.
#include <signal.h>

inline constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
