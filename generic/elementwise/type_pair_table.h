// Dispatch on the element types of two operands, through a table made at compile time.
#pragma once

#include <array>

#include "array/element.h"

namespace zelkar {

// One loop for each pair of types, then a null end marker.
template <class Loop>
using NumArrayTypePairTable = std::array<Loop*, 10>;

constexpr int slotFor(NumArrayType left, NumArrayType right) { return 3 * left + right; }

// `loopFor` takes a zero of each type and gives the loop for that pair.
template <class Loop, class LoopFor>
constexpr NumArrayTypePairTable<Loop> typePairTable(LoopFor loopFor) {
    NumArrayTypePairTable<Loop> table{};
    for (NumArrayType left = 0; isElementType(left); ++left) {
        for (NumArrayType right = 0; isElementType(right); ++right) {
            table[slotFor(left, right)] = withElementTypes(left, right, loopFor);
        }
    }
    return table;
}

}  // namespace zelkar
