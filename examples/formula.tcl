# Parses a formula, compiles its tree to bytecode, and runs that over arrays in one pass.

package require zelkar

namespace eval formula {
    variable opcodes {+ 1  - 2  * 3  .* 3  / 4  ./ 4  negate 5  ^ 6  .^ 6}
    zelkar::ZMParser parser

    # The operands take the registers from 1 up, and the temporaries those from 255 down.
    proc evaluate {formula arrays} {
        variable text $formula variables $arrays operands {} code {} free 255

        set tree [parser parset $text]
        if {[lindex $tree 2] < [string length $text] - 1} { error "syntax error near character [parser errpos]" }
        emit * [compile $tree] [operand 1] 0
        numarray bcexecute [binary format c* $code] {} {*}$operands
    }

    # Gives the register that holds the value of a node.
    proc compile {node} {
        variable variables
        set children [lassign $node name start end]
        switch $name {
            Number { return [operand [spelling $node]] }
            Var { return [operand [dict get $variables [spelling $node]]] }
            AddExpr - Term - Factor { return [chain $children] }
        }
        if {[llength $children] != 1} { error "can't compile \"[spelling $node]\"" }
        compile [lindex $children 0]
    }

    # ?sign? operand ?operator operand ...?
    proc chain {nodes} {
        variable free
        if {[lindex $nodes 0 0] eq "Sign"} {
            set value [chain [lrange $nodes 1 end]]
            set sign [spelling [lindex $nodes 0]]
            if {$sign eq "+"} { return $value }
            return [emit [string map {- negate} $sign] $value $value [incr free -1]]
        }
        set value [compile [lindex $nodes 0]]
        foreach {operator right} [lrange $nodes 1 end] {
            set value [emit [spelling $operator] $value [compile $right] [incr free -1]]
        }
        return $value
    }

    proc spelling {node} {
        variable text
        string range $text [lindex $node 1] [lindex $node 2]
    }

    proc operand {array} {
        variable operands
        llength [lappend operands [numarray double $array]]
    }

    proc emit {operator first second target} {
        variable opcodes
        variable code
        lappend code [dict get $opcodes $operator] $target $first $second
        return $target
    }
}

set text {(-b + (b^2 - 4*a*c)^0.5) / (2*a)}
puts "$text = [formula::evaluate $text {a {1 2 1} b {-3 -10 0} c {2 12 -16}}]"
