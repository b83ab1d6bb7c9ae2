// Selecting regular sub-grids of a descriptor.
#include <cstdlib>

#include "array/arguments.h"
#include "array/descriptor.h"
#include "host/reply.h"

using namespace zelkar;

namespace {

// `count` indices of one axis: first, first + step, ...
struct Selection {
    int first = 0;
    // Zero means that nothing is selected; `first` and `step` then don't matter.
    int count = 0;
    int step = 1;
};

std::optional<Selection> select(Tcl_Interp* interp, int length, int start, int stop, int increment) {
    // Negative bounds count from the end, so -1 is the last index. On an axis of length 0 each
    // start is out of bounds.
    if (start < 0) start += length;
    if (start < 0 || start >= length) return refuse(interp, "Start index out of bounds");
    if (stop < 0) stop += length;
    if (stop < 0 || stop >= length) return refuse(interp, "Stop index out of bounds");
    // Tested before the increment, so an empty range is accepted even with increment 0, and a
    // negative increment doesn't make start > stop valid as a descending range.
    if (start > stop) return Selection{};
    if (increment == 0) return refuse(interp, "Zero increment in slice");
    // Both bounds are inclusive, and a negative increment walks down from stop. From 1 to 8,
    // increment 3 gives 1, 4, 7, and -3 gives 8, 5, 2: 7 / 3 is 2, plus 1.
    return Selection{increment > 0 ? start : stop, std::abs((stop - start) / increment) + 1, increment};
}

std::optional<Selection> readSelection(Tcl_Interp* interp, int length, Tcl_Obj* obj) {
    const auto triple = readList(interp, obj);
    if (!triple) return std::nullopt;
    if (triple->size() != 3) {
        return refuse(interp, "Slice list must contain 3 indices (start, stop, increment)");
    }

    int numbers[3];
    for (int i = 0; i < 3; ++i) {
        const auto number = readInt(interp, triple->items()[i]);
        if (!number) return std::nullopt;
        numbers[i] = *number;
    }
    return select(interp, length, numbers[0], numbers[1], numbers[2]);
}

void apply(NumArrayInfo& info, int axis, Selection selection) {
    // The offset needs the old pitch, so this comes before the scaling. With pitch 8, first 8 and
    // step -3, the offset grows by 64 and the pitch becomes -24.
    info.offset += info.pitches[axis] * selection.first;
    info.dims[axis] = selection.count;
    info.pitches[axis] = scaledPitch(info.pitches[axis], selection.step);
}

}  // namespace

Descriptor zelkar::slice(Tcl_Interp* interp, const NumArrayInfo& info, Tcl_Obj* sliceList) {
    const auto triples = readList(interp, sliceList);
    if (!triples) return nullptr;
    if (triples->size() != info.nDim) {
        fail(interp, "Dimension mismatch");
        return nullptr;
    }

    Descriptor view = duplicate(info);
    // Cleared even if the triples select the whole grid.
    view->canonical = 0;
    for (int axis = 0; axis < info.nDim; ++axis) {
        const auto selection = readSelection(interp, info.dims[axis], triples->items()[axis]);
        if (!selection) return nullptr;
        // One empty axis makes the whole result empty, so it becomes a fresh descriptor with a
        // single axis of length 0, and the triples after it aren't read.
        if (selection->count == 0) return Descriptor(CreateNumArrayInfo(1, nullptr, info.type));
        apply(*view, axis, *selection);
    }
    // An axis cut down to one index disappears: one row of a 3x4 array is a vector of length 4.
    NumArrayStripSingletonDimensions(view.get());
    return view;
}

Descriptor zelkar::narrow(const NumArrayInfo& info, int axis, int first, int count) {
    Descriptor view = duplicate(info);
    view->canonical = 0;
    // The caller must keep the range within the axis, as nothing is checked here. The step stays
    // at 1, and the axis is kept even with one index or none.
    apply(*view, axis, {first, count});
    return view;
}

int NumArrayInfoSlice(Tcl_Interp* interp, const NumArrayInfo* info, Tcl_Obj* slicelist, NumArrayInfo** out) {
    Descriptor view = slice(interp, *info, slicelist);
    // On failure `out` is left as it was; on success the caller owns the new descriptor.
    if (!view) return TCL_ERROR;
    *out = view.release();
    return TCL_OK;
}

int NumArrayInfoSlice1Axis(Tcl_Interp* interp, NumArrayInfo* info, int axis, int start, int stop, int incr) {
    if (axis < 0 || axis >= info->nDim) return fail(interp, "Dimension mismatch.");
    // The descriptor is edited in place, but only after this check, so a failure leaves it
    // unchanged.
    const auto selection = select(interp, info->dims[axis], start, stop, incr);
    if (!selection) return TCL_ERROR;

    if (selection->count == 0) {
        // The axis check above ensures at least one axis, so dims[0] exists.
        info->nDim = 1;
        info->dims[0] = 0;
    } else {
        apply(*info, axis, *selection);
    }
    return TCL_OK;
}
