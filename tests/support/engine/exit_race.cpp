#include "support/engine/exit_race.h"

#include <atomic>
#include <cstdlib>
#include <thread>

namespace Engine {
namespace {

std::atomic<bool> s_isExitingUnderWork = false;

}  // namespace

void RunWhileTheProgramExits(void (*work)()) {
    static std::atomic<bool> hasStarted = false;
    std::thread worker([work] {
        for (;;) {
            work();
            hasStarted = true;
        }
    });
    worker.detach();
    while (!hasStarted) {
        std::this_thread::yield();
    }
    s_isExitingUnderWork = true;
    std::exit(0);
}

}  // namespace Engine

/// The leak check that runs as the program ends stops every thread to read its stack, and the worker above
/// may be waiting on a lock that the exit has destroyed: the check then never returns, and the death test's
/// child holds its output open until the case times out. What such a child leaves behind is left on purpose
/// (a thread that runs, the objects it reads), so its exit is not checked for leaks.
extern "C" int __lsan_is_turned_off() {
    return Engine::s_isExitingUnderWork ? 1 : 0;
}
