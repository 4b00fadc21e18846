// The escape-time loop on SSE2's two lanes, which every x86-64 processor has.
#if defined(__x86_64__)
#include <emmintrin.h>

#include "core/EscapeLanes.h"

namespace {

// The operations CountEscapesInLanes asks for, two doubles to a vector.
struct Sse2Lanes {
    using Vec = __m128d;
    static constexpr int kCount = 2;
    static Vec Set1(double value) { return _mm_set1_pd(value); }
    // Needs a 16-byte boundary: the lane arrays are aligned to 64 and read in steps of two
    // doubles.
    static Vec Load(const double* from) { return _mm_load_pd(from); }
    static void Store(double* to, Vec value) { _mm_store_pd(to, value); }
    static Vec Add(Vec a, Vec b) { return _mm_add_pd(a, b); }
    static Vec Sub(Vec a, Vec b) { return _mm_sub_pd(a, b); }
    static Vec Mul(Vec a, Vec b) { return _mm_mul_pd(a, b); }
    // False on NaN, so a lane with no row left never counts as escaped.
    static Vec Greater(Vec a, Vec b) { return _mm_cmpgt_pd(a, b); }
    static Vec Equal(Vec a, Vec b) { return _mm_cmpeq_pd(a, b); }
    static Vec Or(Vec a, Vec b) { return _mm_or_pd(a, b); }
    static int Mask(Vec value) { return _mm_movemask_pd(value); }
};

}  // namespace

// Two groups of two lanes keep four rows in progress.
void CountEscapesSse2(const EscapeColumn& column, int* counts) { CountEscapesInLanes<Sse2Lanes, 2>(column, counts); }

#endif
