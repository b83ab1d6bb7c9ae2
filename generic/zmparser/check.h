// Consistency checks, for conditions that no input can break.
#pragma once

#include <tcl.h>

namespace zelkar {

inline void check(bool condition, const char* text, int line = __builtin_LINE()) {
    if (!condition) Tcl_Panic("%s, in file ./generic/zmparser @line %d", text, line);
}

}  // namespace zelkar
