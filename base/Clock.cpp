/*
 * Hands out the clock in use: AfxClock returns the installed one while g_clock is set, otherwise a
 * SteadyClock built on the first call.
 */
#include "base/Clock.h"

#include <chrono>

namespace {

class SteadyClock : public Clock {
public:
    std::int64_t NowMs() override { return SteadyClockMs(); }
};

Clock* g_clock = nullptr;

}  // namespace

Clock& AfxClock()
{
    static SteadyClock steady;
    return g_clock != nullptr ? *g_clock : steady;
}

void AfxSetClock(Clock* clock) { g_clock = clock; }

std::int64_t SteadyClockMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
