#pragma once
// The escape-time loops this processor runs, and the fastest of them.
#include <vector>

#include "core/EscapeColumn.h"

struct EscapeLoop {
    const char* name;
    EscapeCount count;
};

// A pixel's real or imaginary part: half pixels lie between the centre and the edge, span apart.
inline double PixelCoordinate(int pixel, int half, double span, double center)
{
    return ((pixel - half) * span) / half + center;
}

// The scalar loop first, then each vector loop the processor has the instructions for, by width.
std::vector<EscapeLoop> SupportedEscapeLoops();
EscapeCount FastestEscapeCount();
