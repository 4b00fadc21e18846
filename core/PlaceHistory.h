#pragma once
// The regions shown one after the other, for going back (Ctrl+Z) and forward again
// (Ctrl+Shift+Z). A new region shown after going back forgets the way forward.
#include <cstddef>
#include <deque>
#include <optional>

#include "core/Place.h"

class PlaceHistory {
public:
    // Steps kept back; the oldest go first.
    static constexpr size_t kDepth = 1000;

    // Told of each region as it is shown; a different one remembers the one before.
    void Shown(const PlaceRegion& region);
    // The region to show instead of the current one; none at either end.
    std::optional<PlaceRegion> Back();
    std::optional<PlaceRegion> Forward();

private:
    // Set by the first region shown, before either way holds a step.
    std::optional<PlaceRegion> m_current;
    std::deque<PlaceRegion> m_back;
    std::deque<PlaceRegion> m_forward;
};
