// Reading numbers, lists and bytes without disturbing an array or changing what a value prints as.
#include "array/arguments.h"

#include <string_view>

#include "array/complex_value.h"
#include "array/printing.h"

namespace zelkar {

// A scalar stays a number where that prints the same, since its text loses digits at a low tcl_precision.
Tcl_Obj* Convertible::plainCopyOf(Tcl_Obj* obj) {
    const Array array = arrayIn(obj);
    const auto printsAsItself = [&]<class T>(T) { return textOf(obj) == ElementText(array.at<T>(0)).view(); };
    const bool isNumber = array.isScalar() && (!obj->bytes || withElementType(array.type(), printsAsItself));
    return isNumber ? elementValue(array, 0) : newText(textOf(obj));
}

bool holdsReal(const Tcl_Obj* obj) {
    if (holds(obj, tclIntType) || holds(obj, tclDoubleType)) return true;
    // Tcl does not register its types for larger integers.
    const std::string_view name = obj->typePtr ? obj->typePtr->name : "";
    return name == "wideInt" || name == "bignum";
}

std::optional<int> readInt(Tcl_Interp* interp, Tcl_Obj* obj) {
    int number = 0;
    if (Tcl_GetIntFromObj(interp, Convertible(obj).get(), &number) != TCL_OK) return std::nullopt;
    return number;
}

std::optional<List> readList(Tcl_Interp* interp, Tcl_Obj* obj) {
    if (holdsReal(obj) || holds(obj, &ComplexTclType)) return List(obj);

    Convertible source(obj);
    int count = 0;
    Tcl_Obj** items = nullptr;
    if (Tcl_ListObjGetElements(interp, source.get(), &count, &items) != TCL_OK) return std::nullopt;
    return List(std::move(source), {items, static_cast<std::size_t>(count)});
}

Vector<unsigned char> readBytes(Tcl_Obj* obj) {
    const Convertible source(obj);
    int count = 0;
    const unsigned char* bytes = Tcl_GetByteArrayFromObj(source.get(), &count);
    return {bytes, bytes + count};
}

int myTcl_GetDoubleFromObj(Tcl_Interp* interp, Tcl_Obj* obj, double* out) {
    if (!holds(obj, tclDoubleType) && Tcl_GetDoubleFromObj(nullptr, obj, out) == TCL_OK) return TCL_OK;
    // Tcl refuses a NaN only after it has converted the value to a double.
    if (!holds(obj, tclDoubleType)) return Tcl_GetDoubleFromObj(interp, obj, out);
    *out = obj->internalRep.doubleValue;
    return TCL_OK;
}

template <>
std::optional<double> readElement(Tcl_Interp* interp, Tcl_Obj* obj) {
    double number = 0;
    if (myTcl_GetDoubleFromObj(interp, Convertible(obj).get(), &number) != TCL_OK) return std::nullopt;
    return number;
}

template <>
std::optional<NaWideInt> readElement(Tcl_Interp* interp, Tcl_Obj* obj) {
    const Convertible source(obj);
    Tcl_WideInt number = 0;
    if (Tcl_GetWideIntFromObj(interp, source.get(), &number) != TCL_OK) return std::nullopt;

    // Tcl wraps the integers between 2^63 and 2^64 in magnitude, which turns their sign.
    if (!holds(source.get(), tclIntType) &&
        (number < 0) != (readElement<double>(nullptr, source.get()) < 0)) {
        return refuse(interp, "integer value too large to represent");
    }
    return number;
}

template <>
std::optional<Complex> readElement(Tcl_Interp* interp, Tcl_Obj* obj) {
    const Convertible source(obj);
    obj = source.get();
    if (holds(obj, &ComplexTclType)) return complexIn(obj);

    Complex number{};
    const int status = holdsReal(obj) ? myTcl_GetDoubleFromObj(interp, obj, &number.re)
                                      : NumArray_ParseComplex(interp, Tcl_GetString(obj), &number);
    if (status != TCL_OK) return std::nullopt;
    return number;
}

}  // namespace zelkar
