#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Engine {

/// Bounds the end of the program. Made once the run is over, it ends the process if the teardown that
/// follows (services shut down, threads stopped, what waits to be written written) has not destroyed it
/// within its patience: a thread stuck on the network or a stalled disk would otherwise hold the process
/// open for ever. Past the patience it says which workers still run and ends the process at once, with
/// `EXIT_CODE`, waiting for nothing and destroying no static under the threads that still run.
///
///     runtime.Run();
///     deadline.emplace();      // declared before the app, so that it is destroyed after it
class ExitDeadline {
public:
    /// Far longer than a working network and disk take to let go.
    static constexpr std::chrono::milliseconds PATIENCE{10'000};
    static constexpr int EXIT_CODE = 3;

    explicit ExitDeadline(std::chrono::milliseconds patience = PATIENCE);
    ~ExitDeadline();
    ExitDeadline(const ExitDeadline&) = delete;
    ExitDeadline& operator=(const ExitDeadline&) = delete;

private:
    void Watch(std::chrono::milliseconds patience);

    std::mutex _mutex;
    std::condition_variable _ended;
    bool _hasEnded = false;
    std::thread _watcher;
};

}  // namespace Engine
