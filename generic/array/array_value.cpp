// The value type "NumArray".
#include "array/array.h"
#include "array/nested_list.h"
#include "array/printing.h"

using namespace zelkar;

namespace {

// Supplies the callbacks through which Tcl frees, duplicates, prints and parses values that hold
// an array. A duplicate gets its own descriptor but shares the elements, until
// NumArrayEnsureWriteable separates them.
void FreeNumArrayInternalRep(Tcl_Obj* obj) {
    DeleteNumArrayInfo(infoIn(obj));
    NumArraySharedBufferDecrRefcount(bufferIn(obj));
}

void DupNumArrayInternalRep(Tcl_Obj* source, Tcl_Obj* copy) {
    copy->typePtr = nullptr;  // It has no internal form to release, whatever its type says.
    viewOf(arrayIn(source), duplicate(*infoIn(source))).installIn(copy);
}

void UpdateStringOfNumArray(Tcl_Obj* obj) { setText(obj, textOf(printArray(arrayIn(obj)).get())); }

int SetNumArrayFromAny(Tcl_Interp* interp, Tcl_Obj* obj) {
    auto parsed = parseNestedList(interp, obj);
    if (!parsed) return TCL_ERROR;
    // The original text has to be generated while the old internal form still exists, because
    // after installIn a missing text would be printed from the array.
    if (parsed->printsDifferently) {
        if (!textFits(interp, obj)) return TCL_ERROR;
        Tcl_GetString(obj);
    }
    std::move(parsed->array).installIn(obj);
    return TCL_OK;
}

}  // namespace

const Tcl_ObjType NumArrayTclType = {forTcl("NumArray"), FreeNumArrayInternalRep, DupNumArrayInternalRep,
                                     UpdateStringOfNumArray, SetNumArrayFromAny};
