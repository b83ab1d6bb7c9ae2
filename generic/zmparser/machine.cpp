// The instructions of the parsing machine.
#include "zmparser/machine.h"

#include <algorithm>
#include <span>

namespace zelkar {
namespace {

bool inPool(int index) { return index >= 0 && index < poolSize; }

// The slot at `index`, in a table that grows as needed.
template <class T>
T& slot(Vector<T>& table, int index) {
    if (index >= std::ssize(table)) table.resize(index + 1);
    return table[index];
}

// ---- Errors

void error_set(rde_param* p, int s) {
    check(inPool(s), "array index out of bounds: s >= p->numstr (RANGEOK(s,p->numstr))");
    p->error = {p->location};
    p->error.messages[s / 32] = std::uint32_t{1} << s % 32;
}

// A nonterminal that fails at its first character is itself what was expected.
void rde_param_i_error_nonterminal(rde_param* p, int m) {
    const int start = rde_stack_top(p->locationStack) + 1;
    if (p->error.location != start) return;
    error_set(p, m);
    p->error.location = start;
}

// The farther failure wins, and failures at one location unite what they expected.
void rde_param_i_error_pop_merge(rde_param* p) {
    const error_state& saved = rde_stack_top(p->errorStack);
    if (saved.location > p->error.location) {
        p->error = saved;
    } else if (saved.location == p->error.location) {
        for (std::size_t i = 0; i < saved.messages.size(); ++i) p->error.messages[i] |= saved.messages[i];
    }
    rde_stack_pop(p->errorStack);
}

void pushError(rde_param* p) { rde_stack_push(p->errorStack, p->error); }

// ---- Input

// A scripted channel runs Tcl code in the middle of a parse, and that can start another parser on the same
// C stack. It goes on counting from this depth.
thread_local int depthOfSuspendedParses = 0;

bool readCharacter(rde_param* p) {
    if (!p->channel) return false;
    const int outerDepth = std::exchange(depthOfSuspendedParses, p->depth);
    const int count = Tcl_ReadChars(p->channel, p->readBuffer.get(), 1, 0);
    depthOfSuspendedParses = outerDepth;

    if (count > 0) {
        rde_tc_append(p->tokenCache, textOf(p->readBuffer.get()));
        return true;
    }
    if (count < 0) {
        p->abort = Abort::readError;
        p->readErrno = Tcl_GetErrno();
    }
    p->channel = nullptr;  // Backtracking must not find data that has arrived since.
    return false;
}

void conclude(rde_param* p, bool matched, int m) {
    p->status = matched;
    if (matched) {
        p->error = {};
    } else {
        error_set(p, m);
    }
}

// A character that doesn't match is given back.
void concludeTest(rde_param* p, bool matched, int m) {
    conclude(p, matched, m);
    if (!matched) --p->location;
}

void rde_param_i_test_char(rde_param* p, char c, int m) {
    check(inPool(m), "array index out of bounds: msg >= p->numstr (RANGEOK(msg,p->numstr))");
    concludeTest(p, p->currentChar == c, m);
}

bool UniCharIsDecDigit(Tcl_UniChar c) { return c >= '0' && c <= '9'; }

// ---- Backtracking

void rewind(rde_param* p) { p->location = rde_stack_top(p->locationStack); }
void pushMark(rde_param* p) { rde_stack_push(p->markStack, static_cast<int>(p->astStack.size())); }
void dropNodesAboveMark(rde_param* p) { rde_stack_trim(p->astStack, rde_stack_top(p->markStack)); }

void rde_param_i_ast_pop_rewind(rde_param* p) {
    dropNodesAboveMark(p);
    rde_stack_pop(p->markStack);
}

// Closes a construct, which consumes nothing if it failed.
void popLocation(rde_param* p) {
    if (!p->status) rewind(p);
    rde_stack_pop(p->locationStack);
}

// ---- Nodes

Tcl_Obj* nameValue(rde_param* p, int s) {
    check(inPool(s), "array index out of bounds: s >= p->numstr (RANGEOK(s,p->numstr))");
    Value& name = slot(p->names, s);
    if (!name) name = Value(newText(p_string[s]));
    return name.get();
}

Tcl_Obj* positionValue(rde_param* p, int location) {
    Value& position = slot(p->positions, location + 1);
    if (!position) position = Value(Tcl_NewIntObj(location));
    return position.get();
}

// {name start end child ...} for the nonterminal that is being finished, or nothing if it failed.
void makeNode(rde_param* p, int s, std::span<const Value> children) {
    p->semanticValue = {};
    if (!p->status) return;

    Vector<Tcl_Obj*> items(3 + children.size());
    items[0] = nameValue(p, s);
    items[1] = positionValue(p, rde_stack_top(p->locationStack) + 1);
    items[2] = positionValue(p, p->location);
    std::ranges::transform(children, items.begin() + 3, &Value::get);
    p->semanticValue = Value(Tcl_NewListObj(static_cast<int>(items.size()), items.data()));
}

void rde_param_i_value_leaf(rde_param* p, int s) { makeNode(p, s, {}); }

void pushNodeIfAny(rde_param* p) {
    if (p->semanticValue) rde_stack_push(p->astStack, p->semanticValue);
}

// ---- Memo table

bool rde_param_i_symbol_restore(rde_param* p, int s) {
    const symbol_memo* memo = slot(p->memoTable, p->location + 1);
    while (memo && memo->symbol != s) memo = memo->next;
    if (!memo) return false;
    p->location = memo->endLocation;
    p->status = memo->status;
    p->error = memo->error;
    p->semanticValue = memo->semanticValue;
    return true;
}

void rde_param_i_symbol_save(rde_param* p, int s) {
    const symbol_memo*& chain = slot(p->memoTable, rde_stack_top(p->locationStack) + 1);
    p->memos.push_back(
        {chain, p->semanticValue, p->error, p->location, static_cast<std::int16_t>(s), p->status});
    chain = &p->memos.back();
}

// Freeing the nodes in the reverse order of their making leaves Tcl's free lists in the order of their
// addresses. Otherwise each long parse would scatter the next one further over memory.
void nc_clear(rde_param* p) {
    p->memoTable.clear();
    while (!p->memos.empty()) p->memos.pop_back();
}

void finishSymbol(rde_param* p, int s, int m) {
    rde_param_i_symbol_save(p, s);
    rde_param_i_error_nonterminal(p, m);
    rde_stack_pop(p->locationStack);
    pushNodeIfAny(p);
    --p->depth;
}

}  // namespace

void rde_param_reset(rde_param* p, Tcl_Channel channel) {
    p->channel = channel;
    p->tokenCache.clear();
    p->location = -1;
    p->farthestLocation = 0;
    p->status = false;
    p->error = {};
    p->semanticValue = {};
    p->depth = depthOfSuspendedParses;
    p->abort = Abort::no;
    // A parse closes every construct that it opens, so the other stacks are empty.
    rde_stack_trim(p->astStack, 0);
    nc_clear(p);
}

void rde_tc_append(rde_tc& tc, std::string_view text) {
    // Tcl gives a character beyond U+FFFF in two halves, and needs to see the first to give the second.
    Tcl_UniChar character = 0;
    for (std::size_t at = 0; at < text.size();) {
        at += Tcl_UtfToUniChar(&text[at], &character);
        tc.push_back(character);
    }
}

// ---- Terminals

// At the end of the input the location stays advanced; the enclosing construct rewinds it.
void rde_param_i_input_next(rde_param* p, int m) {
    check(inPool(m), "array index out of bounds: m >= p->numstr (RANGEOK(m,p->numstr))");
    p->farthestLocation = std::max(p->farthestLocation, ++p->location);

    const bool available =
        p->abort == Abort::no && (p->location < std::ssize(p->tokenCache) || readCharacter(p));
    if (available) {
        check(p->location < std::ssize(p->tokenCache),
              "array index out of bounds: at >= oc (RANGEOK(at,oc))");
        p->currentChar = p->tokenCache[p->location];
    }
    conclude(p, available, m);
}

void test_class(rde_param* p, CharClass* predicate, int m) {
    check(inPool(m), "array index out of bounds: id >= p->numstr (RANGEOK(id,p->numstr))");
    concludeTest(p, predicate(p->currentChar), m);
}

void rde_param_i_next_char(rde_param* p, char c, int m) {
    rde_param_i_input_next(p, m);
    if (p->status) rde_param_i_test_char(p, c, m);
}

void rde_param_i_next_str(rde_param* p, std::string_view text, int m) {
    rde_param_i_loc_push(p);
    for (const char c : text) {
        rde_param_i_next_char(p, c, m);
        if (!p->status) break;
    }
    popLocation(p);
}

void rde_param_i_next_class(rde_param* p, std::string_view set, int m) {
    rde_param_i_input_next(p, m);
    if (p->status) concludeTest(p, std::ranges::find(set, p->currentChar) != set.end(), m);
}

void rde_param_i_next_ddigit(rde_param* p) {
    constexpr int m = poolIndex("", "ddigit");
    rde_param_i_input_next(p, m);
    if (p->status) test_class(p, UniCharIsDecDigit, m);
}

// ---- Constructs

void rde_param_i_loc_push(rde_param* p) { rde_stack_push(p->locationStack, p->location); }

void rde_param_i_state_push_2(rde_param* p) {
    rde_param_i_loc_push(p);
    pushError(p);
}

void rde_param_i_state_push_void(rde_param* p) {
    p->error = {};
    rde_param_i_state_push_2(p);
}

void rde_param_i_state_push_value(rde_param* p) {
    pushMark(p);
    rde_param_i_state_push_void(p);
}

void rde_param_i_state_merge_void(rde_param* p) {
    rde_param_i_error_pop_merge(p);
    popLocation(p);
}

void rde_param_i_state_merge_ok(rde_param* p) {
    rde_param_i_state_merge_void(p);
    p->status = true;
}

void rde_param_i_state_merge_value(rde_param* p) {
    if (!p->status) dropNodesAboveMark(p);
    rde_stack_pop(p->markStack);
    rde_param_i_state_merge_void(p);
}

void rde_param_i_notahead_exit(rde_param* p) {
    rewind(p);
    rde_stack_pop(p->locationStack);
    p->status = !p->status;
}

bool rde_param_i_kleene_close(rde_param* p) {
    const bool failed = !p->status;
    rde_param_i_state_merge_ok(p);
    return failed;
}

bool rde_param_i_kleene_abort(rde_param* p) {
    popLocation(p);
    return !p->status;
}

bool rde_param_i_seq_void2void(rde_param* p) {
    rde_param_i_error_pop_merge(p);
    if (p->status) {
        pushError(p);
    } else {
        popLocation(p);
    }
    return !p->status;
}

bool rde_param_i_seq_void2value(rde_param* p) {
    if (p->status) pushMark(p);
    return rde_param_i_seq_void2void(p);
}

bool rde_param_i_seq_value2value(rde_param* p) {
    if (!p->status) rde_param_i_ast_pop_rewind(p);
    return rde_param_i_seq_void2void(p);
}

bool rde_param_i_bra_void2void(rde_param* p) {
    rde_param_i_error_pop_merge(p);
    if (p->status) {
        popLocation(p);
    } else {
        rewind(p);
        pushError(p);
    }
    return p->status;
}

bool rde_param_i_bra_value2value(rde_param* p) {
    if (p->status) {
        rde_stack_pop(p->markStack);
    } else {
        dropNodesAboveMark(p);
    }
    return rde_param_i_bra_void2void(p);
}

bool rde_param_i_bra_value2void(rde_param* p) {
    if (!p->status) dropNodesAboveMark(p);
    rde_stack_pop(p->markStack);
    return rde_param_i_bra_void2void(p);
}

// ---- Nonterminals

bool rde_param_i_symbol_start(rde_param* p, int s) {
    if (p->depth == rde_param::maxDepth && p->abort == Abort::no) p->abort = Abort::tooDeep;
    if (p->abort != Abort::no) {
        p->status = false;
        return true;
    }
    if (rde_param_i_symbol_restore(p, s)) {
        pushNodeIfAny(p);
        return true;
    }
    rde_param_i_loc_push(p);
    ++p->depth;
    return false;
}

bool rde_param_i_symbol_start_d(rde_param* p, int s) {
    const bool known = rde_param_i_symbol_start(p, s);
    if (!known) pushMark(p);
    return known;
}

// The memo of a void nonterminal holds no node, so none is pushed.
bool rde_param_i_symbol_void_start(rde_param* p, int s) { return rde_param_i_symbol_start(p, s); }

void rde_param_i_symbol_done_d_reduce(rde_param* p, int s, int m) {
    const int mark = rde_stack_top(p->markStack);
    check(mark <= std::ssize(p->astStack), "Bad number of elements to reduce (new >= 0)");
    makeNode(p, s, std::span(p->astStack).subspan(mark));
    rde_param_i_ast_pop_rewind(p);
    finishSymbol(p, s, m);
}

void rde_param_i_symbol_done_leaf(rde_param* p, int s, int m) {
    rde_param_i_value_leaf(p, s);
    finishSymbol(p, s, m);
}

void rde_param_i_symbol_done_d_leaf(rde_param* p, int s, int m) {
    rde_param_i_ast_pop_rewind(p);
    rde_param_i_symbol_done_leaf(p, s, m);
}

void rde_param_i_symbol_done_void(rde_param* p, int s, int m) {
    p->semanticValue = {};
    finishSymbol(p, s, m);
}

}  // namespace zelkar
