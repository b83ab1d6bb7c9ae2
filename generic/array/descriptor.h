// Descriptors: the owning handle, and the checked path by which every new array gets its layout.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "zelkar.h"

namespace zelkar {

struct DeleteDescriptor {
    void operator()(NumArrayInfo* info) const { DeleteNumArrayInfo(info); }
};
using Descriptor = std::unique_ptr<NumArrayInfo, DeleteDescriptor>;

// The lengths of an array's axes.
using Shape = std::span<const int>;

enum class Order { rowMajor, columnMajor };

// A dense layout, or null and "Array too large" if its byte size or one of its pitches won't fit an int.
Descriptor describe(Tcl_Interp* interp, NumArrayType type, Shape shape, Order order = Order::rowMajor);

inline Descriptor duplicate(const NumArrayInfo& info) { return Descriptor(DupNumArrayInfo(&info)); }

inline Shape shapeOf(const NumArrayInfo& info) { return {info.dims, static_cast<std::size_t>(info.nDim)}; }

// A length that was worked out in 64 bits; fails with "Array too large" unless it fits an int.
std::optional<int> checkedLength(Tcl_Interp* interp, std::int64_t length);

// The product of the lengths, or INT_MAX if that is less.
int elementCount(Shape shape);

// pitch * factor, for an axis that has length 1 whenever this overflows, so that any pitch will do.
int scaledPitch(int pitch, int factor);

// The sub-grid that a slice list selects; null on failure.
Descriptor slice(Tcl_Interp* interp, const NumArrayInfo& info, Tcl_Obj* sliceList);

// The `count` indices from `first` on along one axis, which may be none.
Descriptor narrow(const NumArrayInfo& info, int axis, int first, int count);

}  // namespace zelkar
