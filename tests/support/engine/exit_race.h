#pragma once

namespace Engine {

/// Starts a thread that does `work` over and over, waits for its first round, and ends the program with
/// `std::exit(0)` while it still runs: the exit destroys the program's statics under the thread's feet. Call
/// it inside `EXPECT_EXIT(..., testing::ExitedWithCode(0), "")`; a static that the work reads after its
/// destruction shows as a sanitizer report and a code other than 0. The exit is not checked for leaks.
[[noreturn]] void RunWhileTheProgramExits(void (*work)());

}  // namespace Engine
