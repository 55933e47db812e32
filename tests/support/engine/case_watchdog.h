#pragma once

#include <chrono>

namespace Engine::Testing {

/// How long one case may run before the watchdog ends the program: well under what CTest allows a whole
/// program, so that a case that waits forever names itself rather than the program timing out in silence.
/// `CASE_TIME_LIMIT=N` sets it to N seconds; 0 turns the watchdog off, as for a case held in a debugger.
constexpr std::chrono::seconds CASE_TIME_LIMIT{300};

/// Gives the running case a limit of its own, counted from now, until it ends. When a case runs past its
/// limit, the watchdog prints the case's name and the stack of every thread, and ends the program as failed.
void LimitThisCase(std::chrono::milliseconds limit);

/// Prints the stack of every other thread of the program, each under its name, to the standard error.
void PrintEveryStack();

}  // namespace Engine::Testing
