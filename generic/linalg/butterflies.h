// Transforms of a few elements, in place: y[p] becomes the sum of y[q] e^(-2πi sign pq/r) over q.
#pragma once

#include <array>

#include "linalg/unit_roots.h"

namespace zelkar {

// A complex number in one vector register, so that each instruction works on both of its parts.
using Packed [[gnu::vector_size(sizeof(Complex))]] = double;

inline Packed packed(const Complex& z) { return std::bit_cast<Packed>(z); }
inline Complex unpacked(Packed z) { return std::bit_cast<Complex>(z); }

// z e^(-2πi sign/4)
template <int sign>
Packed quarterTurn(Packed z) {
    return Packed{z[1], z[0]} * Packed{sign, -sign};
}

// z w, rounded as the product of two Complex is.
inline Packed rotated(Packed z, const Complex& w) { return z * w.re + quarterTurn<-1>(z) * w.im; }

// The even radices join the transforms of the even and of the odd elements.
template <int sign, int r>
struct EvenButterfly {
    static constexpr int maxRadix = r;

    int radix() const { return r; }

    void operator()(Packed* y) const {
        Packed even[r / 2], odd[r / 2];
        for (int q = 0; q < r / 2; ++q) {
            even[q] = y[2 * q];
            odd[q] = y[2 * q + 1];
        }
        if constexpr (r > 2) {
            EvenButterfly<sign, r / 2>{}(even);
            EvenButterfly<sign, r / 2>{}(odd);
            odd[r / 4] = quarterTurn<sign>(odd[r / 4]);
        }
        if constexpr (r == 8) {
            constexpr double sqrtHalf = std::numbers::sqrt2 / 2;
            odd[1] = (quarterTurn<sign>(odd[1]) + odd[1]) * sqrtHalf;
            odd[3] = (quarterTurn<sign>(odd[3]) - odd[3]) * sqrtHalf;
        }
        for (int p = 0; p < r / 2; ++p) {
            y[p] = even[p] + odd[p];
            y[p + r / 2] = even[p] - odd[p];
        }
    }
};

// The odd radices pair y[q] with y[r - q]: their sum meets only cosines, and their difference only sines.
// `Roots` has the radix, and e^(2πi u/r) for u from 1 to r/2.
template <int sign, class Roots>
struct OddButterfly {
    static constexpr int maxRadix = 2 * std::tuple_size_v<decltype(Roots::values)> + 1;

    Roots roots;

    int radix() const { return roots.radix; }

    void operator()(Packed* y) const {
        const int r = radix(), half = r / 2;
        const Packed y0 = y[0];
        Packed sums[maxRadix / 2], differences[maxRadix / 2];
        for (int q = 1; q <= half; ++q) {
            sums[q - 1] = y[q] + y[r - q];
            differences[q - 1] = y[q] - y[r - q];
            y[0] = y[0] + sums[q - 1];
        }
        for (int p = 1; p <= half; ++p) {
            Packed cosines = y0 + sums[0] * roots.values[p - 1].re;
            Packed sines = differences[0] * roots.values[p - 1].im;
            for (int q = 2, u = p; q <= half; ++q) {
                u += u + p < r ? p : p - r;
                const Complex root = u <= half ? roots.values[u - 1] : conjugate(roots.values[r - u - 1]);
                cosines = cosines + sums[q - 1] * root.re;
                sines = sines + differences[q - 1] * root.im;
            }
            y[p] = cosines + quarterTurn<sign>(sines);
            y[r - p] = cosines - quarterTurn<sign>(sines);
        }
    }
};

struct RootsOf3 {
    static constexpr int radix = 3;
    static constexpr std::array<Complex, 1> values{{{-0.5, 0.8660254037844386}}};
};

struct RootsOf5 {
    static constexpr int radix = 5;
    static constexpr std::array<Complex, 2> values{
        {{0.30901699437494745, 0.9510565162951535}, {-0.8090169943749475, 0.5877852522924731}}};
};

struct RootsOf7 {
    static constexpr int radix = 7;
    static constexpr std::array<Complex, 3> values{{{0.6234898018587335, 0.7818314824680298},
                                                    {-0.2225209339563144, 0.9749279121818236},
                                                    {-0.9009688679024191, 0.4338837391175581}}};
};

// For the primes up to 53.
struct ComputedRoots {
    int radix;
    std::array<Complex, 26> values;

    explicit ComputedRoots(int prime) : radix(prime) {
        for (int u = 1; u <= prime / 2; ++u) values[u - 1] = unitRoot(u, prime);
    }
};

// Calls `use` with the butterfly for a radix.
template <int sign, class Use>
void withButterfly(int radix, Use use) {
    switch (radix) {
        case 2: return use(EvenButterfly<sign, 2>{});
        case 4: return use(EvenButterfly<sign, 4>{});
        case 8: return use(EvenButterfly<sign, 8>{});
        case 3: return use(OddButterfly<sign, RootsOf3>{});
        case 5: return use(OddButterfly<sign, RootsOf5>{});
        case 7: return use(OddButterfly<sign, RootsOf7>{});
        default: return use(OddButterfly<sign, ComputedRoots>{ComputedRoots(radix)});
    }
}

}  // namespace zelkar
