// Fuzzes the parser: the same input, as text and through a channel, must give the same outcome.
#include <cstdint>

#include "host/value.h"
#include "zelkar.h"

namespace {

// The compare procedure first reads the whole channel to learn the decoded text, then parses a
// second channel over the same bytes and the text itself. Status, result and error position must
// all agree. On success, element 2 of the result must also be an index inside the text: for 10
// characters, at most 9. An empty text is skipped.
constexpr const char* script = R"(
    zelkar::ZMParser parser

    proc channelOf {bytes} {
        set ::unread $bytes
        set channel [chan create read handler]
        chan configure $channel -encoding utf-8
        return $channel
    }

    proc handler {method channel {count 0}} {
        if {$method eq "initialize"} { return {initialize finalize watch read} }
        set bytes [string range $::unread 0 $count-1]
        set ::unread [string range $::unread $count end]
        return $bytes
    }

    proc outcome {args} { list [catch {parser {*}$args} result] $result [parser errpos] }

    proc compare {bytes} {
        set channel [channelOf $bytes]
        set text [read $channel]
        close $channel
        if {$text eq ""} return

        set channel [channelOf $bytes]
        set fromChannel [outcome parse $channel]
        close $channel
        if {$fromChannel ne [outcome parset $text]} { error "the outcomes differ" }
        if {![lindex $fromChannel 0] && [lindex $fromChannel 1 2] >= [string length $text]} {
            error "the program ends after the text"
        }
    }
)";

// The package must be loaded before the script runs, because the script's first command creates
// the parser object that the procedures use.
Tcl_Interp* start() {
    Tcl_FindExecutable(nullptr);
    Tcl_Interp* interp = Tcl_CreateInterp();
    Zelkar_Init(interp);
    Tcl_EvalEx(interp, script, -1, 0);
    return interp;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Created on the first input and reused, so the parser object also carries its state from one
    // input to the next.
    static Tcl_Interp* const interp = start();
    Tcl_Obj* bytes = Tcl_NewByteArrayObj(data, static_cast<int>(size));
    // Built as a list, the command passes the bytes as one argument, with no substitution of
    // brackets or dollar signs in them.
    const zelkar::Value command(zelkar::listOf(zelkar::newText("compare"), bytes));
    // A difference found by the script arrives as a Tcl error; the panic turns it into a crash
    // that the fuzzer can record.
    if (Tcl_EvalObjEx(interp, command.get(), 0) != TCL_OK) Tcl_Panic("%s", Tcl_GetStringResult(interp));
    return 0;
}
