// The one allocate/free pair behind the library's own memory, and containers that use it.
#pragma once

#include <tcl.h>

#include <climits>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace zelkar {

// Tcl's allocator pools small blocks, which would hide their misuse from the sanitizers.
#ifdef ZELKAR_SANITIZE
inline void* allocateBytes(unsigned size) { return std::malloc(size); }
inline void release(void* block) { std::free(block); }
#else
inline void* allocateBytes(unsigned size) { return Tcl_Alloc(size); }
inline void release(void* block) { Tcl_Free(static_cast<char*>(block)); }
#endif

// Uninitialised room for `count` objects. It does not return if there is none.
template <class T>
T* allocate(std::size_t count = 1) {
    if (count > UINT_MAX / sizeof(T)) Tcl_Panic("max size for a Tcl allocation exceeded");
    return static_cast<T*>(allocateBytes(static_cast<unsigned>(count * sizeof(T))));
}

template <class T, class... Args>
T* create(Args&&... args) {
    return new (allocate<T>()) T{std::forward<Args>(args)...};
}

template <class T>
void destroy(T* object) {
    object->~T();
    release(object);
}

template <class T>
struct Allocator {
    using value_type = T;

    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {}

    T* allocate(std::size_t count) { return zelkar::allocate<T>(count); }
    void deallocate(T* block, std::size_t) { release(block); }
    bool operator==(const Allocator&) const = default;
};

template <class T>
using Vector = std::vector<T, Allocator<T>>;

}  // namespace zelkar
