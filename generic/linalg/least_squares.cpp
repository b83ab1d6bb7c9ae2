// The operator \: the least-squares solution of smallest norm.
#include <cstdio>

#include "array/arguments.h"
#include "array/copy.h"
#include "linalg/lapack.h"

using namespace zelkar;

namespace {

// gelsy() overwrites both its arguments, so it works on copies, and the right-hand sides and the
// solution share `x`. That needs max(m, n) rows: `b` fills the first m and the solution is read
// from the first n. For a 2×3 matrix and a vector, `x` is 3×1, with two rows going in and three
// coming out.
template <class T>
std::optional<OwnedArray> solveQRP(Tcl_Interp* interp, Array a, Array b) {
    const int m = a.length(0), n = columnCount(a);
    const auto factors = Lapack<T>::copyMatrix(interp, a);
    if (!factors) return std::nullopt;
    const auto unknowns = Lapack<T>::newMatrix(interp, std::max(m, n), columnCount(b));
    if (!unknowns) return std::nullopt;
    const Array x = *unknowns;
    copyElements(b, x.through(*narrow(x.info(), 0, 0, m)));

    LapackInt rank = 0;
    if (Lapack<T>::gelsy(interp, matrixOf<T>(*factors), matrixOf<T>(x), rank) != TCL_OK) return std::nullopt;
    // With m < n the rank cannot reach n, so only the other shapes are worth a warning. The
    // solution is still returned.
    if (m >= n && rank < n) {
        std::fprintf(stderr, "Warning: Matrix is rank deficient, ncol = %ld, rank = %ld\n", long{n},
                     long{rank});
    }

    Descriptor solution = narrow(x.info(), 0, 0, n);
    // A single right-hand side gives a vector, even if `b` was an m×1 matrix.
    if (columnCount(b) == 1) solution->nDim = 1;
    return viewOf(x, std::move(solution));
}

constexpr auto solvedQRP = solveQRP<double>;
constexpr auto solvezQRP = solveQRP<Complex>;

}  // namespace

int NumArrayBackslashCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc != 3) return usage(interp, objv, "matrix rhs");
    const auto operands = readOperands(interp, objv[1], objv[2]);
    if (!operands) return TCL_ERROR;
    const auto& [a, b] = *operands;

    if (a.rank() > 2) return fail(interp, "Matrix ldivide only defined for 2D matrix");
    if (b.rank() > 2) return fail(interp, "Matrix ldivide only defined for 2D right hand side");
    if (a.length(0) != b.length(0)) {
        return fail(interp, "Matrix and right-hand-side must have equal number of rows");
    }

    // One complex operand is enough to make the whole problem complex.
    const auto solve = a.holds<Complex>() || b.holds<Complex>() ? solvezQRP : solvedQRP;
    return succeed(interp, solve(interp, a, b));
}
