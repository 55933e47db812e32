#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/device/folders.h"
#include "engine/render/window.h"
#include "engine/scene/runtime.h"

namespace {

struct Options {
    bool isHeadless = false;
    bool isFullScreen = false;
    std::filesystem::path folder;
};

void QuitOnSignals() {
    for (const int signal : {SIGINT, SIGTERM}) {
        std::signal(signal, [](int) { Engine::Runtime::Quit(); });
    }
}

void Run(const Options& options) {
    Engine::Folders::SetRoot(options.folder);
    Engine::Runtime runtime;
    std::optional<Engine::Window> window;
    if (!options.isHeadless) {
        window.emplace(Engine::Window::Options{.title = "Taviolo", .fullScreen = options.isFullScreen});
    }
    QuitOnSignals();
    Engine::LogInfo("Taviolo " TAVIOLO_VERSION " is running");
    runtime.Run();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App commandLine{"Taviolo, a turn-based squad battle game"};
    commandLine.set_version_flag("--version", TAVIOLO_VERSION);
    commandLine.add_flag("--headless", options.isHeadless, "Run with no window");
    commandLine.add_flag("--full-screen", options.isFullScreen, "Fill the screen");
    commandLine.add_option("--folder", options.folder, "Keep the saved data and the cache below this folder");
    CLI11_PARSE(commandLine, argc, argv);

    return Engine::Guarded([&] { Run(options); }, "start-up") ? EXIT_SUCCESS : EXIT_FAILURE;
}
