// A typed, strided matrix, and the products of its rows with a vector.
#pragma once

#include <climits>

#include "array/array.h"

namespace zelkar {

// Strides count elements.
template <class T>
struct Matrix {
    T* first;
    int rows, columns;
    std::ptrdiff_t rowStride, columnStride;

    T& operator()(int i, int j) const { return first[i * rowStride + j * columnStride]; }
    Line<T> row(int i) const { return {&(*this)(i, 0), columnStride, columns}; }
    Line<T> column(int j) const { return transposed().row(j); }
    Matrix transposed() const { return {first, columns, rows, columnStride, rowStride}; }

    // The part that starts at (i, j), cut to at most the given size.
    Matrix block(int i, int j, int maxRows = INT_MAX, int maxColumns = INT_MAX) const {
        return {&(*this)(i, j), std::min(rows - i, maxRows), std::min(columns - j, maxColumns), rowStride,
                columnStride};
    }

    // The elements whose column minus row is `offset`.
    Line<T> diagonal(int offset) const {
        const Matrix corner = offset >= 0 ? block(0, offset) : block(-offset, 0);
        return {corner.first, rowStride + columnStride, std::min(corner.rows, corner.columns)};
    }
};

// A vector counts as a matrix of one column.
inline int columnCount(Array array) { return array.rank() == 1 ? 1 : array.length(1); }

template <Element T>
Matrix<T> matrixOf(Array array) {
    const Line<T> column = array.line<T>(0);
    const std::ptrdiff_t columnStride = array.rank() == 1 ? 0 : array.line<T>(1).stride;
    return {column.first, column.length, columnCount(array), column.stride, columnStride};
}

// Calls take(i, sum) for each row i, where sum adds up term(matrix(i, k), x[k]) from zero in ascending k.
// One sum is a chain of additions that wait for each other, so several rows are summed side by side.
template <class A, class X, class Term, class Take>
void forEachRowSum(Matrix<A> matrix, Line<X> x, Term term, Take take) {
    int row = 0;
    const auto sumInGroups = [&]<int count>(std::integral_constant<int, count>) {
        for (; row + count <= matrix.rows; row += count) {
            std::invoke_result_t<Term, A, X> sums[count] = {};
            for (int k = 0; k < x.length; ++k) {
                for (int i = 0; i < count; ++i) sums[i] = add(sums[i], term(matrix(row + i, k), x[k]));
            }
            for (int i = 0; i < count; ++i) take(row + i, sums[i]);
        }
    };
    sumInGroups(std::integral_constant<int, 64 / std::max(sizeof(A), sizeof(X))>{});
    sumInGroups(std::integral_constant<int, 1>{});
}

}  // namespace zelkar
