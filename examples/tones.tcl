# Finds the tones in half a second of a noisy signal.

package require zelkar
expr {srand(7)}

set rate 8000
set n 4000
for {set i 0} {$i < $n} {incr i} {
    lappend phase [expr {2 * acos(-1) * $i / $rate}]
    lappend signal [expr {rand() - 0.5}]
}
foreach {frequency amplitude} {440 1.0  660 0.5  1250 0.3} {
    numarray += signal [numarray .* $amplitude [numarray sin [numarray .* $frequency $phase]]]
}

# The upper half of a real signal's spectrum mirrors the lower, and each holds half of a tone.
set spectrum [numarray slice [numarray fft $signal] [list [list 0 [expr {$n / 2}] 1]]]
set amplitudes [numarray .* [numarray abs $spectrum] [expr {2.0 / $n}]]

set bin 0
foreach amplitude $amplitudes {
    if {$amplitude > 0.1} { puts [format "%d Hz, amplitude %.1f" [expr {$bin * $rate / $n}] $amplitude] }
    incr bin
}
