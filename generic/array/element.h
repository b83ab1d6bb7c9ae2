// The three element types: their codes, their order of widening, and the step from a code to a C++ type.
#pragma once

#include <concepts>
#include <type_traits>

#include "array/arithmetic.h"
#include "zelkar.h"

namespace zelkar {

template <class T>
concept Integer = std::same_as<T, NaWideInt>;
template <class T>
concept Real = Integer<T> || std::same_as<T, double>;
template <class T>
concept Element = Real<T> || std::same_as<T, Complex>;

template <Element T>
constexpr NumArrayType typeCode = Integer<T> ? NUMARRAY_INT
                                  : Real<T>  ? NUMARRAY_DOUBLE
                                             : NUMARRAY_COMPLEX;

constexpr bool isElementType(NumArrayType type) { return type >= NUMARRAY_INT && type <= NUMARRAY_COMPLEX; }

template <class From, class To>
concept WidensTo = (typeCode<From> <= typeCode<To>);

template <Element A, Element B>
using Wider = std::conditional_t<WidensTo<A, B>, B, A>;

// Double in place of int.
template <Element T>
using Floating = Wider<T, double>;

template <Element To, WidensTo<To> From>
To widen(From x) {
    if constexpr (Real<From> && !Real<To>) {
        return {static_cast<double>(x), 0.0};
    } else {
        return static_cast<To>(x);
    }
}

// Calls `action` with a zero of the type that the code stands for, as in `[&]<class T>(T) { ... }`.
template <class Action>
constexpr auto withElementType(NumArrayType type, Action action) {
    switch (type) {
        case NUMARRAY_INT: return action(NaWideInt{});
        case NUMARRAY_DOUBLE: return action(double{});
        default: return action(Complex{});
    }
}

template <class Action>
constexpr auto withElementTypes(NumArrayType first, NumArrayType second, Action action) {
    return withElementType(
        first, [&](auto a) { return withElementType(second, [&](auto b) { return action(a, b); }); });
}

}  // namespace zelkar
