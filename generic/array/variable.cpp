// Updating the array in a variable.
#include "array/variable.h"

#include "array/copy.h"

namespace zelkar {

std::optional<ArrayVariable> ArrayVariable::read(Tcl_Interp* interp, Tcl_Obj* name) {
    Tcl_Obj* value = Tcl_ObjGetVar2(interp, Convertible(name).get(), nullptr, TCL_LEAVE_ERR_MSG);
    // A null value means that the variable could not be read; a value that is no array ends here
    // as well. Neither leaves an object behind.
    if (!value || !readArray(interp, value)) return std::nullopt;
    return ArrayVariable(interp, name, value);
}

// Privacy has two levels: the Tcl value and the buffer below it, which several values may share.
// One other holder of either forces a copy, and so does a change of type, even for a private
// array.
int ArrayVariable::makeWritable(NumArrayType type) {
    const bool isPrivate = !Tcl_IsShared(value_) && !NumArrayIsShared(array().buffer());
    return isPrivate && type == array().type() ? TCL_OK : replaceWithCopy(type);
}

int ArrayVariable::makeWritableAndCanonical() {
    return array().isCanonical() ? makeWritable(array().type()) : replaceWithCopy(array().type());
}

int ArrayVariable::replaceWithCopy(NumArrayType type) {
    auto copy = copyOf(interp_, array(), type);
    if (!copy) return TCL_ERROR;
    // copy_ keeps the new value alive until store() hands it to the variable. If copying fails,
    // value_ still points at the old one.
    value_ = std::move(*copy).intoValue();
    copy_ = Value(value_);
    return TCL_OK;
}

int ArrayVariable::store() {
    // The elements were changed beneath the value, so a cached string would still show the old
    // ones.
    Tcl_InvalidateStringRep(value_);
    Tcl_Obj* stored = Tcl_ObjSetVar2(interp_, Convertible(name_).get(), nullptr, value_, TCL_LEAVE_ERR_MSG);
    return stored ? succeed(interp_, stored) : TCL_ERROR;
}

}  // namespace zelkar
