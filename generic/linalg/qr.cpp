// The Householder QR decomposition, without pivoting, and the least-squares solution from it.
#include <cmath>

#include "array/arguments.h"
#include "array/copy.h"
#include "linalg/matrix.h"

using namespace zelkar;

namespace {

// Multiplies each column by I - v vᴴ / v[0].
template <class T>
void reflect(Line<T> v, Matrix<T> matrix) {
    // Each sum is vᴴ times one column of `matrix`. Transposing turns the columns into rows, so
    // that several are summed side by side, and a column is changed only once its own sum is
    // complete.
    const auto term = [](T a, T x) { return conjugate(x) * a; };
    forEachRowSum(matrix.transposed(), v, term, [&](int j, T sum) {
        // For a nonzero column decompose() leaves v[0] between 1 and 2, so the division is
        // harmless there.
        const T factor = -sum / v[0];
        forEachElement([factor](T& a, T x) { a = a + factor * x; }, matrix.column(j), v);
    });
}

// The number of the given magnitude in the direction of `lead`, so that adding the two cannot cancel.
double alignedWith(double lead, double magnitude) { return lead < 0 ? -magnitude : magnitude; }

// Zero has no direction, so the positive real axis is taken instead of dividing by zero. Otherwise
// 3+4i with magnitude 10 gives (30+40i) / 5 = 6+8i.
Complex alignedWith(Complex lead, double magnitude) {
    const double size = std::hypot(lead.re, lead.im);
    return size == 0 ? Complex{magnitude, 0.0} : lead * magnitude / size;
}

// Lets decompose() add 1 to the leading element in the same way for both element types.
double& realPart(double& x) { return x; }
double& realPart(Complex& z) { return z.re; }

// Leaves the Householder vectors on and below the diagonal of `a`, and R above it and in `rdiag`.
template <class T>
void decompose(Matrix<T> a, Line<T> rdiag) {
    for (int k = 0; k < a.columns; ++k) {
        // The part of column k from the diagonal down. It has at least one element because
        // decomposeValue() refuses matrices with more columns than rows.
        const Line<T> v = a.column(k).from(k);
        double squares = 0;
        for (int i = 0; i < v.length; ++i) squares += squaredMagnitude(v[i]);
        // A zero column needs no reflection, and scaling it by a zero alpha would give NaN. Its
        // vector stays zero, and for real elements -0.0 is what -alpha would have been.
        if (squares == 0) {
            rdiag[k] = widen<T>(Real<T> ? -0.0 : 0.0);
            continue;
        }

        // The column (3, 4) has squares = 25 and alpha = 5. It is scaled to (0.6, 0.8), and adding
        // 1 makes v = (1.6, 0.8). Reflecting (3, 4) with it would give (-5, 0), hence rdiag =
        // -alpha.
        const T alpha = alignedWith(v[0], std::sqrt(squares));
        forEachElement([alpha](T& x) { x = x / alpha; }, v);
        realPart(v[0]) += 1;
        // Column k itself is not reflected, as its outcome is known and its place now holds v.
        if (k + 1 < a.columns) reflect(v, a.block(k, k + 1));
        rdiag[k] = -alpha;
    }
}

// Turns the right-hand sides in `x` into solutions, in its first rows.
template <class T>
void solve(Matrix<T> qr, Line<T> rdiag, Matrix<T> x) {
    // Applies the reflections in the order in which decompose() made them, which multiplies the
    // right-hand sides by Qᴴ.
    for (int k = 0; k < qr.columns; ++k) reflect(qr.column(k).from(k), x.block(k, 0));
    for (int j = 0; j < x.columns; ++j) {
        // Back substitution from the last unknown up. Each one found is at once taken out of the
        // rows above. With R = [2 1; 0 4] and the column (4, 8), the second unknown is 8 / 4 = 2,
        // and the first is (4 - 2 * 1) / 2 = 1.
        for (int k = qr.columns - 1; k >= 0; --k) {
            x(k, j) = x(k, j) / rdiag[k];
            for (int i = 0; i < k; ++i) x(i, j) = x(i, j) - x(k, j) * qr(i, k);
        }
    }
}

template <class T>
int decomposeValue(Tcl_Interp* interp, Tcl_Obj* value, Tcl_Obj** qrOut, Tcl_Obj** rdiagOut) {
    const auto matrix = readArray(interp, value);
    if (!matrix) return TCL_ERROR;
    if (matrix->rank() != 2) return fail(interp, "not a two-dimensional matrix");
    if (matrix->length(0) < matrix->length(1)) return fail(interp, "matrix has more columns than rows in QR");
    // Type codes grow with width, so this refuses complex elements for the real decomposition,
    // while integers are widened.
    if (matrix->type() > typeCode<T>) return fail(interp, "Converting real matrix to double failed");

    auto qr = copyOf(interp, *matrix, typeCode<T>, Order::columnMajor);
    std::optional<OwnedArray> rdiag = newArray(interp, typeCode<T>, {matrix->length(1)});
    if (!qr || !rdiag) return TCL_ERROR;

    // Works in place on the column-major copy, where the elements of each Householder vector lie
    // together.
    decompose(matrixOf<T>(*qr), rdiag->view().line<T>());
    *qrOut = std::move(*qr).intoValue();
    *rdiagOut = std::move(*rdiag).intoValue();
    return TCL_OK;
}

template <class T>
int solveValues(Tcl_Interp* interp, Tcl_Obj* qrValue, Tcl_Obj* rdiagValue, Tcl_Obj* rhsValue) {
    const std::optional<std::pair<Array, Array>> factors = readOperands(interp, qrValue, rdiagValue);
    if (!factors) return TCL_ERROR;
    const auto& [qr, rdiag] = *factors;
    const auto rhs = readArray(interp, rhsValue);
    if (!rhs) return TCL_ERROR;
    if (rhs->rank() > 2) return fail(interp, "right-hand side must be a matrix or vector");
    if (rhs->length(0) != qr.length(0)) return fail(interp, "matrix row dimensions must agree");
    if (rhs->type() > typeCode<T>) return fail(interp, "Converting real RHS to double failed");

    const std::optional<OwnedArray> x = copyOf(interp, *rhs, typeCode<T>, Order::columnMajor);
    if (!x) return TCL_ERROR;
    if (!rhs->empty()) solve(matrixOf<T>(qr), rdiag.line<T>(), matrixOf<T>(*x));
    // Only the first rows hold unknowns. The rows below are left over from the reflections and are
    // cut off by the view.
    return succeed(interp, viewOf(*x, narrow(x->view().info(), 0, 0, columnCount(qr))));
}

}  // namespace

int QRDecompositionColMaj(Tcl_Interp* interp, Tcl_Obj* matrix, Tcl_Obj** qr, Tcl_Obj** rdiag) {
    return decomposeValue<double>(interp, matrix, qr, rdiag);
}

int QRDecompositionColMajC(Tcl_Interp* interp, Tcl_Obj* matrix, Tcl_Obj** qr, Tcl_Obj** rdiag) {
    return decomposeValue<Complex>(interp, matrix, qr, rdiag);
}

int QRsolveColMaj(Tcl_Interp* interp, Tcl_Obj* qr, Tcl_Obj* rdiag, Tcl_Obj* rhs) {
    return solveValues<double>(interp, qr, rdiag, rhs);
}

int QRsolveColMajC(Tcl_Interp* interp, Tcl_Obj* qr, Tcl_Obj* rdiag, Tcl_Obj* rhs) {
    return solveValues<Complex>(interp, qr, rdiag, rhs);
}

int NumArrayQRecoCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc != 2) return usage(interp, objv, "matrix");
    const auto matrix = readArray(interp, objv[1]);
    if (!matrix) return TCL_ERROR;

    // Integer matrices take the real path too.
    const auto decomposition = matrix->holds<Complex>() ? QRDecompositionColMajC : QRDecompositionColMaj;
    Tcl_Obj *qr = nullptr, *rdiag = nullptr;
    return decomposition(interp, objv[1], &qr, &rdiag) == TCL_OK ? succeed(interp, listOf(qr, rdiag))
                                                                 : TCL_ERROR;
}
