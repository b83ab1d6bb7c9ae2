// The parsing machine: the state of a packrat parser, and the instructions from which a grammar is built.
//
// A location is the index of the last character consumed, so -1 before the first. The arguments `s` and `m`
// are the indices in the string pool of a nonterminal's name and of a message.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "host/value.h"
#include "zmparser/stack.h"
#include "zmparser/string_pool.h"

namespace zelkar {

// What was expected at the farthest failure. It is small enough to copy.
struct error_state {
    static constexpr int none = -2;

    int location = none;
    std::array<std::uint32_t, (poolSize + 31) / 32> messages{};  // a bit for each pool index

    bool expects(int m) const { return (messages[m / 32] >> m % 32 & 1) != 0; }
};

// The outcome of one nonterminal at one location. There are several for each character, so it is kept small.
struct symbol_memo {
    const symbol_memo* next;  // at the same location
    Value semanticValue;
    error_state error;
    int endLocation;
    std::int16_t symbol;
    bool status;
};

// The characters read so far, in the units by which Tcl indexes a string.
using rde_tc = Vector<Tcl_UniChar>;

// Why a parse was given up. From then on everything fails at once, so that the rules unwind.
enum class Abort { no, tooDeep, readError };

struct rde_param {
    // Nodes may nest this deep. It bounds the C stack, both here and when Tcl prints the tree.
    static constexpr int maxDepth = 3000;

    Tcl_Channel channel = nullptr;  // null for a text, and once the channel has delivered nothing
    Value readBuffer{Tcl_NewObj()};
    rde_tc tokenCache;
    Tcl_UniChar currentChar = 0;

    int location = -1;
    int farthestLocation = 0;
    bool status = false;
    error_state error;
    Value semanticValue;

    rde_stack<int> locationStack;
    rde_stack<error_state> errorStack;
    rde_stack<Value> astStack;
    rde_stack<int> markStack;  // sizes of astStack

    // The records lie in the order of their making, and are chained from their start location + 1.
    std::deque<symbol_memo, Allocator<symbol_memo>> memos;
    Vector<const symbol_memo*> memoTable;

    // Nodes share their names (by pool index) and positions (by location + 1), which are made on demand
    // and kept for later parses.
    Vector<Value> names, positions;

    int depth = 0;
    Abort abort = Abort::no;
    int readErrno = 0;

    // For the parser object that owns the state.
    Tcl_Command commandToken = nullptr;
    bool busy = false;
};

// Starts a parse: of a channel, or else of the text that is appended next.
void rde_param_reset(rde_param* p, Tcl_Channel channel);
void rde_tc_append(rde_tc& tc, std::string_view text);

// Terminals. Each consumes what it matches and sets the status. Their texts are ASCII.
using CharClass = bool(Tcl_UniChar);
void rde_param_i_input_next(rde_param* p, int m);
void test_class(rde_param* p, CharClass* predicate, int m);
void rde_param_i_next_char(rde_param* p, char c, int m);
void rde_param_i_next_str(rde_param* p, std::string_view text, int m);
void rde_param_i_next_class(rde_param* p, std::string_view set, int m);
void rde_param_i_next_ddigit(rde_param* p);

// Opening and closing a construct. The `value` forms also keep track of the nodes made inside it.
void rde_param_i_loc_push(rde_param* p);
void rde_param_i_state_push_2(rde_param* p);
void rde_param_i_state_push_void(rde_param* p);
void rde_param_i_state_push_value(rde_param* p);
void rde_param_i_state_merge_ok(rde_param* p);
void rde_param_i_state_merge_void(rde_param* p);
void rde_param_i_state_merge_value(rde_param* p);
void rde_param_i_notahead_exit(rde_param* p);

// Between the rounds of a repetition, the elements of a sequence and the alternatives of a choice. True
// means that the construct is over, and has been closed.
bool rde_param_i_kleene_close(rde_param* p);
bool rde_param_i_kleene_abort(rde_param* p);
bool rde_param_i_seq_void2void(rde_param* p);
bool rde_param_i_seq_void2value(rde_param* p);
bool rde_param_i_seq_value2value(rde_param* p);
bool rde_param_i_bra_void2void(rde_param* p);
bool rde_param_i_bra_value2value(rde_param* p);
bool rde_param_i_bra_value2void(rde_param* p);

// Starting a nonterminal. True means that its outcome was known, so that its body must not run. The `_d`
// forms are for a body that makes nodes.
bool rde_param_i_symbol_start(rde_param* p, int s);
bool rde_param_i_symbol_start_d(rde_param* p, int s);
bool rde_param_i_symbol_void_start(rde_param* p, int s);

// Finishing it: with a node that holds the body's nodes, with a node without children, or with none.
void rde_param_i_symbol_done_d_reduce(rde_param* p, int s, int m);
void rde_param_i_symbol_done_leaf(rde_param* p, int s, int m);
void rde_param_i_symbol_done_d_leaf(rde_param* p, int s, int m);
void rde_param_i_symbol_done_void(rde_param* p, int s, int m);

}  // namespace zelkar
