/* A small client extension in C. `cumulate array` gives the running sums of a real array. */
#include <zelkar.h>

static int CumulateCmd(ClientData unused, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    (void)unused;
    if (objc != 2) {
        Tcl_WrongNumArgs(interp, 1, objv, "array");
        return TCL_ERROR;
    }

    /* A private array of doubles: a widened copy, or else a duplicate with its own buffer. */
    Tcl_Obj* result = NULL;
    if (NumArrayConvertToType(interp, objv[1], NUMARRAY_DOUBLE, &result) != TCL_OK) return TCL_ERROR;
    if (!result) result = Tcl_DuplicateObj(objv[1]);
    NumArrayEnsureWriteable(result);
    Tcl_InvalidateStringRep(result);

    NumArrayIterator it;
    NumArrayIteratorInitObj(interp, result, &it);
    for (double sum = 0; !NumArrayIteratorFinished(&it); NumArrayIteratorAdvance(&it)) {
        double* element = NumArrayIteratorDeRefPtr(&it);
        *element = sum += *element;
    }
    NumArrayIteratorFree(&it);

    Tcl_SetObjResult(interp, result);
    return TCL_OK;
}

int Client_Init(Tcl_Interp* interp) {
    if (!Tcl_InitStubs(interp, "8.5", 0) || !Tcl_PkgRequire(interp, "zelkar", "0.1", 0)) return TCL_ERROR;
    const char* version = Zelkar_InitStubs(interp, "0.1", 0);
    if (!version) return TCL_ERROR;

    Tcl_CreateObjCommand(interp, "cumulate", CumulateCmd, NULL, NULL);
    return Tcl_PkgProvide(interp, "client", version);
}
