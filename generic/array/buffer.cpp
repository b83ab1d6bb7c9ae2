// Reference-counted element storage.
#include "array/buffer.h"

#include "host/huge_pages.h"
#include "host/memory.h"

using namespace zelkar;

// Keeps element storage alive by counting references: a new buffer starts at 0, so its creator
// must take the first one, and the release that brings the count back to 0 frees it.
NumArraySharedBuffer* NumArrayNewSharedBuffer(int size) {
    char* data = allocate<char>(size);
    adviseHugePages(data, size);
    return create<NumArraySharedBuffer>(0, data);
}

void* NumArrayGetPtrFromSharedBuffer(NumArraySharedBuffer* buffer) { return buffer->data; }

void NumArraySharedBufferIncrRefcount(NumArraySharedBuffer* buffer) { ++buffer->refcount; }

void NumArraySharedBufferDecrRefcount(NumArraySharedBuffer* buffer) {
    if (--buffer->refcount > 0) return;
    // The elements go first, since their address is read from the header.
    release(buffer->data);
    release(buffer);
}

int NumArrayIsShared(NumArraySharedBuffer* buffer) { return buffer->refcount > 1; }
