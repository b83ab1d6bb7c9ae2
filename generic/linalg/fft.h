// The Fourier transform engine. It knows no interpreter, keeps no state, and takes its memory from malloc.
#pragma once

#include <cstdlib>
#include <memory>

#include "array/arithmetic.h"
#include "host/huge_pages.h"

namespace zelkar {

struct FreeBlock {
    void operator()(void* block) const { std::free(block); }
};
using ComplexBlock = std::unique_ptr<Complex[], FreeBlock>;

// Uninitialised; null if memory runs out.
inline void* newBlock(std::size_t size) {
    void* block = std::malloc(size);
    if (block) adviseHugePages(block, size);
    return block;
}

inline ComplexBlock newComplexBlock(std::size_t count) {
    return ComplexBlock(static_cast<Complex*>(newBlock(count * sizeof(Complex))));
}

// The length of a plan's twiddle table, which its kernel transforms.
int tableLength(const fft_plan& plan);

// Like fft_exec, but says whether there was enough memory.
[[nodiscard]] bool runPlan(const fft_plan& plan, const Complex* input, Complex* output);

}  // namespace zelkar
