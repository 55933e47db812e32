#include <string>
#include <vector>

#include "app/boot/command_line.h"
#include "fuzz/targets/fuzz_targets.h"

namespace Taviolo::Fuzz {

namespace {

/// Whether the value came from the arguments, whole.
bool IsGiven(std::string_view value, std::string_view input) {
    return value.empty() || input.find(value) != std::string_view::npos;
}

}  // namespace

// The command line that starts the game, its arguments apart at each zero byte. It either starts the game
// with what the arguments name, or prints why not (or the help, or the version) and exits with a code that
// tells which.
void GameCommandLine(std::string_view input) {
    std::vector<std::string> arguments{"taviolo"};
    for (size_t start = 0; start < input.size();) {
        const size_t end = std::min(input.find('\0', start), input.size());
        arguments.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    const CommandLine line = CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
    if (line.Options) {
        const LaunchOptions& options = *line.Options;
        if (line.ExitCode != 0 || !line.Output.empty() || !line.Errors.empty()) {
            __builtin_trap();  // a start that also reports a fault
        }
        if (!IsGiven(options.LaunchUri, input) || !IsGiven(options.ConfigFile.native(), input) ||
            !IsGiven(options.DataDir.native(), input)) {
            __builtin_trap();  // a value that no argument gave
        }
        return;
    }
    if (line.ExitCode != 0 ? line.Errors.empty() : line.Output.empty()) {
        __builtin_trap();  // an exit that says nothing of why
    }
}

}  // namespace Taviolo::Fuzz
