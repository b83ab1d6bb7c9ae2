# A tour of Zelkar: each command is printed with its result.

package require zelkar
set tcl_precision 6

proc tour {title commands} {
    puts "\n# $title"
    foreach command [split [string trim $commands] \n] {
        puts "% [string trim $command]\n[uplevel #0 $command]"
    }
}

tour "Any nested list of numbers is an array" {
    set a {{4 1 0} {1 3 1} {0 1 2}}
    numarray shape $a
    numarray get $a 1 2
}
tour "Views copy nothing" {
    numarray slice $a {{0 1 1} {0 -1 -1}}
    numarray reshape $a 9
}
tour "Operators work element by element, and widen from int to double to complex" {
    numarray + $a 0.5
    numarray > $a 1
    numarray sqrt {-4+0i 9}
    numarray sum $a 1
}
tour "Assignments update a variable in place" {
    set b $a
    numarray += b {{0 0 1} {0 -1 1}} 10
    set a
}
tour "Linear algebra and transforms" {
    numarray * $a {1 2 3}
    numarray \\ $a {6 10 8}
    numarray svd1 $a
    numarray fft {1 2 3 4}
}
tour "The expression parser" {
    zelkar::ZMParser parser
    lindex [parser parset {x += 1}] 3 3 3 4
}
