// The escape-time loop on AVX's four lanes. This unit alone is built with -mavx (and without
// FMA); it runs only where the processor says it has AVX.
#if defined(__x86_64__)
#include <immintrin.h>

#include "core/EscapeLanes.h"

namespace {

struct AvxLanes {
    using Vec = __m256d;
    static constexpr int kCount = 4;
    static Vec Set1(double value) { return _mm256_set1_pd(value); }
    static Vec Load(const double* from) { return _mm256_load_pd(from); }
    static void Store(double* to, Vec value) { _mm256_store_pd(to, value); }
    static Vec Add(Vec a, Vec b) { return _mm256_add_pd(a, b); }
    static Vec Sub(Vec a, Vec b) { return _mm256_sub_pd(a, b); }
    static Vec Mul(Vec a, Vec b) { return _mm256_mul_pd(a, b); }
    // Ordered and quiet, as the scalar comparison: false where either side is NaN.
    static Vec Greater(Vec a, Vec b) { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
    static Vec Equal(Vec a, Vec b) { return _mm256_cmp_pd(a, b, _CMP_EQ_OQ); }
    static Vec Or(Vec a, Vec b) { return _mm256_or_pd(a, b); }
    static int Mask(Vec value) { return _mm256_movemask_pd(value); }
};

}  // namespace

void CountEscapesAvx(const EscapeColumn& column, int* counts) { CountEscapesInLanes<AvxLanes, 2>(column, counts); }

#endif
