#pragma once
// The escape-time loop across the lanes of vectors, for a unit that defines the lanes'
// operations for its instruction set:
//   struct Lanes {
//       using Vec = ...;                      // kCount doubles
//       static constexpr int kCount = ...;
//       static Vec Set1(double); static Vec Load(const double*); static void Store(double*, Vec);
//       static Vec Add(Vec, Vec); Sub; Mul;   // one IEEE operation per lane, rounded
//       static Vec Greater(Vec, Vec); Equal;  // all ones where true, false where either is NaN
//       static Vec Or(Vec, Vec);
//       static int Mask(Vec);                 // bit l set where lane l is all ones
//   };
// Each lane takes a row of the column; once its point has escaped or reached the cap, its
// count is stored and the lane takes the next row, so that no lane idles while rows are left.
// kGroups vectors are stepped together: the chain of operations of one step is long, and the
// other vectors' operations fill its wait. The loops over the groups are unrolled, so that
// their vectors stay in registers.
//
// Like EscapeColumn.h it includes nothing: the units that include it are built for newer
// processors, and an inline function of a shared header compiled there could be the copy the
// linker keeps for the whole program.
#include "core/EscapeColumn.h"

template <class Lanes, int kGroups>
void CountEscapesInLanes(const EscapeColumn& column, int* counts)
{
    using Vec = typename Lanes::Vec;
    constexpr int kWidth = Lanes::kCount;
    constexpr int kLanes = kWidth * kGroups;
    if (column.maxIter <= 0) {
        for (int m = 0; m < column.rows; ++m) {
            counts[m] = 0;
        }
        return;
    }
    const double cap = column.maxIter;
    const Vec cr = Lanes::Set1(column.cr);
    const Vec bound = Lanes::Set1(column.bound);
    const Vec two = Lanes::Set1(2.0);

    // Each lane's point, in memory while lanes change hands. A lane with no row left runs on NaN,
    // which never escapes, and has no deadline, so it never asks for attention again.
    alignas(64) double x[kLanes], y[kLanes], xx[kLanes], yy[kLanes], ci[kLanes], deadline[kLanes];
    int row[kLanes];
    double start[kLanes];  // the step count when the lane took its row
    double steps = 0.0;
    int next = 0;
    int busy = 0;
    const auto take = [&](int lane) {
        if (next < column.rows) {
            x[lane] = y[lane] = xx[lane] = yy[lane] = 0.0;
            ci[lane] = column.ci[next];
            deadline[lane] = steps + cap;
            start[lane] = steps;
            row[lane] = next++;
            ++busy;
        } else {
            x[lane] = y[lane] = xx[lane] = yy[lane] = ci[lane] = __builtin_nan("");
            deadline[lane] = __builtin_inf();
        }
    };
    for (int lane = 0; lane < kLanes; ++lane) {
        take(lane);
    }

    Vec vx[kGroups], vy[kGroups], vxx[kGroups], vyy[kGroups], vci[kGroups], vdeadline[kGroups];
    Vec escaped[kGroups];
    const auto load = [&]() {
#pragma GCC unroll 8
        for (int g = 0; g < kGroups; ++g) {
            vx[g] = Lanes::Load(x + g * kWidth);
            vy[g] = Lanes::Load(y + g * kWidth);
            vxx[g] = Lanes::Load(xx + g * kWidth);
            vyy[g] = Lanes::Load(yy + g * kWidth);
            vci[g] = Lanes::Load(ci + g * kWidth);
            vdeadline[g] = Lanes::Load(deadline + g * kWidth);
        }
    };
    load();
    Vec vsteps = Lanes::Set1(steps);
    const Vec one = Lanes::Set1(1.0);
    while (busy > 0) {
        steps += 1.0;
        vsteps = Lanes::Add(vsteps, one);
        int done = 0;
#pragma GCC unroll 8
        for (int g = 0; g < kGroups; ++g) {
            // The scalar loop's step: y first, as it needs the old x.
            vy[g] = Lanes::Add(Lanes::Mul(Lanes::Mul(two, vx[g]), vy[g]), vci[g]);
            vx[g] = Lanes::Add(Lanes::Sub(vxx[g], vyy[g]), cr);
            vxx[g] = Lanes::Mul(vx[g], vx[g]);
            vyy[g] = Lanes::Mul(vy[g], vy[g]);
            escaped[g] = Lanes::Greater(Lanes::Add(vxx[g], vyy[g]), bound);
            done |= Lanes::Mask(Lanes::Or(escaped[g], Lanes::Equal(vsteps, vdeadline[g]))) << (g * kWidth);
        }
        if (done == 0) {
            continue;
        }
        int escapedLanes = 0;
#pragma GCC unroll 8
        for (int g = 0; g < kGroups; ++g) {
            Lanes::Store(x + g * kWidth, vx[g]);
            Lanes::Store(y + g * kWidth, vy[g]);
            Lanes::Store(xx + g * kWidth, vxx[g]);
            Lanes::Store(yy + g * kWidth, vyy[g]);
            escapedLanes |= Lanes::Mask(escaped[g]) << (g * kWidth);
        }
        for (int lane = 0; lane < kLanes; ++lane) {
            if ((done >> lane & 1) != 0) {
                // The step that escaped does not count; a point at the cap has done them all.
                counts[row[lane]] =
                    (escapedLanes >> lane & 1) != 0 ? static_cast<int>(steps - start[lane]) - 1 : column.maxIter;
                --busy;
                take(lane);
            }
        }
        load();
    }
}
