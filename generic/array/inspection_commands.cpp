// The commands create, info, shape and dimensions.
#include "array/arguments.h"

using namespace zelkar;

namespace {

// Appending turns the new, empty object into a list. It is unshared, so the append can't fail for
// want of a list and needs no interpreter for messages. The list is returned with a reference
// count of 0, for the result or the dictionary to take over.
Tcl_Obj* listOfInts(std::span<const int> numbers) {
    Tcl_Obj* list = Tcl_NewObj();
    for (const int number : numbers) Tcl_ListObjAppendElement(nullptr, list, Tcl_NewIntObj(number));
    return list;
}

}  // namespace

int NumArrayCreateCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc != 2) return fail(interp, "numarray create <valuelist>");
    // The result is the argument itself, not a copy; reading it as an array is what validates it.
    return readArray(interp, objv[1]) ? succeed(interp, objv[1]) : TCL_ERROR;
}

int NumArrayInfoCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc != 2) return usage(interp, objv, "<numarray>");
    const auto array = readArray(interp, objv[1]);
    if (!array) return TCL_ERROR;

    // Made only after the argument has been read, so the error path has no dictionary to free.
    Tcl_Obj* dict = Tcl_NewDictObj();
    const auto put = [dict](const char* key, Tcl_Obj* value) {
        Tcl_DictObjPut(nullptr, dict, newText(key), value);
    };
    put("dimensions", listOfInts(array->shape()));
    put("offset", Tcl_NewIntObj(array->info().offset));
    // These are byte distances, and can be negative after a slice with a negative increment.
    put("pitches", listOfInts(array->layout().pitches));
    put("canonical", Tcl_NewIntObj(array->info().canonical));
    put("bufsize", Tcl_NewIntObj(array->info().bufsize));
    // Counts the holders of the shared buffer, which is separate from the reference count of the
    // Tcl value.
    put("refcount", Tcl_NewIntObj(array->buffer()->refcount));
    put("type", Tcl_NewIntObj(array->type()));
    return succeed(interp, dict);
}

int NumArrayShapeCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc != 2) return usage(interp, objv, "numarray");
    const auto array = readArray(interp, objv[1]);
    // The list is built only if the array could be read; otherwise the error from readArray
    // stands.
    return array ? succeed(interp, listOfInts(array->shape())) : TCL_ERROR;
}

int NumArrayDimensionsCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc != 2) return usage(interp, objv, "numarray");
    const auto array = readArray(interp, objv[1]);
    // Counts the axes, so a vector gives 1 whatever its length.
    return array ? succeed(interp, Tcl_NewIntObj(array->rank())) : TCL_ERROR;
}
