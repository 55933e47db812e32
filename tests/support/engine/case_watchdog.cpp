/*
 * Ends the test program when a case outlives its time limit, after asking the other threads to
 * print their stacks to stderr. A GoogleTest listener starts and ends the watch around each case,
 * and `LimitThisCase` starts it again with another limit. One detached thread sleeps on a
 * condition variable until the case is due; each change of the shared state is made under the
 * lock, raises `_changes` and wakes it.
 */
#include "support/engine/case_watchdog.h"

#include <execinfo.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

// Weak, so its address is null where no sanitizer is linked in, which `PrintOwnStack` tests.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace Engine::Testing {

namespace {

using std::chrono::steady_clock;

/// How long a thread is given to print its stack before the watchdog goes on to the next.
constexpr std::chrono::seconds STACK_PATIENCE{10};

// Raised by the signal handler once a stack is out; `PrintEveryStack` waits for it to move.
std::atomic<int> s_stacksPrinted{0};

// `write` may take only part of the text, hence the loop, and it needs no stdio lock that a stuck
// thread could hold. An error gives up rather than spins.
void Say(const std::string& text) {
    for (size_t written = 0; written < text.size();) {
        const ssize_t count = write(STDERR_FILENO, text.data() + written, text.size() - written);
        if (count <= 0) {
            return;
        }
        written += static_cast<size_t>(count);
    }
}

void PrintOwnStack(int) {
    if (__sanitizer_print_stack_trace != nullptr) {
        __sanitizer_print_stack_trace();
    } else {
        constexpr int DEEPEST = 128;
        void* frames[DEEPEST];
        // Writes straight to the descriptor without `malloc`, whose lock the interrupted thread
        // may hold.
        backtrace_symbols_fd(frames, backtrace(frames, DEEPEST), STDERR_FILENO);
    }
    s_stacksPrinted.fetch_add(1);
}

std::string ThreadName(const std::filesystem::path& task) {
    std::ifstream file(task / "comm");
    std::string name;
    std::getline(file, name);
    return name;
}

/// Whether the thread keeps `signal` from reaching it, as the driver's drawing threads do.
bool Blocks(const std::filesystem::path& task, int signal) {
    std::ifstream file(task / "status");
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with("SigBlk:")) {
            // The mask is hexadecimal, with signal n at bit n - 1: for signal 10, a mask of
            // 0000000000000200 shifted right by 9 gives 1, so it is blocked.
            const uint64_t blocked = std::stoull(line.substr(line.find_first_not_of(" \t", 7)), nullptr, 16);
            return (blocked >> (signal - 1) & 1) != 0;
        }
    }
    return false;
}

std::chrono::milliseconds LimitFromEnvironment() {
    const char* seconds = std::getenv("CASE_TIME_LIMIT");
    // In whole seconds: "30" gives 30000 ms. "0", or text that is no number, gives zero, which
    // `Start` takes as no limit.
    return seconds != nullptr ? std::chrono::seconds(std::atoi(seconds)) : CASE_TIME_LIMIT;
}

/// Watches one case at a time, on a thread of its own that sleeps until the case is due. Never destroyed, as
/// the thread waits on it until the program ends.
class Watchdog {
public:
    static Watchdog& Get() {
        static auto* watchdog = new Watchdog;
        return *watchdog;
    }

    void Start(std::string name) { Start(std::move(name), _defaultLimit); }

    void Start(std::string name, std::chrono::milliseconds limit) {
        const std::lock_guard lock(_mutex);
        if (!_isWatching) {
            std::thread([this] { Watch(); }).detach();
            _isWatching = true;
        }
        _name = std::move(name);
        _limit = limit;
        // Counted from this call, so a limit set in mid-case grants its full length from there.
        _due = steady_clock::now() + limit;
        _isInCase = true;
        _isRunning = limit > std::chrono::milliseconds::zero();
        ++_changes;
        _changed.notify_all();
    }

    /// A death test's own process hears of no case starting, so the case is started here.
    void Limit(std::chrono::milliseconds limit) {
        std::string name;
        {
            const std::lock_guard lock(_mutex);
            name = _name;
            if (!_isInCase) {
                const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
                if (info == nullptr) {
                    throw std::logic_error("No case is running to be limited");
                }
                name = std::string(info->test_suite_name()) + "." + info->name();
            }
        }
        // Called with the lock released, as `Start` takes the same mutex, which is not recursive.
        Start(std::move(name), limit);
    }

    void End() {
        const std::lock_guard lock(_mutex);
        _isInCase = false;
        _isRunning = false;
        ++_changes;
        _changed.notify_all();
    }

private:
    [[noreturn]] void Watch() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _changed.wait(lock, [this] { return _isRunning; });
            // Tells this watch from a later one. If the case ends and the next starts before this
            // thread wakes, `_isRunning` is true again, but the count has moved on by two, so the
            // loop takes up the new due time.
            const int changes = _changes;
            // False only when the due time passes with no change. The lock then stays held to the
            // exit, so the name cannot change while the report is written.
            if (!_changed.wait_until(lock, _due, [&] { return _changes != changes; })) {
                break;
            }
        }
        Say("\nThe case " + _name + " ran past its limit of " + std::to_string(_limit.count()) +
            " ms: it waits for something that will not come. The stack of every thread follows.\n");
        PrintEveryStack();
        Say("\nThe case " + _name + " was ended by the watchdog.\n");
        // Runs no destructors or exit handlers, which could wait on the very threads that are
        // stuck.
        std::_Exit(EXIT_FAILURE);
    }

    const std::chrono::milliseconds _defaultLimit = LimitFromEnvironment();

    // Guarded by the lock.
    std::mutex _mutex;
    std::condition_variable _changed;
    std::string _name;
    std::chrono::milliseconds _limit{};
    steady_clock::time_point _due;
    bool _isWatching = false;
    bool _isInCase = false;
    /// In a case that has a limit.
    bool _isRunning = false;
    int _changes = 0;
};

class WatchEachCase final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& info) override {
        Watchdog::Get().Start(std::string(info.test_suite_name()) + "." + info.name());
    }
    void OnTestEnd(const testing::TestInfo&) override { Watchdog::Get().End(); }
};

// Its initialiser registers the listener before `main` runs; GoogleTest then owns the listener.
[[maybe_unused]] const bool IS_WATCHING = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new WatchEachCase);
    return true;
}();

}  // namespace

void LimitThisCase(std::chrono::milliseconds limit) {
    Watchdog::Get().Limit(limit);
}

// Each other thread prints its own stack, one at a time, from a signal handler.
void PrintEveryStack() {
    const int signal = SIGRTMIN + 7;
    struct sigaction action = {};
    action.sa_handler = &PrintOwnStack;
    // Lets a system call that the signal interrupts resume where it can, instead of failing with
    // `EINTR`.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);

    const auto self = static_cast<pid_t>(syscall(SYS_gettid));
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        const std::string id = task.path().filename().string();
        const auto thread = static_cast<pid_t>(std::atoi(id.c_str()));
        if (thread == self) {
            continue;
        }
        Say("\nThread " + id + " (" + ThreadName(task.path()) + "):\n");
        if (Blocks(task.path(), signal)) {
            Say("  (it blocks the signal that would print its stack)\n");
            continue;
        }
        // Read before the signal goes out: a handler that finished first would otherwise go
        // unnoticed, and the wait would last its full patience.
        const int before = s_stacksPrinted.load();
        if (syscall(SYS_tgkill, getpid(), thread, signal) != 0) {
            Say("  (it has ended)\n");
            continue;
        }
        const auto due = steady_clock::now() + STACK_PATIENCE;
        while (s_stacksPrinted.load() == before && steady_clock::now() < due) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (s_stacksPrinted.load() == before) {
            Say("  (it did not answer)\n");
        }
    }
}

}  // namespace Engine::Testing
