// The grammar of the vector-expression language.
#pragma once

#include "zmparser/machine.h"

namespace zelkar {

// Parses a program, on a state that has just been reset. Unless the parse is aborted it always matches, if
// only an empty statement, and leaves one node on the stack.
void StartSymbol(rde_param* p);

}  // namespace zelkar
