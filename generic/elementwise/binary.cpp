// The binary operators: two arrays of compatible shape, or an array and a scalar, give a new array.
#include "array/arguments.h"
#include "elementwise/operators.h"
#include "elementwise/type_pair_table.h"

using namespace zelkar;

namespace {

using NumArrayBinaryLoopProc = std::optional<OwnedArray>(Tcl_Interp*, Array left, Array right);
using BinaryTable = NumArrayTypePairTable<NumArrayBinaryLoopProc>;

// Uninitialised, and shaped like the operand that is no scalar, has more axes, or else is on the right.
std::optional<OwnedArray> newResult(Tcl_Interp* interp, NumArrayType type, Array left, Array right) {
    // A scalar goes with any shape, so only two real arrays are compared.
    if (!left.isScalar() && !right.isScalar() && !left.isCompatibleWith(right)) {
        return refuse(interp, "incompatible operands");
    }
    // For compatible shapes of 3 and 3x1, the result is 3x1, from either side. Two scalars take
    // the left one's shape, as the first test already holds.
    const bool likeLeft = right.isScalar() || left.rank() > right.rank();
    return newArray(interp, type, (likeLeft ? left : right).shape());
}

template <class Op, Element L, Element R>
std::optional<OwnedArray> binaryLoop(Tcl_Interp* interp, Array left, Array right) {
    using T = Wider<L, R>;
    using Result = std::invoke_result_t<Op, T, T>;
    // The element type is what the operator returns for the widened operands, so it may differ
    // from both of them.
    std::optional<OwnedArray> result = newResult(interp, typeCode<Result>, left, right);
    // Divisors are tested before any element is computed; on failure the unfilled result is
    // dropped and never reaches the caller.
    if (!result || checkDivisors<Op, T>(interp, left, right) != TCL_OK) return std::nullopt;

    const Elements<Result> results = result->elements<Result>();
    // Two scalars also come here, and the walk then visits the single element on the right. The
    // scalar stays the first argument, which matters for operators such as Minus.
    if (left.isScalar()) {
        const T l = widen<T>(*left.first<L>());
        forEachElement([l](Result& out, R r) { out = Op{}(l, widen<T>(r)); }, results, right.elements<R>());
    } else if (right.isScalar()) {
        // Read once and captured by value, as forEachElement asks of a loop that is to be
        // vectorised.
        const T r = widen<T>(*right.first<R>());
        forEachElement([r](Result& out, L l) { out = Op{}(widen<T>(l), r); }, results, left.elements<L>());
    } else {
        // All three views are walked in lock step, each with its own pitches, so a transposed or
        // sliced operand needs no copy first.
        forEachElement([](Result& out, L l, R r) { out = Op{}(widen<T>(l), widen<T>(r)); }, results,
                       left.elements<L>(), right.elements<R>());
    }
    return result;
}

// Fills the slots of pairs that the operator does not accept, so that the lookup never yields a
// null pointer.
std::optional<OwnedArray> undefinedPair(Tcl_Interp* interp, Array left, Array right) {
    return refuse(interp, "Operator undefined for types %s, %s", left.typeName(), right.typeName());
}

template <class Op>
constexpr BinaryTable binaryTable() {
    return typePairTable<NumArrayBinaryLoopProc>([]<class L, class R>(L, R) -> NumArrayBinaryLoopProc* {
        // Asks about the common type, not the two given: integer with double is valid if the
        // operator accepts two doubles. An operator limits its types just by what it can be called
        // with.
        if constexpr (std::invocable<Op, Wider<L, R>, Wider<L, R>>) {
            return binaryLoop<Op, L, R>;
        } else {
            return undefinedPair;
        }
    });
}

int binaryCommand(const BinaryTable& table, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc != 3) return usage(interp, objv, "numarray1 numarray2");
    const auto operands = readOperands(interp, objv[1], objv[2]);
    if (!operands) return TCL_ERROR;
    const auto& [left, right] = *operands;
    // The slot must come from the types in the order left, right, since each loop reads its
    // operands as exactly those types. An empty result from a refused pair or a failed check is
    // passed on the same way.
    return succeed(interp, table[slotFor(left.type(), right.type())](interp, left, right));
}

}  // namespace

#define BINARY_COMMAND(name, Op)                                                \
    constexpr BinaryTable name##_table = binaryTable<Op>();                     \
    int name(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) { \
        return binaryCommand(name##_table, interp, objc, objv);                 \
    }

// The commands differ only in their operator; operand reading, shape rules and type dispatch are
// common to all of them.
BINARY_COMMAND(NumArrayPlusCmd, Plus)
BINARY_COMMAND(NumArrayMinusCmd, Minus)
BINARY_COMMAND(NumArrayTimesCmd, Times)
BINARY_COMMAND(NumArrayRdivideCmd, Rdivide)
BINARY_COMMAND(NumArrayLdivideCmd, Ldivide)
BINARY_COMMAND(NumArrayReminderCmd, Remainder)
BINARY_COMMAND(NumArrayPowCmd, Power)
BINARY_COMMAND(NumArrayMinCmd, Minimum)
BINARY_COMMAND(NumArrayMaxCmd, Maximum)
BINARY_COMMAND(NumArrayGreaterCmd, Greater)
BINARY_COMMAND(NumArrayLesserCmd, Lesser)
BINARY_COMMAND(NumArrayGreaterEqualCmd, GreaterEqual)
BINARY_COMMAND(NumArrayLesserEqualCmd, LesserEqual)
BINARY_COMMAND(NumArrayEqualCmd, Equal)
BINARY_COMMAND(NumArrayUnequalCmd, Unequal)
BINARY_COMMAND(NumArrayAndCmd, And)
BINARY_COMMAND(NumArrayOrCmd, Or)
