// Copying and filling elements between layouts, with widening.
#pragma once

#include "array/array.h"

namespace zelkar {

// The target must be at least as wide as the source. The source is a scalar, which is then spread over
// the whole target, or has a compatible shape.
void copyElements(Array source, Array target);

// A dense copy of a type that is at least as wide; fails with "Array too large".
std::optional<OwnedArray> copyOf(Tcl_Interp* interp, Array source, NumArrayType type,
                                 Order order = Order::rowMajor);

template <Element From, Element To>
void copyLine(Line<From> source, Line<To> target) {
    forEachElement([](From x, To& out) { out = widen<To>(x); }, source, target);
}

template <Element T>
void fill(Elements<T> target, T value) {
    forEachElement([value](T& element) { element = value; }, target);
}

// A canonical array of zeros; fails with "Array too large".
std::optional<OwnedArray> newZeros(Tcl_Interp* interp, NumArrayType type, Shape shape);

// The element at `address`, tagged with its type, which must be one of the three.
NumArrayScalar scalarAt(NumArrayType type, const void* address);

}  // namespace zelkar
