// The typed row walk: visits the elements of several views in lock step, in row-major order.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <utility>

#include "array/vector_units.h"

namespace zelkar {

// Lengths and byte pitches. A layout without axes has one element.
struct Layout {
    std::span<const int> dims;
    std::span<const int> pitches;

    Layout withoutFirstAxis() const { return {dims.subspan(1), pitches.subspan(1)}; }
    Layout withoutLastAxis() const { return {dims.first(dims.size() - 1), pitches.first(dims.size() - 1)}; }
};

// The elements of a view, with their type.
template <class T>
struct Elements {
    T* first;
    Layout layout;
};

// Evenly spaced elements. The stride counts elements, not bytes.
template <class T>
struct Line {
    T* first;
    std::ptrdiff_t stride;
    int length;

    T& operator[](std::ptrdiff_t i) const { return first[i * stride]; }
    Line from(int i) const { return {first + i * stride, stride, length - i}; }
};

template <class T>
std::ptrdiff_t strideOf(int pitch) {
    return pitch / static_cast<int>(sizeof(T));
}

// Steps through the rows of N layouts of compatible shape. Axes of length 1 are skipped, and neighbouring
// axes that run on evenly in every layout count as one, so that rows are as long as they can be.
template <std::size_t N>
class RowWalk {
public:
    explicit RowWalk(const std::array<Layout, N>& layouts) {
        axes_[0] = {1, 0, {}};
        finished_ = std::ranges::find(layouts[0].dims, 0) != layouts[0].dims.end();
        if (finished_) return;

        std::array<std::size_t, N> unread;
        for (std::size_t k = 0; k < N; ++k) unread[k] = layouts[k].dims.size();
        for (std::size_t i = unread[0]; i-- > 0;) {
            Axis axis{layouts[0].dims[i], 0, {}};
            if (axis.length == 1) continue;
            for (std::size_t k = 0; k < N; ++k) {
                while (layouts[k].dims[--unread[k]] == 1) {}
                axis.pitches[k] = layouts[k].pitches[unread[k]];
            }
            append(axis);
        }
    }

    bool finished() const { return finished_; }

    // The current row of the k-th layout, whose first element is at `origin`.
    template <class T>
    Line<T> row(std::size_t k, T* origin) const {
        return {origin + strideOf<T>(offsets_[k]), strideOf<T>(axes_[0].pitches[k]), axes_[0].length};
    }

    void advance() {
        for (int a = 1; a < rank_; ++a) {
            Axis& axis = axes_[a];
            const int steps = axis.index + 1 < axis.length ? 1 : -axis.index;
            axis.index += steps;
            for (std::size_t k = 0; k < N; ++k) offsets_[k] += steps * axis.pitches[k];
            if (steps > 0) return;
        }
        finished_ = true;
    }

private:
    struct Axis {
        int length;
        int index;
        std::array<int, N> pitches;
    };

    void append(const Axis& outer) {
        if (rank_ > 0 && continues(axes_[rank_ - 1], outer)) {
            axes_[rank_ - 1].length *= outer.length;
        } else {
            axes_[rank_++] = outer;
        }
    }

    static bool continues(const Axis& inner, const Axis& outer) {
        for (std::size_t k = 0; k < N; ++k) {
            if (std::ptrdiff_t{inner.pitches[k]} * inner.length != outer.pitches[k]) return false;
        }
        return true;
    }

    // Fastest first. Each has at least two indices, and an array has fewer than 2^31 elements.
    std::array<Axis, 31> axes_;
    int rank_ = 0;
    std::array<int, N> offsets_{};
    bool finished_;
};

// Calls visit(Line<T>...) for each row. The shapes must be compatible.
template <class Visit, class... T>
void forEachRow(Visit visit, Elements<T>... views) {
    RowWalk<sizeof...(T)> walk({views.layout...});
    [&]<std::size_t... k>(std::index_sequence<k...>) {
        for (; !walk.finished(); walk.advance()) visit(walk.row(k, views.first)...);
    }
    (std::index_sequence_for<T...>{});
}

// Shorter lines are done sooner by a plain loop.
constexpr int worthVectorising = 8;

// Calls visit(T&...) for each position that all the lines have. For the loop to be vectorised, `visit`
// should capture by value.
template <class Visit, class... T>
void forEachElement(Visit visit, Line<T>... lines) {
    const int length = std::min({lines.length...});
    if (length >= worthVectorising && ((lines.stride == 1) && ...)) {
        withWidestVectors([=](auto) {
            for (int i = 0; i < length; ++i) visit(lines.first[i]...);
        });
    } else {
        for (int i = 0; i < length; ++i) visit(lines[i]...);
    }
}

// Likewise for each position of views of compatible shape.
template <class Visit, class... T>
void forEachElement(Visit visit, Elements<T>... views) {
    forEachRow([=](Line<T>... rows) { forEachElement(visit, rows...); }, views...);
}

}  // namespace zelkar
