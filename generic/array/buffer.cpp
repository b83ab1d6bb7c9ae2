// Reference-counted element storage.
#include "array/buffer.h"

#include <cstdint>

#include "host/memory.h"

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#include <unistd.h>
#endif

using namespace zelkar;

namespace {

// With small pages, the first pass over a large buffer spends most of its time in page faults.
void adviseHugePages([[maybe_unused]] char* data, [[maybe_unused]] std::size_t size) {
#ifdef MADV_HUGEPAGE
    constexpr std::size_t worthwhile = std::size_t{4} << 20;
    if (size < worthwhile) return;
    const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t toNextPage = pageSize - reinterpret_cast<std::uintptr_t>(data) % pageSize;
    madvise(data + toNextPage, size - toNextPage, MADV_HUGEPAGE);
#endif
}

}  // namespace

NumArraySharedBuffer* NumArrayNewSharedBuffer(int size) {
    char* data = allocate<char>(size);
    adviseHugePages(data, size);
    return create<NumArraySharedBuffer>(0, data);
}

void* NumArrayGetPtrFromSharedBuffer(NumArraySharedBuffer* buffer) { return buffer->data; }

void NumArraySharedBufferIncrRefcount(NumArraySharedBuffer* buffer) { ++buffer->refcount; }

void NumArraySharedBufferDecrRefcount(NumArraySharedBuffer* buffer) {
    if (--buffer->refcount > 0) return;
    release(buffer->data);
    release(buffer);
}

int NumArrayIsShared(NumArraySharedBuffer* buffer) { return buffer->refcount > 1; }
