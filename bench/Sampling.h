#pragma once
// The sampling of a region, as the view samples it, through a given escape-time loop: with the
// scalar loop it is the yardstick of the vector loops and of the full repaint.
#include "core/EscapeColumn.h"
#include "core/StartRegion.h"

constexpr int kSide = 2 * kResetHalf;
using Grid = int[kSide][kSide];

struct Region {
    double centerX;
    double centerY;
    double span;
};
constexpr Region kStartRegion = {kResetCenterX, kResetCenterY, kResetSpan};

// The colour index of each point, [column][row].
void SampleGrid(EscapeCount count, const Region& region, Grid& grid);
