#include "support/engine/exit_race.h"

#include <atomic>
#include <cstdlib>
#include <thread>

namespace Engine {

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
    std::exit(0);
}

}  // namespace Engine
