# Steps the heat equation on a square plate with one hot edge, in place, until it has settled.

package require zelkar

set plate [numarray constfill 0 31 31]
numarray = plate {{0 0 1} {0 -1 1}} 100

set inside {{1 -2 1} {1 -2 1}}
set neighbours {
    {{0 -3 1} {1 -2 1}}  {{2 -1 1} {1 -2 1}}
    {{1 -2 1} {0 -3 1}}  {{1 -2 1} {2 -1 1}}
}

for {set step 1} {$step <= 3000} {incr step} {
    # No slice is kept in a variable, so nothing shares the plate when it is written, and it is not copied.
    set flow [numarray .* -4 [numarray slice $plate $inside]]
    foreach side $neighbours { numarray += flow [numarray slice $plate $side] }
    numarray += plate $inside [numarray .* 0.2 $flow]

    # By symmetry, the centre tends to the mean of the four edges.
    if {$step in {100 300 1000 3000}} { puts [format "step %d: centre %.1f" $step [numarray get $plate 15 15]] }
}
