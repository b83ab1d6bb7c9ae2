// The assignment operators, which update the array in a variable, or a slice of it, in place.
#include "array/variable.h"
#include "elementwise/operators.h"
#include "elementwise/type_pair_table.h"

using namespace zelkar;

namespace {

using NumArrayAssignLoopProc = int(Tcl_Interp*, Array target, Array value);
using AssignTable = NumArrayTypePairTable<NumArrayAssignLoopProc>;

// Ignores the old element, which lets plain assignment go through the same loop and table as the
// arithmetic operators.
struct Replace {
    template <Element T>
    T operator()(T, T value) const {
        return value;
    }
};

// The constraint rules out implicit conversion, so std::invocable is false for every other type
// and the table reports such pairs as undefined. An integer variable with a double exponent still
// works, since it is widened to double before the lookup.
struct DoublePower {
    template <std::same_as<double> T>
    T operator()(T base, T exponent) const {
        return Power{}(base, exponent);
    }
};

template <class Op, Element T, Element V>
int assignLoop(Tcl_Interp* interp, Array target, Array value) {
    // Divisors are tested before the first write, so a failure leaves the variable untouched.
    if (checkDivisors<Op, T>(interp, target, value) != TCL_OK) return TCL_ERROR;

    // A scalar is compatible with any target but has no axes to walk beside it, so it is read and
    // widened once, outside the loop.
    if (value.isScalar()) {
        const T v = widen<T>(*value.first<V>());
        forEachElement([v](T& t) { t = Op{}(t, v); }, target.elements<T>());
    } else {
        forEachElement([](T& t, V v) { t = Op{}(t, widen<T>(v)); }, target.elements<T>(),
                       value.elements<V>());
    }
    return TCL_OK;
}

// Has the signature of a loop, so the command can call any slot it reaches without testing for
// this case.
int undefinedPair(Tcl_Interp* interp, Array target, Array value) {
    return fail(interp, "Assignment operator undefined for types %s, %s", target.typeName(),
                value.typeName());
}

template <class Op>
constexpr AssignTable assignTable() {
    // The arguments serve only to carry the types; the choice is made at compile time, and loops
    // are instantiated only for valid pairs.
    return typePairTable<NumArrayAssignLoopProc>([]<class T, class V>(T, V) -> NumArrayAssignLoopProc* {
        if constexpr (!WidensTo<V, T>) {
            return nullptr;  // The command widens the target first.
        } else if constexpr (std::invocable<Op, T, T>) {
            return assignLoop<Op, T, V>;
        } else {
            return undefinedPair;
        }
    });
}

int assignCommand(const AssignTable& table, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc != 3 && objc != 4) return usage(interp, objv, "numarrayvar ?slicelist? numarray");
    auto variable = ArrayVariable::read(interp, objv[1]);
    if (!variable) return TCL_ERROR;
    const auto value = readArray(interp, objv[objc - 1]);
    if (!value) return TCL_ERROR;

    // The wider type wins for the whole variable, even if only a slice is assigned: a double put
    // into one element of an integer array makes all of it double.
    if (variable->makeWritable(std::max(variable->array().type(), value->type())) != TCL_OK) return TCL_ERROR;
    // Fetched again because makeWritable may have put a copy in place, with another buffer, type
    // and pitches. A slice worked out from the earlier array would not fit it.
    const Array whole = variable->array();
    const Descriptor part = objc == 4 ? slice(interp, whole.info(), objv[2]) : nullptr;
    if (objc == 4 && !part) return TCL_ERROR;
    const Array target = part ? whole.through(*part) : whole;
    // The last check of shape before elements are written. A failure up to here, or in the loop's
    // divisor test, returns without store().
    if (!value->isScalar() && !target.isCompatibleWith(*value)) return fail(interp, "Dimension mismatch");

    if (table[slotFor(target.type(), value->type())](interp, target, *value) != TCL_OK) return TCL_ERROR;
    return variable->store();
}

}  // namespace

// Each command owns a table built at compile time, so nothing has to be set up before its first
// call.
#define ASSIGN_COMMAND(name, Op)                                                \
    constexpr AssignTable name##_table = assignTable<Op>();                     \
    int name(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) { \
        return assignCommand(name##_table, interp, objc, objv);                 \
    }

ASSIGN_COMMAND(NumArraySetAssignCmd, Replace)
ASSIGN_COMMAND(NumArrayPlusAssignCmd, Plus)
ASSIGN_COMMAND(NumArrayMinusAssignCmd, Minus)
ASSIGN_COMMAND(NumArrayTimesAssignCmd, Times)
ASSIGN_COMMAND(NumArrayRdivideAssignCmd, Rdivide)
ASSIGN_COMMAND(NumArrayLdivideAssignCmd, Ldivide)
ASSIGN_COMMAND(NumArrayPowAssignCmd, DoublePower)
