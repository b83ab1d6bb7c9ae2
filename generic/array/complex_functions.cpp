// The complex elementary functions. Each is a fixed formula, so its rounding is part of what it gives.
#include <cmath>
#include <numbers>

#include "array/arithmetic.h"

using namespace zelkar;
using std::atan2, std::cos, std::cosh, std::exp, std::hypot, std::log, std::sin, std::sinh, std::sqrt;

namespace {

constexpr double halfPi = std::numbers::pi / 2;

Complex fromPolar(double magnitude, double angle) { return Complex{cos(angle), sin(angle)} * magnitude; }

}  // namespace

Complex NumArray_ComplexExp(Complex z) { return fromPolar(exp(z.re), z.im); }
Complex NumArray_ComplexLog(Complex z) { return {log(hypot(z.re, z.im)), atan2(z.im, z.re)}; }
Complex NumArray_ComplexSin(Complex z) { return {sin(z.re) * cosh(z.im), sinh(z.im) * cos(z.re)}; }
Complex NumArray_ComplexCos(Complex z) { return {cos(z.re) * cosh(z.im), sinh(z.im) * -sin(z.re)}; }
Complex NumArray_ComplexSinh(Complex z) { return {cos(z.im) * sinh(z.re), cosh(z.re) * sin(z.im)}; }
Complex NumArray_ComplexCosh(Complex z) { return {cos(z.im) * cosh(z.re), sinh(z.re) * sin(z.im)}; }

// Here and in tanh, an infinite d would make the part that tends to 1 or -1 into Inf / Inf.
Complex NumArray_ComplexTan(Complex z) {
    const double cosX = cos(z.re);
    const double sinhY = sinh(z.im);
    const double d = cosX * cosX + sinhY * sinhY;
    return {sin(z.re) * cosX / d, std::isinf(d) ? std::copysign(1.0, z.im) : cosh(z.im) * sinhY / d};
}

Complex NumArray_ComplexTanh(Complex z) {
    const auto [twoX, twoY] = z + z;
    const double d = cos(twoY) + cosh(twoX);
    return {std::isinf(d) ? std::copysign(1.0, z.re) : sinh(twoX) / d, sin(twoY) / d};
}

Complex NumArray_ComplexAtan(Complex z) {
    const auto [x, y] = z;
    const double ratio = ((y + 1) * (y + 1) + x * x) / ((y - 1) * (y - 1) + x * x);
    return {0.5 * atan2(2 * x, (1 - x * x) - y * y), 0.25 * log(ratio)};
}

// -i log(iz + s), where s = s2 + i s1 is the square root of 1 - z^2.
Complex NumArray_ComplexAsin(Complex z) {
    const auto [x, y] = z;
    const double b = y * y + (1 - x * x);
    const double c = -2 * x * y;
    const double h = hypot(b, c);
    const double s1 = c < 0 ? -sqrt((h - b) * 0.5) : sqrt((h - b) * 0.5);
    const double s2 = sqrt((h + b) * 0.5);

    // When s + iz is small its terms cancel, but its reciprocal s - iz is accurate.
    const double r = hypot(s2 + y, x - s1);
    if (r > 4) return {atan2(x - s1, s2 + y), log(r)};

    const double u = s1 + x;
    const double v = s2 - y;
    return {atan2(u, v), -log(hypot(v, u))};
}

Complex NumArray_ComplexAcos(Complex z) {
    const auto [a, b] = NumArray_ComplexAsin(z);
    return {halfPi - a, -b};
}

Complex NumArray_ComplexAsinh(Complex z) { return overI(NumArray_ComplexAsin(timesI(z))); }
Complex NumArray_ComplexAcosh(Complex z) { return timesI(NumArray_ComplexAcos(z)); }
Complex NumArray_ComplexAtanh(Complex z) { return overI(NumArray_ComplexAtan(timesI(z))); }

Complex NumArray_ComplexPow(Complex z, Complex w) {
    constexpr Complex zero{};
    if (z == zero && w == zero) return {1.0, 0.0};
    if (z == zero && w.re > 0) return zero;
    return NumArray_ComplexExp(NumArray_ComplexLog(z) * w);
}
