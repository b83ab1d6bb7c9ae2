// Roots of unity, accurate to about one rounding.
#pragma once

#include <bit>
#include <cmath>
#include <numbers>

#include "linalg/fft.h"

namespace zelkar {

// e^(2πi j/n) for 0 <= j < n. The angle is brought below π/4 in integers, where that costs no accuracy.
inline Complex unitRoot(std::int64_t j, std::int64_t n) {
    const std::int64_t quarterTurns = (8 * j + n) / (2 * n);
    const double angle = std::numbers::pi / 2 * (double(4 * j - quarterTurns * n) / double(n));
    Complex root{std::cos(angle), std::sin(angle)};
    for (int turn = 0; turn < quarterTurns; ++turn) root = timesI(root);
    return root;
}

// e^(-2πi sign j/n), each as the product of a coarse and a fine root. A sine and a cosine for every j
// would cost more than the transform that needs them.
class UnitRoots {
public:
    UnitRoots(int n, int sign) : fineBits_(static_cast<int>(std::bit_width(unsigned(n))) / 2) {
        const int fineCount = 1 << fineBits_, coarseCount = ((n - 1) >> fineBits_) + 1;
        roots_ = newComplexBlock(fineCount + coarseCount);
        if (!roots_) return;
        const auto directed = [=](int j) { return sign > 0 ? conjugate(unitRoot(j, n)) : unitRoot(j, n); };
        for (int j = 0; j < fineCount; ++j) roots_[j] = directed(j);
        for (int j = 0; j < coarseCount; ++j) roots_[fineCount + j] = directed(j << fineBits_);
    }

    // False if memory ran out.
    explicit operator bool() const { return roots_ != nullptr; }

    Complex operator[](int j) const {
        const int fineCount = 1 << fineBits_;
        return roots_[fineCount + (j >> fineBits_)] * roots_[j & (fineCount - 1)];
    }

private:
    int fineBits_;
    ComplexBlock roots_;  // the fine ones, then the coarse ones
};

}  // namespace zelkar
