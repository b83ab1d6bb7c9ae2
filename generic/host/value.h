// The owning handle for a Tcl value, and small helpers for making values.
#pragma once

#include <tcl.h>

#include <concepts>
#include <string_view>
#include <utility>

namespace zelkar {

// Holds one reference to a value, or nothing.
class Value {
public:
    Value() = default;
    explicit Value(Tcl_Obj* obj) : obj_(obj) {
        if (obj_) Tcl_IncrRefCount(obj_);
    }
    Value(const Value& other) : Value(other.obj_) {}
    Value(Value&& other) noexcept : obj_(std::exchange(other.obj_, nullptr)) {}
    Value& operator=(Value other) noexcept {
        std::swap(obj_, other.obj_);
        return *this;
    }
    ~Value() {
        if (obj_) Tcl_DecrRefCount(obj_);
    }

    // Takes over a reference that the caller has been given.
    static Value adopt(Tcl_Obj* obj) {
        Value value;
        value.obj_ = obj;
        return value;
    }

    explicit operator bool() const { return obj_ != nullptr; }
    Tcl_Obj* get() const { return obj_; }

private:
    Tcl_Obj* obj_ = nullptr;
};

// A value type, or its name, as Tcl takes it. Tcl writes to neither, but the headers of 8.5 lack the `const`.
template <class T>
constexpr T* forTcl(const T* typeOrName) {
    return const_cast<T*>(typeOrName);
}

// Whether the value has this internal form right now. No value holds a type that isn't known yet.
inline bool holds(const Tcl_Obj* obj, const Tcl_ObjType* type) { return type && obj->typePtr == type; }

inline std::string_view textOf(Tcl_Obj* obj) {
    int length = 0;
    const char* text = Tcl_GetStringFromObj(obj, &length);
    return {text, static_cast<std::size_t>(length)};
}

inline Tcl_Obj* newText(std::string_view text) {
    return Tcl_NewStringObj(text.data(), static_cast<int>(text.size()));
}

template <std::same_as<Tcl_Obj*>... Items>
Tcl_Obj* listOf(Items... items) {
    Tcl_Obj* const elements[] = {items...};
    return Tcl_NewListObj(sizeof...(items), elements);
}

// For a value type's string procedure. Tcl frees the text, so it must come from Tcl's allocator.
inline void setText(Tcl_Obj* obj, std::string_view text) {
    obj->bytes = Tcl_Alloc(static_cast<unsigned>(text.size() + 1));
    obj->length = static_cast<int>(text.copy(obj->bytes, text.size()));
    obj->bytes[obj->length] = '\0';
}

inline void dropInternalForm(Tcl_Obj* obj) {
    if (obj->typePtr && obj->typePtr->freeIntRepProc) obj->typePtr->freeIntRepProc(obj);
    obj->typePtr = nullptr;
}

}  // namespace zelkar
