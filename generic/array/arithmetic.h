// Arithmetic on elements: integers that wrap, and complex numbers by the plain formulas.
#pragma once

#include <concepts>
#include <cstdint>

#include "zelkar.h"

namespace zelkar {

using Complex = NumArray_Complex;

// A product that is rounded before it is used. When GCC 12 vectorises complex products for a processor
// with fused multiply-add, it fuses them in spite of -ffp-contract=off; the barrier stops that.
inline double roundedProduct(double a, double b) {
#if __has_builtin(__builtin_assoc_barrier)
    return __builtin_assoc_barrier(a * b);
#else
    return a * b;
#endif
}

inline Complex operator+(Complex x, Complex y) { return {x.re + y.re, x.im + y.im}; }

inline Complex operator-(Complex x, Complex y) { return {x.re - y.re, x.im - y.im}; }

inline Complex operator*(Complex x, Complex y) {
    return {roundedProduct(x.re, y.re) - roundedProduct(x.im, y.im),
            roundedProduct(x.re, y.im) + roundedProduct(x.im, y.re)};
}

inline Complex operator-(Complex z) { return {-z.re, -z.im}; }
inline bool operator==(Complex x, Complex y) { return x.re == y.re && x.im == y.im; }

// Part by part, unlike the product and the quotient with a real number that has been widened.
inline Complex operator*(Complex z, double x) { return {roundedProduct(z.re, x), roundedProduct(z.im, x)}; }
inline Complex operator/(Complex z, double x) { return {z.re / x, z.im / x}; }

inline Complex timesI(Complex z) { return {-z.im, z.re}; }
inline Complex overI(Complex z) { return {z.im, -z.re}; }

inline double conjugate(double x) { return x; }
inline Complex conjugate(Complex z) { return {z.re, -z.im}; }

inline double squaredMagnitude(double x) { return x * x; }
inline double squaredMagnitude(Complex z) { return roundedProduct(z.re, z.re) + roundedProduct(z.im, z.im); }

// Unscaled, so it overflows when the square of the divisor does.
inline Complex operator/(Complex x, Complex y) {
    const Complex numerator{roundedProduct(x.re, y.re) + roundedProduct(x.im, y.im),
                            roundedProduct(x.im, y.re) - roundedProduct(x.re, y.im)};
    return numerator / squaredMagnitude(y);
}

// The type in which arithmetic on T is defined for all operands: signed overflow is not.
template <class T>
using Wrapping = std::conditional_t<std::same_as<T, NaWideInt>, std::uint64_t, T>;

template <class T>
T add(T a, T b) {
    return T(Wrapping<T>(a) + Wrapping<T>(b));
}

template <class T>
T subtract(T a, T b) {
    return T(Wrapping<T>(a) - Wrapping<T>(b));
}

template <class T>
T multiply(T a, T b) {
    return T(Wrapping<T>(a) * Wrapping<T>(b));
}

template <class T>
T negate(T a) {
    return T(-Wrapping<T>(a));
}

}  // namespace zelkar
