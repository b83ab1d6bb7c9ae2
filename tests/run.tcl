# Runs one test file, with the helpers that all of them share:  tclsh run.tcl FILE ?tcltest options?

set argv [lassign $argv testFile]
package require tcltest 2
namespace import tcltest::test
package require zelkar

set projectDir [file dirname [file dirname [file normalize [info script]]]]

# For tests of memory use, which the sanitizers distort.
tcltest::testConstraint unsanitized [string match tclsh* [file tail [info nameofexecutable]]]

tcltest::testConstraint tcl8.6 [package vsatisfies [package provide Tcl] 8.6]

# A table of scripts. Each row is one of
#     script -> result      it gives exactly this
#     script ~> numbers     it gives an array of this shape and, to rounding, these elements
#     script !! message     it fails with exactly this
# Each runs in a procedure of its own, after `setup`:  scripts name ?-constraints list? ?setup? rows
proc scripts {name args} {
    set constraints {}
    if {[lindex $args 0] eq "-constraints"} { set args [lassign $args - constraints] }
    set setup [lindex $args end-1]
    regsub -all -line {^\s*#.*$} [lindex $args end] {} rows
    foreach {script arrow expected} $rows {
        lassign [dict get {-> {ok exact} ~> {ok near} !! {error exact}} $arrow] code match
        test $name-[incr row] [string trim $script] -body [list apply [list {} "$setup\n$script"]] \
            -constraints $constraints -returnCodes $code -match $match -result $expected
    }
}

# The same, where each script is the arguments of `numarray`.
proc cases {name args} {
    regsub -all -line {^\s*#.*$} [lindex $args end] {} table
    foreach {arguments arrow expected} $table {
        lappend rows "numarray $arguments" $arrow $expected
    }
    scripts $name [lindex $args end-1] $rows
}

# The elements as a flat list, and the same as a list of real and imaginary parts.
proc elements {array} {
    set text [string range " $array" 1 end]
    string map {\{ {} \} {}} $text
}

proc parts {array} {
    set parts {}
    foreach element [elements $array] {
        if {![regexp {^(.*[^e])([-+].*)i$} $element -> re im]} { lassign [list $element 0] re im }
        lappend parts $re $im
    }
    return $parts
}

proc near {expected actual {tolerance 1e-12}} {
    if {[numarray shape $expected] ne [numarray shape $actual]} { return 0 }
    foreach x [parts $expected] y [parts $actual] {
        if {$x != $y && !(abs($x - $y) <= $tolerance * max(1, abs($x)))} { return 0 }
    }
    return 1
}
tcltest::customMatch near near

# The values of some keys of `numarray info`.
proc facts {array args} {
    set info [numarray info $array]
    set values {}
    foreach key $args { lappend values [dict get $info $key] }
    return $values
}

# An array of repeatable, irregular, non-zero elements.
proc sample {type args} {
    set list {}
    for {set n [tcl::mathop::* {*}$args]} {$n > 0} {incr n -1} {
        set x [expr {rand() * 4 - 2}]
        lappend list [switch $type {
            int { expr {int($x * 500) | 1} }
            double { set x }
            complex { format %.17g%+.17gi $x [expr {rand() * 4 - 2}] }
        }]
    }
    numarray reshape $list {*}$args
}
expr {srand(1)}

# A canonical array with the same elements.
proc dense {array} { numarray reshape $array {*}[numarray shape $array] }

# Matrices of one shape, at least 2 x 2, in each kind of layout.
proc layouts {type m n} {
    list [sample $type $m $n] \
        [numarray transpose [sample $type $n $m]] \
        [numarray slice [sample $type $m [expr {$n + 1}]] {{0 -1 1} {1 -1 1}}] \
        [numarray slice [sample $type $m [expr {2 * $n}]] {{0 -1 -1} {0 -1 -2}}]
}

# For scripts that check many things: fails, saying what, unless the two are the same text.
proc same {what actual expected} {
    if {$actual ne $expected} {
        error "$what: got [string range $actual 0 200], expected [string range $expected 0 200]"
    }
}

source -encoding utf-8 $testFile
set passed [expr {$tcltest::numTests(Failed) == 0 && $tcltest::numTests(Passed) > 0}]
tcltest::cleanupTests
exit [expr {!$passed}]
