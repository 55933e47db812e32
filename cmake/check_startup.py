"""Fails when a test program spends long before its first case: check_startup.py PROGRAM SECONDS

CTest starts the program once for each of its cases, and each start registers every case of the program
before it runs the one asked for. What a start does (a parameter list made of whole files, a table read
into memory) is paid again by every case: three seconds of it once cost the run hours of processor time.
This starts the program with no case to run and fails if that took more than SECONDS of processor time,
which a busy machine inflates far less than it does the time on the clock.
"""

import resource
import subprocess
import sys


def main(program, seconds):
    limit = float(seconds)
    subprocess.run([program, "--gtest_filter=-*"], stdout=subprocess.DEVNULL, check=True)
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    spent = usage.ru_utime + usage.ru_stime
    print(f"{program} starts in {spent:.2f} s of processor time")
    if spent > limit:
        sys.exit(f"{program} takes {spent:.2f} s of processor time to start with no case, more than {limit:g} s: "
                 "every case pays it again. Make what the cases' parameters need in the case, not as the "
                 "program registers them.")


if __name__ == "__main__":
    main(*sys.argv[1:])
