# Fits a cubic to noisy samples by least squares.

package require zelkar
expr {srand(7)}

for {set i 0} {$i <= 400} {incr i} {
    set t [expr {$i / 100.0 - 2}]
    lappend x $t
    lappend y [expr {1 - 2*$t + 0.25*$t**2 + 0.5*$t**3 + 0.1*(rand() - 0.5)}]
}

# One column for each power of x.
set powers [numarray .^ $x 0]
foreach n {1 2 3} { set powers [numarray concat $powers [numarray .^ $x $n] 1] }

set coefficients [numarray \\ $powers $y]
set residual [numarray - [numarray * $powers $coefficients] $y]

puts [format "y = %.2f %+.2f x %+.2f x^2 %+.2f x^3" {*}$coefficients]
puts [format "scatter %.2f" [numarray std $residual]]
