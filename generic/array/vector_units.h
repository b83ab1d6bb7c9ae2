// Runs a kernel with the widest vector instructions that the processor has.
//
// A kernel is a generic lambda over portable C++. It is compiled once for each instruction set, with
// everything that it calls inlined, and is told the number of doubles in a vector as a constant. It must
// give the same bits for every width.
#pragma once

#include <type_traits>

#ifndef ZELKAR_MAX_LANES
#define ZELKAR_MAX_LANES 8
#endif

namespace zelkar {

template <int Count>
using Lanes = std::integral_constant<int, Count>;

template <class Kernel>
[[gnu::flatten, gnu::noinline]] void runBaseline(Kernel kernel) {
    kernel(Lanes<2>{});
}

// Clang's `flatten` inlines only one level, which would leave the kernel's callees on the baseline.
#if defined(__x86_64__) && !defined(__clang__)

template <class Kernel>
[[gnu::flatten, gnu::target("avx2")]] void runAvx2(Kernel kernel) {
    kernel(Lanes<4>{});
}

template <class Kernel>
[[gnu::flatten, gnu::target("avx512f,avx512dq")]] void runAvx512(Kernel kernel) {
    kernel(Lanes<8>{});
}

template <class Kernel>
void withWidestVectors(Kernel kernel) {
    if constexpr (ZELKAR_MAX_LANES >= 8) {
        if (__builtin_cpu_supports("avx512dq")) return runAvx512(kernel);
    }
    if constexpr (ZELKAR_MAX_LANES >= 4) {
        if (__builtin_cpu_supports("avx2")) return runAvx2(kernel);
    }
    runBaseline(kernel);
}

#else

template <class Kernel>
void withWidestVectors(Kernel kernel) {
    runBaseline(kernel);
}

#endif

}  // namespace zelkar
