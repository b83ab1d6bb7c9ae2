// Running a plan: the mixed-radix kernel, and the chirp-z transform for lengths that it can't factor.
#include "linalg/fft.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "linalg/butterflies.h"

using namespace zelkar;

namespace {

// The innermost stage, for the whole input. The t-th of its transforms belongs at the place whose digits,
// in the radices of the other stages, are those of t reversed. Doing them all first, rather than as the
// recursion reaches them, reads the input once and in order.
template <class Butterfly>
[[gnu::flatten]] void transformLeaves(const Butterfly& butterfly, Complex* out, const Complex* in,
                                      const fft_plan& plan) {
    const int r = butterfly.radix(), n = tableLength(plan), count = n / r, outerStages = plan.nfactors - 1;
    int digits[32], weights[32];
    for (int stage = 0, m = n; stage < outerStages; ++stage) {
        digits[stage] = 0;
        weights[stage] = m /= plan.factors[stage];
    }

    for (int t = 0, place = 0; t < count; ++t) {
        Packed y[Butterfly::maxRadix];
        for (int q = 0; q < r; ++q) y[q] = packed(in[t + q * count]);
        butterfly(y);
        for (int p = 0; p < r; ++p) out[place + p] = unpacked(y[p]);

        for (int stage = 0; stage < outerStages; ++stage) {
            place += weights[stage];
            if (++digits[stage] < plan.factors[stage]) break;
            place -= std::exchange(digits[stage], 0) * weights[stage];
        }
    }
}

// Joins r transforms of length m, which follow one another in `data`, into one.
template <class Butterfly>
[[gnu::flatten]] void join(const Butterfly& butterfly, Complex* data, std::ptrdiff_t m,
                           const Complex* twiddles) {
    const int r = butterfly.radix();
    for (int k = 0; k < m; ++k, twiddles += r - 1) {
        Packed y[Butterfly::maxRadix];
        y[0] = packed(data[k]);
        for (int q = 1; q < r; ++q) y[q] = rotated(packed(data[q * m + k]), twiddles[q - 1]);
        butterfly(y);
        for (int p = 0; p < r; ++p) data[p * m + k] = unpacked(y[p]);
    }
}

// Decimation in time: makes one transform of the n elements of `data`, which hold the innermost stage's
// results, with the plan's factors from `stage` on.
template <int sign>
void mixed_radix_dit_rec(Complex* data, const fft_plan& plan, int n, int stage) {
    const int r = plan.factors[stage], m = n / r;
    if (stage + 2 < plan.nfactors) {
        for (int q = 0; q < r; ++q) mixed_radix_dit_rec<sign>(data + q * m, plan, m, stage + 1);
    }
    const Complex* table = plan.twiddle;
    withButterfly<sign>(r, [&](const auto& butterfly) { join(butterfly, data, m, table + (m - 1)); });
}

template <int sign>
void runStages(const fft_plan& plan, const Complex* in, Complex* out) {
    withButterfly<sign>(plan.factors[plan.nfactors - 1],
                        [&](const auto& butterfly) { transformLeaves(butterfly, out, in, plan); });
    if (plan.nfactors > 1) mixed_radix_dit_rec<sign>(out, plan, tableLength(plan), 0);
}

void runKernel(const fft_plan& plan, const Complex* in, Complex* out) {
    if (plan.nfactors == 0) {
        *out = *in;
    } else {
        (plan.sign > 0 ? runStages<1> : runStages<-1>)(plan, in, out);
    }
}

// With the chirp w[j] = e^(-πi sign j²/n), the transform is w times the convolution of w·x with conj(w).
// That is done cyclically, by transforms of the padded length.
bool runChirpZ(const fft_plan& plan, const Complex* in, Complex* out) {
    const int n = plan.n, padded = tableLength(plan);
    const UnitRoots roots(2 * n, plan.sign);
    const ComplexBlock block = newComplexBlock(std::size_t{3} * padded);
    if (!roots || !block) return false;
    Complex* const sequence = &block[0];
    Complex* const response = sequence + padded;
    Complex* const spectrum = response + padded;

    Complex* const chirp = out;
    for (int j = 0; j < n; ++j) {
        chirp[j] = roots[static_cast<int>(std::int64_t{j} * j % (std::int64_t{2} * n))];
    }
    const auto mirrored = [padded](int j) { return -j & (padded - 1); };

    std::fill_n(sequence, padded, Complex{});
    for (int j = 0; j < n; ++j) sequence[j] = sequence[mirrored(j)] = conjugate(chirp[j]) * (1.0 / padded);
    runKernel(plan, sequence, response);

    std::fill_n(sequence, padded, Complex{});
    for (int j = 0; j < n; ++j) sequence[j] = in[j] * chirp[j];
    runKernel(plan, sequence, spectrum);

    // The opposite transform is the same one, read backwards.
    for (int j = 0; j < padded; ++j) spectrum[j] = spectrum[j] * response[j];
    runKernel(plan, spectrum, sequence);
    for (int j = 0; j < n; ++j) out[j] = sequence[mirrored(j)] * chirp[j];
    return true;
}

}  // namespace

bool zelkar::runPlan(const fft_plan& plan, const Complex* input, Complex* output) {
    if (plan.bluestein) return runChirpZ(plan, input, output);
    runKernel(plan, input, output);
    return true;
}

void fft_exec(fft_plan* plan, const Complex* input, Complex* output) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    if (!runPlan(*plan, input, output)) std::fill_n(output, plan->n, Complex{nan, nan});
}
