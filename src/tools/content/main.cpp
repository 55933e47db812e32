/*
 * Runs the build from the command line or, when a picture is asked for, only draws that. Warnings,
 * problems and exceptions go to the error stream, and the exit code tells whether there were any.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "tools/content/content_build.h"
#include "tools/content/preview_picture.h"

namespace {

int BuildAndReport(const Taviolo::Content::BuildSettings& settings) {
    const Taviolo::Content::BuildResult result = Taviolo::Content::Build(settings);
    for (const std::string& warning : result.Warnings) {
        fmt::print(stderr, "{}\n", warning);
    }
    for (const std::string& problem : result.Problems) {
        fmt::print(stderr, "{}\n", problem);
    }
    // A warning fails the run just as a problem does, though the content has been written by then.
    return result.Problems.empty() && result.Warnings.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    // These folders hold unless an option overwrites them.
    Taviolo::Content::BuildSettings settings{TAVIOLO_SOURCE_DIR "/content", TAVIOLO_BUILD_DIR};
    std::pair<std::string, std::string> picture;

    CLI::App app("Checks the content, and packs it into bundles and built-in resources.");
    app.add_option("--source", settings.SourceFolder, "The content folder");
    app.add_option("--out", settings.BuildFolder, "The build folder");
    app.add_flag("--all", settings.ChecksAll, "Check also what has not changed");
    app.add_option("--picture", picture, "Only draw a view, piece or asset into a PNG file")
        ->type_name("NAME FILE");
    // The macro returns from main by itself, with CLI11's exit code, on a wrong argument or a
    // request for help.
    CLI11_PARSE(app, argc, argv);

    try {
        if (picture.first.empty()) {
            return BuildAndReport(settings);
        }
        Taviolo::Content::SavePreviewPicture(settings.SourceFolder, picture.first, picture.second);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
