// The value type "complex" and its text form.
#include "array/complex_value.h"

#include <cstdlib>
#include <cstring>

#include "array/arguments.h"
#include "array/printing.h"

using namespace zelkar;

namespace {

// Gives Tcl a value type for complex numbers, held as a separately allocated Complex that each
// value owns, so duplicating a value allocates another. Conversion goes through readElement, which
// hands text to NumArray_ParseComplex, and printing goes through ElementText.
void attach(Tcl_Obj* obj, Complex z) {
    obj->internalRep.twoPtrValue.ptr1 = create<Complex>(z);
    obj->typePtr = forTcl(&ComplexTclType);
}

void freeComplexInternalRep(Tcl_Obj* obj) { destroy(&complexIn(obj)); }

void dupComplexInternalRep(Tcl_Obj* source, Tcl_Obj* copy) { attach(copy, complexIn(source)); }

void updateStringOfComplex(Tcl_Obj* obj) { setText(obj, ElementText(complexIn(obj)).view()); }

int setComplexFromAny(Tcl_Interp* interp, Tcl_Obj* obj) {
    const auto z = readElement<Complex>(interp, obj);
    if (!z) return TCL_ERROR;
    Tcl_GetString(obj);  // A real number must go on printing as one.
    // Comes after both the number and the text have been taken, since either may depend on the old
    // form.
    dropInternalForm(obj);
    attach(obj, *z);
    return TCL_OK;
}

// Moves `text` past the number.
std::optional<double> parseDouble(const char*& text) {
    char* end = nullptr;
    const double number = std::strtod(text, &end);
    // strtod leaves `end` at the start when it finds no number, and `text` then stays where it
    // was.
    if (end == text) return std::nullopt;
    text = end;
    return number;
}

bool isImaginaryUnit(std::string_view rest) { return rest == "i" || rest == "I"; }

// For "1-2i" the first number is 1, the rest "-2i" starts with a sign, the second number is -2 and
// "i" remains. "1+i" is refused, because no digits follow the sign.
std::optional<Complex> parseComplex(const char* text) {
    const auto first = parseDouble(text);
    if (!first) return std::nullopt;
    if (*text == '\0') return Complex{*first, 0.0};
    if (isImaginaryUnit(text)) return Complex{0.0, *first};
    // Without this test "1 2i" would pass, as strtod skips the space before the second number.
    if (*text != '+' && *text != '-') return std::nullopt;

    const auto second = parseDouble(text);
    if (!second || !isImaginaryUnit(text)) return std::nullopt;
    return Complex{*first, *second};
}

}  // namespace

const Tcl_ObjType ComplexTclType = {forTcl("complex"), freeComplexInternalRep, dupComplexInternalRep,
                                    updateStringOfComplex, setComplexFromAny};

int Complex_Init(Tcl_Interp*) {
    Tcl_RegisterObjType(forTcl(&ComplexTclType));
    return TCL_OK;
}

Tcl_Obj* NumArray_NewComplexObj(Complex z) {
    Tcl_Obj* obj = Tcl_NewObj();
    Tcl_InvalidateStringRep(obj);
    attach(obj, z);
    return obj;
}

// Converts `obj` in place, so an array or a real number in it gives way to the complex form while
// its text stays.
int NumArray_GetComplexFromObj(Tcl_Interp* interp, Tcl_Obj* obj, Complex* out) {
    if (Tcl_ConvertToType(interp, obj, forTcl(&ComplexTclType)) != TCL_OK) return TCL_ERROR;
    *out = complexIn(obj);
    return TCL_OK;
}

int NumArray_ParseComplex(Tcl_Interp* interp, const char* text, Complex* out) {
    const auto z = parseComplex(text);
    if (!z) return fail(interp, "expected complex number but got \"%s\"", text);
    *out = *z;
    return TCL_OK;
}

// The caller's buffer must have room for both numbers, a sign, the "i" and the final null.
void NumArray_PrintComplex(char* buffer, Complex z) {
    Tcl_PrintDouble(nullptr, z.re, buffer);
    const ElementText imaginary(z.im);
    const std::string_view digits = imaginary.view();

    char* end = buffer + std::strlen(buffer);
    // Digits "2.0" become "+2.0i", while "-2.0" brings its own sign. With no sign between the
    // parts, parseComplex could not read the text back.
    if (!digits.starts_with('+') && !digits.starts_with('-')) *end++ = '+';
    end += digits.copy(end, digits.size());
    *end++ = 'i';
    *end = '\0';
}
