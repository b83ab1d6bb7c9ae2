// The singular-value, eigen- and Schur decompositions. Each gives column-major factors.
#include "array/arguments.h"
#include "array/copy.h"
#include "linalg/lapack.h"

using namespace zelkar;

namespace {

// A null pointer is how the drivers learn that a factor isn't wanted: gesdd and geev then pass
// LAPACK the job "N", so no vectors are computed.
template <class T>
T* firstOrNull(const std::optional<OwnedArray>& array) {
    return array ? array->first<T>() : nullptr;
}

// Moves each array out of its optional into one list, in argument order. Every optional must hold
// an array by now, and none may be read afterwards.
template <class... Factors>
int succeedWithList(Tcl_Interp* interp, Factors&... factors) {
    return succeed(interp, listOf(std::move(*factors).intoValue()...));
}

// The rank comes first because length(1) exists only for a matrix. A 0 x 0 matrix counts as square
// here and is refused later by the driver's checkMatrix.
bool isSquare(Array array) { return array.rank() == 2 && array.length(0) == array.length(1); }

template <class T>
int doSVD(Tcl_Interp* interp, Array matrix, bool withVectors) {
    // Rank 1 reaches this point too, since svdCommand refuses only ranks above 2, hence
    // columnCount instead of length(1).
    const int m = matrix.length(0), n = columnCount(matrix);
    std::optional<OwnedArray> u, vt;
    if (withVectors) {
        // Given u, gesdd runs job "A", which fills complete square factors. A 3 x 2 matrix gives a
        // 3 x 3 u, 2 singular values and a 2 x 2 vt.
        u = Lapack<T>::newMatrix(interp, m, m);
        vt = Lapack<T>::newMatrix(interp, n, n);
        if (!u || !vt) return TCL_ERROR;
    }
    // The driver overwrites its input, so it works on a copy and the caller's array stays intact.
    const auto a = Lapack<T>::copyMatrix(interp, matrix);
    // Singular values are real for a complex matrix too, so this is double whatever T is.
    auto s = newArray(interp, NUMARRAY_DOUBLE, {std::min(m, n)});
    if (!a || !s) return TCL_ERROR;

    if (Lapack<T>::gesdd(interp, matrixOf<T>(*a), s->first<double>(), firstOrNull<T>(u),
                         firstOrNull<T>(vt)) != TCL_OK) {
        return TCL_ERROR;
    }
    return withVectors ? succeedWithList(interp, s, u, vt) : succeed(interp, std::move(s));
}

// LAPACK keeps the eigenvectors of a conjugate pair as two real columns: a real and an imaginary part.
std::optional<OwnedArray> unpackConjugatePairs(Tcl_Interp* interp, Array packed, Line<Complex> values) {
    // Widening puts every packed number into a real part and leaves the imaginary part 0.
    auto result = copyOf(interp, packed, NUMARRAY_COMPLEX, Order::columnMajor);
    if (!result) return std::nullopt;
    const Matrix<Complex> vectors = matrixOf<Complex>(*result);
    // With 0.6 in the first column and 0.8 in the second, the pair becomes 0.6+0.8i and 0.6-0.8i.
    // The first line must run before `second` is overwritten.
    const auto unpack = [](Complex& first, Complex& second) {
        first.im = second.re;
        second = conjugate(first);
    };
    // Eigenvalues of a pair are adjacent, so a nonzero imaginary part marks the first of two
    // columns. The extra step skips its partner, which would otherwise be joined with the next
    // column. For 2, 1+3i, 1-3i, column 0 stays real and columns 1 and 2 are joined.
    for (int j = 0; j + 1 < values.length; ++j) {
        if (values[j].im == 0) continue;
        forEachElement(unpack, vectors.column(j), vectors.column(j + 1));
        ++j;
    }
    return result;
}

template <class T>
int doEig(Tcl_Interp* interp, Array matrix, bool withVectors) {
    const int n = matrix.length(0);
    const auto a = Lapack<T>::copyMatrix(interp, matrix);
    auto values = newArray(interp, NUMARRAY_COMPLEX, {n});
    auto vectors = withVectors ? Lapack<T>::newMatrix(interp, n, n) : std::nullopt;
    // Missing vectors are a failure only if they were asked for.
    if (!a || !values || (withVectors && !vectors)) return TCL_ERROR;

    const Line<Complex> w = values->view().line<Complex>();
    if (Lapack<T>::geev(interp, matrixOf<T>(*a), w.first, firstOrNull<T>(vectors)) != TCL_OK) {
        return TCL_ERROR;
    }

    // A real matrix with only real eigenvalues gives doubles, and its vectors are already complete
    // real columns. One nonzero imaginary part keeps all the values complex. A complex matrix
    // gives complex values even if they all lie on the real axis.
    if (Real<T> && std::all_of(w.first, w.first + n, [](Complex z) { return z.im == 0; })) {
        values = mapElements<Complex>(interp, *values, [](Complex z) { return z.re; });
    } else if (Real<T> && withVectors) {
        vectors = unpackConjugatePairs(interp, *vectors, w);
        if (!vectors) return TCL_ERROR;
    }
    return withVectors ? succeedWithList(interp, values, vectors) : succeed(interp, std::move(values));
}

template <class T>
int doSchur(Tcl_Interp* interp, Array matrix) {
    // Holds the input at first; gees replaces it with the Schur form.
    auto form = Lapack<T>::copyMatrix(interp, matrix);
    auto vectors = Lapack<T>::newMatrix(interp, matrix.length(0), matrix.length(0));
    if (!form || !vectors) return TCL_ERROR;
    if (Lapack<T>::gees(interp, matrixOf<T>(*form), firstOrNull<T>(vectors)) != TCL_OK) return TCL_ERROR;
    // The vectors come first: the input equals vectors · form · vectors^H.
    return succeedWithList(interp, vectors, form);
}

int svdCommand(Tcl_Interp* interp, int objc, Tcl_Obj* const objv[], bool withVectors) {
    if (objc != 2) return usage(interp, objv, "matrix");
    const auto matrix = readArray(interp, objv[1]);
    if (!matrix) return TCL_ERROR;
    if (matrix->rank() > 2) return fail(interp, "SVD only defined for 2D matrix");
    if (matrix->isEmptyVector()) return fail(interp, "SVD of empty matrix undefined");
    // Whatever isn't Complex runs as double; copyMatrix does the conversion.
    return (matrix->holds<Complex>() ? doSVD<Complex> : doSVD<double>)(interp, *matrix, withVectors);
}

int eigCommand(Tcl_Interp* interp, int objc, Tcl_Obj* const objv[], bool withVectors) {
    if (objc != 2) return usage(interp, objv, "matrix");
    const auto matrix = readArray(interp, objv[1]);
    if (!matrix) return TCL_ERROR;
    // LAPACK is bypassed: the number is its own eigenvalue, with eigenvector 1.0.
    if (matrix->isScalar()) {
        Tcl_Obj* value = Tcl_DuplicateObj(objv[1]);
        return succeed(interp, withVectors ? listOf(value, Tcl_NewDoubleObj(1.0)) : value);
    }
    if (!isSquare(*matrix)) return fail(interp, "Eigendecomposition is only defined for square matrix");
    return (matrix->holds<Complex>() ? doEig<Complex> : doEig<double>)(interp, *matrix, withVectors);
}

}  // namespace

int NumArraySVDCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    return svdCommand(interp, objc, objv, true);
}

int NumArraySVD1Cmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    return svdCommand(interp, objc, objv, false);
}

int NumArrayEigCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    return eigCommand(interp, objc, objv, true);
}

int NumArrayEigVCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    return eigCommand(interp, objc, objv, false);
}

int NumArraySchurCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc != 2) return usage(interp, objv, "matrix");
    const auto matrix = readArray(interp, objv[1]);
    if (!matrix) return TCL_ERROR;
    // The same order as in doSchur: the vector 1.0, then the form, which is the number itself.
    if (matrix->isScalar()) return succeed(interp, listOf(Tcl_NewDoubleObj(1.0), Tcl_DuplicateObj(objv[1])));
    if (!isSquare(*matrix)) return fail(interp, "Schur decomposition is only defined for square matrix");
    return (matrix->holds<Complex>() ? doSchur<Complex> : doSchur<double>)(interp, *matrix);
}
