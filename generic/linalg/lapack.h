// The boundary to LAPACK: its drivers for T = double or Complex, with their checks and their workspace.
//
// Matrices are dense and column-major, and a driver overwrites `a`. No argument reaches LAPACK that would
// make it print, stop the process or never return.
#pragma once

#include "linalg/matrix.h"

namespace zelkar {

using LapackInt = int;

// TCL_OK, or TCL_ERROR with a message: an invalid argument, a workspace too large, or no convergence.
using LapackCallStatus = int;

template <class T>
struct Lapack {
    // Every matrix that a driver gets must come from one of these: uninitialised, or a widened copy.
    static std::optional<OwnedArray> newMatrix(Tcl_Interp* interp, int rows, int columns);
    static std::optional<OwnedArray> copyMatrix(Tcl_Interp* interp, Array source);

    // Least squares. `x` has max(m, n) rows; the right-hand sides go in and the solutions come out at its
    // top.
    static LapackCallStatus gelsy(Tcl_Interp* interp, Matrix<T> a, Matrix<T> x, LapackInt& rank);

    // Singular values, with the m x m and n x n factors unless `u` and `vt` are null.
    static LapackCallStatus gesdd(Tcl_Interp* interp, Matrix<T> a, double* values, T* u, T* vt);

    // Eigenvalues, with the right eigenvectors unless `vectors` is null. For a real matrix, the two columns
    // of a conjugate pair hold the real and the imaginary part of the first of the pair.
    static LapackCallStatus geev(Tcl_Interp* interp, Matrix<T> a, Complex* values, T* vectors);

    // The Schur form, in `a`, and the Schur vectors.
    static LapackCallStatus gees(Tcl_Interp* interp, Matrix<T> a, T* vectors);
};

extern template struct Lapack<double>;
extern template struct Lapack<Complex>;

}  // namespace zelkar
