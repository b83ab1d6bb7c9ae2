// The commands that fill arrays or touch their elements directly: constfill, eye, get, set, fastcopy and
// fastadd.
#include "array/arguments.h"
#include "array/copy.h"
#include "array/variable.h"

using namespace zelkar;

namespace {

// What fastcopy and fastadd share: they differ in the types that they take and in what they do to the
// elements, which are dense on both sides by then.
int updateDensely(Tcl_Interp* interp, int objc, Tcl_Obj* const objv[],
                  int checkTypes(Tcl_Interp*, Array source, Array target),
                  void update(Array source, Array target)) {
    if (objc != 3) return usage(interp, objv, "numarrayvar numarray");
    auto variable = ArrayVariable::read(interp, objv[1]);
    if (!variable) return TCL_ERROR;
    const auto source = readArray(interp, objv[2]);
    if (!source) return TCL_ERROR;

    // All checks on types and shapes come before the variable is made writable, so a refused call
    // stops before that step.
    if (checkTypes(interp, *source, variable->array()) != TCL_OK) return TCL_ERROR;
    if (source->rank() != variable->array().rank()) return fail(interp, "Dimension mismatch");
    if (!std::ranges::equal(source->shape(), variable->array().shape())) return fail(interp, "Size mismatch");
    // The target is made canonical below, but the source is used as it is, so it has to be
    // canonical already for the elements to pair up.
    if (!source->isCanonical()) return fail(interp, "Source must be a canonical array");

    // The variable's array may be a different one after this, so array() is called afresh from
    // here on.
    if (variable->makeWritableAndCanonical() != TCL_OK) return TCL_ERROR;
    // With equal shapes and element types, two dense layouts have the same byte size; this guards
    // that assumption before the elements are touched.
    if (source->info().bufsize != variable->array().info().bufsize) return fail(interp, "Internal error");
    update(*source, variable->array());
    return variable->store();
}

int requireSameType(Tcl_Interp* interp, Array source, Array target) {
    return source.type() == target.type() ? TCL_OK : fail(interp, "Incompatible datatypes");
}

int requireDoubles(Tcl_Interp* interp, Array source, Array target) {
    return source.holds<double>() && target.holds<double>() ? TCL_OK
                                                            : fail(interp, "Datatype must be double");
}

void addDoubles(Array source, Array target) {
    // Adds in place: each target element is both an operand and the place of the sum.
    forEachElement([](double x, double& sum) { sum += x; }, source.elements<double>(),
                   target.elements<double>());
}

}  // namespace

int NumArrayConstFillCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc < 3) return usage(interp, objv, "value dim1 ?dim2 ...?");
    // The value is read as a double and the array is made of doubles, even if the value is written
    // as an integer.
    const auto value = readElement<double>(interp, objv[1]);
    if (!value) return TCL_ERROR;

    Vector<int> shape;
    for (int i = 2; i < objc; ++i) {
        const auto length = readInt(interp, objv[i]);
        if (!length) return TCL_ERROR;
        // A zero is accepted as the first dimension alone: "0" and "0 3" pass, "3 0" fails.
        if (*length == 0 && !shape.empty()) return fail(interp, "Zero dimension");
        if (*length < 0) return fail(interp, "Negative dimension");
        shape.push_back(*length);
    }

    auto result = newArray(interp, NUMARRAY_DOUBLE, shape);
    if (result) fill(result->elements<double>(), *value);
    return succeed(interp, std::move(result));
}

int NumArrayEyeCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc != 2 && objc != 3) return usage(interp, objv, "dim1 ?dim2?");
    const auto rows = readInt(interp, objv[1]);
    if (!rows) return TCL_ERROR;
    // A single dimension asks for a square matrix.
    const auto columns = objc == 3 ? readInt(interp, objv[2]) : rows;
    if (!columns) return TCL_ERROR;
    if (*rows < 0 || *columns < 0) return fail(interp, "Dimensions must be positive");

    const int shape[] = {*rows, *columns};
    // With one column the span covers just the row count, so the result is a vector with one axis
    // instead of an n x 1 matrix.
    auto result = newZeros(interp, NUMARRAY_DOUBLE, Shape(shape, *columns == 1 ? 1 : 2));
    if (!result) return TCL_ERROR;
    // In a dense row-major matrix, one row down and one column right is columns + 1 elements on.
    // For 2x3 the step is 4 and the length 2, which sets elements 0 and 4. If either dimension is
    // 0 the length is 0, and nothing is written.
    const Line<double> diagonal{result->first<double>(), std::ptrdiff_t{*columns} + 1,
                                std::min(*rows, *columns)};
    for (int i = 0; i < diagonal.length; ++i) diagonal[i] = 1.0;
    return succeed(interp, std::move(result));
}

int NumArrayGetCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc < 3) return usage(interp, objv, "numarray ind ?ind ...?");
    const auto array = readArray(interp, objv[1]);
    if (!array) return TCL_ERROR;
    // There must be one index for each axis; this command gives a single element, not a sub-array.
    if (objc - 2 != array->rank()) return fail(interp, "Dimension mismatch");

    int offset = 0;
    for (int axis = 0; axis < array->rank(); ++axis) {
        auto index = readInt(interp, objv[2 + axis]);
        if (!index) return TCL_ERROR;
        // Negative indices count from the end: for length 5, -1 becomes 4, while -6 becomes -1 and
        // is refused below.
        if (*index < 0) *index += array->length(axis);
        if (*index < 0 || *index >= array->length(axis)) return fail(interp, "Index out of bounds");
        // Pitches are in bytes, so this sums to a byte offset from the array's first element.
        offset += *index * array->pitch(axis);
    }
    return succeed(interp, elementValue(*array, offset));
}

int NumArraySetCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc < 4) return usage(interp, objv, "<numarrvariable> ?index index ...? value");
    auto variable = ArrayVariable::read(interp, objv[1]);
    // Asking for the type that the array already has keeps its element type. This must come before
    // the view below is taken, since the view has to refer to the writable array.
    if (!variable || variable->makeWritable(variable->array().type()) != TCL_OK) return TCL_ERROR;
    const Array array = variable->array();
    if (objc - 3 != array.rank()) return fail(interp, "Dimension mismatch.");

    int offset = 0;
    for (int axis = 0; axis < array.rank(); ++axis) {
        const auto index = readInt(interp, objv[2 + axis]);
        if (!index) return TCL_ERROR;
        // Unlike in NumArrayGetCmd, a negative index is refused here and doesn't count from the
        // end.
        if (*index < 0 || *index >= array.length(axis)) return fail(interp, "Index out of range.");
        offset += *index * array.pitch(axis);
    }
    return withElementType(array.type(), [&]<class T>(T) {
        // The value is read as the array's own type, so the array isn't widened to suit it. A
        // value that can't be read that way fails before the element is written.
        const auto element = readElement<T>(interp, objv[objc - 1]);
        if (!element) return TCL_ERROR;
        array.at<T>(offset) = *element;
        return variable->store();
    });
}

int NumArrayFastCopyCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    // Equal types mean that copyElements has no widening to do here, and its rule that the target
    // be at least as wide holds.
    return updateDensely(interp, objc, objv, requireSameType, copyElements);
}

int NumArrayFastAddCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    // Both sides must hold doubles, since addDoubles reads both buffers as such without
    // conversion.
    return updateDensely(interp, objc, objv, requireDoubles, addDoubles);
}
