# The Tcl side of the benchmark. It evaluates each line of its input and prints the result on one line.

package require zelkar

proc randomList {n} {
    for {set list {}} {$n > 0} {incr n -1} { lappend list [expr {2 * rand() - 1}] }
    return $list
}

# Arrays of random elements: doubles between -1 and 1, ints, and complex numbers.
proc doubles {args} { numarray reshape [randomList [tcl::mathop::* {*}$args]] {*}$args }
proc complexes {args} { numarray + [doubles {*}$args] [numarray .* 1i [doubles {*}$args]] }
proc ints {args} {
    foreach x [randomList [tcl::mathop::* {*}$args]] { lappend list [expr {int(1000 * $x)}] }
    numarray reshape $list {*}$args
}

proc program {lines} {
    for {set i 0} {$i < $lines} {incr i} { append text "y$i = a*x\[3\] + f(b, 2.5e-3) - c/4\n" }
    return $text
}

# Seconds for each of `count` runs of a script, in a procedure that sees the variables of the namespace.
proc seconds {space script count} {
    foreach name [info vars ${space}::*] { append imports "variable $name;" }
    set loop [list for {set i 0} "\$i < $count" {incr i} $script]
    set body "$imports set start \[clock microseconds\]; $loop; expr {\[clock microseconds\] - \$start}"
    expr {[apply [list {} $body]] * 1e-6 / $count}
}

proc peakMemory {} {
    set status [open /proc/self/status]
    regexp {VmHWM:\s*(\d+)} [read $status] -> kilobytes
    close $status
    expr {1024 * $kilobytes}
}

fconfigure stdout -buffering line
while {[gets stdin line] >= 0} { puts [eval $line] }
