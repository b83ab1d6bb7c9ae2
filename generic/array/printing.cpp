// Printing an array as a nested list.
#include "array/printing.h"

#include "array/arguments.h"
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

// Room for the value's text, and the blank after it, as an item of a list. Counting stops beyond INT_MAX.
std::int64_t roomForText(Tcl_Obj* obj, int depth = 0) {
    constexpr int maxDepth = 1000;  // Here and in Tcl, each level takes room on the stack.
    if (depth > maxDepth) return INT_MAX;
    if (!obj->bytes) {
        if (holds(obj, tclIntType) || holds(obj, tclDoubleType)) return TCL_DOUBLE_SPACE;
        if (holds(obj, &ComplexTclType)) return 2 * TCL_DOUBLE_SPACE;
        if (isArray(obj)) {
            const Array array = arrayIn(obj);
            const int numbers = array.holds<Complex>() ? 2 : 1;
            return 3 + array.size() * (numbers * TCL_DOUBLE_SPACE + 2 * std::int64_t{array.rank() - 1});
        }
        if (const auto list = holds(obj, tclListType) ? readList(nullptr, obj) : std::nullopt) {
            std::int64_t room = 3;  // Two braces and the blank.
            for (Tcl_Obj* item : list->items()) {
                room += roomForText(item, depth + 1);
                if (room > INT_MAX) break;
            }
            return room;
        }
    }
    // Quoting may put a backslash before every character.
    return 3 + 2 * static_cast<std::int64_t>(textOf(obj).size());
}

}  // namespace

Value printArray(Array array) {
    Value text(Tcl_NewObj());
    if (!array.empty()) {
        withElementType(array.type(), [&]<class T>(T) { appendElements<T>(text.get(), array); });
    }
    return text;
}

bool textFits(Tcl_Interp* interp, Tcl_Obj* obj) {
    return obj->bytes || checkedLength(interp, roomForText(obj));
}

}  // namespace zelkar
