#pragma once
// The program's clock in tests that go without the widget toolkit: installed while it lives, and
// moved on by the test.
#include "base/Clock.h"

class VirtualClock : public Clock {
public:
    VirtualClock() { AfxSetClock(this); }
    ~VirtualClock() override { AfxSetClock(nullptr); }
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    std::int64_t NowMs() override { return m_now; }
    void Advance(unsigned ms) { m_now += ms; }

private:
    std::int64_t m_now = 0;
};
