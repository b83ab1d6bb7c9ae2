// Access to the number in a value of the type "complex".
#pragma once

#include "array/arithmetic.h"

namespace zelkar {

inline Complex& complexIn(const Tcl_Obj* obj) {
    return *static_cast<Complex*>(obj->internalRep.twoPtrValue.ptr1);
}

}  // namespace zelkar
