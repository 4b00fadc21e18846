#pragma once
// The escape-time loops this processor runs, and the fastest of them.
#include <vector>

#include "core/EscapeColumn.h"

struct EscapeLoop {
    const char* name;
    EscapeCount count;
};

// The scalar loop first, then each vector loop the processor has the instructions for, by width.
std::vector<EscapeLoop> SupportedEscapeLoops();
EscapeCount FastestEscapeCount();
