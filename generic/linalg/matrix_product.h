// The product of two strided matrices, bit for bit as the plain loop gives it.
//
// Every element of the result takes its terms in ascending k. Large products are cut into blocks that stay
// in the cache, and a tile of the result stays in vector registers while the terms of a block stream by.
#pragma once

#include <cstring>

#include "array/copy.h"
#include "host/memory.h"
#include "linalg/matrix.h"

namespace zelkar {
namespace tiling {

constexpr int blockRows = 512;
constexpr int blockDepth = 128;
constexpr int tileRows = 4;

// A few columns of the right operand, dense and widened.
template <Element T>
struct alignas(64) Panel {
    static constexpr int width = (Real<T> ? 256 : 128) / sizeof(T);

    // A complex b comes with i·b, so that a·b is a.re·b + a.im·(i·b): real products of whole vectors,
    // which round exactly as the complex product does.
    T planes[Real<T> ? 1 : 2][blockDepth][width] = {};
};

template <Element T, Element From>
void pack(T* target, int targetRowStride, Matrix<From> source) {
    Matrix<T> packed{target, source.rows, source.columns, targetRowStride, 1};
    if (std::abs(source.rowStride) < std::abs(source.columnStride)) {
        source = source.transposed();
        packed = packed.transposed();
    }
    for (int i = 0; i < source.rows; ++i) copyLine(source.row(i), packed.row(i));
}

template <Element T, Element From>
void pack(Panel<T>& panel, Matrix<From> source) {
    pack(&panel.planes[0][0][0], panel.width, source);
    if constexpr (!Real<T>) {
        for (int k = 0; k < source.rows; ++k) {
            std::transform(panel.planes[0][k], std::end(panel.planes[0][k]), panel.planes[1][k], timesI);
        }
    }
}

// tile += a · panel, where `a` is tileRows rows of a packed block and the tile is as wide as the panel.
template <int lanes, Element T>
void addToTile(Matrix<T> tile, const T* a, const Panel<T>& panel, int depth) {
    using Scalar = std::conditional_t<Integer<T>, Wrapping<T>, double>;
    using Simd [[gnu::vector_size(lanes * sizeof(Scalar))]] = Scalar;
    constexpr int perVector = lanes * sizeof(Scalar) / sizeof(T);
    // The sums take half of the vector registers, of which the widest instruction set has twice as many.
    constexpr int vectors = lanes == 8 ? Panel<T>::width / perVector : 2;

    const auto load = [](const T* source) {
        Simd vector;
        std::memcpy(&vector, source, sizeof vector);
        return vector;
    };
    const auto term = [&](T factor, int k, int j) {
        if constexpr (Real<T>) {
            return Scalar(factor) * load(&panel.planes[0][k][j]);
        } else {
            return factor.re * load(&panel.planes[0][k][j]) + factor.im * load(&panel.planes[1][k][j]);
        }
    };

    for (int j = 0; j < panel.width; j += vectors * perVector) {
        Simd sums[tileRows][vectors];
        const auto forEachSum = [&](auto visit) {
#pragma GCC unroll 16
            for (int n = 0; n < tileRows * vectors; ++n) {
                visit(sums[n / vectors][n % vectors], n / vectors, j + n % vectors * perVector);
            }
        };
        forEachSum([&](Simd& sum, int i, int column) { sum = load(&tile(i, column)); });
        for (int k = 0; k < depth; ++k) {
            forEachSum([&](Simd& sum, int i, int column) { sum += term(a[i * blockDepth + k], k, column); });
        }
        forEachSum([&](Simd sum, int i, int column) { std::memcpy(&tile(i, column), &sum, sizeof sum); });
    }
}

// strip += block · panel. A tile at the edge goes through a whole one, whose surplus is dropped.
template <Element T>
void addToStrip(Matrix<T> strip, const T* block, const Panel<T>& panel, int depth) {
    T spare[tileRows][Panel<T>::width] = {};
    const Matrix<T> whole{spare[0], tileRows, panel.width, panel.width, 1};

    for (int i = 0; i < strip.rows; i += tileRows) {
        const Matrix<T> tile = strip.block(i, 0, tileRows);
        const bool atEdge = tile.rows < whole.rows || tile.columns < whole.columns;
        if (atEdge) pack(whole.first, whole.rowStride, tile);
        withWidestVectors([&](auto lanes) {
            addToTile<lanes>(atEdge ? whole : tile, block + i * blockDepth, panel, depth);
        });
        if (atEdge) pack(tile.first, tile.rowStride, whole.block(0, 0, tile.rows, tile.columns));
    }
}

template <Element T, Element A, Element B>
void multiplyInTiles(Matrix<T> c, Matrix<A> a, Matrix<B> b) {
    for (int i = 0; i < c.rows; ++i) std::fill_n(&c(i, 0), c.columns, T{});

    Vector<T> block(std::min(a.rows + tileRows, blockRows) * blockDepth);
    Panel<T> panel;
    for (int i = 0; i < c.rows; i += blockRows) {
        for (int k = 0; k < a.columns; k += blockDepth) {
            const Matrix<A> left = a.block(i, k, blockRows, blockDepth);
            pack(block.data(), blockDepth, left);
            for (int j = 0; j < c.columns; j += panel.width) {
                pack(panel, b.block(k, j, blockDepth, panel.width));
                addToStrip(c.block(i, j, blockRows, panel.width), block.data(), panel, left.columns);
            }
        }
    }
}

}  // namespace tiling

// y = a · x, by adding each scaled column of `a` to the whole of y.
template <Element T, Element A, Element X, class Term>
void sumScaledColumns(Line<T> y, Matrix<A> a, Line<X> x, Term term) {
    std::fill_n(y.first, y.length, T{});
    for (int k = 0; k < x.length; ++k) {
        const X factor = x[k];
        forEachElement([=](T& sum, A element) { sum = add(sum, term(element, factor)); }, y, a.column(k));
    }
}

// c = a · b. The elements of a row of c lie together.
template <Element A, Element B>
void multiplyMatrices(Matrix<Wider<A, B>> c, Matrix<A> a, Matrix<B> b) {
    using T = Wider<A, B>;
    // A row times a matrix is the transposed problem.
    const bool isRow = c.rows == 1 && c.columns > 1;
    if (isRow) return multiplyMatrices<B, A>(c.transposed(), b.transposed(), a.transposed());

    const bool worthTiling = c.columns >= 6 && std::int64_t{c.rows} * c.columns * a.columns >= 8192;
    if (worthTiling) return tiling::multiplyInTiles(c, a, b);

    const auto term = [](A x, B y) { return multiply(widen<T>(x), widen<T>(y)); };
    // The sums of a short vector are done sooner in registers.
    const bool isLongVector = c.columns == 1 && c.rows >= 32 && c.rowStride == 1;
    if (isLongVector && a.rowStride == 1) return sumScaledColumns(c.column(0), a, b.column(0), term);

    for (int j = 0; j < c.columns; ++j) {
        forEachRowSum(a, b.column(j), term, [&](int i, T sum) { c(i, j) = sum; });
    }
}

}  // namespace zelkar
