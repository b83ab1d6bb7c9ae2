// The ways in which a command ends: with a result, a message or its usage.
#pragma once

#include <tcl.h>

#include <optional>

namespace zelkar {

inline int succeed(Tcl_Interp* interp, Tcl_Obj* result) {
    Tcl_SetObjResult(interp, result);
    return TCL_OK;
}

// The interpreter may be null. With arguments, the message is a printf format.
template <class... Args>
int fail(Tcl_Interp* interp, const char* message, Args... args) {
    if (!interp) return TCL_ERROR;
    if constexpr (sizeof...(args) == 0) {
        Tcl_SetObjResult(interp, Tcl_NewStringObj(message, -1));
    } else {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf(message, args...));
    }
    return TCL_ERROR;
}

// `fail` for procedures that give an optional.
template <class... Args>
std::nullopt_t refuse(Tcl_Interp* interp, const char* message, Args... args) {
    fail(interp, message, args...);
    return std::nullopt;
}

// The standard message for a wrong number of arguments, after the first `words` words of the command.
inline int usage(Tcl_Interp* interp, Tcl_Obj* const objv[], const char* arguments, int words = 1) {
    Tcl_WrongNumArgs(interp, words, objv, arguments);
    return TCL_ERROR;
}

}  // namespace zelkar
