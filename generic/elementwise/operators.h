// The operators, each stated once as its operation on two elements of the same type.
//
// Operands are first widened to their common type. The types for which an operator is defined, and the
// type of its result, follow from its signature. The binary commands, the assignments and the bytecode
// all use these statements.
#pragma once

#include <cmath>

#include "array/array.h"

namespace zelkar {

struct Plus {
    template <Element T>
    T operator()(T left, T right) const {
        return add(left, right);
    }
};

struct Minus {
    template <Element T>
    T operator()(T left, T right) const {
        return subtract(left, right);
    }
};

struct Times {
    template <Element T>
    T operator()(T left, T right) const {
        return multiply(left, right);
    }
};

// An operator that divides integers names its divisor, so that zeros are refused before it runs. The
// processor would also trap on the most negative integer over -1, which should wrap.
struct Rdivide {
    static Array divisor(Array, Array right) { return right; }

    template <Element T>
    T operator()(T left, T right) const {
        if constexpr (Integer<T>) {
            if (right == -1) return negate(left);
        }
        return left / right;
    }
};

struct Ldivide {
    static Array divisor(Array left, Array) { return left; }

    template <Element T>
    T operator()(T left, T right) const {
        return Rdivide{}(right, left);
    }
};

struct Remainder {
    static Array divisor(Array, Array right) { return right; }

    template <Integer T>
    T operator()(T left, T right) const {
        return right == -1 ? 0 : left % right;
    }
};

struct Power {
    template <Real T>
    double operator()(T base, T exponent) const {
        return std::pow(widen<double>(base), widen<double>(exponent));
    }
    Complex operator()(Complex base, Complex exponent) const { return NumArray_ComplexPow(base, exponent); }
};

// The right operand wins ties, and whenever either is NaN.
struct Minimum {
    template <Real T>
    T operator()(T left, T right) const {
        return left < right ? left : right;
    }
};

struct Maximum {
    template <Real T>
    T operator()(T left, T right) const {
        return left > right ? left : right;
    }
};

struct Greater {
    template <Real T>
    NaWideInt operator()(T left, T right) const {
        return left > right;
    }
};

struct Lesser {
    template <Real T>
    NaWideInt operator()(T left, T right) const {
        return left < right;
    }
};

struct GreaterEqual {
    template <Real T>
    NaWideInt operator()(T left, T right) const {
        return left >= right;
    }
};

struct LesserEqual {
    template <Real T>
    NaWideInt operator()(T left, T right) const {
        return left <= right;
    }
};

struct Equal {
    template <Element T>
    NaWideInt operator()(T left, T right) const {
        return left == right;
    }
};

struct Unequal {
    template <Element T>
    NaWideInt operator()(T left, T right) const {
        return left != right;
    }
};

struct And {
    template <Integer T>
    T operator()(T left, T right) const {
        return left != 0 && right != 0;
    }
};

struct Or {
    template <Integer T>
    T operator()(T left, T right) const {
        return left != 0 || right != 0;
    }
};

// Fails if applying the operator in type T to operands of fitting shapes would divide an integer by zero.
template <class Op, Element T>
int checkDivisors(Tcl_Interp* interp, Array left, Array right) {
    if constexpr (Integer<T> && requires { Op::divisor(left, right); }) {
        if (left.empty() || right.empty()) return TCL_OK;
        const Array divisor = Op::divisor(left, right);
        bool anyZero = false;
        forEachElement([&anyZero](T element) { anyZero |= element == 0; }, divisor.elements<T>());
        if (anyZero) return fail(interp, "Integer division by zero");
    }
    return TCL_OK;
}

}  // namespace zelkar
