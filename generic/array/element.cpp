// The exported facts about element types.
#include "array/element.h"

#include <algorithm>
#include <cstdio>

using namespace zelkar;

const char* const NumArray_typename[4] = {"int", "double", "complex", nullptr};

NumArrayType NumArray_UpcastType(NumArrayType type) {
    // Relies on consecutive codes in order of widening; complex has nothing wider.
    return type < NUMARRAY_COMPLEX ? type + 1 : NUMARRAY_NO_TYPE;
}

NumArrayType NumArray_UpcastCommonType(NumArrayType a, NumArrayType b) {
    // The larger code is the wider type, so int and double give double.
    return isElementType(a) && isElementType(b) ? std::max(a, b) : NUMARRAY_NO_TYPE;
}

int NumArrayType_SizeOf(NumArrayType type) {
    if (isElementType(type)) return withElementType(type, [](auto element) { return int{sizeof element}; });
    std::printf("Error: unknown data type %d", type);
    // A non-zero size keeps divisions by it valid, as in NumArrayIteratorRowPitchTyped.
    return 1;
}
