/*
 * Turns the program's arguments into a CommandLine by means of CLI11, and neither prints nor
 * exits: the caller gets the texts and the exit code. A line that parses fills Options; a request
 * for help or the version, or an error, leaves it empty.
 */
#include "app/boot/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <sstream>

namespace Taviolo {

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
    LaunchOptions options;
    CLI::App commandLine{"Taviolo, a turn-based squad battle game"};
    commandLine.set_version_flag("--version", TAVIOLO_VERSION);
    commandLine
        .add_option("--config", options.ConfigFile,
                    "Play on the servers of this bootstrap configuration, not in the sandbox")
        ->type_name("FILE");
    commandLine
        .add_option("--data-dir", options.DataDir, "Keep the saved data and the cache below this folder")
        ->type_name("DIR");
    commandLine.add_flag("--headless", options.IsHeadless, "Run with no window and no sound");
    commandLine.add_flag("--full-screen", options.IsFullScreen, "Fill the screen");
    commandLine.add_flag(
        "--preview", options.IsPreviewTool,
        "Start the developers' preview tool, which shows the units and scenes of an asset server");
    commandLine
        .add_option("link", options.LaunchUri, "Open the game at a link, such as taviolo://deeplink/Store")
        ->type_name("URI");
    CommandLine result;
    try {
        commandLine.parse(argc, argv);
        // Moved only once parse has returned, so values from a half-read line never reach the
        // caller.
        result.Options = std::move(options);
    } catch (const CLI::Success& request) {
        // CLI11 throws Success for --help and --version. It derives from ParseError, so this
        // handler has to stand before the next one.
        std::ostringstream output;
        std::ostringstream errors;
        result.ExitCode = commandLine.exit(request, output, errors);
        result.Output = output.str();
        result.Errors = errors.str();
    } catch (const CLI::ParseError& error) {
        // An unknown flag such as --bogus ends here, with EXIT_FAILURE in place of CLI11's own
        // code for that error.
        result.Errors = std::string("taviolo: ") + error.what() + '\n';
        result.ExitCode = EXIT_FAILURE;
    }
    return result;
}

}  // namespace Taviolo
