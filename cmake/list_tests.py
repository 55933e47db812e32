"""Writes the CTest entries of a GoogleTest program: list_tests.py PROGRAM TESTS_FOLDER COSTS OUTPUT

A case is named for the top folder of its source file (battle.Suite.Case), and a journey for its
feature (journey.home.Suite.Case, from journeys/home/*.cpp or journeys/home_test.cpp).

COSTS lists the cases that take long, as `scripts/test-costs` writes it: one "SECONDS NAME" a line, and
comments after a "#". A case listed there gets its seconds as its COST, so that CTest starts it before
the short ones and a run does not end on one long case left alone on one core.

The cases of a prefix that RUNS names play as one run: its first case before all the others, and its
last ones once they have all ended, to judge what they noted together.

About one journey in GAINS_EVERY outside the runs, chosen by a hash of its name, holds each answer that tells
a gain to what the sandbox keeps (KEPT_GAINS); scripts/soak plays every journey so.

A check that a suite of ONE_VALUE_EACH takes in each of several values (Suite.Check/Value) plays in CI in
one of them, chosen by a hash of the check's name, unless the suite keeps it in all; scripts/soak plays the
others, as it plays every value of the suite.

A case that LEFT_TO_THE_SOAK names ("Suite.Case", each with why) is listed with the label "soak": CI leaves it
out (scripts/test), as it leaves a long case whose screens and ways other cases of CI take too, and
scripts/soak plays every one of them, with more draws and with the gains held too. A case is never named there
to make CI pass, and one added later plays in CI until it is named.

A case in about one in UNITS_IN_ORDER_EVERY, and a journey outside the runs in about one in
JOURNEYS_IN_ORDER_EVERY, chosen so too, plays again as loader-at-once.NAME and loader-late.NAME, with the jobs
given to the loader thread run at once and as late as can be (LOADER_ORDER): one that then fails looked at
what the thread does without waiting for it, or the game took a job given for one that had run. scripts/soak
plays every case in both orders.

Two more entries look for cases that hang on what ran before them. About one journey in DRAWS_EVERY outside
the runs, chosen so too, plays again as draws.NAME with DRAWS more numbers drawn from the shared generator as
it starts: one that then fails differs with how many numbers the screens before it drew. And shuffled.PROGRAM
plays every case of the program outside the journeys in one process, in an order of its own each time (the
log names its seed, for --gtest_random_seed to repeat it, and the order): one that then fails hangs on what an
earlier case left behind.
"""

import hashlib
import json
import re
import subprocess
import sys
import tempfile
from pathlib import Path


# By prefix: the fixture's name, the case that begins the run and those that judge it.
RUNS = {
    "journey.layout.": (
        "layout_reach",
        "LayoutRun.ForgetsWhatTheLastRunReached",
        (
            "LayoutReach.EveryScreenAndPopupOfTheGameIsReachedByALayoutCase",
            "LayoutReach.EveryPartThatATemplateHidesAtFirstIsShownByALayoutCase",
        ),
    ),
}


# A sample for CI: scripts/soak plays every journey so, with more draws too.
DRAWS_EVERY = 60
DRAWS = 3
# Also a sample: holding the gains costs a journey next to nothing, and scripts/soak holds every one so.
GAINS_EVERY = 4
# By suite: the values that its checks take, of which CI plays each check in one, and the checks that it plays in
# every value. A case of a value not named here plays.
ONE_VALUE_EACH = {
    # The longest languages: each check of their texts in one of them; the whole tour in each.
    "journey.layout.Longest/LongestLanguageLayout.": (
        ("German", "French", "Russian"),
        ("EveryScreenOfTheTourFitsItsTexts",),
    ),
}
# Samples too, of cases with the loader thread's jobs run at once and as late as can be: scripts/soak plays
# every case so. A journey costs a hundred times what another case does.
LOADER_ORDERS = ("at-once", "late")
UNITS_IN_ORDER_EVERY = 40
JOURNEYS_IN_ORDER_EVERY = 1500
# The cases that CI leaves to scripts/soak, by name, one a line.
LEFT_TO_THE_SOAK = Path(__file__).with_name("left_to_the_soak.txt")
SOAK_LABEL = "soak"
# Until the table of costs measures it: a whole program's cases in one process take long.
SHUFFLED_COST = 300
# A whole program's cases in one process take 250-390 s, far more than the 600 s that any other case may
# take: three times as long on a crowded machine.
SHUFFLED_TIMEOUT_S = 1200


def run_of(name, case_name):
    """The CTest properties that place a case in its run, if its prefix has one."""
    for prefix, (fixture, first, lasts) in RUNS.items():
        if name.startswith(prefix):
            if case_name == first:
                role = "FIXTURES_SETUP"
            elif case_name in lasts:
                role = "FIXTURES_CLEANUP"
            else:
                role = "FIXTURES_REQUIRED"
            return f"{role} {fixture}"
    return None


def prefix_of(source, tests_folder):
    top, *rest = Path(source).relative_to(tests_folder).parts
    if top != "journeys":
        return top
    return "journey." + re.sub(r"(_journeys?)?(_tests?)?\.cpp$", "", rest[0])


def list_suites(program):
    with tempfile.NamedTemporaryFile(suffix=".json") as listing:
        command = [program, "--gtest_list_tests", f"--gtest_output=json:{listing.name}"]
        subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
        return json.loads(Path(listing.name).read_text(errors="replace"), strict=False)["testsuites"]


def in_sample(name, every):
    """Whether the case so named is one of about one in `every`: by a hash of its name alone, and not by its place
    among the others, so that a case added or taken away moves no other one into the sample or out of it."""
    return int.from_bytes(hashlib.sha1(name.encode()).digest()[:8], "big") % every == 0


def in_the_value_sample(name):
    """Whether CI plays the case so named: a check of a suite of ONE_VALUE_EACH in the value that a hash of the
    check's name picks, or in any value that the suite keeps or does not name."""
    for prefix, (values, kept) in ONE_VALUE_EACH.items():
        if not name.startswith(prefix) or "/" not in name[len(prefix) :]:
            continue
        check, value = name[len(prefix) :].rsplit("/", 1)
        if check in kept or value not in values:
            return True
        index = int.from_bytes(hashlib.sha1(check.encode()).digest()[:8], "big") % len(values)
        return values[index] == value
    return True


def in_loader_orders(program, case_name, name, soak_only, costs):
    """The entries that play the case so named again in each order of the loader thread's jobs."""
    for order in LOADER_ORDERS:
        ordered = f"loader-{order}.{name}"
        yield f'add_test("{ordered}" "{program}" "--gtest_filter={case_name}" --gtest_brief=1)\n'
        yield f'set_tests_properties("{ordered}" PROPERTIES ENVIRONMENT LOADER_ORDER={order})\n'
        if soak_only:
            yield f'set_tests_properties("{ordered}" PROPERTIES LABELS {SOAK_LABEL})\n'
        if ordered in costs:
            yield f'set_tests_properties("{ordered}" PROPERTIES COST {costs[ordered]:g})\n'


def read_left_to_the_soak(path=LEFT_TO_THE_SOAK):
    """The names of the cases that CI leaves to the soak, as "Suite.Case"."""
    if not path.exists():
        return set()
    return {line.split("#", 1)[0].strip() for line in path.read_text().splitlines()} - {""}


def read_costs(costs):
    """The seconds of each case that the table lists."""
    found = {}
    for line in Path(costs).read_text().splitlines():
        fields = line.split("#", 1)[0].split()
        if len(fields) == 2:
            found[fields[1]] = float(fields[0])
    return found


def entries(program, tests_folder, costs, left_to_the_soak=frozenset()):
    unit_cases = []
    for suite in list_suites(program):
        suite_units = []
        for case in suite["testsuite"]:
            case_name = f"{suite['name']}.{case['name']}"
            name = f"{prefix_of(case['file'], tests_folder)}.{case_name}"
            if not in_the_value_sample(name):
                continue
            yield f'add_test("{name}" "{program}" "--gtest_filter={case_name}" --gtest_brief=1)\n'
            if name in costs:
                yield f'set_tests_properties("{name}" PROPERTIES COST {costs[name]:g})\n'
            run = run_of(name, case_name)
            if run:
                yield f'set_tests_properties("{name}" PROPERTIES {run})\n'
            soak_only = case_name in left_to_the_soak
            if soak_only:
                yield f'set_tests_properties("{name}" PROPERTIES LABELS {SOAK_LABEL})\n'
            is_journey = name.startswith("journey.")
            in_order_every = JOURNEYS_IN_ORDER_EVERY if is_journey else UNITS_IN_ORDER_EVERY
            if not run and in_sample(f"loader.{name}", in_order_every):
                yield from in_loader_orders(program, case_name, name, soak_only, costs)
            if not is_journey:
                suite_units.append(case_name)
            elif not run:
                if in_sample(name, GAINS_EVERY):
                    yield f'set_tests_properties("{name}" PROPERTIES ENVIRONMENT KEPT_GAINS=1)\n'
                if in_sample(f"draws.{name}", DRAWS_EVERY):
                    yield f'add_test("draws.{name}" "{program}" "--gtest_filter={case_name}" --gtest_brief=1)\n'
                    yield f'set_tests_properties("draws.{name}" PROPERTIES ENVIRONMENT EXTRA_DRAWS={DRAWS})\n'
                    if soak_only:
                        yield f'set_tests_properties("draws.{name}" PROPERTIES LABELS {SOAK_LABEL})\n'
                    if f"draws.{name}" in costs:
                        yield f'set_tests_properties("draws.{name}" PROPERTIES COST {costs[f"draws.{name}"]:g})\n'
        # A whole suite by its pattern: the filter is one argument, which the system allows 128 KiB at most.
        whole = len(suite_units) == len(suite["testsuite"])
        unit_cases += [f"{suite['name']}.*"] if suite_units and whole else suite_units
    if unit_cases:
        name = f"shuffled.{Path(program).name}"
        cases = ":".join(unit_cases)
        yield f'add_test("{name}" "{program}" "--gtest_filter={cases}" --gtest_shuffle)\n'
        yield f'set_tests_properties("{name}" PROPERTIES COST {costs.get(name, SHUFFLED_COST):g})\n'
        yield f'set_tests_properties("{name}" PROPERTIES TIMEOUT {SHUFFLED_TIMEOUT_S})\n'


def main(program, tests_folder, costs, output):
    listed = entries(program, tests_folder, read_costs(costs), read_left_to_the_soak())
    Path(output).write_text("".join(listed))


if __name__ == "__main__":
    main(*sys.argv[1:])
