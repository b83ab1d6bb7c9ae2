// The rules of the vector-expression language.
#include "zmparser/grammar.h"

#include "zmparser/combinators.h"

namespace zelkar {
namespace {

// The rules refer to each other, so all are named before any is stated.
Rule sym_Program, sym_Sequence, sym_Separator, sym_Comment, sym_EOL, sym_Statement, sym_Empty, sym_ForLoop,
    sym_RangeExpr, sym_ForEachLoop, sym_WhileLoop, sym_IfClause, sym_Assignment, sym_OpAssignment,
    sym_AssignOp, sym_Expression, sym_BoolOrExpr, sym_AndOp, sym_BoolAndExpr, sym_OrOp, sym_RelExpr,
    sym_RelOp, sym_AddExpr, sym_AddOp, sym_Term, sym_MulOp, sym_Sign, sym_Factor, sym_PowOp, sym_Transpose,
    sym_TransposeOp, sym_Fragment, sym_Number, sym_Function, sym_FunctionName, sym_VarSlice, sym_Var,
    sym_SliceExpr, sym_Literal, sym_ComplexNumber, sym_RealNumber, sym_ImaginaryNumber, sym_Identifier,
    sym_WS, sym_WSob;

using Program = Node<sym_Program>;
using Sequence = Node<sym_Sequence>;
using Separator = Void<sym_Separator>;
using Comment = Void<sym_Comment>;
using EOL = Void<sym_EOL>;
using Statement = Node<sym_Statement>;
using Empty = Node<sym_Empty>;
using ForLoop = Node<sym_ForLoop>;
using RangeExpr = Node<sym_RangeExpr>;
using ForEachLoop = Node<sym_ForEachLoop>;
using WhileLoop = Node<sym_WhileLoop>;
using IfClause = Node<sym_IfClause>;
using Assignment = Node<sym_Assignment>;
using OpAssignment = Node<sym_OpAssignment>;
using AssignOp = Node<sym_AssignOp>;
using Expression = Node<sym_Expression>;
using BoolOrExpr = Node<sym_BoolOrExpr>;
using AndOp = Node<sym_AndOp>;
using BoolAndExpr = Node<sym_BoolAndExpr>;
using OrOp = Node<sym_OrOp>;
using RelExpr = Node<sym_RelExpr>;
using RelOp = Node<sym_RelOp>;
using AddExpr = Node<sym_AddExpr>;
using AddOp = Node<sym_AddOp>;
using Term = Node<sym_Term>;
using MulOp = Node<sym_MulOp>;
using Sign = Node<sym_Sign>;
using Factor = Node<sym_Factor>;
using PowOp = Node<sym_PowOp>;
using Transpose = Node<sym_Transpose>;
using TransposeOp = Node<sym_TransposeOp>;
using Fragment = Node<sym_Fragment>;
using Number = Node<sym_Number>;
using Function = Node<sym_Function>;
using FunctionName = Node<sym_FunctionName>;
using VarSlice = Node<sym_VarSlice>;
using Var = Node<sym_Var>;
using SliceExpr = Node<sym_SliceExpr>;
using Literal = Node<sym_Literal>;
using ComplexNumber = Node<sym_ComplexNumber>;
using RealNumber = Node<sym_RealNumber>;
using ImaginaryNumber = Node<sym_ImaginaryNumber>;
using Identifier = Node<sym_Identifier>;
using WS = Void<sym_WS>;
using WSob = Void<sym_WSob>;

// ---- Program structure

void sym_Program(rde_param* p) { valueRule<"Program", Sequence>(p); }

// Statement can match nothing, so "{}" has a valid body and ";;" gives three Empty statements. The
// loop still ends, because each round must consume a Separator.
void sym_Sequence(rde_param* p) {
    valueRule<"Sequence", Seq<WS, Statement, Many<WS, Separator, WS, Statement>, WS>>(p);
}

// WS stops at a newline, which is what leaves it here to end a statement. A comment counts only
// together with the newline after it.
void sym_Separator(rde_param* p) { voidRule<"Separator", Choice<Seq<Maybe<Comment>, EOL>, Text<";">>>(p); }

// Stops in front of the newline, which Separator then consumes.
void sym_Comment(rde_param* p) { voidRule<"Comment", Seq<Text<"#">, Many<NotAhead<EOL>, Any>>>(p); }

void sym_EOL(rde_param* p) { voidRule<"EOL", Text<"\n">>(p); }

void sym_Statement(rde_param* p) {
    // The order matters. ForLoop fails without a ":" and leaves the loop to ForEachLoop.
    // Assignment precedes Expression, which would match just the "a" of "a = 1". For "a == 1",
    // Assignment takes the first "=", finds no expression at the second and backs out, and
    // Expression gets it in the end. Empty can't fail, so it is last.
    valueRule<"Statement",
              Choice<ForLoop, ForEachLoop, WhileLoop, IfClause, Assignment, OpAssignment, Expression, Empty>>(
        p);
}

void sym_Empty(rde_param* p) { leafRule<"Empty", WS>(p); }

// ---- Statements

void sym_ForLoop(rde_param* p) {
    // The blank before "{" is required and can't be a bare newline. Expressions give back trailing
    // blanks when no operator follows, so WSob still finds them.
    valueRule<"ForLoop", Seq<Text<"for">, WSob, Var, WS, Text<"=">, WS, RangeExpr, WSob, Text<"{">, Sequence,
                             Text<"}">>>(p);
}

void sym_RangeExpr(rde_param* p) {
    // The first ":" is required, as it tells this loop from ForEachLoop. "1:10:2" gives three
    // Expression children, "1:10" two.
    valueRule<"RangeExpr",
              Seq<Expression, WS, Text<":">, WS, Expression, Maybe<WS, Text<":">, WS, Expression>>>(p);
}

void sym_ForEachLoop(rde_param* p) {
    valueRule<"ForEachLoop", Seq<Text<"for">, WSob, Var, WS, Text<"=">, WS, Expression, WSob, Text<"{">,
                                 Sequence, Text<"}">>>(p);
}

void sym_WhileLoop(rde_param* p) {
    valueRule<"WhileLoop", Seq<Text<"while">, WSob, Expression, WSob, Text<"{">, Sequence, Text<"}">>>(p);
}

void sym_IfClause(rde_param* p) {
    using Else = Maybe<WSob, Text<"else">, WSob, Text<"{">, Sequence, Text<"}">>;
    // Children are the condition, the body and, if there is an else, its body. "else" must follow
    // "}" on the same line, since WSob doesn't cross a newline.
    valueRule<"IfClause", Seq<Text<"if">, WSob, Expression, WSob, Text<"{">, Sequence, Text<"}">, Else>>(p);
}

void sym_Assignment(rde_param* p) {
    // The last child is the value and those before it are the targets: "a, b = c" gives two
    // VarSlice nodes and an Expression.
    valueRule<"Assignment", Seq<VarSlice, Many<WS, Text<",">, WS, VarSlice>, WS, Text<"=">, WS, Expression>>(
        p);
}

void sym_OpAssignment(rde_param* p) {
    valueRule<"OpAssignment", Seq<VarSlice, WS, AssignOp, WS, Expression>>(p);
}

void sym_AssignOp(rde_param* p) {
    leafRule<"AssignOp", Choice<Text<"=">, Text<"+=">, Text<"-=">, Text<".+=">, Text<".-=">, Text<".*=">,
                                Text<"./=">, Text<".^=">, Text<".**=">>>(p);
}

// ---- Expressions, loosest first. "||" binds tighter than "&&", and the names of those two levels are
// crossed. Consumers of the tree rely on both.

void sym_Expression(rde_param* p) { valueRule<"Expression", BoolOrExpr>(p); }

void sym_BoolOrExpr(rde_param* p) {
    // "a || b && c" groups as (a || b) && c: the first BoolAndExpr holds both a and b. Operands
    // and operators are alternating children of one flat node.
    valueRule<"BoolOrExpr", Seq<BoolAndExpr, Many<WS, AndOp, WS, BoolAndExpr>>>(p);
}

void sym_AndOp(rde_param* p) { leafRule<"AndOp", Text<"&&">>(p); }

void sym_BoolAndExpr(rde_param* p) { valueRule<"BoolAndExpr", Seq<RelExpr, Many<WS, OrOp, WS, RelExpr>>>(p); }

void sym_OrOp(rde_param* p) { leafRule<"OrOp", Text<"||">>(p); }

// Takes at most one comparison, so "a < b < c" ends after b. A chain needs parentheses.
void sym_RelExpr(rde_param* p) { valueRule<"RelExpr", Seq<AddExpr, Maybe<WS, RelOp, WS, AddExpr>>>(p); }

void sym_RelOp(rde_param* p) {
    // "<=" and ">=" come before the single characters, or "<" would match first and leave the "=".
    // OneOf<"<>"> is either character, not a two-character operator.
    leafRule<"RelOp", Choice<Text<"==">, Text<"<=">, Text<">=">, OneOf<"<>">, Text<"!=">>>(p);
}

// "a - b + c" is a flat list of three Terms and two AddOps, so the reader of the tree decides the
// grouping.
void sym_AddExpr(rde_param* p) { valueRule<"AddExpr", Seq<Term, Many<WS, AddOp, WS, Term>>>(p); }

void sym_AddOp(rde_param* p) { leafRule<"AddOp", Choice<OneOf<"+-">, Text<".+">, Text<".-">>>(p); }

void sym_Term(rde_param* p) {
    using MoreFactors = Many<WS, MulOp, WS, Factor>;
    // Only the first factor may have a sign, and it stands outside the power: "-a^2" is a Sign and
    // then the Factor a^2. "a * (-b)" needs its parentheses.
    valueRule<"Term", Choice<Seq<Factor, MoreFactors>, Seq<Sign, Factor, MoreFactors>>>(p);
}

void sym_MulOp(rde_param* p) {
    // In "a ** b" the Factor has already taken "**" as PowOp, so "*" can't match half of it. A
    // backslash before a newline is taken by WS as a continuation and doesn't get here.
    leafRule<"MulOp", Choice<OneOf<"*%/">, Text<".*">, Text<"./">, Text<"\\">>>(p);
}

void sym_Sign(rde_param* p) { leafRule<"Sign", OneOf<"+-!">>(p); }

void sym_Factor(rde_param* p) {
    // The recursion on the right makes powers group from the right: "a^b^c" is a^(b^c). The longer
    // alternative comes first, or the lone Transpose would match and leave the operator.
    valueRule<"Factor", Choice<Seq<Transpose, WS, PowOp, WS, Factor>, Transpose>>(p);
}

void sym_PowOp(rde_param* p) { leafRule<"PowOp", Choice<Text<"^">, Text<"**">, Text<".^">, Text<".**">>>(p); }

// The quote must follow directly, without blanks, and only one is taken.
void sym_Transpose(rde_param* p) { valueRule<"Transpose", Choice<Seq<Fragment, TransposeOp>, Fragment>>(p); }

void sym_TransposeOp(rde_param* p) { leafRule<"TransposeOp", Text<"'">>(p); }

// ---- Operands

void sym_Fragment(rde_param* p) {
    // Function comes before VarSlice, which would match only the "f" of "f(x)".
    valueRule<"Fragment",
              Choice<Number, Seq<Text<"(">, WS, Expression, WS, Text<")">>, Function, VarSlice, Literal>>(p);
}

// ImaginaryNumber comes first, or RealNumber would match the "2" of "2i". The leaf drops their
// nodes, so only the matched text tells the two kinds apart.
void sym_Number(rde_param* p) { leafRule<"Number", Choice<ImaginaryNumber, RealNumber>>(p); }

void sym_Function(rde_param* p) {
    using Arguments = Maybe<WS, Expression, WS, Many<Text<",">, WS, Expression, WS>>;
    // "f(a, b)" gives a FunctionName and two Expressions, "f()" only the FunctionName.
    valueRule<"Function", Seq<FunctionName, Text<"(">, Arguments, Text<")">>>(p);
}

void sym_FunctionName(rde_param* p) { leafRule<"FunctionName", Identifier>(p); }

void sym_VarSlice(rde_param* p) {
    using Indices = Maybe<WS, Text<"[">, WS, SliceExpr, Many<Text<",">, WS, SliceExpr>, WS, Text<"]">>;
    valueRule<"VarSlice", Seq<Var, Indices>>(p);
}

void sym_Var(rde_param* p) { leafRule<"Var", Identifier>(p); }

void sym_SliceExpr(rde_param* p) {
    using RestOfRange = Maybe<Text<":">, WS, Expression, WS, Maybe<Text<":">, WS, Expression>>;
    // One to three Expression children stand for "i", "i:j" and "i:j:k". A lone ":" has none.
    valueRule<"SliceExpr", Choice<Seq<Expression, WS, RestOfRange>, Text<":">>>(p);
}

void sym_Literal(rde_param* p) {
    using Item = Choice<ComplexNumber, Literal>;
    // Items are constants separated by blanks, not commas. They may nest, as in "{{1 2} {3 4}}",
    // and "{}" is allowed.
    valueRule<"Literal", Seq<Text<"{">, WS, Maybe<Item, Many<WSob, Item>, WS>, Text<"}">>>(p);
}

void sym_ComplexNumber(rde_param* p) {
    // No blanks are allowed inside, so "{1 -2}" holds two items and "{1+2i}" one. The real part is
    // required.
    valueRule<"ComplexNumber", Seq<Maybe<Sign>, RealNumber, Maybe<Sign, ImaginaryNumber>>>(p);
}

// ---- Words

bool isAlpha(Tcl_UniChar c) { return Tcl_UniCharIsAlpha(c) != 0; }
bool isAlnum(Tcl_UniChar c) { return Tcl_UniCharIsAlnum(c) != 0; }
// Tcl counts a newline as a space, so Blank has to rule it out with NotAhead<EOL>. Otherwise WS
// would swallow the newlines that Separator needs.
bool isSpace(Tcl_UniChar c) { return Tcl_UniCharIsSpace(c) != 0; }

using Alpha = Class<"alpha", isAlpha>;
using Alnum = Class<"alnum", isAlnum>;
using Blank = Choice<Seq<Text<"\\">, EOL>, Seq<NotAhead<EOL>, Class<"space", isSpace>>>;
using Digits = Some<Void<rde_param_i_next_ddigit>>;
using Fraction = Maybe<Text<".">, Digits>;
using Exponent = Maybe<OneOf<"eE">, Maybe<OneOf<"+-">>, Digits>;

// A point needs digits on both sides. In "1.*2" the Fraction gives its point back, which leaves
// the operator ".*" whole.
void sym_RealNumber(rde_param* p) { leafRule<"RealNumber", Seq<Digits, Fraction, Exponent>>(p); }

void sym_ImaginaryNumber(rde_param* p) {
    leafRule<"ImaginaryNumber", Seq<Digits, Fraction, Exponent, OneOf<"iI">>>(p);
}

void sym_Identifier(rde_param* p) {
    // Only a double colon belongs to a name, so "a::b" is one identifier, while "a:b" stays a
    // range.
    leafRule<"Identifier",
             Seq<Choice<Text<"_">, Text<"::">, Alpha>, Many<Choice<Text<"_">, Text<"::">, Alnum>>>>(p);
}

// Can't fail, as it may match nothing. WSob is for places where at least one blank is required.
void sym_WS(rde_param* p) { voidRule<"WS", Many<Blank>>(p); }

void sym_WSob(rde_param* p) { voidRule<"WSob", Some<Blank>>(p); }

}  // namespace

// The caller must reset the parser first, and reads the outcome from p: its status, abort reason,
// error and node stack.
void StartSymbol(rde_param* p) { Program::parse(p); }

}  // namespace zelkar
