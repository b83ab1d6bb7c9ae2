// Copying and filling, and their exported forms.
#include "array/copy.h"

#include <cstring>

#include "array/arguments.h"

using namespace zelkar;

namespace {

// Copies elements between arrays that may differ in layout and type, which is also how shared
// buffers are separated and types converted. Type codes ascend in the order of widening, so
// comparing them tells whether a copy is possible. The exported functions test this first, because
// copyElements does nothing, and reports nothing, for a pair that does not widen.
bool widens(NumArrayType from, NumArrayType to) {
    return isElementType(from) && isElementType(to) && from <= to;
}

}  // namespace

void zelkar::copyElements(Array source, Array target) {
    withElementTypes(source.type(), target.type(), [&]<class From, class To>(From, To) {
        if constexpr (WidensTo<From, To>) {
            // A source of one element fills the whole target, whatever its shape; otherwise the
            // two shapes must match.
            if (source.isScalar()) return fill(target.elements<To>(), widen<To>(*source.first<From>()));
            forEachRow(copyLine<From, To>, source.elements<From>(), target.elements<To>());
        }
    });
}

// `type` must be that of the source or a wider one: newArray leaves the elements uninitialised,
// and copyElements would not set them.
std::optional<OwnedArray> zelkar::copyOf(Tcl_Interp* interp, Array source, NumArrayType type, Order order) {
    auto copy = newArray(interp, type, source.shape(), order);
    if (copy) copyElements(source, *copy);
    return copy;
}

std::optional<OwnedArray> zelkar::newZeros(Tcl_Interp* interp, NumArrayType type, Shape shape) {
    auto zeros = newArray(interp, type, shape);
    // Zero bytes make a zero in the integer, double and complex types alike, so the type needs no
    // dispatch.
    if (zeros) std::memset(zeros->view().address(), 0, zeros->view().info().bufsize);
    return zeros;
}

NumArrayScalar zelkar::scalarAt(NumArrayType type, const void* address) {
    NumArrayScalar scalar{type, {}};
    std::memcpy(&scalar.value, address, NumArrayType_SizeOf(type));
    return scalar;
}

// Writes straight into `buffer`, so other values that share it change too unless
// NumArrayEnsureWriteable was called before. Failure is a plain 1, with no message.
int NumArraySetValue(const NumArrayInfo* info, NumArraySharedBuffer* buffer, NumArrayScalar value) {
    if (!widens(value.type, info->type)) return 1;
    // Wrapping the number in an array of length 1 leads copyElements to its filling branch: the
    // integer 3 set on a 2 by 2 double matrix writes 3.0 four times.
    const auto scalar = newArray(nullptr, value.type, {1});
    std::memcpy(scalar->view().address(), &value.value, NumArrayType_SizeOf(value.type));
    copyElements(*scalar, {*info, buffer});
    return 0;
}

int NumArrayGetScalarValueFromObj(Tcl_Interp* interp, Tcl_Obj* obj, NumArrayScalar* out) {
    const auto array = readArray(interp, obj);
    if (!array) return TCL_ERROR;
    if (!array->isScalar()) return fail(interp, "Expected scalar value");
    if (!isElementType(array->type())) return fail(interp, "Unknown data type in array");
    *out = scalarAt(array->type(), array->address());
    return TCL_OK;
}

int NumArrayCopy(const NumArrayInfo* srcInfo, NumArraySharedBuffer* srcBuffer, const NumArrayInfo* dstInfo,
                 NumArraySharedBuffer* dstBuffer) {
    if (!widens(srcInfo->type, dstInfo->type) || !NumArrayCompatibleDimensions(srcInfo, dstInfo)) return 1;
    copyElements({*srcInfo, srcBuffer}, {*dstInfo, dstBuffer});
    return 0;
}

int NumArrayObjCopy(Tcl_Interp* interp, Tcl_Obj* src, Tcl_Obj* dst) {
    if (!readOperands(interp, src, dst)) return TCL_ERROR;
    // NumArrayCopy has no interpreter to report to, so its nonzero result becomes a Tcl error
    // here.
    if (NumArrayCopy(infoIn(src), bufferIn(src), infoIn(dst), bufferIn(dst)) != 0) {
        return fail(interp, "Can't copy data");
    }
    return TCL_OK;
}

int NumArrayConvertToType(Tcl_Interp* interp, Tcl_Obj* obj, NumArrayType type, Tcl_Obj** out) {
    const auto array = readArray(interp, obj);
    if (!array) return TCL_ERROR;
    if (array->type() > type) return fail(interp, "Cannot downcast numeric array to requested type");
    // Leaves `*out` untouched when the type already fits. A caller sets it to null beforehand and,
    // if it is still null, goes on with `obj` itself, as CumulateCmd does.
    if (array->type() == type) return TCL_OK;
    // The source code is now below the requested one, so this fails only if one of them is no
    // element type.
    if (!widens(array->type(), type)) return fail(interp, "Unknown data type conversion");

    auto copy = copyOf(interp, *array, type);
    if (!copy) return TCL_ERROR;
    *out = std::move(*copy).intoValue();
    return TCL_OK;
}
