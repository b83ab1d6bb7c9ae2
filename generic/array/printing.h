// The text of an element and of an array.
#pragma once

#include <charconv>
#include <string_view>

#include "array/array.h"

namespace zelkar {

class ElementText {
public:
    explicit ElementText(NaWideInt n) { *std::to_chars(text_, std::end(text_) - 1, n).ptr = '\0'; }
    explicit ElementText(double x) { Tcl_PrintDouble(nullptr, x, text_); }
    explicit ElementText(Complex z) { NumArray_PrintComplex(text_, z); }

    std::string_view view() const { return text_; }

private:
    char text_[2 * TCL_DOUBLE_SPACE + 2];
};

// A nested list with one level for each axis, as a plain string.
Value printArray(Array array);

// Whether Tcl can safely be asked for the value's text: one of 2 GiB would end the process. Fails with
// "Array too large" if there is no text yet, and it might be that long or is nested too deeply to make.
bool textFits(Tcl_Interp* interp, Tcl_Obj* obj);

}  // namespace zelkar
