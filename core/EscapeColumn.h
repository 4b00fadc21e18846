#pragma once
// One column of the picture for the escape-time loop, and the loops that count it: each point
// c = cr + ci[m] i runs z -> z^2 + c from z = 0 until |z|^2 exceeds the bound or the cap is
// reached, and its count is the number of steps that did not escape. Every loop gives the same
// counts, bit for bit: each point goes through the scalar loop's operations in their order.
// (This header is also included by the units built for newer processors: it includes nothing.)

struct EscapeColumn {
    double cr;
    const double* ci;  // one per row
    int rows;
    int maxIter;
    double bound;
};

using EscapeCount = void (*)(const EscapeColumn& column, int* counts);

void CountEscapesScalar(const EscapeColumn& column, int* counts);
#if defined(__x86_64__)
void CountEscapesSse2(const EscapeColumn& column, int* counts);
void CountEscapesAvx(const EscapeColumn& column, int* counts);
#endif
