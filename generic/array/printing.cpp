// Printing an array as a nested list.
#include "array/printing.h"

#include "host/memory.h"

namespace zelkar {
namespace {

void append(Tcl_Obj* text, std::string_view piece) {
    Tcl_AppendToObj(text, piece.data(), static_cast<int>(piece.size()));
}

void appendRepeated(Tcl_Obj* text, std::string_view piece, int count) {
    for (int i = 0; i < count; ++i) append(text, piece);
}

// Counts up like an odometer, and gives the number of axes that went back to 0.
int increment(std::span<int> index, Shape shape) {
    int wrapped = 0;
    for (std::size_t axis = shape.size(); axis-- > 0 && ++index[axis] == shape[axis]; ++wrapped) {
        index[axis] = 0;
    }
    return wrapped;
}

// Not recursive, since an array can have any number of axes.
template <Element T>
void appendElements(Tcl_Obj* text, Array array) {
    Vector<int> index(array.rank());
    const auto print = [&](Line<T> row) {
        for (int i = 0; i < row.length; ++i) {
            append(text, ElementText(row[i]).view());
            const int finishedLists = increment(index, array.shape());
            if (finishedLists == array.rank()) return;
            appendRepeated(text, "}", finishedLists);
            append(text, " ");
            appendRepeated(text, "{", finishedLists);
        }
    };
    appendRepeated(text, "{", array.rank() - 1);
    forEachRow(print, array.elements<T>());
    appendRepeated(text, "}", array.rank() - 1);
}

}  // namespace

Value printArray(Array array) {
    Value text(Tcl_NewObj());
    if (!array.empty()) {
        withElementType(array.type(), [&]<class T>(T) { appendElements<T>(text.get(), array); });
    }
    return text;
}

}  // namespace zelkar
