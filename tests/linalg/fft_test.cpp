// The FFT engine, against the direct sum in extended precision.
#include <gtest/gtest.h>

#include <complex>
#include <memory>
#include <numbers>
#include <random>

#include "zelkar.h"

namespace {

using Exact = std::complex<long double>;
using Plan = std::unique_ptr<fft_plan, decltype(&free_fft)>;

// The plan frees itself through free_fft, also when an assertion leaves the test early.
Plan planFor(int n, int sign) { return {fft_init(n, sign), free_fft}; }
Exact exact(NumArray_Complex z) { return {z.re, z.im}; }
// A positive sign turns clockwise, as in the forward transform: root(1, 4, 1) is -i and root(1, 4,
// -1) is i.
Exact root(long j, long n, int sign) {
    return std::polar(1.0L, -2 * std::numbers::pi_v<long double> * sign * j / n);
}

// In the 2-norm, over all the outputs of a short transform and an even sample of a long one's.
double relativeError(int n, int sign) {
    // Seeding with the length gives the same input on every run, so a failure can be repeated.
    std::mt19937 random(n);
    std::normal_distribution<double> normal;
    std::vector<NumArray_Complex> input(n), output(n);
    std::vector<Exact> roots(n);
    for (int j = 0; j < n; ++j) {
        input[j] = {normal(random), normal(random)};
        roots[j] = root(j, n, sign);
    }
    const Plan plan = planFor(n, sign);
    // The second run overwrites the output of the first, so it also shows that executing a plan
    // leaves it usable.
    for (int run = 0; run < 2; ++run) fft_exec(plan.get(), input.data(), output.data());

    long double error = 0, size = 0;
    // A direct sum costs n steps per output, too slow for all outputs of a long transform. For n =
    // 1024 the step is 44, which gives 24 outputs.
    for (long k = 0; k < n; k += n < 500 ? 1 : n / 23) {
        Exact sum = 0;
        // Reducing j * k modulo n in integers keeps the angle exact and needs just n roots. The
        // product goes far beyond 32 bits for the longest lengths, hence the long indices.
        for (long j = 0; j < n; ++j) sum += exact(input[j]) * roots[j * k % n];
        error += std::norm(exact(output[k]) - sum);
        size += std::norm(sum);
    }
    return static_cast<double>(std::sqrt(error / size));
}

TEST(Fft, IsAccurateForEveryRadixAndTheChirp) {
    for (const int sign : {1, -1}) {
        for (int n = 1; n <= 130; ++n) EXPECT_LT(relativeError(n, sign), 2e-15) << n;
    }
    for (const int n : {257, 360, 1024, 7 * 7 * 7 * 4, 53 * 47 * 11, 10007, 59049, 100000, 131071}) {
        EXPECT_LT(relativeError(n, 1), 2e-15) << n;
    }
}

TEST(Fft, PlansShowTheirStagesAndTwiddles) {
    const auto stages = [](int n) {
        // The factors are copied into a vector because the plan is freed when the lambda returns.
        const Plan plan = planFor(n, 1);
        return std::pair(plan->bluestein, std::vector(plan->factors, plan->factors + plan->nfactors));
    };
    // The product of the stages is the length, 8 * 5 * 3 * 3 = 360, when the first number, the
    // bluestein flag, is 0.
    EXPECT_EQ(stages(360), std::pair(0, std::vector{8, 5, 3, 3}));
    EXPECT_EQ(stages(106), std::pair(0, std::vector{53, 2}));
    EXPECT_EQ(stages(19), std::pair(1, std::vector{8, 8}));
    EXPECT_EQ(stages(257), std::pair(1, std::vector{8, 8, 8}));

    // In 12 = 4 x 3, the outer stage has r = 4 and m = 3; take k = 2 and q = 3.
    const Plan plan = planFor(12, -1);
    const NumArray_Complex* table = plan->twiddle;
    // The index is 2 + 6 + 2 = 10: past the two entries of the inner stage, past three each for k
    // = 0 and k = 1, then the third for k = 2, as q counts from 1. The angle is 6/12 of a turn, so
    // the entry is -1.
    EXPECT_LT(std::abs(exact(table[(3 - 1) + 2 * (4 - 1) + (3 - 1)]) - root(2 * 3, 12, -1)), 1e-15);
}

}  // namespace
