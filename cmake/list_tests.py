"""Writes the CTest entries of a GoogleTest program: list_tests.py PROGRAM TESTS_FOLDER OUTPUT

A case is named for the top folder of its source file (battle.Suite.Case), and a journey for its
feature (journey.home.Suite.Case, from journeys/home/*.cpp or journeys/home_test.cpp).
"""

import json
import re
import subprocess
import sys
import tempfile
from pathlib import Path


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


def entries(program, tests_folder):
    for suite in list_suites(program):
        for case in suite["testsuite"]:
            case_name = f"{suite['name']}.{case['name']}"
            name = f"{prefix_of(case['file'], tests_folder)}.{case_name}"
            yield f'add_test("{name}" "{program}" "--gtest_filter={case_name}" --gtest_brief=1)\n'


def main(program, tests_folder, output):
    Path(output).write_text("".join(entries(program, tests_folder)))


if __name__ == "__main__":
    main(*sys.argv[1:])
