// Descriptors, buffers, iterators and copying, as a C client uses them.
#include "interpreter.h"

namespace {

using ArrayInterface = WithInterpreter;
using Ints = std::vector<int>;

// Copied into vectors, so that a comparison checks the number of axes as well as each length.
Ints dims(const NumArrayInfo* info) { return {info->dims, info->dims + info->nDim}; }
Ints pitches(const NumArrayInfo* info) { return {info->pitches, info->pitches + info->nDim}; }

// Walks from wherever the iterator stands to its end, so a second walk needs a reset first. Once
// finished, a further advance must return null.
Ints visited(NumArrayIterator* it, void* advance(NumArrayIterator*)) {
    Ints seen;
    for (; !NumArrayIteratorFinished(it); advance(it)) {
        seen.push_back(static_cast<int>(NumArrayIteratorDeRefInt(it)));
    }
    EXPECT_EQ(advance(it), nullptr);
    return seen;
}

TEST_F(ArrayInterface, TypesWidenInOrder) {
    // Each type widens to the next number, and the widest, 2, has nothing above it and gives -1.
    EXPECT_EQ((Ints{NumArray_UpcastType(0), NumArray_UpcastType(1), NumArray_UpcastType(2)}),
              (Ints{1, 2, -1}));
    EXPECT_EQ(NumArray_UpcastCommonType(0, 2), 2);
    // A type outside 0 to 2 on either side gives -1, even though the other one is valid.
    EXPECT_EQ(NumArray_UpcastCommonType(-1, 0), -1);
    EXPECT_EQ(NumArray_UpcastCommonType(3, 0), -1);

    // The message goes to stdout and not to an interpreter, so capturing has to start before the
    // call. The size is still 1, not 0 or an error code.
    testing::internal::CaptureStdout();
    EXPECT_EQ(NumArrayType_SizeOf(7), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: unknown data type 7");
}

TEST_F(ArrayInterface, ConstructorsLayOutOrRefuse) {
    // Elements take 8 bytes. By rows, a step along the last axis is 8 and a step to the next row
    // is 3 * 8 = 24; by columns, the first axis has 8 and the second 2 * 8 = 16.
    EXPECT_EQ(pitches(infoOf(keep(NumArrayNewMatrix(NUMARRAY_INT, 2, 3)))), (Ints{24, 8}));
    const NumArrayInfo* columnMajor = infoOf(keep(NumArrayNewMatrixColMaj(NUMARRAY_DOUBLE, 2, 3)));
    EXPECT_EQ(pitches(columnMajor), (Ints{8, 16}));
    EXPECT_EQ(columnMajor->canonical, 0);
    // A negative length is taken as an empty vector.
    EXPECT_EQ(dims(infoOf(keep(NumArrayNewVector(NUMARRAY_INT, -3)))), Ints{0});

    NumArrayInfo* empty = CreateNumArrayInfo(1, nullptr, NUMARRAY_COMPLEX);
    EXPECT_EQ(empty->bufsize, 1);
    DeleteNumArrayInfo(empty);

    // 65536 * 65536 is 2^32 elements, a product that would wrap to 0 in 32 bits. The vector after
    // it needs 2^27 * 16 = 2^31 bytes, one more than the largest 32-bit int. Both must give null.
    const int huge[] = {65536, 65536};
    EXPECT_EQ(CreateNumArrayInfoColMaj(2, huge, NUMARRAY_INT), nullptr);
    EXPECT_EQ(NumArrayNewVector(NUMARRAY_COMPLEX, 1 << 27), nullptr);
    NumArraySharedBufferDecrRefcount(NumArrayNewSharedBuffer(8));
}

TEST_F(ArrayInterface, OneAxisIsSlicedInPlace) {
    NumArrayInfo* info = infoOf(eval("numarray constfill 0 3 4"));
    // Axis 2 doesn't exist in a 3 by 4 matrix, and index 3 is past the last row. Neither failure
    // may change the descriptor, because the slices below start from the full matrix. A null
    // interpreter only means that no message is left.
    EXPECT_EQ(failure(NumArrayInfoSlice1Axis(interp, info, 2, 0, 0, 1)), "Dimension mismatch.");
    EXPECT_EQ(NumArrayInfoSlice1Axis(nullptr, info, 0, 0, 3, 1), TCL_ERROR);

    // Index -1 counts from the end, so this keeps row 2. Its offset is 2 rows * 4 elements * 8
    // bytes = 64.
    ASSERT_EQ(NumArrayInfoSlice1Axis(nullptr, info, 0, -1, -1, 1), TCL_OK);
    EXPECT_EQ(dims(info), (Ints{1, 4}));
    EXPECT_EQ(info->offset, 64);
    // A range that ends before it starts is no error. It leaves a single axis of length 0 in place
    // of both axes.
    ASSERT_EQ(NumArrayInfoSlice1Axis(nullptr, info, 1, 3, 1, 1), TCL_OK);
    EXPECT_EQ(dims(info), Ints{0});
}

TEST_F(ArrayInterface, CopyOnWriteCopiesOnlyWhenItMust) {
    Tcl_Obj* view = eval("numarray transpose [numarray reshape {1 2 3 4 5 6} 2 3]");
    // The view gets a buffer of its own first, so that the sharing seen below comes from the
    // duplicate alone.
    NumArrayUnshareBuffer(view);
    Tcl_Obj* copy = keep(Tcl_DuplicateObj(view));
    EXPECT_TRUE(NumArrayIsShared(bufferOf(view)));

    // This must come before the write: it parts the copy from the common buffer, so the 9 shows up
    // in the copy and not in the view.
    NumArrayEnsureWriteable(copy);
    *static_cast<NaWideInt*>(NumArrayGetPtrFromObj(interp, copy)) = 9;
    EXPECT_EQ(printed(copy), "{9 4} {2 5} {3 6}");
    EXPECT_EQ(printed(view), "{1 4} {2 5} {3 6}");

    Tcl_Obj* columnMajor = keep(NumArrayNewMatrixColMaj(NUMARRAY_INT, 3, 2));
    ASSERT_EQ(NumArrayObjCopy(interp, view, columnMajor), TCL_OK);
    // Being writeable asks nothing of the layout, so the pitches stay by columns at 8 and 3 * 8 =
    // 24. Only the contiguous form reorders the data by rows, to 2 * 8 = 16 and 8, with the values
    // unchanged.
    NumArrayEnsureWriteable(columnMajor);
    EXPECT_EQ(pitches(infoOf(columnMajor)), (Ints{8, 24}));
    NumArrayEnsureContiguous(columnMajor);
    EXPECT_EQ(pitches(infoOf(columnMajor)), (Ints{16, 8}));
    EXPECT_EQ(printed(columnMajor), printed(view));

    NumArrayIncrRefcount(view);
    EXPECT_EQ(bufferOf(view)->refcount, 2);
    NumArrayDecrRefcount(view);
    // An object that holds no array has to be tolerated here.
    NumArrayDecrRefcount(text("no array"));
}

TEST_F(ArrayInterface, IteratorsWalkAnyView) {
    // The stride is in elements, not bytes. Transposing 2 by 3 gives rows of 2 whose neighbours
    // lie 3 apart, and a slice with step -2 starts at the high end, index 4, and reads 5, 3, 1. A
    // single element has stride 0, and an empty array is finished before the first step.
    const struct {
        const char* script;
        Ints elements, rowStarts;
        int rowLength, rowStride;
    } rows[] = {
        {"numarray transpose {{1 2 3} {4 5 6}}", {1, 4, 2, 5, 3, 6}, {1, 2, 3}, 2, 3},
        {"numarray reshape {1 2 3 4 5 6 7 8} 2 2 1 2", {1, 2, 3, 4, 5, 6, 7, 8}, {1, 3, 5, 7}, 2, 1},
        {"numarray slice {1 2 3 4 5} {{0 4 -2}}", {5, 3, 1}, {5}, 3, -2},
        {"numarray reshape 7 1 1", {7}, {7}, 1, 0},
        {"numarray reshape {} 2 0", {}, {}, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.script);
        NumArrayIterator it;
        ASSERT_EQ(NumArrayIteratorInitObj(interp, eval(row.script), &it), TCL_OK);
        EXPECT_EQ(NumArrayIteratorRowLength(&it), row.rowLength);
        EXPECT_EQ(NumArrayIteratorRowPitchTyped(&it), row.rowStride);
        EXPECT_EQ(visited(&it, NumArrayIteratorAdvance), row.elements);
        NumArrayIteratorReset(&it);
        EXPECT_EQ(visited(&it, NumArrayIteratorAdvanceRow), row.rowStarts);
        NumArrayIteratorFree(&it);
    }

    Tcl_Obj* matrix = text("{1 2 3} {4 5 6}");
    NumArrayIterator it;
    // The same buffer is walked down its columns, which gives the order of the transposed matrix
    // without making one. Reading the value first doesn't advance the iterator.
    NumArrayIteratorInitColMaj(infoOf(matrix), bufferOf(matrix), &it);
    EXPECT_EQ(NumArrayIteratorDeRefValue(&it).value.intValue, 1);
    EXPECT_EQ(visited(&it, NumArrayIteratorAdvance), (Ints{1, 4, 2, 5, 3, 6}));
    NumArrayIteratorFree(&it);
}

TEST_F(ArrayInterface, IndexAddressesThreeAxes) {
    NumArrayIndex index;
    ASSERT_EQ(NumArrayIndexInitObj(interp, text("{{1 2} {3 4}} {{5 6} {7 8}}"), &index), TCL_OK);
    // Block 1, row 0, column 1 of the nested list is 6.
    EXPECT_EQ(*static_cast<NaWideInt*>(NumArrayIndex3DGetPtr(&index, 1, 0, 1)), 6);
    // The reversed slice reads 3, 2, 1, so index 2 finds 1. The vector has no second or third
    // axis, and the indices given for them are ignored, even 5.
    ASSERT_EQ(NumArrayIndexInitObj(interp, eval("numarray slice {1 2 3} {{0 2 -1}}"), &index), TCL_OK);
    EXPECT_EQ(*static_cast<NaWideInt*>(NumArrayIndex3DGetPtr(&index, 2, 5, 5)), 1);
    EXPECT_EQ(NumArrayIndexInitObj(nullptr, text("x"), &index), TCL_ERROR);
}

TEST_F(ArrayInterface, CopyingWidensButNeverNarrows) {
    NumArrayScalar scalar;
    // One element is not enough to be a scalar: this one is nested as a 1 by 1 matrix.
    EXPECT_EQ(failure(NumArrayGetScalarValueFromObj(interp, text("{{5}}"), &scalar)),
              "Expected scalar value");
    ASSERT_EQ(NumArrayGetScalarValueFromObj(interp, text("2.5"), &scalar), TCL_OK);

    Tcl_Obj* complex = keep(NumArrayNewVector(NUMARRAY_COMPLEX, 2));
    Tcl_Obj* ints = text("1 2");
    // A nonzero result means refusal: 2.5 doesn't fit an integer array, while a complex one takes
    // it with an imaginary part of 0.
    EXPECT_EQ(NumArraySetValue(infoOf(ints), bufferOf(ints), scalar), 1);
    EXPECT_EQ(NumArraySetValue(infoOf(complex), bufferOf(complex), scalar), 0);
    EXPECT_EQ(printed(complex), "2.5+0.0i 2.5+0.0i");

    // The source comes first. Complex into integer would narrow, and three elements don't fit into
    // two; both give the same message.
    EXPECT_EQ(failure(NumArrayObjCopy(interp, complex, ints)), "Can't copy data");
    EXPECT_EQ(failure(NumArrayObjCopy(interp, text("1 2 3"), ints)), "Can't copy data");

    Tcl_Obj* converted = nullptr;
    EXPECT_EQ(failure(NumArrayConvertToType(interp, ints, 3, &converted)), "Unknown data type conversion");
    // Converting to the type it already has succeeds but makes no new object, so a caller must go
    // on using the original when the result is null.
    EXPECT_EQ(NumArrayConvertToType(interp, ints, NUMARRAY_INT, &converted), TCL_OK);
    EXPECT_EQ(converted, nullptr);
}

TEST_F(ArrayInterface, ComplexValuesKeepTheirText) {
    NumArray_Complex z;
    // The value is beyond a 32-bit int but exact as a double. Reading it as complex replaces the
    // object's internal type, yet it must still print as the integer it was.
    Tcl_Obj* integer = keep(Tcl_NewWideIntObj(3000000000));
    ASSERT_EQ(NumArray_GetComplexFromObj(interp, integer, &z), TCL_OK);
    EXPECT_EQ(z.re, 3e9);
    EXPECT_EQ(integer->typePtr, &ComplexTclType);
    EXPECT_EQ(printed(integer), "3000000000");

    // The sign of a negative zero survives both the duplicate and the printing.
    EXPECT_EQ(printed(keep(Tcl_DuplicateObj(keep(NumArray_NewComplexObj({-0.0, -2}))))), "-0.0-2.0i");
    // Blanks inside or after the number, a pair in parentheses, a doubled unit and an empty text
    // are all refused.
    for (const char* bad : {"", "1 + 2i", "1+2i ", "(1,2)", "2ii"}) {
        EXPECT_EQ(NumArray_ParseComplex(nullptr, bad, &z), TCL_ERROR) << bad;
    }
}

}  // namespace
