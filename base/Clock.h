#pragma once
// The program's clock, in milliseconds since an arbitrary start: the steady clock, unless another
// is installed (the test services' virtual one).
#include <cstdint>

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t NowMs() = 0;
};

Clock& AfxClock();
// Installs the clock (not owned); null brings the steady clock back.
void AfxSetClock(Clock* clock);

// The steady clock's reading.
std::int64_t SteadyClockMs();
