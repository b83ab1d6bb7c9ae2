// The commands that show the same elements in another way: reshape, transpose, adjoint, slice, double and
// complex.
#include "array/arguments.h"
#include "array/copy.h"

using namespace zelkar;

namespace {

// Makes `result` the command's result, in the argument's own value if nothing else holds that.
int succeedInPlaceOf(Tcl_Interp* interp, Tcl_Obj* argument, std::optional<OwnedArray> result) {
    // Another holder of a shared argument would see its shape change, so the result gets a value
    // of its own. An empty result goes this way too and leaves the argument alone.
    if (!result || Tcl_IsShared(argument)) return succeed(interp, std::move(result));
    // The cached string still describes the old shape and must not outlive it.
    Tcl_InvalidateStringRep(argument);
    std::move(*result).installIn(argument);
    return succeed(interp, argument);
}

// The new buffer is filled through the old shape, so the elements land in row-major order,
// whatever the source's pitches. From 2x3 to 3x2, old element (1,0) goes to position 3, which the
// new shape reads as (1,1).
std::optional<OwnedArray> reshapedCopy(Tcl_Interp* interp, Array array, Shape shape) {
    auto copy = newArray(interp, array.type(), shape);
    if (copy && !array.empty()) {
        copyElements(array, copy->view().through(*describe(interp, array.type(), array.shape())));
    }
    return copy;
}

// The array's descriptor with other axes.
template <int rank>
Descriptor withAxes(Array array, std::array<int, rank> dims, std::array<int, rank> pitches) {
    // `info` only points at the two parameters, so it has to be duplicated before they go out of
    // scope. The canonical flag carries over from the source.
    NumArrayInfo info = array.info();
    info.nDim = rank;
    info.dims = dims.data();
    info.pitches = pitches.data();
    return duplicate(info);
}

// A vector counts as a column, so it trades places with a matrix of one row.
std::optional<OwnedArray> transposed(Tcl_Interp* interp, Array array, int first, int second) {
    // A scalar has no axes to swap, so the indices are not checked against its rank.
    if (array.isScalar()) return viewOf(array, duplicate(array.info()));

    const auto [low, high] = std::minmax(first, second);
    const bool isRow = array.rank() == 2 && array.length(0) == 1;
    // The last axis holds the elements in both cases: a vector of 5 becomes 1x5, and a 1x5 matrix
    // becomes a vector of 5. Only the axes 0 and 1 exist in this reading, so any other pair is
    // refused.
    if (array.rank() == 1 || isRow) {
        if (low != 0 || high != 1) return refuse(interp, "Dimension index out of range for columnvector");
        const int length = array.length(array.rank() - 1);
        const int pitch = array.pitch(array.rank() - 1);
        return viewOf(array, isRow ? withAxes<1>(array, {length}, {pitch})
                                   : withAxes<2>(array, {1, length}, {scaledPitch(pitch, length), pitch}));
    }

    // With the indices sorted, one test at each end covers both.
    if (low < 0 || high >= array.rank()) return refuse(interp, "Dimension index out of range");
    Descriptor view = duplicate(array.info());
    // No element moves. A dense 2x3 array of doubles has pitches {24, 8}; swapped, it is 3x2 with
    // {8, 24} on the same buffer.
    std::swap(view->dims[low], view->dims[high]);
    std::swap(view->pitches[low], view->pitches[high]);
    // Memory order no longer matches row-major order. With the flag left set, a later reshape
    // would reuse the buffer and give the elements in the wrong order.
    view->canonical = 0;
    return viewOf(array, std::move(view));
}

int convert(Tcl_Interp* interp, int objc, Tcl_Obj* const objv[], NumArrayType type) {
    if (objc != 2) return usage(interp, objv, "numarray");
    const auto array = readArray(interp, objv[1]);
    if (!array) return TCL_ERROR;
    // The type codes are ordered by width, and conversion only widens: complex to double is an
    // error, not a loss of the imaginary part.
    if (array->type() > type) return failForType(interp, *array);
    return succeed(interp, copyOf(interp, *array, type));
}

}  // namespace

int NumArrayReshapeCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc < 3) return usage(interp, objv, "numarray dim1 ?dim2 ...?");
    const auto array = readArray(interp, objv[1]);
    if (!array) return TCL_ERROR;

    Vector<int> shape;
    for (int i = 2; i < objc; ++i) {
        const auto length = readInt(interp, objv[i]);
        if (!length) return TCL_ERROR;
        // This must come before the count, because two negative lengths have a positive product:
        // -2 and -3 would pass for 6 elements.
        if (*length < 0) return fail(interp, "Negative dimension");
        shape.push_back(*length);
    }
    if (elementCount(shape) != array->size()) return fail(interp, "Dimension mismatch");

    // Fresh pitches can only describe elements that already lie in row-major order. Others, such
    // as those of a transposed array, are gathered into a new buffer first.
    if (!array->isCanonical()) return succeedInPlaceOf(interp, objv[1], reshapedCopy(interp, *array, shape));
    Descriptor view = describe(interp, array->type(), shape);
    if (!view) return TCL_ERROR;
    // The view stays on the argument's buffer, so it must carry that buffer's size.
    view->bufsize = array->info().bufsize;
    return succeedInPlaceOf(interp, objv[1], viewOf(*array, std::move(view)));
}

int NumArrayTransposeAdjointCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[],
                                int conjugate) {
    if (objc != 2 && objc != 4) return usage(interp, objv, "numarray ?dim1 dim2?");
    const auto first = objc == 4 ? readInt(interp, objv[2]) : 0;
    // This tests whether an index was read, not whether it is zero: the default 0 passes.
    if (!first) return TCL_ERROR;
    const auto second = objc == 4 ? readInt(interp, objv[3]) : 1;
    if (!second) return TCL_ERROR;
    if (*first == *second) return succeed(interp, objv[1]);

    const auto array = readArray(interp, objv[1]);
    if (!array) return TCL_ERROR;
    if (array->isEmptyVector()) return succeed(interp, objv[1]);

    auto result = transposed(interp, *array, *first, *second);
    // Conjugation changes elements, which the view may share with other values, so it writes a new
    // array. Other types keep the view and copy nothing.
    if (result && conjugate && array->holds<Complex>()) {
        result = mapElements<Complex>(interp, *result, [](Complex z) { return zelkar::conjugate(z); });
    }
    return succeedInPlaceOf(interp, objv[1], std::move(result));
}

int NumArrayTransposeCmd(ClientData clientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    return NumArrayTransposeAdjointCmd(clientData, interp, objc, objv, 0);
}

int NumArrayAdjointCmd(ClientData clientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    return NumArrayTransposeAdjointCmd(clientData, interp, objc, objv, 1);
}

// The result is a view on the argument's buffer, so no elements are copied. It always goes into a
// new value; the argument keeps its full shape even if nothing else holds it.
int NumArraySliceCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc != 3) return usage(interp, objv, "numarrayvalue slicelist");
    const auto array = readArray(interp, objv[1]);
    if (!array) return TCL_ERROR;
    Descriptor view = slice(interp, array->info(), objv[2]);
    return view ? succeed(interp, viewOf(*array, std::move(view))) : TCL_ERROR;
}

int NumArrayConvDoubleCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    return convert(interp, objc, objv, NUMARRAY_DOUBLE);
}

int NumArrayConvComplexCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    return convert(interp, objc, objv, NUMARRAY_COMPLEX);
}
