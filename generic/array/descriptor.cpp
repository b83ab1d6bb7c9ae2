// Making, copying and comparing descriptors.
#include "array/descriptor.h"

#include <algorithm>
#include <climits>

#include "host/memory.h"
#include "host/reply.h"

using namespace zelkar;

namespace {

// Everything but the lengths and the pitches is copied from `model`.
Descriptor allocateLike(const NumArrayInfo& model) {
    // The copy still holds the model's own dims and pitches pointers here, so both must be
    // replaced before the handle is destroyed, or it would release the model's arrays.
    Descriptor info(create<NumArrayInfo>(model));
    info->dims = allocate<int>(model.nDim);
    info->pitches = allocate<int>(model.nDim);
    return info;
}

NumArrayInfo* describeForClient(int rank, const int* dims, NumArrayType type, Order order) {
    Vector<int> shape(rank);
    // Null dims leave the lengths at zero; slice uses this to get an empty array with one axis.
    if (dims) std::copy_n(dims, rank, shape.begin());
    // With no interpreter, a layout that is too large comes back as null without a message.
    // Otherwise the caller owns the result and gives it back through DeleteNumArrayInfo.
    return describe(nullptr, type, shape, order).release();
}

}  // namespace

Descriptor zelkar::describe(Tcl_Interp* interp, NumArrayType type, Shape shape, Order order) {
    const int rank = static_cast<int>(shape.size());
    Descriptor info = allocateLike({type, rank, 0, 0, order == Order::rowMajor, nullptr, nullptr});

    std::int64_t bytes = NumArrayType_SizeOf(type);
    for (int i = 0; i < rank; ++i) {
        // Goes from the fastest axis to the slowest, so that `bytes` is the pitch of the axis at
        // hand. A 2x3 array of 8-byte doubles gets pitches 24, 8 in row-major order and 8, 16 in
        // column-major order.
        const int axis = order == Order::rowMajor ? rank - 1 - i : i;
        info->dims[axis] = std::max(shape[axis], 0);
        info->pitches[axis] = static_cast<int>(bytes);
        bytes *= info->dims[axis];
        // Checking at each step keeps the next product within 64 bits and the next pitch within an
        // int. An axis of length 0 that comes later in the walk doesn't undo a failure.
        if (!checkedLength(interp, bytes)) return nullptr;
    }
    // An empty array still gets a buffer size of 1.
    info->bufsize = std::max(static_cast<int>(bytes), 1);
    return info;
}

std::optional<int> zelkar::checkedLength(Tcl_Interp* interp, std::int64_t length) {
    if (length > INT_MAX) return refuse(interp, "Array too large");
    return static_cast<int>(length);
}

int zelkar::elementCount(Shape shape) {
    std::int64_t count = 1;
    // Clamping at each step keeps the product within 64 bits, and a later zero still counts:
    // 65536, 65536, 0 gives INT_MAX and then 0. An empty shape gives 1.
    for (const int length : shape) count = std::min<std::int64_t>(count * length, INT_MAX);
    return static_cast<int>(count);
}

int zelkar::scaledPitch(int pitch, int factor) {
    int product = 0;
    return __builtin_mul_overflow(pitch, factor, &product) ? pitch : product;
}

NumArrayInfo* CreateNumArrayInfo(int nDim, const int* dims, NumArrayType type) {
    return describeForClient(nDim, dims, type, Order::rowMajor);
}

NumArrayInfo* CreateNumArrayInfoColMaj(int nDim, const int* dims, NumArrayType type) {
    return describeForClient(nDim, dims, type, Order::columnMajor);
}

NumArrayInfo* DupNumArrayInfo(const NumArrayInfo* info) {
    Descriptor copy = allocateLike(*info);
    // The duplicate gets its own lengths and pitches, so slice and narrow can edit it without
    // touching the original.
    std::copy_n(info->dims, info->nDim, copy->dims);
    std::copy_n(info->pitches, info->nDim, copy->pitches);
    return copy.release();
}

void DeleteNumArrayInfo(NumArrayInfo* info) {
    release(info->pitches);
    release(info->dims);
    release(info);
}

void NumArrayStripSingletonDimensions(NumArrayInfo* info) {
    int kept = 0;
    for (int axis = 0; axis < info->nDim; ++axis) {
        // Keeps the last axis if all before it were dropped, so 1x1 becomes a single axis of
        // length 1, while 1x5x1 becomes 5.
        const bool lastChance = kept == 0 && axis == info->nDim - 1;
        if (info->dims[axis] == 1 && !lastChance) continue;
        // Compacts in place; `kept` never passes `axis`, so no entry is overwritten before it is
        // read.
        info->dims[kept] = info->dims[axis];
        info->pitches[kept] = info->pitches[axis];
        ++kept;
    }
    info->nDim = kept;
}

int NumArrayCompatibleDimensions(const NumArrayInfo* a, const NumArrayInfo* b) {
    for (int i = 0, j = 0;; ++i, ++j) {
        while (i < a->nDim && a->dims[i] == 1) ++i;
        while (j < b->nDim && b->dims[j] == 1) ++j;
        // Axes of length 1 were skipped on both sides, so if one side has ended, whatever is left
        // on the other is a real mismatch. 1x3x1x2 matches 3x2.
        if (i == a->nDim || j == b->nDim) return i == a->nDim && j == b->nDim;
        if (a->dims[i] != b->dims[j]) return 0;
    }
}
