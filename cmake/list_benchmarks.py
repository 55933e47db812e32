"""Writes the CTest entries of a benchmark program: list_benchmarks.py PROGRAM COSTS OUTPUT

Each benchmark, with all its arguments, is a case of its own (benchmarks.Name), which runs it once, briefly: a
figure means nothing there, but a crash fails. A drawn one plays its fixed count of frames all the same, so
each takes its own process, and the table of costs (as for the tests) starts the long ones first.
"""

import re
import subprocess
import sys
from pathlib import Path

from list_tests import read_costs


def families(program):
    """The benchmarks' names without their arguments, in the program's order."""
    listing = subprocess.run([program, "--benchmark_list_tests"], capture_output=True, text=True, check=True)
    names = [line.split("/", 1)[0] for line in listing.stdout.splitlines() if line.strip()]
    return list(dict.fromkeys(names))


def entries(program, costs):
    for family in families(program):
        name = f"benchmarks.{family}"
        only = f"^{re.escape(family)}(/|$)"
        yield f'add_test("{name}" "{program}" "--benchmark_filter={only}" --benchmark_min_time=0.01)\n'
        if name in costs:
            yield f'set_tests_properties("{name}" PROPERTIES COST {costs[name]:g})\n'


def main(program, costs, output):
    Path(output).write_text("".join(entries(program, read_costs(costs))))


if __name__ == "__main__":
    main(*sys.argv[1:])
