#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Taviolo {

/// How the player asked the game to start.
struct LaunchOptions {
    bool IsHeadless = false;
    bool IsFullScreen = false;
    bool IsPreviewTool = false;
    /// Empty for the sandbox.
    std::filesystem::path ConfigFile;
    std::filesystem::path DataDir;
    std::string LaunchUri;
};

/// The game's command line, read: the options to start with, or what to print instead (the help, the
/// version, or what is wrong with it) and the code to exit with.
struct CommandLine {
    /// None when the game does not start.
    std::optional<LaunchOptions> Options;
    std::string Output;
    std::string Errors;
    int ExitCode = 0;

    static CommandLine Parse(int argc, const char* const* argv);
};

}  // namespace Taviolo
