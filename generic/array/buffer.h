// The owning handle for a reference to a shared buffer.
#pragma once

#include <memory>

#include "zelkar.h"

namespace zelkar {

struct ReleaseBuffer {
    void operator()(NumArraySharedBuffer* buffer) const { NumArraySharedBufferDecrRefcount(buffer); }
};
using BufferRef = std::unique_ptr<NumArraySharedBuffer, ReleaseBuffer>;

inline BufferRef share(NumArraySharedBuffer* buffer) {
    NumArraySharedBufferIncrRefcount(buffer);
    return BufferRef(buffer);
}

}  // namespace zelkar
