// The complex functions, against the standard library's.
#include <gtest/gtest.h>

#include <complex>

#include "zelkar.h"

namespace {

using Z = std::complex<double>;

// Converts between std::complex and NumArray_Complex in both directions, so that one loop can run
// the library's functions and the standard ones on the same argument.
Z call(NumArray_Complex function(NumArray_Complex), Z z) {
    const auto [re, im] = function({z.real(), z.imag()});
    return {re, im};
}

Z power(Z z, Z w) {
    const auto [re, im] = NumArray_ComplexPow({z.real(), z.imag()}, {w.real(), w.imag()});
    return {re, im};
}

// An expected value of zero gives infinity or NaN here, and EXPECT_LT then fails. Cases whose
// exact answer is zero must be compared with EXPECT_EQ instead.
double relativeError(Z actual, Z expected) { return std::abs(actual - expected) / std::abs(expected); }

TEST(ComplexFunctions, AgreeWithTheStandardLibraryInEveryQuadrant) {
    const struct {
        const char* name;
        NumArray_Complex (*ours)(NumArray_Complex);
        // This pointer type selects the double version of each overloaded standard function;
        // without it the names in the table would be ambiguous.
        Z (*standard)(const Z&);
    } functions[] = {
        {"exp", NumArray_ComplexExp, std::exp},
        {"log", NumArray_ComplexLog, std::log},
        {"sin", NumArray_ComplexSin, std::sin},
        {"cos", NumArray_ComplexCos, std::cos},
        {"tan", NumArray_ComplexTan, std::tan},
        {"sinh", NumArray_ComplexSinh, std::sinh},
        {"cosh", NumArray_ComplexCosh, std::cosh},
        {"tanh", NumArray_ComplexTanh, std::tanh},
        {"asin", NumArray_ComplexAsin, std::asin},
        {"acos", NumArray_ComplexAcos, std::acos},
        {"atan", NumArray_ComplexAtan, std::atan},
        {"asinh", NumArray_ComplexAsinh, std::asinh},
        {"atanh", NumArray_ComplexAtanh, std::atanh},
        // Our branch is i acos(z).
        {"acosh", NumArray_ComplexAcosh, [](const Z& z) { return Z(0, 1) * std::acos(z); }},
    };
    // Two negative and two positive values on each axis give four points per quadrant. None lies
    // on an axis, where the branch cuts of these functions run.
    for (const double x : {-7.0, -0.3, 0.6, 5.0}) {
        for (const double y : {-4.0, -0.7, 0.2, 9.0}) {
            const Z z(x, y);
            for (const auto& [name, ours, standard] : functions) {
                EXPECT_LT(relativeError(call(ours, z), standard(z)), 1e-13) << name << z;
            }
            EXPECT_LT(relativeError(power(z, {1.5, -0.5}), std::pow(z, Z(1.5, -0.5))), 1e-13) << z;
        }
    }
}

TEST(ComplexFunctions, StaySoundForLargeAndZeroArguments) {
    EXPECT_EQ(power(0, 0), Z(1));
    EXPECT_EQ(power(0, {2, 1}), Z(0));
    EXPECT_TRUE(std::isnan(power(0, -1).real()));
    // The square of e^400 overflows a double, so a quotient built from such squares would become
    // NaN. The limit must come out exactly.
    EXPECT_EQ(call(NumArray_ComplexTanh, -400), Z(-1));
    EXPECT_EQ(call(NumArray_ComplexTan, {0, 400}), Z(0, 1));
    // With z = -1e9, z*z + 1 rounds to 1e18, so the textbook log(z + sqrt(z*z + 1)) would take the
    // logarithm of zero.
    for (const Z z : {Z(1e9, 0), Z(-1e9, 0), Z(1e12, 3e11), Z(-2e5, 1e6)}) {
        EXPECT_LT(relativeError(call(NumArray_ComplexAsinh, z), std::asinh(z)), 1e-12) << z;
    }
}

}  // namespace
