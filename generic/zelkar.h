/* The C interface of Zelkar: everything that a client extension sees.
 *
 * A client links against libzelkar, has the package loaded, and calls Zelkar_InitStubs once.
 *
 * Unless a comment says otherwise:
 *   - an int result is TCL_OK or TCL_ERROR, and a failure leaves its message in the interpreter;
 *   - the array operations, except the QR solves, accept a NULL interpreter and then fail without a message;
 *   - a Tcl_Obj that is handed in is borrowed, and one that is handed out has reference count 0;
 *   - an out argument is written only on success.
 */
#ifndef ZELKAR_H
#define ZELKAR_H

#include <stddef.h>
#include <stdint.h>
#include <tcl.h>

#if defined(__GNUC__)
#define ZELKAR_API extern __attribute__((visibility("default")))
#else
#define ZELKAR_API extern
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Entry points ------------------------------------------------------------------------------- */

/* Called by `load`. Provides the packages zelkar and zelkar::zmparse. */
ZELKAR_API int Zelkar_Init(Tcl_Interp* interp);

/* The version of the package, or NULL if it has not been loaded into this process. Sets
 * ZelkarNumArrayObjType. The arguments are not read. */
ZELKAR_API const char* Zelkar_InitStubs(Tcl_Interp* interp, const char* version, int exact);

/* Registers the value type "complex". Zelkar_Init calls it. */
ZELKAR_API int Complex_Init(Tcl_Interp* interp);

/* Creates zelkar::ZMParser and provides zelkar::zmparse. Zelkar_Init calls it. */
ZELKAR_API int Zmparser_Init(Tcl_Interp* interp);

/* The value types "NumArray" and "complex". */
ZELKAR_API const Tcl_ObjType NumArrayTclType;
ZELKAR_API const Tcl_ObjType ComplexTclType;

/* The array type and Tcl's own "list", "double" and "int". NULL until the package is loaded. */
ZELKAR_API const Tcl_ObjType* ZelkarNumArrayObjType;
ZELKAR_API const Tcl_ObjType* tclListType;
ZELKAR_API const Tcl_ObjType* tclDoubleType;
ZELKAR_API const Tcl_ObjType* tclIntType;

/* ---- Element types ------------------------------------------------------------------------------ */

typedef int64_t NaWideInt;

typedef struct NumArray_Complex {
    double re;
    double im;
} NumArray_Complex;

/* The code of an element type. A type widens to those with higher codes. */
typedef int NumArrayType;
enum { NUMARRAY_NO_TYPE = -1, NUMARRAY_INT = 0, NUMARRAY_DOUBLE = 1, NUMARRAY_COMPLEX = 2 };

/* "int", "double", "complex" and NULL. */
ZELKAR_API const char* const NumArray_typename[4];

/* The next wider type, and the wider of two types; NUMARRAY_NO_TYPE where there is none. */
ZELKAR_API NumArrayType NumArray_UpcastType(NumArrayType type);
ZELKAR_API NumArrayType NumArray_UpcastCommonType(NumArrayType a, NumArrayType b);

/* Bytes per element. An unknown code is reported on standard output and gives 1. */
ZELKAR_API int NumArrayType_SizeOf(NumArrayType type);

/* ---- Descriptors -------------------------------------------------------------------------------- */

/* Where the elements of one array lie in its buffer: element [i, j, ...] is at
 * data + offset + i * pitches[0] + j * pitches[1] + ... A descriptor has exactly one owner. */
typedef struct NumArrayInfo {
    NumArrayType type;
    int nDim;      /* at least 1 */
    int bufsize;   /* bytes of the whole buffer, also in a view; 1 when made without elements */
    int offset;    /* bytes */
    int canonical; /* 1 promises dense, row-major and offset 0 */
    int* dims;     /* nDim lengths */
    int* pitches;  /* nDim byte distances, possibly negative; each must be a multiple of the element size */
} NumArrayInfo;

/* A dense row-major or column-major descriptor that the caller owns. Negative lengths, and all of them
 * if dims is NULL, count as 0. NULL if the byte size or a pitch does not fit an int. */
ZELKAR_API NumArrayInfo* CreateNumArrayInfo(int nDim, const int* dims, NumArrayType type);
ZELKAR_API NumArrayInfo* CreateNumArrayInfoColMaj(int nDim, const int* dims, NumArrayType type);

/* A deep copy that the caller owns. */
ZELKAR_API NumArrayInfo* DupNumArrayInfo(const NumArrayInfo* info);

/* Frees the record and its two arrays. */
ZELKAR_API void DeleteNumArrayInfo(NumArrayInfo* info);

/* Selects a sub-grid with one {start stop increment} per axis (stop inclusive, negative indices counted
 * from the end) and drops the axes of length 1. The caller owns *out. */
ZELKAR_API int NumArrayInfoSlice(Tcl_Interp* interp, const NumArrayInfo* info, Tcl_Obj* slicelist,
                                 NumArrayInfo** out);

/* Narrows one axis in place. Keeps the axes of length 1 and leaves `canonical` for the caller to clear.
 * A failure changes nothing. */
ZELKAR_API int NumArrayInfoSlice1Axis(Tcl_Interp* interp, NumArrayInfo* info, int axis, int start, int stop,
                                      int incr);

/* Drops the axes of length 1 in place, but keeps the last if there are no others. */
ZELKAR_API void NumArrayStripSingletonDimensions(NumArrayInfo* info);

/* 1 if the shapes are equal once the axes of length 1 are ignored, else 0. */
ZELKAR_API int NumArrayCompatibleDimensions(const NumArrayInfo* a, const NumArrayInfo* b);

/* ---- Buffers ------------------------------------------------------------------------------------ */

/* Element storage, shared by all the values that view it. */
typedef struct NumArraySharedBuffer {
    int refcount;
    char* data;
} NumArraySharedBuffer;

/* Uninitialised storage with refcount 0. If it is never installed, one DecrRefcount frees it. */
ZELKAR_API NumArraySharedBuffer* NumArrayNewSharedBuffer(int size);

/* The start of the storage; no descriptor's offset is applied. */
ZELKAR_API void* NumArrayGetPtrFromSharedBuffer(NumArraySharedBuffer* buffer);

/* Takes or releases one reference. Releasing the last frees the buffer. */
ZELKAR_API void NumArraySharedBufferIncrRefcount(NumArraySharedBuffer* buffer);
ZELKAR_API void NumArraySharedBufferDecrRefcount(NumArraySharedBuffer* buffer);

/* 1 if the buffer has more than one holder, else 0. */
ZELKAR_API int NumArrayIsShared(NumArraySharedBuffer* buffer);

/* ---- Array values ------------------------------------------------------------------------------- */

/* Makes obj an array: drops its text, takes a reference on the buffer and takes over the descriptor.
 * Whatever internal form obj had must have been released by the caller. */
ZELKAR_API void NumArraySetInternalRep(Tcl_Obj* obj, NumArraySharedBuffer* buffer, NumArrayInfo* info);

/* Convert obj to an array in place and give its descriptor, its buffer or the address of its first
 * element; NULL if it is no array. These are borrowed: reading obj as anything else frees them. */
ZELKAR_API NumArrayInfo* NumArrayGetInfoFromObj(Tcl_Interp* interp, Tcl_Obj* obj);
ZELKAR_API NumArraySharedBuffer* NumArrayGetSharedBufferFromObj(Tcl_Interp* interp, Tcl_Obj* obj);
ZELKAR_API void* NumArrayGetPtrFromObj(Tcl_Interp* interp, Tcl_Obj* obj);

/* New dense arrays whose elements the caller must fill; NULL if the array would be too large. */
ZELKAR_API Tcl_Obj* NumArrayNewVector(NumArrayType type, int n);
ZELKAR_API Tcl_Obj* NumArrayNewMatrix(NumArrayType type, int m, int n);
ZELKAR_API Tcl_Obj* NumArrayNewMatrixColMaj(NumArrayType type, int m, int n);

/* Give an array value a private canonical copy of its elements: always, if its buffer is shared, or if
 * it is not canonical. Its text is kept. They leave alone a value of another type, and an array without
 * elements whose canonical pitches would not fit an int. */
ZELKAR_API void NumArrayUnshareBuffer(Tcl_Obj* obj);
ZELKAR_API void NumArrayEnsureWriteable(Tcl_Obj* obj);
ZELKAR_API void NumArrayEnsureContiguous(Tcl_Obj* obj);

/* Take or release a reference on the buffer of an array value; nothing for a value of another type. */
ZELKAR_API void NumArrayIncrRefcount(Tcl_Obj* obj);
ZELKAR_API void NumArrayDecrRefcount(Tcl_Obj* obj);

/* ---- Scalars, filling and copying --------------------------------------------------------------- */

/* One element of any type. */
typedef struct NumArrayScalar {
    NumArrayType type;
    union {
        NaWideInt intValue;
        double doubleValue;
        NumArray_Complex complexValue;
    } value;
} NumArrayScalar;

/* Reads an array with one axis of length 1. */
ZELKAR_API int NumArrayGetScalarValueFromObj(Tcl_Interp* interp, Tcl_Obj* obj, NumArrayScalar* out);

/* Stores the value in every element of the view. 0, or 1 with nothing written if it would narrow. */
ZELKAR_API int NumArraySetValue(const NumArrayInfo* info, NumArraySharedBuffer* buffer, NumArrayScalar value);

/* Copies between views, widening as needed. 0, or 1 with nothing written if it would narrow or the
 * shapes are not compatible. */
ZELKAR_API int NumArrayCopy(const NumArrayInfo* srcInfo, NumArraySharedBuffer* srcBuffer,
                            const NumArrayInfo* dstInfo, NumArraySharedBuffer* dstBuffer);

/* NumArrayCopy between values. It writes into dst as it is, without copy-on-write. */
ZELKAR_API int NumArrayObjCopy(Tcl_Interp* interp, Tcl_Obj* src, Tcl_Obj* dst);

/* A canonical copy of a wider type. If obj has that type already, succeeds and leaves *out alone. */
ZELKAR_API int NumArrayConvertToType(Tcl_Interp* interp, Tcl_Obj* obj, NumArrayType type, Tcl_Obj** out);

/* ---- Iterators ---------------------------------------------------------------------------------- */

typedef struct NumArrayIteratorAxis {
    int counter; /* elements left in this pass, the current one included */
    int pitch;
    int dim;
} NumArrayIteratorAxis;

/* Walks any view by elements or by rows, skipping the axes of length 1. It holds no reference on the
 * buffer. Iterators over compatible shapes have equal rows, so they can advance in lock step. */
typedef struct NumArrayIterator {
    void* ptr;
    int finished;
    int nDim;
    NumArrayIteratorAxis* dims; /* fastest first, then a sentinel */
    NumArrayType type;
    void* baseptr;
} NumArrayIterator;

/* Start a walk with the last index fastest, or the first for ColMaj. Each successful start must be
 * matched by NumArrayIteratorFree. */
ZELKAR_API void NumArrayIteratorInit(const NumArrayInfo* info, NumArraySharedBuffer* buffer,
                                     NumArrayIterator* it);
ZELKAR_API void NumArrayIteratorInitColMaj(const NumArrayInfo* info, NumArraySharedBuffer* buffer,
                                           NumArrayIterator* it);
ZELKAR_API int NumArrayIteratorInitObj(Tcl_Interp* interp, Tcl_Obj* obj, NumArrayIterator* it);
ZELKAR_API void NumArrayIteratorFree(NumArrayIterator* it);

/* Goes back to the first element. */
ZELKAR_API void NumArrayIteratorReset(NumArrayIterator* it);

/* The next element, or the first of the next row; NULL after the last. Don't mix the two in one walk. */
ZELKAR_API void* NumArrayIteratorAdvance(NumArrayIterator* it);
ZELKAR_API void* NumArrayIteratorAdvanceRow(NumArrayIterator* it);

/* 1 after the last element, and from the start for an array without elements. */
ZELKAR_API int NumArrayIteratorFinished(NumArrayIterator* it);

/* The number of elements in a row, and their distance in bytes or (Typed) in elements. */
ZELKAR_API int NumArrayIteratorRowLength(NumArrayIterator* it);
ZELKAR_API int NumArrayIteratorRowPitch(NumArrayIterator* it);
ZELKAR_API int NumArrayIteratorRowPitchTyped(NumArrayIterator* it);

/* The current element: its address, its value read as the named type, or its value with its own type. */
ZELKAR_API void* NumArrayIteratorDeRefPtr(NumArrayIterator* it);
ZELKAR_API NaWideInt NumArrayIteratorDeRefInt(NumArrayIterator* it);
ZELKAR_API double NumArrayIteratorDeRefDouble(NumArrayIterator* it);
ZELKAR_API NumArray_Complex NumArrayIteratorDeRefComplex(NumArrayIterator* it);
ZELKAR_API NumArrayScalar NumArrayIteratorDeRefValue(NumArrayIterator* it);

/* ---- Direct indexing ---------------------------------------------------------------------------- */

/* Addresses elements by up to three indices, unchecked. It needs no release. */
typedef struct NumArrayIndex {
    int pitches[3];
    void* baseptr;
} NumArrayIndex;

ZELKAR_API void NumArrayIndexInit(const NumArrayInfo* info, NumArraySharedBuffer* buffer,
                                  NumArrayIndex* index);
ZELKAR_API int NumArrayIndexInitObj(Tcl_Interp* interp, Tcl_Obj* obj, NumArrayIndex* index);
ZELKAR_API void* NumArrayIndex1DGetPtr(const NumArrayIndex* index, int i);
ZELKAR_API void* NumArrayIndex2DGetPtr(const NumArrayIndex* index, int i, int j);
ZELKAR_API void* NumArrayIndex3DGetPtr(const NumArrayIndex* index, int i, int j, int k);

/* ---- Complex numbers ---------------------------------------------------------------------------- */

/* A new value of the type "complex". */
ZELKAR_API Tcl_Obj* NumArray_NewComplexObj(NumArray_Complex z);

/* Converts obj to the type "complex" in place and gives its number. */
ZELKAR_API int NumArray_GetComplexFromObj(Tcl_Interp* interp, Tcl_Obj* obj, NumArray_Complex* out);

/* Parses texts such as 3, 2i and 1.5-2e3i. */
ZELKAR_API int NumArray_ParseComplex(Tcl_Interp* interp, const char* text, NumArray_Complex* out);

/* Prints z into a buffer of at least 2 * TCL_DOUBLE_SPACE + 2 bytes. */
ZELKAR_API void NumArray_PrintComplex(char* buffer, NumArray_Complex z);

/* The elementary functions. None fails: outside its domain a function gives infinities or NaN. */
ZELKAR_API NumArray_Complex NumArray_ComplexExp(NumArray_Complex z);
ZELKAR_API NumArray_Complex NumArray_ComplexLog(NumArray_Complex z);
ZELKAR_API NumArray_Complex NumArray_ComplexSin(NumArray_Complex z);
ZELKAR_API NumArray_Complex NumArray_ComplexCos(NumArray_Complex z);
ZELKAR_API NumArray_Complex NumArray_ComplexTan(NumArray_Complex z);
ZELKAR_API NumArray_Complex NumArray_ComplexSinh(NumArray_Complex z);
ZELKAR_API NumArray_Complex NumArray_ComplexCosh(NumArray_Complex z);
ZELKAR_API NumArray_Complex NumArray_ComplexTanh(NumArray_Complex z);
ZELKAR_API NumArray_Complex NumArray_ComplexAsin(NumArray_Complex z);
ZELKAR_API NumArray_Complex NumArray_ComplexAcos(NumArray_Complex z);
ZELKAR_API NumArray_Complex NumArray_ComplexAtan(NumArray_Complex z);
ZELKAR_API NumArray_Complex NumArray_ComplexAsinh(NumArray_Complex z);
ZELKAR_API NumArray_Complex NumArray_ComplexAcosh(NumArray_Complex z);
ZELKAR_API NumArray_Complex NumArray_ComplexAtanh(NumArray_Complex z);
ZELKAR_API NumArray_Complex NumArray_ComplexPow(NumArray_Complex z, NumArray_Complex w);

/* ---- Linear algebra ----------------------------------------------------------------------------- */

/* Householder QR of a matrix with no more columns than rows, in real or (C) complex arithmetic. *qr is
 * column-major, with the Householder vectors on and below the diagonal and R above it; *rdiag is the
 * diagonal of R. */
ZELKAR_API int QRDecompositionColMaj(Tcl_Interp* interp, Tcl_Obj* matrix, Tcl_Obj** qr, Tcl_Obj** rdiag);
ZELKAR_API int QRDecompositionColMajC(Tcl_Interp* interp, Tcl_Obj* matrix, Tcl_Obj** qr, Tcl_Obj** rdiag);

/* The least-squares solution, as the interpreter's result, so interp must not be NULL. qr and rdiag must be
 * what the decomposition of the same kind gave. There is no rank test: a zero in rdiag gives infinities or
 * NaN. */
ZELKAR_API int QRsolveColMaj(Tcl_Interp* interp, Tcl_Obj* qr, Tcl_Obj* rdiag, Tcl_Obj* rhs);
ZELKAR_API int QRsolveColMajC(Tcl_Interp* interp, Tcl_Obj* qr, Tcl_Obj* rdiag, Tcl_Obj* rhs);

/* What `numarray diag` gives. *result is new, or is `value` itself if that has one element and d is 0. */
ZELKAR_API int NumArrayDiagMatrix(Tcl_Interp* interp, Tcl_Obj* value, int d, Tcl_Obj** result);

/* Reports that a LAPACK routine rejected the argument at *position. Always gives 1. */
ZELKAR_API int zelkar_xerbla(Tcl_Interp* interp, const char* routine, const int* position);

/* Replaces LAPACK's error routine, which would print and stop the process, with a silent one. Clients don't
 * see this declaration, since LAPACK's own headers disagree about it. */
#ifdef zelkar_EXPORTS
ZELKAR_API void xerbla_(const char* routine, const int* position, size_t length);
#endif

/* ---- Fourier transform -------------------------------------------------------------------------- */

/* A plan for one length and direction: a single block from malloc. */
typedef struct fft_plan {
    int n;
    int sign;        /* +1 forward, -1 inverse */
    int factors[64]; /* the radices of the table's length, outermost stage first */
    int nfactors;
    int bluestein;               /* 1 if n goes through a padded power of two (chirp-z) */
    NumArray_Complex twiddle[1]; /* really n entries, or as many as the padded length */
} fft_plan;

/* A plan for n >= 1 elements, to be released with free_fft; NULL if memory runs out. */
ZELKAR_API fft_plan* fft_init(int n, int sign);

/* Transforms n elements, without scaling, into a distinct vector. If memory runs out, every element of
 * the output is NaN. */
ZELKAR_API void fft_exec(fft_plan* plan, const NumArray_Complex* input, NumArray_Complex* output);

ZELKAR_API void free_fft(fft_plan* plan);

/* ---- Commands ----------------------------------------------------------------------------------- */

/* The procedures behind the subcommands of ::numarray. They ignore their client data. */

/* Making, inspecting and indexing. */
ZELKAR_API Tcl_ObjCmdProc NumArrayCreateCmd, NumArrayConstFillCmd, NumArrayEyeCmd, NumArrayInfoCmd,
    NumArrayDimensionsCmd, NumArrayShapeCmd, NumArrayGetCmd, NumArraySetCmd, NumArrayFastCopyCmd,
    NumArrayFastAddCmd;

/* Views and conversions. */
ZELKAR_API Tcl_ObjCmdProc NumArrayReshapeCmd, NumArrayTransposeCmd, NumArrayAdjointCmd, NumArraySliceCmd,
    NumArrayConvDoubleCmd, NumArrayConvComplexCmd;

/* transpose if `conjugate` is 0, else adjoint. */
ZELKAR_API int NumArrayTransposeAdjointCmd(ClientData clientData, Tcl_Interp* interp, int objc,
                                           Tcl_Obj* const objv[], int conjugate);

/* Elementwise binary operators. Reminder is %, the remainder. */
ZELKAR_API Tcl_ObjCmdProc NumArrayPlusCmd, NumArrayMinusCmd, NumArrayTimesCmd, NumArrayRdivideCmd,
    NumArrayLdivideCmd, NumArrayReminderCmd, NumArrayPowCmd, NumArrayMinCmd, NumArrayMaxCmd,
    NumArrayGreaterCmd, NumArrayLesserCmd, NumArrayGreaterEqualCmd, NumArrayLesserEqualCmd, NumArrayEqualCmd,
    NumArrayUnequalCmd, NumArrayAndCmd, NumArrayOrCmd;

/* Assignment operators. */
ZELKAR_API Tcl_ObjCmdProc NumArraySetAssignCmd, NumArrayPlusAssignCmd, NumArrayMinusAssignCmd,
    NumArrayTimesAssignCmd, NumArrayRdivideAssignCmd, NumArrayLdivideAssignCmd, NumArrayPowAssignCmd;

/* Elementwise functions. */
ZELKAR_API Tcl_ObjCmdProc NumArrayAbsCmd, NumArraySignCmd, NumArrayRealCmd, NumArrayImagCmd, NumArrayArgCmd,
    NumArrayConjCmd, NumArrayNotCmd, NumArrayNegCmd, NumArraySqrtCmd, NumArraySinCmd, NumArrayCosCmd,
    NumArrayTanCmd, NumArrayExpCmd, NumArrayLogCmd, NumArrayLog10Cmd, NumArraySinhCmd, NumArrayCoshCmd,
    NumArrayTanhCmd, NumArrayAsinCmd, NumArrayAcosCmd, NumArrayAtanCmd, NumArrayAsinhCmd, NumArrayAcoshCmd,
    NumArrayAtanhCmd;

/* Reductions, the line fit and the bytecode executor. */
ZELKAR_API Tcl_ObjCmdProc NumArraySumCmd, NumArrayAxisMinCmd, NumArrayAxisMaxCmd, NumArrayMeanCmd,
    NumArrayStdCmd, NumArrayStd1Cmd, NumArrayAllCmd, NumArrayAnyCmd, NumArrayLinRegCmd, NumArrayBCExecuteCmd;

/* Linear algebra and transforms. Dot is *, Backslash is \, Slash is / and MatrixPow is ^. */
ZELKAR_API Tcl_ObjCmdProc NumArrayDotCmd, NumArrayBackslashCmd, NumArraySlashCmd, NumArrayMatrixPowCmd,
    NumArrayQRecoCmd, NumArraySVDCmd, NumArraySVD1Cmd, NumArrayEigCmd, NumArrayEigVCmd, NumArraySchurCmd,
    NumArrayConcatCmd, NumArrayDiagCmd, NumArrayFFTCmd, NumArrayIFFTCmd;

#ifdef __cplusplus
}
#endif

#endif
