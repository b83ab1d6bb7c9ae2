// Updating the array in a variable: copy-on-write, the write back, and no change on failure.
#pragma once

#include "array/arguments.h"

namespace zelkar {

// Use it in this order: read, check, makeWritable, check, write the elements, store. Until the elements
// are written, dropping it leaves the variable as it was.
class ArrayVariable {
public:
    // Read traces run here, so do this before reading any other argument.
    static std::optional<ArrayVariable> read(Tcl_Interp* interp, Tcl_Obj* name);

    Array array() const { return arrayIn(value_); }

    // Make array() one that no other value can see: of the given type, which may be wider, or canonical.
    int makeWritable(NumArrayType type);
    int makeWritableAndCanonical();

    // Writes the variable and makes its new value the result. Write traces run here, so all that was
    // borrowed from the arguments is invalid afterwards.
    int store();

private:
    ArrayVariable(Tcl_Interp* interp, Tcl_Obj* name, Tcl_Obj* value)
        : interp_(interp), name_(name), value_(value) {}

    int replaceWithCopy(NumArrayType type);

    Tcl_Interp* interp_;
    Tcl_Obj* name_;
    Tcl_Obj* value_;  // borrowed from the variable, or from copy_
    Value copy_;
};

}  // namespace zelkar
