// The least-squares straight line through a set of points.
#include "array/arguments.h"

using namespace zelkar;

namespace {

// Fits y = intercept + slope * x to two vectors of doubles: the command checks the operands,
// fitLine makes one pass for the means and one for the sums around them, and the two coefficients
// go back as a list.
struct StraightLine {
    double intercept;
    double slope;
};

// Without two different x there is no line, and the divisions give NaN.
StraightLine fitLine(Line<double> x, Line<double> y) {
    double sumX = 0, sumY = 0;
    for (int i = 0; i < x.length; ++i) {
        sumX += x[i];
        sumY += y[i];
    }
    const double meanX = sumX / x.length;
    const double meanY = sumY / x.length;

    // For x = 0, 1, 2 and y = 1, 3, 5 the means are 1 and 3, sumXY is 4 and sumXX is 2, so the
    // slope is 2 and the intercept 1.
    double sumXY = 0, sumXX = 0;
    for (int i = 0; i < x.length; ++i) {
        const double dx = x[i] - meanX;
        sumXY += (y[i] - meanY) * dx;
        sumXX += dx * dx;
    }
    const double slope = sumXY / sumXX;
    return {meanY - meanX * slope, slope};
}

}  // namespace

int NumArrayLinRegCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc != 3) return usage(interp, objv, "vectorx vectory");
    const auto operands = readOperands(interp, objv[1], objv[2]);
    if (!operands) return TCL_ERROR;
    const auto& [x, y] = *operands;

    if (!x.holds<double>() || !y.holds<double>()) return fail(interp, "Datatype must be double");
    if (x.rank() > 1 || y.rank() > 1) return fail(interp, "Input data must be vectors");
    // fitLine takes its count from x alone and reads y to the same index.
    if (x.size() != y.size()) return fail(interp, "Input data must have the same length");

    const auto [intercept, slope] = fitLine(x.line<double>(), y.line<double>());
    return succeed(interp, listOf(Tcl_NewDoubleObj(intercept), Tcl_NewDoubleObj(slope)));
}
