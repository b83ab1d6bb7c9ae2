"""Times each row here and in its peer, on one thread, and prints a table:  run.py BUILD_DIR [PATTERN]"""

import ast
import ctypes
import os
import re
import subprocess
import sys
import timeit
from pathlib import Path

from rows import ROWS, Tcl

SET_UPS = 4
ROUNDS = 5
ROUND_SECONDS = 0.03
BUILD = Path(sys.argv[1]).resolve()
CPU = Path("/proc/cpuinfo").read_text()

# Both sides get the same OpenBLAS kernel, the best for the processor; old releases don't know new processors.
os.environ.update(OPENBLAS_NUM_THREADS="1", NUMEXPR_NUM_THREADS="1", TCLLIBPATH=f"{{{BUILD}}}")
os.environ.pop("OPENBLAS_L2_SIZE", None)
os.environ.pop("OPENBLAS_CORETYPE", None)
if kernel := "SkylakeX" if "avx512vl" in CPU else "Haswell" if "avx2" in CPU else None:
    os.environ["OPENBLAS_CORETYPE"] = kernel

import numexpr  # noqa: E402 (these read the environment as they load)
import numpy as np  # noqa: E402
from scipy import linalg  # noqa: E402

random = np.random.default_rng(1)
# Until malloc has seen a large block freed, it returns memory to the system between calls. The peers share
# this process, so their times would depend on the rows before them.
np.full(4000000, 0.0)


def address(array):
    return ctypes.c_void_p(array.ctypes.data)


def mapped(loop, array):
    result = np.empty_like(array)
    loop(address(array), address(result), array.size)


PYTHON_NAMES = dict(
    np=np, linalg=linalg, numexpr=numexpr, ast=ast, address=address, mapped=mapped,
    plain=ctypes.CDLL(BUILD / "libplain_loops.so"),
    doubles=lambda *shape: random.uniform(-1, 1, shape),
    ints=lambda *shape: random.integers(-1000, 1000, shape),
    complexes=lambda *shape: random.uniform(-1, 1, shape) + 1j * random.uniform(-1, 1, shape),
    program=lambda lines: "".join(f"y{i} = a*x[3] + f(b, 2.5e-3) - c/4\n" for i in range(lines)))


def start_tcl():
    """A function that evaluates one line in a new shell. The shell ends when the function is dropped."""
    shell = subprocess.Popen(["tclsh", Path(__file__).with_name("timer.tcl")], text=True,
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE)

    def evaluate(line):
        print(line, file=shell.stdin, flush=True)
        return shell.stdout.readline()
    return evaluate


def tcl_timer(side):
    tcl = start_tcl()
    for name, value in side.operands.items():
        command = value if isinstance(value, str) else " ".join(map(str, value))
        tcl(f"namespace eval row {{set {name} [{command}]; list}}")

    def seconds(count):
        if side.before:
            tcl(f"namespace eval row {{{side.before}; list}}")
        return float(tcl(f"seconds ::row {{{side.script}}} {1 if side.before else count}"))
    return seconds


def python_timer(side):
    names = dict(PYTHON_NAMES)
    for name, value in side.operands.items():
        names[name] = eval(value, names) if isinstance(value, str) else names[value[0]](*value[1:])
    return lambda count: timeit.timeit(side.script, globals=names, number=count) / count


def runs_per_round(timer):
    count = 1
    while count < 10**6 and timer(count) * count < ROUND_SECONDS / 4:
        count *= 4
    return count


def timed_rounds(row):
    """The two sides take turns, so that both meet the same state of the machine."""
    timers = [(tcl_timer if isinstance(side, Tcl) else python_timer)(side) for side in (row.ours, row.peer)]
    counts = [runs_per_round(timer) for timer in timers]
    return [[timer(count) for timer, count in zip(timers, counts)] for _ in range(ROUNDS)]


def best_times(row):
    """The operands are made several times over, since where they land in memory moves a time by a third."""
    rounds = [times for _ in range(SET_UPS) for times in timed_rounds(row)]
    return [min(times) for times in zip(*rounds)]


def parser_bytes_per_character():
    tcl = start_tcl()
    length = int(tcl("string length [set text [program 10000]]"))
    before = int(tcl("peakMemory"))
    return (int(tcl("set tree [[zelkar::ZMParser] parset $text]; peakMemory")) - before) / length


def duration(seconds):
    scale, unit = (1e9, "ns") if seconds < 1e-6 else (1e6, "µs") if seconds < 1e-3 else (1e3, "ms")
    return f"{seconds * scale:.3g} {unit}"


def print_row(*cells):
    widths = ["<34", ">8", "<15", ">9", ">5", ">5", "<4"]
    print("| " + " | ".join(f"{cell:{width}}" for cell, width in zip(cells, widths)) + " |", flush=True)


def print_result(name, ours, peer_name, theirs, ratio, limit):
    print_row(name, ours, peer_name, theirs, f"{ratio:.2f}", limit, "miss" if ratio > limit else "")


def main(pattern):
    processor = re.search(r"model name\s*: (.*)|$", CPU).group(1) or "unknown processor"
    print(f"{processor}; NumPy {np.__version__}; OpenBLAS kernel {kernel or 'as detected'}\n")
    print_row("case", "Zelkar", "peer", "its time", "ratio", "limit", "")
    print_row("-" * 34, "-" * 7 + ":", "-" * 15, "-" * 8 + ":", "----:", "----:", "----")
    for row in ROWS:
        if re.search(pattern, row.name):
            ours, theirs = best_times(row)
            print_result(row.name, duration(ours), row.peer_name, duration(theirs), ours / theirs, row.limit)
    if re.search(pattern, name := "parset, peak memory per character"):
        used = parser_bytes_per_character()
        print_result(name, f"{used:.0f} B", "1 KB", "", used / 1000, 1.0)


main(sys.argv[2] if len(sys.argv) > 2 else "")
