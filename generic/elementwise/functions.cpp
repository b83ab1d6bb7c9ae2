// The functions that apply to each element of one array. As with the operators, the types that a function
// takes and gives follow from its signatures.
#include <cmath>
#include <numbers>

#include "array/arguments.h"

using namespace zelkar;

namespace {

// Each record here is an operation on one element, and a Tcl command applies it to a whole array.
// unaryCommand reads the array, turns its run-time element type into T, and calls mapElements if
// the record can be called with T; otherwise the command fails for that type. The overloads and
// constraints of a record are thus the list of types that its command accepts, and the dispatch
// needs no change when one is added.
struct Abs {
    NaWideInt operator()(NaWideInt n) const { return n < 0 ? negate(n) : n; }
    double operator()(double x) const { return std::fabs(x); }
    double operator()(Complex z) const { return std::hypot(z.re, z.im); }
};

struct Sign {
    NaWideInt operator()(NaWideInt n) const { return (n > 0) - (n < 0); }
    // NaN is passed on, because both comparisons are false for it and would give 0.
    double operator()(double x) const { return std::isnan(x) ? x : (x > 0) - (x < 0); }
    Complex operator()(Complex z) const {
        const double r = Abs{}(z);
        // Dividing by the modulus leaves only the direction, so 3+4i gives 0.6+0.8i. Zero has no
        // direction and is handled apart, since 0/0 would give NaN.
        return r == 0 ? Complex{} : z / r;
    }
};

struct RealPart {
    template <Real T>
    T operator()(T x) const {
        return x;
    }
    double operator()(Complex z) const { return z.re; }
};

struct ImaginaryPart {
    template <Real T>
    T operator()(T) const {
        return 0;
    }
    double operator()(Complex z) const { return z.im; }
};

// A real number has the angle 0, also when it is negative.
struct Angle {
    template <Real T>
    T operator()(T) const {
        return 0;
    }
    // The signs of both parts choose the quadrant, so the complex -1+0i gives π although the real
    // -1 gives 0.
    double operator()(Complex z) const { return std::atan2(z.im, z.re); }
};

struct Conjugate {
    template <Real T>
    T operator()(T x) const {
        return x;
    }
    Complex operator()(Complex z) const { return conjugate(z); }
};

struct Not {
    template <Integer T>
    T operator()(T n) const {
        return n == 0;
    }
};

struct Negate {
    template <Element T>
    T operator()(T x) const {
        return negate(x);
    }
};

// A real argument gives a double, which is NaN outside the function's real domain.
template <double real(double), Complex complex(Complex)>
struct Analytic {
    // Real elements take this overload and stay real: the square root of -1 is NaN here, but i if
    // the element is Complex.
    template <Real T>
    double operator()(T x) const {
        return real(widen<double>(x));
    }
    Complex operator()(Complex z) const { return complex(z); }
};

// Gives the root whose real part is not negative; the imaginary part takes the sign of z.im. For
// -3-4i, r is 5, the parts are sqrt(1) and sqrt(4), and the result is 1-2i.
Complex complexSqrt(Complex z) {
    const double r = Abs{}(z);
    const double im = std::sqrt((r - z.re) * 0.5);
    return {std::sqrt((r + z.re) * 0.5), z.im < 0 ? -im : im};
}

Complex complexLog10(Complex z) { return NumArray_ComplexLog(z) / std::numbers::ln10; }

template <class Function>
int unaryCommand(Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc != 2) return usage(interp, objv, "numarray");
    const auto array = readArray(interp, objv[1]);
    if (!array) return TCL_ERROR;

    return withElementType(array->type(), [&]<class T>(T) {
        // The test must be made at compile time, as mapElements could not be instantiated for a
        // type that the record does not take.
        if constexpr (std::invocable<Function, T>) {
            return succeed(interp, mapElements<T>(interp, *array, Function{}));
        } else {
            return failForType(interp, *array);
        }
    });
}

}  // namespace

// The record comes last and variadic because the preprocessor splits Analytic<std::sqrt,
// complexSqrt> at its comma.
#define UNARY_COMMAND(name, ...)                                                \
    int name(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) { \
        return unaryCommand<__VA_ARGS__>(interp, objc, objv);                   \
    }

UNARY_COMMAND(NumArrayAbsCmd, Abs)
UNARY_COMMAND(NumArraySignCmd, Sign)
UNARY_COMMAND(NumArrayRealCmd, RealPart)
UNARY_COMMAND(NumArrayImagCmd, ImaginaryPart)
UNARY_COMMAND(NumArrayArgCmd, Angle)
UNARY_COMMAND(NumArrayConjCmd, Conjugate)
UNARY_COMMAND(NumArrayNotCmd, Not)
UNARY_COMMAND(NumArrayNegCmd, Negate)
UNARY_COMMAND(NumArraySqrtCmd, Analytic<std::sqrt, complexSqrt>)
UNARY_COMMAND(NumArraySinCmd, Analytic<std::sin, NumArray_ComplexSin>)
UNARY_COMMAND(NumArrayCosCmd, Analytic<std::cos, NumArray_ComplexCos>)
UNARY_COMMAND(NumArrayTanCmd, Analytic<std::tan, NumArray_ComplexTan>)
UNARY_COMMAND(NumArrayExpCmd, Analytic<std::exp, NumArray_ComplexExp>)
UNARY_COMMAND(NumArrayLogCmd, Analytic<std::log, NumArray_ComplexLog>)
UNARY_COMMAND(NumArrayLog10Cmd, Analytic<std::log10, complexLog10>)
UNARY_COMMAND(NumArraySinhCmd, Analytic<std::sinh, NumArray_ComplexSinh>)
UNARY_COMMAND(NumArrayCoshCmd, Analytic<std::cosh, NumArray_ComplexCosh>)
UNARY_COMMAND(NumArrayTanhCmd, Analytic<std::tanh, NumArray_ComplexTanh>)
UNARY_COMMAND(NumArrayAsinCmd, Analytic<std::asin, NumArray_ComplexAsin>)
UNARY_COMMAND(NumArrayAcosCmd, Analytic<std::acos, NumArray_ComplexAcos>)
UNARY_COMMAND(NumArrayAtanCmd, Analytic<std::atan, NumArray_ComplexAtan>)
UNARY_COMMAND(NumArrayAsinhCmd, Analytic<std::asinh, NumArray_ComplexAsinh>)
UNARY_COMMAND(NumArrayAcoshCmd, Analytic<std::acosh, NumArray_ComplexAcosh>)
UNARY_COMMAND(NumArrayAtanhCmd, Analytic<std::atanh, NumArray_ComplexAtanh>)
