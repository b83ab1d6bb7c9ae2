// The machine's stacks. A cell releases what it holds when it is dropped.
#pragma once

#include "host/memory.h"
#include "zmparser/check.h"

namespace zelkar {

template <class Cell>
using rde_stack = Vector<Cell>;

// The cell's type is deduced from the stack alone, so a braced list or a convertible value can be
// pushed.
template <class Cell>
void rde_stack_push(rde_stack<Cell>& s, std::type_identity_t<Cell> cell) {
    s.push_back(std::move(cell));
}

// The reference holds only until the next push, which may move the cells.
template <class Cell>
Cell& rde_stack_top(rde_stack<Cell>& s) {
    check(!s.empty(), "array index out of bounds: s->top-1 >= s->max (RANGEOK(s->top-1,s->max))");
    return s.back();
}

template <class Cell>
void rde_stack_pop(rde_stack<Cell>& s) {
    check(!s.empty(), "array index out of bounds: s->top >= s->max (RANGEOK(s->top,s->max))");
    s.pop_back();
}

// A stack already at or below n cells is left as it is; otherwise cells go from the top down.
template <class Cell>
void rde_stack_trim(rde_stack<Cell>& s, int n) {
    check(n >= 0, "Bad trimsize (n >= 0)");
    while (std::ssize(s) > n) s.pop_back();
}

}  // namespace zelkar
