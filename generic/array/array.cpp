// Attaching arrays to values, the exported constructors and accessors, and copy-on-write.
#include "array/array.h"

#include "array/arguments.h"
#include "array/copy.h"

using namespace zelkar;

namespace {

// Ties Tcl values to arrays: a value owns its descriptor and one counted reference to a buffer
// that other values may share. New arrays are built as an OwnedArray and handed over whole by
// installIn or intoValue, so a failure on the way leaves no half-made value. The exported
// accessors convert their argument in place and lend pointers into it, without taking a reference.
void attach(Tcl_Obj* obj, Descriptor info, BufferRef buffer) {
    obj->internalRep.twoPtrValue.ptr1 = buffer.release();
    obj->internalRep.twoPtrValue.ptr2 = info.release();
    obj->typePtr = forTcl(&NumArrayTclType);
}

Tcl_Obj* valueOf(NaWideInt n) { return Tcl_NewWideIntObj(n); }
Tcl_Obj* valueOf(double x) { return Tcl_NewDoubleObj(x); }
Tcl_Obj* valueOf(Complex z) { return NumArray_NewComplexObj(z); }

Tcl_Obj* valueOrNull(std::optional<OwnedArray> array) {
    return array ? std::move(*array).intoValue() : nullptr;
}

}  // namespace

void OwnedArray::installIn(Tcl_Obj* obj) && {
    dropInternalForm(obj);
    attach(obj, std::move(info_), std::move(buffer_));
}

Tcl_Obj* OwnedArray::intoValue() && {
    Tcl_Obj* obj = Tcl_NewObj();
    // Tcl_NewObj gives the empty string as text, which would otherwise stand as the printed form
    // of the array.
    Tcl_InvalidateStringRep(obj);
    std::move(*this).installIn(obj);
    return obj;
}

std::optional<OwnedArray> zelkar::newArray(Tcl_Interp* interp, NumArrayType type, Shape shape, Order order) {
    Descriptor info = describe(interp, type, shape, order);
    if (!info) return std::nullopt;
    // A new buffer counts 0 references; share raises that to the 1 that this array owns.
    BufferRef buffer = share(NumArrayNewSharedBuffer(info->bufsize));
    return OwnedArray(std::move(info), std::move(buffer));
}

// The offset is in bytes, not elements: along an axis with pitch 8, element 3 is at 24.
Tcl_Obj* zelkar::elementValue(Array array, int bytesFromFirst) {
    return withElementType(array.type(), [&]<class T>(T) { return valueOf(array.at<T>(bytesFromFirst)); });
}

// The value takes over `info` but adds its own reference to `buffer`; those of the caller stay
// with the caller.
void NumArraySetInternalRep(Tcl_Obj* obj, NumArraySharedBuffer* buffer, NumArrayInfo* info) {
    Tcl_InvalidateStringRep(obj);
    attach(obj, Descriptor(info), share(buffer));
}

NumArrayInfo* NumArrayGetInfoFromObj(Tcl_Interp* interp, Tcl_Obj* obj) {
    return readArray(interp, obj) ? infoIn(obj) : nullptr;
}

NumArraySharedBuffer* NumArrayGetSharedBufferFromObj(Tcl_Interp* interp, Tcl_Obj* obj) {
    return readArray(interp, obj) ? bufferIn(obj) : nullptr;
}

void* NumArrayGetPtrFromObj(Tcl_Interp* interp, Tcl_Obj* obj) {
    return readArray(interp, obj) ? arrayIn(obj).address() : nullptr;
}

Tcl_Obj* NumArrayNewVector(NumArrayType type, int n) { return valueOrNull(newArray(nullptr, type, {n})); }

Tcl_Obj* NumArrayNewMatrix(NumArrayType type, int m, int n) {
    return valueOrNull(newArray(nullptr, type, {m, n}));
}

Tcl_Obj* NumArrayNewMatrixColMaj(NumArrayType type, int m, int n) {
    return valueOrNull(newArray(nullptr, type, {m, n}, Order::columnMajor));
}

void NumArrayUnshareBuffer(Tcl_Obj* obj) {
    if (!isArray(obj)) return;
    const Array array = arrayIn(obj);
    // The copy is finished before installIn frees the descriptor that `array` borrows. If no copy
    // can be made, the value keeps its old buffer.
    if (auto copy = copyOf(nullptr, array, array.type())) std::move(*copy).installIn(obj);
}

void NumArrayEnsureWriteable(Tcl_Obj* obj) {
    if (isArray(obj) && NumArrayIsShared(bufferIn(obj))) NumArrayUnshareBuffer(obj);
}

void NumArrayEnsureContiguous(Tcl_Obj* obj) {
    if (isArray(obj) && !arrayIn(obj).isCanonical()) NumArrayUnshareBuffer(obj);
}

// Counts on the buffer, not on the value: a step from 1 to 2 makes NumArrayEnsureWriteable copy.
void NumArrayIncrRefcount(Tcl_Obj* obj) {
    if (isArray(obj)) NumArraySharedBufferIncrRefcount(bufferIn(obj));
}

void NumArrayDecrRefcount(Tcl_Obj* obj) {
    if (isArray(obj)) NumArraySharedBufferDecrRefcount(bufferIn(obj));
}
