// Running a plan: the mixed-radix kernel, and the chirp-z transform for lengths that it can't factor.
#include "linalg/fft.h"

#include <algorithm>
#include <limits>

#include "linalg/butterflies.h"

using namespace zelkar;

namespace {

// The innermost stage: `count` transforms of one radix. Their inputs, `spacing` apart, are interleaved;
// their outputs follow one another.
template <class Butterfly>
[[gnu::flatten]] void transformLeaves(const Butterfly& butterfly, Complex* out, const Complex* in, int count,
                                      std::ptrdiff_t spacing) {
    const int r = butterfly.radix();
    for (int t = 0; t < count; ++t) {
        Complex y[Butterfly::maxRadix];
        for (int q = 0; q < r; ++q) y[q] = in[(t + q * count) * spacing];
        butterfly(y);
        for (int p = 0; p < r; ++p) out[t * r + p] = y[p];
    }
}

// Joins r transforms of length m, which follow one another in `data`, into one.
template <class Butterfly>
[[gnu::flatten]] void join(const Butterfly& butterfly, Complex* data, std::ptrdiff_t m,
                           const Complex* twiddles) {
    const int r = butterfly.radix();
    for (int k = 0; k < m; ++k, twiddles += r - 1) {
        Complex y[Butterfly::maxRadix];
        y[0] = data[k];
        for (int q = 1; q < r; ++q) y[q] = data[q * m + k] * twiddles[q - 1];
        butterfly(y);
        for (int p = 0; p < r; ++p) data[p * m + k] = y[p];
    }
}

// Decimation in time: transforms the n elements in[0], in[stride], ... with the plan's factors from `stage`
// on.
template <int sign>
void mixed_radix_dit_rec(Complex* out, const Complex* in, const fft_plan& plan, int n, std::ptrdiff_t stride,
                         int stage) {
    const int r = plan.factors[stage], m = n / r;
    if (m == 1) {
        return withButterfly<sign>(
            r, [&](const auto& butterfly) { transformLeaves(butterfly, out, in, 1, stride); });
    }
    if (m == plan.factors[stage + 1]) {
        withButterfly<sign>(m,
                            [&](const auto& butterfly) { transformLeaves(butterfly, out, in, r, stride); });
    } else {
        for (int q = 0; q < r; ++q)
            mixed_radix_dit_rec<sign>(out + q * m, in + q * stride, plan, m, stride * r, stage + 1);
    }
    const Complex* table = plan.twiddle;
    withButterfly<sign>(r, [&](const auto& butterfly) { join(butterfly, out, m, table + (m - 1)); });
}

void runKernel(const fft_plan& plan, const Complex* in, Complex* out) {
    if (plan.nfactors == 0) {
        *out = *in;
    } else {
        (plan.sign > 0 ? mixed_radix_dit_rec<1> : mixed_radix_dit_rec<-1>)(out, in, plan, tableLength(plan),
                                                                           1, 0);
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
    for (int j = 0; j < n; ++j) chirp[j] = roots[static_cast<int>(std::int64_t{j} * j % (2 * n))];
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
