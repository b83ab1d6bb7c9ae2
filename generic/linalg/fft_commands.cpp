// The commands fft and ifft. Neither scales its result.
#include "array/arguments.h"
#include "array/copy.h"
#include "linalg/fft.h"

using namespace zelkar;

namespace {

// Reads the input through a bare pointer, so it must be Complex and contiguous.
std::optional<OwnedArray> transform(Tcl_Interp* interp, Array denseVector, int sign) {
    auto result = newArray(interp, NUMARRAY_COMPLEX, denseVector.shape());
    // An empty input must stop here: in fft_init, dividing length 0 by the radices would never
    // end.
    if (!result || denseVector.empty()) return result;

    // fft_init takes the plan's block from malloc, so free releases it.
    const std::unique_ptr<fft_plan, FreeBlock> plan(fft_init(denseVector.size(), sign));
    // runPlan reports a failed allocation, where fft_exec would fill the output with NaN.
    if (!plan || !runPlan(*plan, denseVector.first<Complex>(), result->first<Complex>())) {
        return refuse(interp, "Out of memory");
    }
    return result;
}

int NumArrayFFTSignCmd(Tcl_Interp* interp, int objc, Tcl_Obj* const objv[], int sign) {
    if (objc != 2) return usage(interp, objv, "numarray");
    const auto array = readArray(interp, objv[1]);
    if (!array) return TCL_ERROR;
    if (!isElementType(array->type())) return fail(interp, "Can't convert input to complex");
    if (array->rank() != 1) return fail(interp, "N-D-FFT not implemented");

    // Such an array is read in place, without a copy.
    if (array->holds<Complex>() && array->isCanonical()) {
        return succeed(interp, transform(interp, *array, sign));
    }
    const auto dense = copyOf(interp, *array, NUMARRAY_COMPLEX);
    return dense ? succeed(interp, transform(interp, *dense, sign)) : TCL_ERROR;
}

}  // namespace

int NumArrayFFTCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    return NumArrayFFTSignCmd(interp, objc, objv, +1);
}

int NumArrayIFFTCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    // Applying both commands multiplies by the length: 1 1 becomes 2 0, and then 2 2.
    return NumArrayFFTSignCmd(interp, objc, objv, -1);
}
