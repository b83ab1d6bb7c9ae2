// Joining two arrays along an axis, or stacking them along a new last one.
#include "array/arguments.h"
#include "array/copy.h"

using namespace zelkar;

namespace {

// How many indices along `axis` the operand fills in a result whose other lengths are those of `shape`.
// A scalar fills one, and so does an array that lacks the axis.
std::optional<int> extentIn(Shape shape, int axis, Array operand) {
    if (operand.isScalar()) return 1;
    const Shape own = operand.shape();
    // An operand without the axis is compared with the shape after the axis is left out: a vector
    // of 3 fits a 3 by 4 shape along axis 1 and fills one column.
    const bool hasAxis = own.size() == shape.size();
    const bool fits = std::ranges::equal(own.first(axis), shape.first(axis)) &&
                      std::ranges::equal(own.subspan(hasAxis ? axis + 1 : axis), shape.subspan(axis + 1));
    if (!fits) return std::nullopt;
    return hasAxis ? own[axis] : 1;
}

std::optional<OwnedArray> concatenate(Tcl_Interp* interp, Array a, Array b, int axis) {
    const int rankGap = a.isScalar() || b.isScalar() ? 0 : std::abs(a.rank() - b.rank());
    if (rankGap > 1) return refuse(interp, "Dimension mismatch");
    // The result has the common type of both operands, whichever of them serves as the model for
    // the shape.
    const NumArrayType type = NumArray_UpcastCommonType(a.type(), b.type());
    if (type == NUMARRAY_NO_TYPE) return refuse(interp, "Error in datatype matching");

    const Array model = a.isScalar() || b.rank() > a.rank() ? b : a;
    // With equal ranks the axis may be one past the last, which stacks: two vectors of 3 along
    // axis 1 give 3 by 2. If the ranks differ by one, the axis must already exist in the larger
    // array.
    if (axis > model.rank() - rankGap) return refuse(interp, "Dimension out of bounds");
    Vector<int> shape(model.shape().begin(), model.shape().end());
    if (axis == model.rank()) shape.push_back(1);

    const auto aExtent = extentIn(shape, axis, a);
    const auto bExtent = extentIn(shape, axis, b);
    if (!aExtent || !bExtent) return refuse(interp, "Dimension mismatch");
    // The sum is made in 64 bits, so two large extents cannot overflow an int before the check.
    const auto length = checkedLength(interp, std::int64_t{*aExtent} + *bExtent);
    if (!length) return std::nullopt;
    shape[axis] = *length;

    auto result = newArray(interp, type, shape);
    if (!result) return std::nullopt;
    const Array whole = *result;
    // The operands fill adjoining ranges of the axis: joining 2 by 3 and 2 by 2 along axis 1 puts
    // a in columns 0 to 2 and b in columns 3 and 4.
    copyElements(a, whole.through(*narrow(whole.info(), axis, 0, *aExtent)));
    copyElements(b, whole.through(*narrow(whole.info(), axis, *aExtent, *bExtent)));
    return result;
}

}  // namespace

int NumArrayConcatCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc < 4) return usage(interp, objv, "numarray1 numarray2 axis");
    const auto operands = readOperands(interp, objv[1], objv[2]);
    if (!operands) return TCL_ERROR;
    const auto& [a, b] = *operands;
    const auto axis = readInt(interp, objv[3]);
    if (!axis) return TCL_ERROR;
    if (*axis < 0) return fail(interp, "Dimension out of bounds");

    // An empty vector adds nothing, so the other operand is handed back as it is, without the
    // checks of shape, type and upper axis bound in concatenate.
    if (a.isEmptyVector()) return succeed(interp, objv[2]);
    if (b.isEmptyVector()) return succeed(interp, objv[1]);
    return succeed(interp, concatenate(interp, a, b, *axis));
}
