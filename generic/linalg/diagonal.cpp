// Putting a vector on a diagonal of a new matrix, and reading a diagonal out.
#include "array/arguments.h"
#include "array/copy.h"
#include "linalg/matrix.h"

using namespace zelkar;

namespace {

// A positive offset is below the main diagonal here, and above it in `diagonalOf`.
template <Element T>
std::optional<OwnedArray> withDiagonal(Tcl_Interp* interp, Line<T> vector, int offset) {
    // Three elements at offset 1 or -1 need a 4 x 4 matrix. The sum is taken in 64 bits, so that
    // neither abs of the smallest int nor the addition overflows before the check.
    const auto order = checkedLength(interp, vector.length + std::abs(std::int64_t{offset}));
    if (!order) return std::nullopt;
    auto result = newZeros(interp, typeCode<T>, std::array{*order, *order});
    // Three elements at offset 1 land at (1,0), (2,1) and (3,2).
    if (result) copyLine(vector, matrixOf<T>(*result).diagonal(-offset));
    return result;
}

template <Element T>
std::optional<OwnedArray> diagonalOf(Tcl_Interp* interp, Matrix<T> matrix, int offset) {
    // A 3 x 4 matrix has the diagonals -2 to 3.
    if (offset <= -matrix.rows || offset >= matrix.columns) {
        return refuse(interp, "requested diagonal out of range");
    }
    const Line<T> diagonal = matrix.diagonal(offset);
    std::optional<OwnedArray> result = newArray(interp, typeCode<T>, {diagonal.length});
    if (result) copyLine(diagonal, result->view().line<T>());
    return result;
}

// Called only on success, so `*out` stays untouched when the caller gets TCL_ERROR.
int handOut(Tcl_Obj* value, Tcl_Obj** out) {
    *out = value;
    return TCL_OK;
}

}  // namespace

int NumArrayDiagMatrix(Tcl_Interp* interp, Tcl_Obj* value, int d, Tcl_Obj** result) {
    const auto array = readArray(interp, value);
    if (!array) return TCL_ERROR;
    if (array->rank() > 2) return fail(interp, "Diag undefined for %d dimensions", array->rank());
    if (!isElementType(array->type())) return fail(interp, "Unknown datatype");

    // A 1 x n matrix counts as a vector, but an n x 1 matrix doesn't: 1 x 3 makes a 3 x 3 matrix,
    // while 3 x 1 gives up its one diagonal element.
    const bool isVector = array->rank() == 1 || array->length(0) == 1;
    if (isVector && array->empty()) return handOut(Tcl_NewObj(), result);
    // This hands back the caller's own object, not a new one. With any other offset, a single
    // element still makes a matrix, 2 x 2 for d = 1.
    if (isVector && array->size() == 1 && d == 0) return handOut(value, result);

    // The last axis is the one that runs along the vector: axis 0 for rank 1, axis 1 for a 1 x n
    // matrix.
    auto made = withElementType(array->type(), [&]<class T>(T) {
        return isVector ? withDiagonal(interp, array->line<T>(array->rank() - 1), d)
                        : diagonalOf(interp, matrixOf<T>(*array), d);
    });
    return made ? handOut(std::move(*made).intoValue(), result) : TCL_ERROR;
}

int NumArrayDiagCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc != 2 && objc != 3) return usage(interp, objv, "numarray index");
    // Without an index the main diagonal is meant; an empty optional means that the index couldn't
    // be read.
    const auto offset = objc == 3 ? readInt(interp, objv[2]) : 0;
    if (!offset) return TCL_ERROR;

    Tcl_Obj* result = nullptr;
    return NumArrayDiagMatrix(interp, objv[1], *offset, &result) == TCL_OK ? succeed(interp, result)
                                                                           : TCL_ERROR;
}
