// The names of the grammar's nodes and the messages for what a parse expected, looked up at compile time.
#pragma once

#include <iterator>
#include <string_view>

namespace zelkar {

// By nonterminal: the terminals that its rule is the first to use, its message, and its name. An error
// list gives its messages in this order.
// clang-format off
inline constexpr std::string_view p_string[] = {
    "n AddExpr", "AddExpr",
    "cl '+-'", "str '.+'", "str '.-'", "n AddOp", "AddOp",
    "str '&&'", "n AndOp", "AndOp",
    "t ,", "t =", "n Assignment", "Assignment",
    "str '+='", "str '-='", "str '.+='", "str '.-='", "str '.*='", "str './='", "str '.^='", "str '.**='",
        "n AssignOp", "AssignOp",
    "n BoolAndExpr", "BoolAndExpr",
    "n BoolOrExpr", "BoolOrExpr",
    "t #", "dot", "n Comment", "Comment",
    "n ComplexNumber", "ComplexNumber",
    "n Empty", "Empty",
    "t \n", "n EOL", "EOL",
    "n Expression", "Expression",
    "n Factor", "Factor",
    "str 'for'", "t {", "t }", "n ForEachLoop", "ForEachLoop",
    "n ForLoop", "ForLoop",
    "t (", "t )", "n Fragment", "Fragment",
    "n Function", "Function",
    "n FunctionName", "FunctionName",
    "t _", "str '::'", "alpha", "alnum", "n Identifier", "Identifier",
    "str 'if'", "str 'else'", "n IfClause", "IfClause",
    "ddigit", "t .", "cl 'eE'", "cl 'iI'", "n ImaginaryNumber", "ImaginaryNumber",
    "n Literal", "Literal",
    "cl '*%/'", "str '.*'", "str './'", "t \\", "n MulOp", "MulOp",
    "n Number", "Number",
    "n OpAssignment", "OpAssignment",
    "str '||'", "n OrOp", "OrOp",
    "t ^", "str '**'", "str '.^'", "str '.**'", "n PowOp", "PowOp",
    "n Program", "Program",
    "t :", "n RangeExpr", "RangeExpr",
    "n RealNumber", "RealNumber",
    "n RelExpr", "RelExpr",
    "str '=='", "str '<='", "str '>='", "cl '<>'", "str '!='", "n RelOp", "RelOp",
    "t ;", "n Separator", "Separator",
    "n Sequence", "Sequence",
    "cl '+-!'", "n Sign", "Sign",
    "n SliceExpr", "SliceExpr",
    "n Statement", "Statement",
    "n Term", "Term",
    "n Transpose", "Transpose",
    "t '", "n TransposeOp", "TransposeOp",
    "n Var", "Var",
    "t [", "t ]", "n VarSlice", "VarSlice",
    "str 'while'", "n WhileLoop", "WhileLoop",
    "space", "n WS", "WS",
    "n WSob", "WSob",
};
// clang-format on

inline constexpr int poolSize = std::size(p_string);

// The index of the entry that reads prefix + text + suffix. A missing entry does not compile.
constexpr int poolIndex(std::string_view prefix, std::string_view text, std::string_view suffix = "") {
    for (int index = 0;; ++index) {
        const std::string_view entry = p_string[index];
        if (entry.size() == prefix.size() + text.size() + suffix.size() && entry.starts_with(prefix) &&
            entry.substr(prefix.size()).starts_with(text) && entry.ends_with(suffix)) {
            return index;
        }
    }
}

}  // namespace zelkar
