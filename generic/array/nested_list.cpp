// Reading a nested list in two steps: the shape, by following the first items down, and then the numbers.
#include "array/nested_list.h"

#include "array/arguments.h"
#include "array/printing.h"

namespace zelkar {
namespace {

constexpr std::size_t maxRank = 19;

// What the first items of a list promise about all of it.
struct Outline {
    Vector<int> shape;
    NumArrayType type = NUMARRAY_INT;
};

// The narrowest type that reads the value.
std::optional<NumArrayType> typeOfNumber(Tcl_Obj* obj) {
    if (holds(obj, tclDoubleType)) return NUMARRAY_DOUBLE;
    if (readElement<NaWideInt>(nullptr, obj)) return NUMARRAY_INT;
    if (readElement<double>(nullptr, obj)) return NUMARRAY_DOUBLE;
    if (readElement<Complex>(nullptr, obj)) return NUMARRAY_COMPLEX;
    return std::nullopt;
}

// Adds the axes that begin at `item`, the first item of the level above.
std::optional<Outline> extendOutline(Tcl_Interp* interp, Outline outline, Tcl_Obj* item) {
    if (isArray(item) && !textFits(interp, item)) return std::nullopt;  // It is read through its text.
    const bool heldList = holds(item, tclListType);
    if (const auto type = heldList ? std::nullopt : typeOfNumber(item)) {
        outline.type = *type;
        return outline;
    }

    const auto list = readList(interp, item);
    if (!list) return std::nullopt;
    if (list->size() == 0) return refuse(interp, "Zero length dimension");

    Tcl_Obj* first = list->items()[0];
    const bool isSingleWord = !heldList && list->size() == 1 && textOf(first).size() == textOf(item).size();
    if (isSingleWord || outline.shape.size() == maxRank) {
        // Only a number could stand here, so let the widest reader say what it got instead.
        if (item->bytes) readElement<Complex>(interp, item);
        return std::nullopt;
    }
    outline.shape.push_back(list->size());
    return extendOutline(interp, std::move(outline), first);
}

template <Element T>
const Tcl_ObjType* valueTypeOf() {
    return Integer<T> ? tclIntType : Real<T> ? tclDoubleType : &ComplexTclType;
}

// Whether a leaf prints as the element that was read from it.
template <Element T>
bool printsAs(Tcl_Obj* leaf, T element) {
    return leaf->bytes ? textOf(leaf) == ElementText(element).view() : holds(leaf, valueTypeOf<T>());
}

// Fills an array in row-major order, and widens it when a number doesn't fit.
class Filler {
public:
    Filler(Tcl_Interp* interp, OwnedArray array, bool watchText)
        : interp_(interp), array_(std::move(array)), watchText_(watchText) {
        // The array puts braces around a single number; a list does not.
        if (shape().size() > 1 && shape().back() == 1) noteDifference();
    }

    int fill(const List& list, std::size_t axis) {
        if (list.size() != shape()[axis]) return fail(interp_, "Non-matching dimensions in nested list");
        if (axis + 1 == shape().size()) return fillRow(list.items());

        for (Tcl_Obj* item : list.items()) {
            if (isArray(item) && !textFits(interp_, item)) return TCL_ERROR;
            const auto sublist = readList(interp_, item);
            if (!sublist || fill(*sublist, axis + 1) != TCL_OK) return TCL_ERROR;
            if (item->bytes) noteDifference();
        }
        return TCL_OK;
    }

    ParsedArray finish() && { return {std::move(array_), printsDifferently_}; }

private:
    using Leaves = std::span<Tcl_Obj* const>;

    Shape shape() const { return array_.view().shape(); }
    NumArrayType type() const { return array_.view().type(); }

    void noteDifference() { printsDifferently_ |= std::exchange(watchText_, false); }

    int fillRow(Leaves leaves) {
        for (;;) {
            leaves = withElementType(type(), [&]<class T>(T) { return takeLeaves<T>(leaves); });
            if (leaves.empty()) return TCL_OK;
            if (type() == NUMARRAY_COMPLEX || widenArray() != TCL_OK) return TCL_ERROR;
        }
    }

    // Takes leaves as long as they read as T, and gives the rest. Only the widest type leaves a message.
    template <Element T>
    Leaves takeLeaves(Leaves leaves) {
        T* const out = array_.first<T>() + filled_;
        std::size_t taken = 0;
        for (; taken < leaves.size(); ++taken) {
            Tcl_Obj* leaf = leaves[taken];
            // A list or an array in the place of a number is read through its text.
            if (!holds(leaf, valueTypeOf<T>()) && !textFits(interp_, leaf)) break;
            const auto element = readElement<T>(Real<T> ? nullptr : interp_, leaf);
            if (!element) break;
            out[taken] = *element;

            const bool repeated = taken > 0 && leaf == leaves[taken - 1];
            if (watchText_ && !repeated && !printsAs(leaf, *element)) noteDifference();
        }
        filled_ += taken;
        return leaves.subspan(taken);
    }

    int widenArray() {
        auto wider = newArray(interp_, NumArray_UpcastType(type()), shape());
        if (!wider) return TCL_ERROR;
        withElementTypes(type(), wider->view().type(), [&]<class From, class To>(From, To) {
            if constexpr (WidensTo<From, To>) {
                const From* old = array_.first<From>();
                std::transform(old, old + filled_, wider->first<To>(), widen<To, From>);
            }
        });
        array_ = std::move(*wider);
        noteDifference();
        return TCL_OK;
    }

    Tcl_Interp* interp_;
    OwnedArray array_;
    std::size_t filled_ = 0;
    bool watchText_;
    bool printsDifferently_ = false;
};

}  // namespace

std::optional<ParsedArray> parseNestedList(Tcl_Interp* interp, Tcl_Obj* obj) {
    const auto list = readList(interp, obj);
    if (!list) return std::nullopt;

    std::optional<Outline> outline = Outline{{list->size()}};
    if (list->size() > 0) outline = extendOutline(interp, std::move(*outline), list->items()[0]);
    if (!outline) return std::nullopt;

    auto array = newArray(interp, outline->type, outline->shape);
    if (!array) return std::nullopt;
    Filler filler(interp, std::move(*array), obj->bytes == nullptr);
    if (filler.fill(*list, 0) != TCL_OK) return std::nullopt;
    return std::move(filler).finish();
}

}  // namespace zelkar
