// Arrays as commands handle them: a borrowed view of one, and an owned one on its way into a value.
#pragma once

#include <initializer_list>
#include <optional>

#include "array/buffer.h"
#include "array/descriptor.h"
#include "array/element.h"
#include "array/walk.h"
#include "host/reply.h"
#include "host/value.h"

namespace zelkar {

// A descriptor over a buffer. It borrows both.
class Array {
public:
    Array(const NumArrayInfo& info, NumArraySharedBuffer* buffer) : info_(&info), buffer_(buffer) {}

    const NumArrayInfo& info() const { return *info_; }
    NumArraySharedBuffer* buffer() const { return buffer_; }

    NumArrayType type() const { return info_->type; }
    const char* typeName() const { return NumArray_typename[type()]; }
    template <Element T>
    bool holds() const {
        return type() == typeCode<T>;
    }

    int rank() const { return info_->nDim; }
    Shape shape() const { return shapeOf(*info_); }
    int length(int axis) const { return info_->dims[axis]; }
    int pitch(int axis) const { return info_->pitches[axis]; }
    int size() const { return elementCount(shape()); }
    bool empty() const { return size() == 0; }
    bool isCanonical() const { return info_->canonical != 0; }
    bool isScalar() const { return rank() == 1 && length(0) == 1; }
    bool isEmptyVector() const { return rank() == 1 && length(0) == 0; }
    bool isCompatibleWith(Array other) const { return NumArrayCompatibleDimensions(info_, other.info_); }

    // The same buffer through another descriptor.
    Array through(const NumArrayInfo& view) const { return {view, buffer_}; }

    char* address() const { return buffer_->data + info_->offset; }
    Layout layout() const { return {shape(), {info_->pitches, shape().size()}}; }

    template <Element T>
    T* first() const {
        return reinterpret_cast<T*>(address());
    }
    template <Element T>
    T& at(int bytesFromFirst) const {
        return first<T>()[strideOf<T>(bytesFromFirst)];
    }
    template <Element T>
    Elements<T> elements() const {
        return {first<T>(), layout()};
    }
    // The line along an axis that starts at the first element.
    template <Element T>
    Line<T> line(int axis = 0) const {
        return {first<T>(), strideOf<T>(pitch(axis)), length(axis)};
    }

private:
    const NumArrayInfo* info_;
    NumArraySharedBuffer* buffer_;
};

// A descriptor and a buffer reference that no value holds yet.
class OwnedArray {
public:
    OwnedArray(Descriptor info, BufferRef buffer) : info_(std::move(info)), buffer_(std::move(buffer)) {}

    Array view() const { return {*info_, buffer_.get()}; }
    operator Array() const { return view(); }

    template <Element T>
    T* first() const {
        return view().first<T>();
    }
    template <Element T>
    Elements<T> elements() const {
        return view().elements<T>();
    }

    // Replaces the internal form of `obj`, but not its text.
    void installIn(Tcl_Obj* obj) &&;

    // A new value, with reference count 0.
    Tcl_Obj* intoValue() &&;

private:
    Descriptor info_;
    BufferRef buffer_;
};

inline bool isArray(const Tcl_Obj* obj) { return holds(obj, &NumArrayTclType); }

// The parts of a value that holds an array.
inline NumArraySharedBuffer* bufferIn(const Tcl_Obj* obj) {
    return static_cast<NumArraySharedBuffer*>(obj->internalRep.twoPtrValue.ptr1);
}
inline NumArrayInfo* infoIn(const Tcl_Obj* obj) {
    return static_cast<NumArrayInfo*>(obj->internalRep.twoPtrValue.ptr2);
}
inline Array arrayIn(const Tcl_Obj* obj) { return {*infoIn(obj), bufferIn(obj)}; }

// A dense array with uninitialised elements; fails with "Array too large".
std::optional<OwnedArray> newArray(Tcl_Interp* interp, NumArrayType type, Shape shape,
                                   Order order = Order::rowMajor);

inline std::optional<OwnedArray> newArray(Tcl_Interp* interp, NumArrayType type,
                                          std::initializer_list<int> shape, Order order = Order::rowMajor) {
    return newArray(interp, type, Shape(shape.begin(), shape.size()), order);
}

// A view that shares the buffer of `array`.
inline OwnedArray viewOf(Array array, Descriptor view) { return {std::move(view), share(array.buffer())}; }

// One element as a new integer, double or complex value.
Tcl_Obj* elementValue(Array array, int bytesFromFirst);

// Makes an array the command's result, or passes on the failure to make it.
inline int succeed(Tcl_Interp* interp, std::optional<OwnedArray> result) {
    return result ? succeed(interp, std::move(*result).intoValue()) : TCL_ERROR;
}

// A new canonical array that holds function(x) for each element x of `source`, which are of type T.
template <Element T, class Function>
std::optional<OwnedArray> mapElements(Tcl_Interp* interp, Array source, Function function) {
    using Result = std::invoke_result_t<Function, T>;
    std::optional<OwnedArray> result = newArray(interp, typeCode<Result>, source.shape());
    if (!result) return std::nullopt;
    forEachElement([=](Result& out, T x) { out = function(x); }, result->elements<Result>(),
                   source.elements<T>());
    return result;
}

inline int failForType(Tcl_Interp* interp, Array operand) {
    return fail(interp, "Undefined function for datatype %s", operand.typeName());
}

}  // namespace zelkar
