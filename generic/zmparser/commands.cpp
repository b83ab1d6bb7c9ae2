// The package zelkar::zmparse: the class command and the parser objects that it makes.
#include <cstdio>

#include "host/reply.h"
#include "zelkar.h"
#include "zmparser/grammar.h"

using namespace zelkar;

namespace {

// ---- Parsing

// A scripted channel can do anything in the middle of a parse. While this lives, the parser refuses other
// parses, and neither it nor the channel is freed.
class ParseInProgress {
public:
    // Registering with a null interpreter only adds a reference, so a script that closes the
    // channel during the parse doesn't free it.
    ParseInProgress(rde_param* p, Tcl_Channel channel) : p_(p), channel_(channel) {
        p_->busy = true;
        Tcl_Preserve(p_);
        Tcl_RegisterChannel(nullptr, channel_);
    }
    // A copy would drop both references a second time.
    ParseInProgress(const ParseInProgress&) = delete;

    ~ParseInProgress() {
        // Tcl_Release comes last because it may free the parser, if its command was deleted during
        // the parse. Nothing may touch p_ after it.
        Tcl_UnregisterChannel(nullptr, channel_);
        p_->busy = false;
        Tcl_Release(p_);
    }

private:
    rde_param* p_;
    Tcl_Channel channel_;
};

// Fails as `read` does. A scripted channel leaves its error behind as return options and then a message.
int failAsRead(Tcl_Interp* interp, Tcl_Channel channel, Tcl_Obj* name, int errorNumber) {
    Tcl_Obj* left = nullptr;
    Tcl_GetChannelError(channel, &left);
    // Tcl_GetChannelError hands over the channel's own reference, so it is adopted rather than
    // counted again. It stays null if the channel left no error.
    const Value report = Value::adopt(left);

    int count = 0;
    Tcl_Obj** items = nullptr;
    // Options come in pairs and the message follows, so a usable report has an odd length: "-code
    // 1 -level 0 message" has 5 items. An empty or even list falls back to the errno.
    if (!report || Tcl_ListObjGetElements(nullptr, report.get(), &count, &items) != TCL_OK ||
        count % 2 == 0) {
        // Tcl_PosixError reads the current errno, which calls since the failed read may have
        // changed, so the saved one is put back first.
        Tcl_SetErrno(errorNumber);
        return fail(interp, "error reading \"%s\": %s", Tcl_GetString(name), Tcl_PosixError(interp));
    }
    Tcl_SetObjResult(interp, items[count - 1]);
    Tcl_SetReturnOptions(interp, Value(Tcl_NewListObj(count - 1, items)).get());
    return TCL_ERROR;
}

// Gives only the tag if no error location is known, otherwise the tag, the location and the
// expected symbols. Those come in pool order, not in the order in which they were tried.
Tcl_Obj* errorList(const error_state& error) {
    Tcl_Obj* tag = newText("pt::rde");
    if (error.location == error_state::none) return listOf(tag);

    Tcl_Obj* expected = Tcl_NewObj();
    for (int m = 0; m < poolSize; ++m) {
        if (error.expects(m)) Tcl_ListObjAppendElement(nullptr, expected, newText(p_string[m]));
    }
    return listOf(tag, Tcl_NewIntObj(error.location), expected);
}

// The depth limit is tested first, so that it gives a plain message and not a list of expected
// symbols. On success the result is the node that the start rule left on top of the stack.
int COMPLETE(rde_param* p, Tcl_Interp* interp) {
    if (p->abort == Abort::tooDeep) return fail(interp, "Expression nested too deeply");
    if (p->status) return succeed(interp, rde_stack_top(p->astStack).get());
    Tcl_SetObjResult(interp, errorList(p->error));
    return TCL_ERROR;
}

int parseChannel(rde_param* p, Tcl_Interp* interp, Tcl_Obj* name) {
    int mode = 0;
    Tcl_Channel channel = Tcl_GetChannel(interp, Tcl_GetString(name), &mode);
    if (!channel) return TCL_ERROR;
    if (!(mode & TCL_READABLE)) {
        return fail(interp, "channel \"%s\" wasn't opened for reading", Tcl_GetString(name));
    }
    // This must come before ParseInProgress is made: its destructor would clear the flag that
    // belongs to the outer parse.
    if (p->busy) return fail(interp, "Parser is busy");

    // Lives until the return value has been computed, so the parser and channel are still valid in
    // failAsRead and COMPLETE.
    const ParseInProgress inProgress(p, channel);
    rde_param_reset(p, channel);
    StartSymbol(p);
    return p->abort == Abort::readError ? failAsRead(interp, channel, name, p->readErrno)
                                        : COMPLETE(p, interp);
}

int parseText(rde_param* p, Tcl_Interp* interp, std::string_view text) {
    if (text.empty()) return fail(interp, "Invalid expression (empty string)");
    if (p->busy) return fail(interp, "Parser is busy");

    // There is no channel here, so the whole text goes into the token cache before the rules run.
    // The reset must come first.
    rde_param_reset(p, nullptr);
    rde_tc_append(p->tokenCache, text);
    StartSymbol(p);
    return COMPLETE(p, interp);
}

// ---- Parser objects

enum class Method { destroy, parse, parset, errpos };
// In the order of Method, since the index found here is cast to it. The null ends the table for
// Tcl.
constexpr const char* methods[] = {"destroy", "parse", "parset", "errpos", nullptr};

int parser_objcmd(ClientData state, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    auto* p = static_cast<rde_param*>(state);
    if (objc < 2) return usage(interp, objv, "option ?arg arg ...?");
    int index = 0;
    // Flags of 0 allow unique abbreviations: "d" means destroy, "par" is ambiguous, and "parse" is
    // an exact match although "parset" also begins with it.
    if (Tcl_GetIndexFromObjStruct(interp, objv[1], methods, sizeof *methods, "option", 0, &index) != TCL_OK) {
        return TCL_ERROR;
    }

    switch (Method{index}) {
        case Method::destroy:
            if (objc != 2) return usage(interp, objv, nullptr, 2);
            // The token still finds the command after a rename. Deleting it runs PARSERdeleteCmd,
            // so p must not be used afterwards.
            Tcl_DeleteCommandFromToken(interp, p->commandToken);
            return TCL_OK;
        case Method::parse:
            if (objc != 3) return usage(interp, objv, "chan", 2);
            return parseChannel(p, interp, objv[2]);
        case Method::parset:
            if (objc != 3) return usage(interp, objv, "text", 2);
            return parseText(p, interp, textOf(objv[2]));
        case Method::errpos:
            if (objc != 2) return usage(interp, objv, "", 2);
            return succeed(interp, Tcl_NewLongObj(p->farthestLocation));
    }
    check(false, "Reached unreachable location (0)");
    return TCL_ERROR;
}

// Frees at once, or at the last Tcl_Release if a channel parse still holds the parser.
void PARSERdeleteCmd(ClientData state) {
    Tcl_EventuallyFree(state, [](char* block) { destroy(reinterpret_cast<rde_param*>(block)); });
}

// ---- The class command

struct parser_name_counter {
    long counter;
    char name[56];
};

void PARSERgRelease(ClientData record, Tcl_Interp*) { destroy(static_cast<parser_name_counter*>(record)); }

const char* nextName(Tcl_Interp* interp) {
    constexpr const char* key = "zelkar::zmparser";
    auto* record = static_cast<parser_name_counter*>(Tcl_GetAssocData(interp, key, nullptr));
    if (!record) {
        record = create<parser_name_counter>();
        Tcl_SetAssocData(interp, key, PARSERgRelease, record);
    }
    // The text lives in the record and the next call overwrites it, so callers must copy it. A
    // number is used up even if the command name turns out to be taken.
    std::snprintf(record->name, sizeof record->name, "ZMParser%ld", ++record->counter);
    return record->name;
}

Tcl_Obj* qualified(Tcl_Interp* interp, const char* name) {
    if (std::string_view(name).starts_with("::")) return newText(name);
    const Tcl_Namespace* current = Tcl_GetCurrentNamespace(interp);
    // The global namespace's full name is already "::", so it is replaced by nothing: "p" becomes
    // "::p" there and "::a::p" inside ::a.
    return Tcl_ObjPrintf("%s::%s", current == Tcl_GetGlobalNamespace(interp) ? "" : current->fullName, name);
}

int ZMathParserCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc > 2) return usage(interp, objv, "?name?");
    const Value name(qualified(interp, objc == 2 ? Tcl_GetString(objv[1]) : nextName(interp)));
    const char* text = Tcl_GetString(name.get());
    // Tcl_CreateObjCommand would silently replace a command of the same name.
    if (Tcl_CmdInfo existing; Tcl_GetCommandInfo(interp, text, &existing)) {
        return fail(interp, "command \"%s\" already exists", text);
    }

    auto* p = create<rde_param>();
    p->commandToken = Tcl_CreateObjCommand(interp, text, parser_objcmd, p, PARSERdeleteCmd);
    return succeed(interp, name.get());
}

}  // namespace

int Zmparser_Init(Tcl_Interp* interp) {
    // The stubs must be set up before any other Tcl call.
    if (!interp || !Tcl_InitStubs(interp, "8.5", 0)) return TCL_ERROR;
    if (!Tcl_FindNamespace(interp, "::zelkar", nullptr, 0) &&
        !Tcl_CreateNamespace(interp, "::zelkar", nullptr, nullptr)) {
        return fail(interp, "Can't create or find namespace zelkar");
    }
    if (!Tcl_CreateObjCommand(interp, "::zelkar::ZMParser", ZMathParserCmd, nullptr, nullptr)) {
        return fail(interp, "Can't create constructor");
    }
    Tcl_PkgProvideEx(interp, "zelkar::zmparse", "0.1", nullptr);
    return TCL_OK;
}
