// An interpreter with the package loaded, for the tests of the C interface.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zelkar.h"

class Interpreter {
public:
    Interpreter() {
        // Runs once per process, even when several threads construct their first interpreter
        // together, since the initialization of a local static is synchronized.
        [[maybe_unused]] static const bool started = (Tcl_FindExecutable(nullptr), true);
        interp = Tcl_CreateInterp();
        EXPECT_EQ(Zelkar_Init(interp), TCL_OK);
    }
    // A copy would release the kept values and delete the interpreter a second time.
    Interpreter(const Interpreter&) = delete;
    ~Interpreter() {
        // The values are released while the interpreter still exists.
        for (Tcl_Obj* obj : kept_) Tcl_DecrRefCount(obj);
        Tcl_DeleteInterp(interp);
    }

    // Holds the value until the end of the test.
    Tcl_Obj* keep(Tcl_Obj* obj) {
        Tcl_IncrRefCount(obj);
        return kept_.emplace_back(obj);
    }

    Tcl_Obj* text(const char* content) { return keep(Tcl_NewStringObj(content, -1)); }

    Tcl_Obj* eval(const char* script) {
        // A failing script is reported but does not end the test; the value returned is then the
        // error message.
        EXPECT_EQ(Tcl_EvalEx(interp, script, -1, 0), TCL_OK) << result();
        // The reference must be taken before the reset below, which drops the interpreter's own.
        Tcl_Obj* value = keep(Tcl_GetObjResult(interp));
        Tcl_ResetResult(interp);
        return value;
    }

    std::string result() const { return Tcl_GetStringResult(interp); }

    // The message of a call that failed.
    std::string failure(int status) const { return status == TCL_ERROR ? result() : "no failure"; }

    NumArrayInfo* infoOf(Tcl_Obj* obj) const { return NumArrayGetInfoFromObj(interp, obj); }
    NumArraySharedBuffer* bufferOf(Tcl_Obj* obj) const { return NumArrayGetSharedBufferFromObj(interp, obj); }

    Tcl_Interp* interp;

private:
    std::vector<Tcl_Obj*> kept_;
};

// Each test gets a fresh fixture and thus its own interpreter, with no variables left over from
// another test.
class WithInterpreter : public testing::Test, public Interpreter {};

inline std::string printed(Tcl_Obj* obj) { return Tcl_GetString(obj); }
