// Having the system's allocator keep freed memory for the next array.
#pragma once

#include <tcl.h>

#include <cstdlib>

namespace zelkar {

// glibc gives the top of its heap back whenever a few arrays are freed, and the next ones fault it in again.
// It raises its thresholds to suit the largest block that it has seen freed, up to 32 MB on 64-bit systems.
// The block is never touched, and unlike mallopt this leaves the user's own settings in force.
inline void raiseHeapThresholds() {
#if defined(__GLIBC__) && defined(__LP64__)
    if (char* block = Tcl_AttemptAlloc(31U << 20)) Tcl_Free(block);
#endif
}

}  // namespace zelkar
