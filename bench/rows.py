"""The benchmark's rows: what is timed here, what it is timed against, and the ratio it should stay under."""

from collections import namedtuple

# `operands` maps names to (kind, length, ...), to be filled at random, or to an expression.
# `before` runs untimed ahead of every single run of `script`.
Tcl = namedtuple("Tcl", "script operands before", defaults=[None])
Python = namedtuple("Python", "script operands")
Row = namedtuple("Row", "name peer_name limit ours peer")

MILLION = 10**6
ROWS = []


def against(peer_name, name, limit, ours, theirs, **operands):
    """A row whose two sides use the same operands. An expression is given as (in Tcl, in Python)."""
    def side(index):
        return {key: value[index] if isinstance(value[1], str) else value for key, value in operands.items()}
    ROWS.append(Row(name, peer_name, limit, Tcl(ours, side(0)), Python(theirs, side(1))))


def numpy(*arguments, **operands):
    against("NumPy", *arguments, **operands)


def scipy(*arguments, **operands):
    against("SciPy", *arguments, **operands)


def doubles(*shape):
    return ("doubles", *shape)


def ints(*shape):
    return ("ints", *shape)


def complexes(*shape):
    return ("complexes", *shape)


def filled(n):
    """Frees nothing large as it is made, so it leaves the allocator as a new shell has it."""
    return (f"numarray constfill 1.5 {n}", f"np.full({n}, 1.5)")


def transposed(n):
    return (f"numarray transpose [doubles {n} {n}]", f"doubles({n}, {n}).T")


# ---- The array core

LIST = {"source": f"randomList {MILLION}"}
ROWS.append(Row("list of 1e6 to array", "NumPy", 0.5,
                Tcl("numarray::shape $l", LIST, before="set l [lreverse $source]"),
                Python("np.array(l)", {"l": f"doubles({MILLION}).tolist()"})))
ROWS.append(Row("array of 1e6 to text", "Tcl's list", 1.2,
                Tcl("string bytelength $a", {}, before=f"set a [doubles {MILLION}]"),
                Tcl("string bytelength $l", {}, before=f"set l [randomList {MILLION}]")))
numpy("constfill 1e7", 1.15, "numarray::constfill 1.5 $n", "np.full(n, 1.5)", n=("expr 10**7", "10**7"))
PAIR = {"a": doubles(MILLION), "b": doubles(MILLION)}
numpy("fastcopy 1e6", 1.15, "numarray::fastcopy a $b", "np.copyto(a, b)", **PAIR)
numpy("fastadd 1e6", 1.15, "numarray::fastadd a $b", "np.add(a, b, out=a)", **PAIR)
for command, script in [("slice", "slice $a {{1 -1 2} {0 -1 1}}"), ("transpose", "transpose $a"),
                        ("reshape", "reshape $a 10 $n"), ("get", "get $a 7 7"), ("set", "set a 7 7 0.5")]:
    large, small = (Tcl("numarray " + script, {"n": f"expr {n}", "a": f"numarray constfill 1 {n} 10"})
                    for n in (MILLION, 10))
    ROWS.append(Row(f"{command} of 1e7", "the same of 100", 1.5, large, small))

# ---- Elementwise operations

ADD = ("numarray::+ $a $b", "a + b")
for label, n, limit in [("10", 10, 1.0), ("1000", 1000, 1.0), ("1e5", 10**5, 1.15), ("1e6", MILLION, 1.15),
                        ("1e7", 10**7, 1.15)]:
    numpy(f"+ of {label}", limit, *ADD, a=doubles(n), b=doubles(n))
numpy(".* of 1e6 by a scalar", 1.15, "numarray::.* $a 2.5", "a * 2.5", a=doubles(MILLION))
numpy("+ of 1e6 ints", 1.15, *ADD, a=ints(MILLION), b=ints(MILLION))
numpy(".* of 1e6 complex", 1.15, "numarray::.* $a $b", "a * b", a=complexes(MILLION), b=complexes(MILLION))
numpy("+= of 1e6", 1.15, "numarray::+= a $b", "np.add(a, b, out=a)", **PAIR)
numpy("sqrt of 1e6", 1.15, "numarray::sqrt $a", "np.sqrt(a)",
      a=(f"numarray abs [doubles {MILLION}]", f"abs(doubles({MILLION}))"))
numpy("abs of 1e6", 1.15, "numarray::abs $a", "np.abs(a)", a=doubles(MILLION))
numpy("> of 1e6", 1.0, "numarray::> $a $b", "(a > b).astype(np.int64)", **PAIR)
numpy("+ of 500000 x 2", 1.25, *ADD, a=doubles(500000, 2), b=doubles(500000, 2))
STEPPED = (f"numarray slice [doubles {2 * MILLION}] {{{{0 -1 2}}}}", f"doubles({2 * MILLION})[::2]")
numpy("+ of step-2 slices", 1.25, *ADD, a=STEPPED, b=STEPPED)
numpy("+ of 1000 x 1000 and a transpose", 1.25, *ADD, a=doubles(1000, 1000), b=transposed(1000))
numpy("sum of 1000 x 1000, axis 0", 1.25, "numarray::sum $a 0", "a.sum(axis=0)", a=doubles(1000, 1000))
numpy("std of 1e6", 1.0, "numarray::std $a", "a.std(ddof=1)", a=doubles(MILLION))
numpy("linreg of 1e6", 0.25, "numarray::linreg $a $b", "np.polyfit(a, b, 1)", **PAIR)
for label, n in [("1e4", 10**4), ("1e5", 10**5), ("5e5", 5 * 10**5)]:
    numpy(f"a*b + c*a - b, {label}, new shell", 1.5,
          "numarray - [numarray + [numarray .* $a $b] [numarray .* $c $a]] $b; list", "a*b + c*a - b",
          a=filled(n), b=filled(n), c=filled(n))
FUSED = dict(PAIR, c=doubles(MILLION), code=("binary format c* {3 4 1 2  3 5 3 1  1 4 4 5  2 0 4 2}", "None"))
for peer, limit, script in [("NumPy", 0.5, "a*b + c*a - b"), ("numexpr", 1.0, "numexpr.evaluate('a*b + c*a - b')")]:
    against(peer, "bcexecute a*b + c*a - b, 1e6", limit, "numarray::bcexecute $code {} $a $b $c", script, **FUSED)
for function, script in [("sum", "plain.plainSum(address(a), a.size)"), ("exp", "mapped(plain.plainExp, a)"),
                         ("sin", "mapped(plain.plainSin, a)")]:
    against("C++ loop", f"{function} of 1e6", 1.15, f"numarray::{function} $a", script, a=doubles(MILLION))

# ---- Linear algebra and transforms

PRODUCT = ("numarray::* $a $b", "a @ b")
for n in (512, 1000):
    numpy(f"* of {n} square", 1.5, *PRODUCT, a=doubles(n, n), b=doubles(n, n))
    numpy(f"* of {n} square, left transposed", 1.5, *PRODUCT, a=transposed(n), b=doubles(n, n))
    numpy(f"* of {n} square, right transposed", 1.5, *PRODUCT, a=doubles(n, n), b=transposed(n))
numpy("* of 300 square, complex", 2.0, *PRODUCT, a=complexes(300, 300), b=complexes(300, 300))
numpy("* of 2000 square and a vector", 2.0, *PRODUCT, a=doubles(2000, 2000), b=doubles(2000))
numpy("* of 2000 transposed and a vector", 2.0, *PRODUCT, a=transposed(2000), b=doubles(2000))
numpy("* of a row and 2000 square", 2.0, *PRODUCT, a=doubles(1, 2000), b=doubles(2000, 2000))
numpy("* of a row and 2000 transposed", 2.0, *PRODUCT, a=doubles(1, 2000), b=transposed(2000))
numpy("* of 512 square, ints", 0.1, *PRODUCT, a=ints(512, 512), b=ints(512, 512))
numpy("* of 3 x 3", 1.0, *PRODUCT, a=doubles(3, 3), b=doubles(3, 3))
numpy("svd of 300 square", 1.15, "numarray::svd $a", "np.linalg.svd(a)", a=doubles(300, 300))
numpy("eig of 300 square", 1.15, "numarray::eig $a", "np.linalg.eig(a)", a=doubles(300, 300))
scipy("schur of 300 square", 1.15, "numarray::schur $a", "linalg.schur(a)", a=doubles(300, 300))
scipy("\\ of 2000 x 200", 1.15, "numarray \\\\ $a $b", "linalg.lstsq(a, b, lapack_driver='gelsy')",
      a=doubles(2000, 200), b=doubles(2000))
scipy("qreco of 500 square", 3.0, "numarray::qreco $a", "linalg.qr(a, mode='raw')", a=doubles(500, 500))
numpy("concat of two 1e6", 1.15, "numarray::concat $a $b 0", "np.concatenate((a, b))", **PAIR)
for n, limit in [(1024, 1.5), (65536, 1.5), (100000, 1.5), (1048576, 1.5), (10007, 2.5)]:
    numpy(f"fft of {n}", limit, "numarray::fft $a", "np.fft.fft(a)", a=complexes(n))
numpy("fft of 44100 reals, new shell", 1.5, "numarray::fft $a", "np.fft.fft(a)", a=filled(44100))

# ---- The parser


def parsing(lines, repeats=1):
    return Tcl("$p parset $text;" * repeats, {"p": "zelkar::ZMParser p", "text": f"program {lines}"})


ROWS.append(Row("parset of 10000 lines", "ast.parse", 2.0, parsing(10000),
                Python("ast.parse(text)", {"text": "program(10000)"})))
ROWS.append(Row("parset of 10000 lines", "10 x 1000 lines", 1.5, parsing(10000), parsing(1000, repeats=10)))
