#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Taviolo {

/// The real program, built beside the test program, run in a process of its own with no display, what it
/// says going to a log. Killed when it goes, if it still runs.
///
///     GameProcess game({"--data-dir", folder});
///     ASSERT_TRUE(game.WaitForLine("is running")) << game.Log();
class GameProcess {
public:
    explicit GameProcess(const std::vector<std::string>& arguments);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    /// The program that it runs: "taviolo" beside this test program.
    static std::filesystem::path Program();

    /// Whether the log says `line` within `patience`; false at once when the process ends without it.
    bool WaitForLine(std::string_view line, std::chrono::seconds patience = std::chrono::seconds(120));
    /// The exit code once it has ended, within `patience`; nothing if it still runs then, or ended by a
    /// signal.
    std::optional<int> WaitForExit(std::chrono::seconds patience = std::chrono::seconds(60));

    void Signal(int signal) const;
    std::string Log() const;

private:
    std::filesystem::path _log;
    pid_t _pid = 0;
    bool _hasEnded = false;
    int _status = 0;
};

}  // namespace Taviolo
