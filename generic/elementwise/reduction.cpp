// Reductions along an axis.
//
// A reduction is a small record that starts from the first element of a line, takes the others in order,
// and then gives its result. Speed comes from running many lines at once, never from reordering one.
#include <cmath>

#include "array/arguments.h"
#include "elementwise/operators.h"

using namespace zelkar;

namespace {

// Reduces an array along one axis to sums, extremes, means, deviations or truth values.
// reductionCommand checks the arguments and picks the element type, and reduce then makes the
// result and visits the lines along the axis row by row. Each row is handled either by reduceLine,
// one line after another, or by reduceSideBySide, which advances a block of states together. Both
// drive the records through the same protocol: start once with the first element, take for each
// later one, then result with the length of the line.
template <Element T>
struct Sum {
    T sum;

    static Sum start(T x) { return {x}; }
    void take(T x) { sum = add(sum, x); }
    T result(double) const { return sum; }
};

// Elements are widened before they are added, and the count comes in as a double, so the integers
// 1 and 2 give 1.5.
template <Element T>
struct Mean {
    Floating<T> sum;

    static Mean start(T x) { return {widen<Floating<T>>(x)}; }
    void take(T x) { sum = sum + widen<Floating<T>>(x); }
    Floating<T> result(double n) const { return sum / n; }
};

// The earlier element wins ties, and whenever either is NaN.
template <Real T, class Pick>
struct Extreme {
    T best;

    static Extreme start(T x) { return {x}; }
    // The order of the arguments matters, because Pick returns its right operand when the
    // comparison is false. The minimum of 3, NaN, 1 is therefore 1, while a NaN in first place
    // stays to the end.
    void take(T x) { best = Pick{}(x, best); }
    T result(double) const { return best; }
};

template <Real T>
using AxisMin = Extreme<T, Minimum>;
template <Real T>
using AxisMax = Extreme<T, Maximum>;

// Measuring from the first element keeps the sums small without a pass for the mean.
template <Real T, bool ofSample>
struct Deviation {
    double origin, sum, squares;

    // The first element is its own origin and adds 0 to both sums, so take need not see it.
    static Deviation start(T x) { return {widen<double>(x), 0.0, 0.0}; }
    void take(T x) {
        const double d = widen<double>(x) - origin;
        sum += d;
        squares += d * d;
    }
    // For 2, 4, 6 the origin is 2, sum is 6 and squares is 20. The sample form gives sqrt(20/2 -
    // 36/3/2) = 2, and the population form gives sqrt(20/3 - 4), about 1.63.
    double result(double n) const {
        if (!ofSample) return std::sqrt(squares / n - (sum / n) * (sum / n));
        // A single element would make the divisor n - 1 zero, so its deviation is set to 0.
        return n == 1 ? 0.0 : std::sqrt(squares / (n - 1) - sum * sum / n / (n - 1));
    }
};

template <Real T>
using SampleDeviation = Deviation<T, true>;
template <Real T>
using PopulationDeviation = Deviation<T, false>;

// One element whose truth is `decisive` settles the result.
template <Integer T, bool decisive>
struct Quantifier {
    T settled;

    // For All, a zero element is decisive: it sets settled to 1, and result then gives 0. For Any,
    // a nonzero element sets it, and result gives 1.
    static Quantifier start(T x) { return {(x != 0) == decisive}; }
    void take(T x) { settled |= (x != 0) == decisive; }
    T result(double) const { return (settled != 0) == decisive; }
};

template <Integer T>
using All = Quantifier<T, false>;
template <Integer T>
using Any = Quantifier<T, true>;

template <class Reduction, Element T>
auto reduceLine(Line<T> line) {
    // The line must have at least one element, which reductionCommand ensures by refusing empty
    // arrays.
    Reduction state = Reduction::start(line[0]);
    for (int i = 1; i < line.length; ++i) {
        // Only a record with a settled field can stop early; the others need each element.
        if constexpr (requires { state.settled; }) {
            if (state.settled) break;
        }
        state.take(line[i]);
    }
    return state.result(line.length);
}

// Reduces the lines that begin at `starts` and run like `along`, a block of them at a time.
template <class Reduction, Element T, Element Result>
void reduceSideBySide(Line<Result> results, Line<T> starts, Line<T> along) {
    constexpr int blockLength = 1024;
    Reduction block[blockLength];
    for (int done = 0; done < starts.length; done += blockLength) {
        // The last block may be shorter: 2500 lines run as 1024, 1024 and 452.
        const Line<Reduction> states{block, 1, std::min(blockLength, starts.length - done)};
        Line<T> across = starts.from(done);
        forEachElement([](Reduction& state, T x) { state = Reduction::start(x); }, states, across);
        for (int i = 1; i < along.length; ++i) {
            // Moves from element i - 1 to element i in all lines of the block at once, so each
            // state still takes its own line in order.
            across.first += along.stride;
            forEachElement([](Reduction& state, T x) { state.take(x); }, states, across);
        }
        for (int j = 0; j < states.length; ++j) results[done + j] = block[j].result(along.length);
    }
}

// Axis 0 stays, with length 1; any other axis goes.
Vector<int> reducedShape(Shape shape, int axis) {
    // A 3 by 4 array becomes 1 by 4 over axis 0 and a vector of 3 over axis 1. A vector becomes
    // one of length 1, so the shape never ends up without lengths.
    Vector<int> reduced(shape.begin(), shape.end());
    if (axis == 0) {
        reduced[0] = 1;
    } else {
        reduced.erase(reduced.begin() + axis);
    }
    return reduced;
}

template <class Reduction, Element T>
std::optional<OwnedArray> reduce(Tcl_Interp* interp, Array array, int axis) {
    using Result = decltype(Reduction{}.result(1));
    std::optional<OwnedArray> result = newArray(interp, typeCode<Result>, reducedShape(array.shape(), axis));
    if (!result) return std::nullopt;

    // All lines along the axis share this stride and length and differ only in where they begin.
    const Line<T> along = array.line<T>(axis);
    const auto reduceRow = [along](Line<Result> results, Line<T> starts) {
        // Go the way in which the elements lie closer together.
        if (starts.length >= worthVectorising && std::abs(starts.stride) < std::abs(along.stride)) {
            return reduceSideBySide<Reduction>(results, starts, along);
        }
        for (int j = 0; j < starts.length; ++j) {
            results[j] = reduceLine<Reduction>(Line<T>{&starts[j], along.stride, along.length});
        }
    };
    // Keeping only index 0 of the axis leaves the first element of each line, one for each element
    // of the result.
    const Descriptor lineStarts = narrow(array.info(), axis, 0, 1);
    forEachRow(reduceRow, result->elements<Result>(), array.through(*lineStarts).elements<T>());
    return result;
}

// Naming a record whose constraint rejects T makes this false instead of stopping the compilation,
// so the command can report the type when it runs.
template <template <class> class Reduction, class T>
concept DefinedFor = requires {
    typename Reduction<T>;
};

template <template <class> class Reduction>
int reductionCommand(Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc != 2 && objc != 3) return usage(interp, objv, "numarray ?axis?");
    const auto array = readArray(interp, objv[1]);
    if (!array) return TCL_ERROR;
    // The optional is empty only if the argument could not be read; the default axis 0 counts as
    // present.
    const auto axis = objc == 3 ? readInt(interp, objv[2]) : 0;
    if (!axis) return TCL_ERROR;
    if (*axis < 0 || *axis >= array->rank()) return fail(interp, "Dimension mismatch");
    if (array->empty()) return fail(interp, "Empty array");

    return withElementType(array->type(), [&]<class T>(T) {
        if constexpr (DefinedFor<Reduction, T>) {
            return succeed(interp, reduce<Reduction<T>, T>(interp, *array, *axis));
        } else {
            return failForType(interp, *array);
        }
    });
}

}  // namespace

#define REDUCTION_COMMAND(name, Reduction)                                      \
    int name(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) { \
        return reductionCommand<Reduction>(interp, objc, objv);                 \
    }

REDUCTION_COMMAND(NumArraySumCmd, Sum)
REDUCTION_COMMAND(NumArrayAxisMinCmd, AxisMin)
REDUCTION_COMMAND(NumArrayAxisMaxCmd, AxisMax)
REDUCTION_COMMAND(NumArrayMeanCmd, Mean)
REDUCTION_COMMAND(NumArrayStdCmd, SampleDeviation)
REDUCTION_COMMAND(NumArrayStd1Cmd, PopulationDeviation)
REDUCTION_COMMAND(NumArrayAllCmd, All)
REDUCTION_COMMAND(NumArrayAnyCmd, Any)
