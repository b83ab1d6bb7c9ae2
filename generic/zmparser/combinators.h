// The constructs of a parsing expression grammar, each written once in the machine's instructions.
//
// An expression is a type with `parse`, which runs it, and `makesNodes`, which says whether it can leave
// nodes on the stack and so picks the instructions around it.
#pragma once

#include <algorithm>

#include "zmparser/machine.h"

namespace zelkar {

// A string literal as a template argument.
template <std::size_t size>
struct Spelling {
    char characters[size] = {};

    constexpr Spelling(const char (&text)[size]) { std::copy_n(text, size, characters); }
    constexpr std::string_view view() const { return {characters, size - 1}; }
};

// ---- Terminals

template <Spelling text>
struct Text {
    static constexpr bool makesNodes = false;

    static void parse(rde_param* p) {
        if constexpr (text.view().size() == 1) {
            constexpr int m = poolIndex("t ", text.view());
            rde_param_i_next_char(p, text.view()[0], m);
        } else {
            constexpr int m = poolIndex("str '", text.view(), "'");
            rde_param_i_next_str(p, text.view(), m);
        }
    }
};

template <Spelling set>
struct OneOf {
    static constexpr bool makesNodes = false;

    static void parse(rde_param* p) {
        constexpr int m = poolIndex("cl '", set.view(), "'");
        rde_param_i_next_class(p, set.view(), m);
    }
};

template <Spelling name, CharClass* predicate>
struct Class {
    static constexpr bool makesNodes = false;

    static void parse(rde_param* p) {
        constexpr int m = poolIndex("", name.view());
        rde_param_i_input_next(p, m);
        if (p->status) test_class(p, predicate, m);
    }
};

// A procedure as an expression: a nonterminal that makes a node, and anything that makes none.
using Rule = void(rde_param*);

template <Rule* procedure, bool withNode>
struct Call {
    static constexpr bool makesNodes = withNode;

    static void parse(rde_param* p) { procedure(p); }
};

template <Rule* procedure>
using Node = Call<procedure, true>;
template <Rule* procedure>
using Void = Call<procedure, false>;

inline void anyCharacter(rde_param* p) {
    constexpr int m = poolIndex("", "dot");
    rde_param_i_input_next(p, m);
}

using Any = Void<anyCharacter>;

// ---- Constructs

template <bool withNodes>
constexpr auto openConstruct = withNodes ? rde_param_i_state_push_value : rde_param_i_state_push_void;
template <bool withNodes>
constexpr auto closeConstruct = withNodes ? rde_param_i_state_merge_value : rde_param_i_state_merge_void;

template <class First, class... Rest>
struct Seq {
    static constexpr bool makesNodes = (First::makesNodes || ... || Rest::makesNodes);

    static void parse(rde_param* p) {
        openConstruct<First::makesNodes>(p);
        First::parse(p);
        goOn<First::makesNodes, Rest...>(p);
    }

    template <bool nodesSoFar, class Next, class... Later>
    static void goOn(rde_param* p) {
        constexpr auto failed = nodesSoFar         ? rde_param_i_seq_value2value
                                : Next::makesNodes ? rde_param_i_seq_void2value
                                                   : rde_param_i_seq_void2void;
        if (failed(p)) return;
        Next::parse(p);
        if constexpr (sizeof...(Later) == 0) {
            closeConstruct<makesNodes>(p);
        } else {
            goOn<(nodesSoFar || Next::makesNodes), Later...>(p);
        }
    }
};

// Ordered: an alternative is tried only if those before it failed.
template <class First, class... Rest>
struct Choice {
    static constexpr bool makesNodes = First::makesNodes;
    static_assert(makesNodes || !(Rest::makesNodes || ...), "alternatives that make nodes come first");

    static void parse(rde_param* p) {
        openConstruct<makesNodes>(p);
        attempt<First, Rest...>(p);
    }

    template <class Last>
    static void attempt(rde_param* p) {
        Last::parse(p);
        closeConstruct<Last::makesNodes>(p);
    }

    template <class This, class Next, class... Later>
    static void attempt(rde_param* p) {
        constexpr auto matched = Next::makesNodes   ? rde_param_i_bra_value2value
                                 : This::makesNodes ? rde_param_i_bra_value2void
                                                    : rde_param_i_bra_void2void;
        This::parse(p);
        if (!matched(p)) attempt<Next, Later...>(p);
    }
};

// Where a construct takes several expressions, they are a sequence.
template <class... Parts>
struct Body : Seq<Parts...> {};
template <class Only>
struct Body<Only> : Only {};

template <class... Parts>
struct Maybe {
    static constexpr bool makesNodes = Body<Parts...>::makesNodes;

    static void parse(rde_param* p) {
        rde_param_i_state_push_2(p);
        Body<Parts...>::parse(p);
        rde_param_i_state_merge_ok(p);
    }
};

// Zero or more.
template <class... Parts>
struct Many {
    static constexpr bool makesNodes = Body<Parts...>::makesNodes;

    static void parse(rde_param* p) {
        do {
            rde_param_i_state_push_2(p);
            Body<Parts...>::parse(p);
        } while (!rde_param_i_kleene_close(p));
    }
};

// One or more.
template <class Expression>
struct Some {
    static constexpr bool makesNodes = Expression::makesNodes;

    static void parse(rde_param* p) {
        rde_param_i_loc_push(p);
        Expression::parse(p);
        if (!rde_param_i_kleene_abort(p)) Many<Expression>::parse(p);
    }
};

// Matches nothing, where the expression does not match.
template <class Expression>
struct NotAhead {
    static constexpr bool makesNodes = false;
    static_assert(!Expression::makesNodes);

    static void parse(rde_param* p) {
        rde_param_i_loc_push(p);
        Expression::parse(p);
        rde_param_i_notahead_exit(p);
    }
};

// ---- Nonterminals

template <Spelling name, class Expression, auto start, auto done>
void rule(rde_param* p) {
    constexpr int s = poolIndex("", name.view()), m = poolIndex("n ", name.view());
    if (start(p, s)) return;
    Expression::parse(p);
    done(p, s, m);
}

// Makes a node that holds the nodes of the expression.
template <Spelling name, class Expression>
void valueRule(rde_param* p) {
    rule<name, Expression, rde_param_i_symbol_start_d, rde_param_i_symbol_done_d_reduce>(p);
}

// Makes a node without children, and drops any nodes of the expression.
template <Spelling name, class Expression>
void leafRule(rde_param* p) {
    if constexpr (Expression::makesNodes) {
        rule<name, Expression, rde_param_i_symbol_start_d, rde_param_i_symbol_done_d_leaf>(p);
    } else {
        rule<name, Expression, rde_param_i_symbol_start, rde_param_i_symbol_done_leaf>(p);
    }
}

// Makes no node.
template <Spelling name, class Expression>
void voidRule(rde_param* p) {
    static_assert(!Expression::makesNodes);
    rule<name, Expression, rde_param_i_symbol_void_start, rde_param_i_symbol_done_void>(p);
}

}  // namespace zelkar
