// Asking the system for huge pages, where it has them.
#pragma once

#include <cstddef>
#include <cstdint>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace zelkar {

// With small pages, the first pass over a large block spends most of its time in page faults.
inline void adviseHugePages([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) {
#ifdef MADV_HUGEPAGE
    constexpr std::size_t worthwhile = std::size_t{4} << 20;
    if (size < worthwhile) return;
    const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t toNextPage = pageSize - reinterpret_cast<std::uintptr_t>(block) % pageSize;
    madvise(static_cast<char*>(block) + toNextPage, size - toNextPage, MADV_HUGEPAGE);
#endif
}

}  // namespace zelkar
