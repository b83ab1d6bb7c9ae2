// Reading an array from a rectangular nested list of numbers.
#pragma once

#include "array/array.h"

namespace zelkar {

struct ParsedArray {
    OwnedArray array;
    // Set if the value has no text yet, and the array might not print as the value would.
    bool printsDifferently;
};

// The element type is the narrowest that takes every number.
std::optional<ParsedArray> parseNestedList(Tcl_Interp* interp, Tcl_Obj* obj);

}  // namespace zelkar
