// Reading arguments. Every command reads its words through these procedures and no others.
//
// Tcl shares values, so one value can play two roles in a command, and reading it as a number, a list or
// a name would free its array form. The rule here is that an array is never converted to anything else:
// the other readers work on an equal value. So an `Array` that was read from an argument stays valid
// until the command returns or a script runs, with no reference taken and no descriptor copied.
//
// Nothing protects the other forms. Finish with a list or with bytes before reading the next array.
#pragma once

#include <optional>
#include <span>
#include <utility>

#include "array/array.h"
#include "host/memory.h"

namespace zelkar {

// Stands in for a value that Tcl is about to convert: the value itself, or an equal one for an array.
class Convertible {
public:
    explicit Convertible(Tcl_Obj* obj) : original_(obj), copy_(isArray(obj) ? plainCopyOf(obj) : nullptr) {}

    Tcl_Obj* get() const { return copy_ ? copy_.get() : original_; }

private:
    static Tcl_Obj* plainCopyOf(Tcl_Obj* obj);

    Tcl_Obj* original_;
    Value copy_;
};

// The items of a list, borrowed from the value that was read.
class List {
public:
    List(Convertible source, std::span<Tcl_Obj* const> items) : source_(std::move(source)), items_(items) {}

    // A number is a list of one item, itself.
    explicit List(Tcl_Obj* number) : source_(number), number_(number) {}

    std::span<Tcl_Obj* const> items() const { return number_ ? std::span(&number_, 1) : items_; }
    int size() const { return static_cast<int>(items().size()); }

private:
    Convertible source_;
    std::span<Tcl_Obj* const> items_;
    Tcl_Obj* number_ = nullptr;
};

// Converts the value in place.
inline std::optional<Array> readArray(Tcl_Interp* interp, Tcl_Obj* obj) {
    if (!isArray(obj) && Tcl_ConvertToType(interp, obj, forTcl(&NumArrayTclType)) != TCL_OK) {
        return std::nullopt;
    }
    return arrayIn(obj);
}

// The left one first.
inline std::optional<std::pair<Array, Array>> readOperands(Tcl_Interp* interp, Tcl_Obj* left,
                                                           Tcl_Obj* right) {
    if (!readArray(interp, left) || !readArray(interp, right)) return std::nullopt;
    return std::pair(arrayIn(left), arrayIn(right));
}

std::optional<int> readInt(Tcl_Interp* interp, Tcl_Obj* obj);
std::optional<List> readList(Tcl_Interp* interp, Tcl_Obj* obj);
Vector<unsigned char> readBytes(Tcl_Obj* obj);

// A number of type T, or a narrower one, widened. What the value prints as stays the same.
template <Element T>
std::optional<T> readElement(Tcl_Interp* interp, Tcl_Obj* obj);

template <>
std::optional<NaWideInt> readElement(Tcl_Interp* interp, Tcl_Obj* obj);
template <>
std::optional<double> readElement(Tcl_Interp* interp, Tcl_Obj* obj);
template <>
std::optional<Complex> readElement(Tcl_Interp* interp, Tcl_Obj* obj);

// Like Tcl_GetDoubleFromObj, but NaN is a number too.
int myTcl_GetDoubleFromObj(Tcl_Interp* interp, Tcl_Obj* obj, double* out);

// Whether the value holds a double or an integer of any size.
bool holdsReal(const Tcl_Obj* obj);

}  // namespace zelkar
