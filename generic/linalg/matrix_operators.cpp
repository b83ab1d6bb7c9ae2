// The operators of matrix algebra: *, / and ^. With a scalar operand each is its elementwise form.
#include "array/arguments.h"
#include "array/copy.h"
#include "linalg/matrix_product.h"

using namespace zelkar;

namespace {

// A single product for each element and no sum, so a negative zero stays one.
template <Element A, Element B>
void multiplyOuter(Matrix<Wider<A, B>> c, Line<A> column, Line<B> row) {
    using T = Wider<A, B>;
    // `c` has one row for each element of `column` and one column for each element of `row`, so
    // c(i, j) is column[i] * row[j].
    for (int i = 0; i < c.rows; ++i) {
        const T factor = widen<T>(column[i]);
        forEachElement([factor](T& out, B x) { out = multiply(factor, widen<T>(x)); }, c.row(i), row);
    }
}

// Sums over the last axis of `a` and the first of `b`. The other axes of each come as runs of evenly
// spaced rows or columns, usually a single run, and each pair of runs is a product of matrices.
template <Element A, Element B>
void contract(Wider<A, B>* result, Array a, Array b) {
    // product() has checked that these two axes have the same length. Each sum runs along both of
    // them in step.
    const Line<A> aDepth = a.line<A>(a.rank() - 1);
    const Line<B> bDepth = b.line<B>(0);
    // The number of elements in a row of the result, which is the product of b's other axes: 60 /
    // 3 = 20 for a 3×4×5 `b`, and 1 for a vector. The divisor is not zero, since product() returns
    // early for empty operands.
    const int width = b.size() / bDepth.length;

    const auto multiplyRows = [&](Line<A> rows) {
        auto* corner = result;
        const auto multiplyColumns = [&](Line<B> columns) {
            // The result is dense, so its rows lie `width` apart even where this run of columns
            // fills only part of them.
            multiplyMatrices<A, B>(
                {corner, rows.length, columns.length, width, 1},
                {rows.first, rows.length, aDepth.length, rows.stride, aDepth.stride},
                {columns.first, bDepth.length, columns.length, bDepth.stride, columns.stride});
            // The next run of columns continues to the right in the same rows, so the runs must
            // come in index order.
            corner += columns.length;
        };
        forEachRow(multiplyColumns, Elements<B>{bDepth.first, b.layout().withoutFirstAxis()});
        // `result` moves down only after all column runs have been done for these rows.
        result += rows.length * width;
    };
    forEachRow(multiplyRows, Elements<A>{aDepth.first, a.layout().withoutLastAxis()});
}

std::optional<OwnedArray> product(Tcl_Interp* interp, Array a, Array b) {
    // A vector on the left counts as a column here, so m elements times a 1×n matrix give an m×n
    // matrix. With any other right operand a vector on the left is refused.
    const bool isOuter = a.rank() == 1 && b.rank() == 2 && b.length(0) == 1;
    if (!isOuter && (a.rank() == 1 || a.shape().back() != b.length(0))) {
        return refuse(interp, "incompatible operands");
    }
    const NumArrayType type = NumArray_UpcastCommonType(a.type(), b.type());
    if (type == NUMARRAY_NO_TYPE) return refuse(interp, "Unknown datatypes");

    // The axes of `a` without its last, then those of `b` without its first: 2×3 times 3×4 gives
    // 2×4. The outer product sums over nothing in `a` and so keeps its only axis.
    Vector<int> shape(a.shape().begin(), a.shape().end() - (isOuter ? 0 : 1));
    shape.insert(shape.end(), b.shape().begin() + 1, b.shape().end());
    // A sum without terms is zero, so 2×0 times 0×3 is a 2×3 matrix of zeros.
    if (a.empty() || b.empty()) return newZeros(interp, type, shape);

    std::optional<OwnedArray> result = newArray(interp, type, shape);
    if (!result) return std::nullopt;
    withElementTypes(a.type(), b.type(), [&]<class A, class B>(A, B) {
        if (isOuter) return multiplyOuter(matrixOf<Wider<A, B>>(*result), a.line<A>(), b.line<B>(1));
        contract<A, B>(result->first<Wider<A, B>>(), a, b);
    });
    return result;
}

template <class OnMatrices>
int matrixOperator(Tcl_Interp* interp, int objc, Tcl_Obj* const objv[], const char* arguments,
                   Tcl_ObjCmdProc elementwise, OnMatrices onMatrices) {
    if (objc != 3) return usage(interp, objv, arguments);
    const auto operands = readOperands(interp, objv[1], objv[2]);
    if (!operands) return TCL_ERROR;
    const auto& [left, right] = *operands;
    // The elementwise command gets the original arguments and reads them again itself.
    // `onMatrices` therefore never sees a scalar.
    return left.isScalar() || right.isScalar() ? elementwise(nullptr, interp, objc, objv)
                                               : onMatrices(left, right);
}

}  // namespace

int NumArrayDotCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    return matrixOperator(interp, objc, objv, "numarray1 numarray2", NumArrayTimesCmd,
                          [=](Array a, Array b) { return succeed(interp, product(interp, a, b)); });
}

int NumArraySlashCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    return matrixOperator(interp, objc, objv, "array1 array2", NumArrayRdivideCmd,
                          [=](Array, Array) { return fail(interp, "Matrix rdivide not implemented"); });
}

int NumArrayMatrixPowCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    return matrixOperator(interp, objc, objv, "array1 array2", NumArrayPowCmd, [=](Array, Array) {
        return fail(interp, "Matrix power operator not implemented");
    });
}
