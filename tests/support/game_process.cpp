/*
 * Starts the game's program as a headless child process and lets a test follow it through its log
 * and its exit status. The constructor spawns the child with both output streams going to one
 * file, which the waits then poll. Whichever wait first sees the child end reaps it and sets
 * `_hasEnded`; the status is kept for later calls, and the destructor kills a child not yet
 * reaped.
 */
#include "support/game_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "engine/core/files.h"
#include "support/engine/test_device.h"

extern char** environ;

namespace Taviolo {

namespace {

constexpr auto POLL = std::chrono::milliseconds(50);

}  // namespace

std::filesystem::path GameProcess::Program() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "taviolo";
}

GameProcess::GameProcess(const std::vector<std::string>& arguments) {
    static int s_started = 0;
    _log = Engine::Testing::TestDevice::Current().Folder / ("process" + std::to_string(++s_started) + ".log");
    std::vector<std::string> line{Program().string(), "--headless"};
    line.insert(line.end(), arguments.begin(), arguments.end());
    // These pointers reach into the strings of `line`, which must not grow or change until the
    // spawn is done.
    std::vector<char*> argv;
    for (std::string& each : line) {
        argv.push_back(each.data());
    }
    argv.push_back(nullptr);
    // Put before the inherited variables, so a lookup that takes the first match finds this one.
    std::vector<std::string> environment{"SDL_AUDIODRIVER=dummy"};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        environment.emplace_back(*variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, _log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Must follow the opening of the log, since it copies that descriptor: both streams then share
    // one file offset and do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int failed = posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        throw std::runtime_error("cannot start " + line.front() + ": build its target, taviolo, first");
    }
}

GameProcess::~GameProcess() {
    if (!_hasEnded) {
        kill(_pid, SIGKILL);
        waitpid(_pid, &_status, 0);
    }
}

bool GameProcess::WaitForLine(std::string_view line, std::chrono::seconds patience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < until) {
        if (Log().find(line) != std::string::npos) {
            return true;
        }
        if (!_hasEnded && waitpid(_pid, &_status, WNOHANG) == _pid) {
            _hasEnded = true;
        }
        if (_hasEnded) {
            // The child may have written the line after the read above and then ended, so the log
            // is read once more.
            return Log().find(line) != std::string::npos;
        }
        std::this_thread::sleep_for(POLL);
    }
    return false;
}

std::optional<int> GameProcess::WaitForExit(std::chrono::seconds patience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    while (!_hasEnded && std::chrono::steady_clock::now() < until) {
        if (waitpid(_pid, &_status, WNOHANG) == _pid) {
            _hasEnded = true;
        } else {
            std::this_thread::sleep_for(POLL);
        }
    }
    // Running out of patience and death by a signal both give nullopt: exit code 3 gives 3,
    // SIGKILL gives nothing.
    if (!_hasEnded || !WIFEXITED(_status)) {
        return std::nullopt;
    }
    return WEXITSTATUS(_status);
}

void GameProcess::Signal(int signal) const {
    // Once reaped, the pid may belong to another process.
    if (!_hasEnded) {
        kill(_pid, signal);
    }
}

std::string GameProcess::Log() const {
    return Engine::Files::TryRead(_log).value_or("");
}

}  // namespace Taviolo
