// Iterators and direct indexing for C clients. The library's own loops use the typed walk of walk.h.
#include <cstdio>

#include "array/arguments.h"
#include "array/copy.h"
#include "host/memory.h"

using namespace zelkar;

namespace {

// One step with no movement: stands for an array whose axes all have length 1, and also ends the
// axis table.
constexpr NumArrayIteratorAxis singleElement{1, 0, 1};
// The zero length is what lets NumArrayIteratorReset recognise an empty array later.
constexpr NumArrayIteratorAxis noElements{0, 0, 0};

void* displaced(void* address, int bytes) { return static_cast<char*>(address) + bytes; }

void start(Array array, Order order, NumArrayIterator* it) {
    // The extra slot is for the closing entry after the last axis.
    auto* axes = allocate<NumArrayIteratorAxis>(array.rank() + 1);
    int count = 0;
    if (array.empty()) {
        axes[count++] = noElements;
    } else {
        for (int i = 0; i < array.rank(); ++i) {
            // Iterator axis 0 is the one that moves fastest: the last array axis in row-major
            // order, the first in column-major order.
            const int axis = order == Order::rowMajor ? array.rank() - 1 - i : i;
            const int length = array.length(axis);
            // Axes of length 1 add no steps and are left out, so a 4x1x3 array in row-major order
            // has iterator axes of length 3 and 4.
            if (length != 1) axes[count++] = {length, array.pitch(axis), length};
        }
    }
    if (count == 0) axes[count++] = singleElement;
    // This entry lies beyond nDim, so advancing doesn't reach it, but NumArrayIteratorReset does
    // write to it.
    axes[count] = singleElement;
    *it = {array.address(), array.empty(), count, axes, array.type(), array.address()};
}

// Steps along iterator axis `first`, carrying into the slower ones.
void* advanceFrom(int first, NumArrayIterator* it) {
    if (it->finished) return nullptr;
    for (int k = first; k < it->nDim; ++k) {
        NumArrayIteratorAxis& axis = it->dims[k];
        // The counter holds the elements left on this axis, the current one included. For 2x3
        // doubles, the first row is at bytes 0, 8 and 16; the next step uses up the counter and
        // falls through to the carry.
        if (--axis.counter != 0) return it->ptr = displaced(it->ptr, axis.pitch);
        if (k + 1 == it->nDim) break;
        axis.counter = axis.dim;
        // Goes back to the start of this axis before the slower one steps: with 3 elements of
        // pitch 8 that is 16 bytes back, and then the row pitch of 24 leads to the next row.
        it->ptr = displaced(it->ptr, -(axis.dim - 1) * axis.pitch);
    }
    // The last axis is used up and its counter stays at 0, so another pass needs
    // NumArrayIteratorReset first.
    it->finished = 1;
    return nullptr;
}

}  // namespace

void NumArrayIteratorInit(const NumArrayInfo* info, NumArraySharedBuffer* buffer, NumArrayIterator* it) {
    start({*info, buffer}, Order::rowMajor, it);
}

void NumArrayIteratorInitColMaj(const NumArrayInfo* info, NumArraySharedBuffer* buffer,
                                NumArrayIterator* it) {
    start({*info, buffer}, Order::columnMajor, it);
}

int NumArrayIteratorInitObj(Tcl_Interp* interp, Tcl_Obj* obj, NumArrayIterator* it) {
    const auto array = readArray(interp, obj);
    if (!array) return TCL_ERROR;
    // The iterator keeps plain addresses and takes no reference here, so the object's buffer must
    // outlive it.
    start(*array, Order::rowMajor, it);
    return TCL_OK;
}

// Frees the axis table alone; the array's buffer and descriptor are untouched.
void NumArrayIteratorFree(NumArrayIterator* it) { release(it->dims); }

void NumArrayIteratorReset(NumArrayIterator* it) {
    for (int k = 0; k <= it->nDim; ++k) it->dims[k].counter = it->dims[k].dim;
    it->ptr = it->baseptr;
    it->finished = it->dims[0].dim == 0;
}

void* NumArrayIteratorAdvance(NumArrayIterator* it) { return advanceFrom(0, it); }
// Skips axis 0 without rewinding it, so the iterator must stand at the start of a row. Clients
// walk the row themselves, by its length and pitch. With a single iterator axis this ends the
// iteration.
void* NumArrayIteratorAdvanceRow(NumArrayIterator* it) { return advanceFrom(1, it); }
int NumArrayIteratorFinished(NumArrayIterator* it) { return it->finished; }
int NumArrayIteratorRowLength(NumArrayIterator* it) { return it->dims[0].dim; }
int NumArrayIteratorRowPitch(NumArrayIterator* it) { return it->dims[0].pitch; }

int NumArrayIteratorRowPitchTyped(NumArrayIterator* it) {
    // Turns bytes into elements: a pitch of 24 over doubles gives 3.
    return it->dims[0].pitch / NumArrayType_SizeOf(it->type);
}

void* NumArrayIteratorDeRefPtr(NumArrayIterator* it) { return it->ptr; }
// Reads the bytes as this type without converting, so the array must hold it; the same goes for
// the next two.
NaWideInt NumArrayIteratorDeRefInt(NumArrayIterator* it) { return *static_cast<NaWideInt*>(it->ptr); }
double NumArrayIteratorDeRefDouble(NumArrayIterator* it) { return *static_cast<double*>(it->ptr); }
Complex NumArrayIteratorDeRefComplex(NumArrayIterator* it) { return *static_cast<Complex*>(it->ptr); }

NumArrayScalar NumArrayIteratorDeRefValue(NumArrayIterator* it) {
    if (isElementType(it->type)) return scalarAt(it->type, it->ptr);
    std::printf("Unknown data type in array %d", it->type);
    return {NUMARRAY_NO_TYPE, {}};
}

void NumArrayIndexInit(const NumArrayInfo* info, NumArraySharedBuffer* buffer, NumArrayIndex* index) {
    // Missing axes get pitch 0, so an index for them has no effect. Of an array with more than
    // three axes, only index 0 of the later ones can be reached.
    for (int axis = 0; axis < 3; ++axis) index->pitches[axis] = axis < info->nDim ? info->pitches[axis] : 0;
    index->baseptr = Array(*info, buffer).address();
}

int NumArrayIndexInitObj(Tcl_Interp* interp, Tcl_Obj* obj, NumArrayIndex* index) {
    // The read must succeed first: infoIn and bufferIn then take the array straight from the
    // object.
    if (!readArray(interp, obj)) return TCL_ERROR;
    NumArrayIndexInit(infoIn(obj), bufferIn(obj), index);
    return TCL_OK;
}

void* NumArrayIndex1DGetPtr(const NumArrayIndex* index, int i) {
    // Indices aren't checked against the lengths and don't count from the end; the caller keeps
    // them in range.
    return displaced(index->baseptr, i * index->pitches[0]);
}

void* NumArrayIndex2DGetPtr(const NumArrayIndex* index, int i, int j) {
    return displaced(NumArrayIndex1DGetPtr(index, i), j * index->pitches[1]);
}

void* NumArrayIndex3DGetPtr(const NumArrayIndex* index, int i, int j, int k) {
    return displaced(NumArrayIndex2DGetPtr(index, i, j), k * index->pitches[2]);
}
