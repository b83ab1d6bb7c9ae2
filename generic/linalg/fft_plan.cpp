// Planning a transform: the radices of its stages, and their twiddle factors.
#include <cstddef>
#include <functional>
#include <numeric>
#include <span>

#include "linalg/fft.h"
#include "linalg/unit_roots.h"

using namespace zelkar;

namespace {

// In the order of the stages, outermost first. Lengths with the factor 19 are left to the chirp-z path.
constexpr int radices[] = {53, 47, 43, 41, 37, 31, 29, 23, 17, 13, 11, 8, 7, 5, 4, 3, 2};

// Fills in the plan's factors; false if the radices don't make up the length.
bool factors(int length, fft_plan& plan) {
    plan.nfactors = 0;
    for (const int radix : radices) {
        for (; length % radix == 0; length /= radix) plan.factors[plan.nfactors++] = radix;
    }
    return length == 1;
}

// Innermost stage first. A stage that joins r transforms of length m has the root of order r·m to the
// power k·q at (m - 1) + k(r - 1) + (q - 1), for k below m and q from 1 to r - 1.
void longvectorN(Complex* table, std::span<const int> stages, int length, const UnitRoots& roots) {
    int m = 1;
    for (auto radix = stages.rbegin(); radix != stages.rend(); m *= *radix++) {
        const int spacing = length / (m * *radix);
        for (int k = 0; k < m; ++k) {
            for (int q = 1; q < *radix; ++q) *table++ = roots[k * q * spacing];
        }
    }
}

}  // namespace

int zelkar::tableLength(const fft_plan& plan) {
    return std::accumulate(plan.factors, plan.factors + plan.nfactors, 1, std::multiplies());
}

fft_plan* fft_init(int n, int sign) {
    fft_plan header{n, sign, {}, 0, 0, {}};
    if (!factors(n, header)) {
        if (n > 1 << 29) return nullptr;  // The padded length would not fit an int.
        header.bluestein = 1;
        factors(static_cast<int>(std::bit_ceil(2U * n - 2)), header);
    }

    const int length = tableLength(header);
    const UnitRoots roots(length, sign);
    void* block = roots ? newBlock(offsetof(fft_plan, twiddle) + length * sizeof(Complex)) : nullptr;
    if (!block) return nullptr;
    auto* plan = new (block) fft_plan(header);
    longvectorN(plan->twiddle, std::span(plan->factors, plan->nfactors), length, roots);
    return plan;
}

void free_fft(fft_plan* plan) { std::free(plan); }
