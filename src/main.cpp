#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/boot/app.h"
#include "app/services/bootstrap_config.h"
#include "engine/audio/audio_device.h"
#include "engine/core/exit_deadline.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/device/application.h"
#include "engine/device/folders.h"
#include "engine/device/preferences.h"
#include "engine/render/window.h"
#include "engine/scene/runtime.h"
#include "framework/states/game_state_machine.h"
#include "player/model/player_prefs_keys.h"
#include "sandbox/sdk/sdk_stand_ins.h"
#include "sandbox/server.h"

namespace Taviolo {
namespace {

struct Options {
    bool isHeadless = false;
    bool isFullScreen = false;
    bool isPreviewTool = false;
    std::filesystem::path configFile;
    std::filesystem::path dataDir;
    std::string launchUri;
};

void QuitOnSignals() {
    for (const int signal : {SIGINT, SIGTERM}) {
        std::signal(signal, [](int) { Runtime::Quit(); });
    }
}

Ref<BootstrapConfig> ConfigFor(const Sandbox::Server& sandbox) {
    const Ref<BootstrapConfig> config = BootstrapConfig::Create();
    config->ServiceUrl = sandbox.Url();
    config->ServerMaintenanceUrl = sandbox.MaintenanceUrl();
    return config;
}

/// Says once that the content is there and the first state has been entered.
void AnnounceStart(GameStateMachine& machine) {
    machine.StateEntering.Add({Unowned, [hasAnnounced = false]() mutable {
                                   if (!std::exchange(hasAnnounced, true)) {
                                       LogInfo("Taviolo " TAVIOLO_VERSION " is running");
                                   }
                               }});
}

void Play(const Options& options) {
    // Declared first, so that it outlasts the whole teardown that follows the run, which it bounds.
    std::optional<ExitDeadline> deadline;
    Folders::SetRoot(options.dataDir);
    // The phone hands a launch link to the game the same way: it waits here until a screen can be left.
    if (!options.launchUri.empty()) {
        Preferences::SetString(PlayerPrefsKeys::DEEP_LINK_PREF_KEY, options.launchUri);
        Preferences::Save();
    }
    std::optional<Sandbox::Server> sandbox;
    std::optional<Sandbox::SdkStandIns> plugins;
    if (options.configFile.empty()) {
        sandbox.emplace(Folders::Data());
        plugins.emplace(Folders::Data());
        plugins->DeleteAccountsOn(*sandbox);
        Application::Profile().Reachability = NetworkReachability::LocalArea;
    }

    Runtime runtime;
    const Ref<BootstrapConfig> config =
        sandbox ? ConfigFor(*sandbox) : BootstrapConfig::FromJson(Files::Read(options.configFile));
    std::optional<Window> window;
    std::optional<AudioDevice> speakers;
    if (!options.isHeadless) {
        window.emplace(Window::Options{.title = "Taviolo", .fullScreen = options.isFullScreen});
        speakers.emplace();
    }

    if (options.isPreviewTool) {
        if (sandbox) {
            // Its port changes from run to run, so the tool asks for the address.
            LogInfo("The sandbox serves the preview tool's assets at " + sandbox->Url() + "/assets/preview");
        }
        App app(config, AppMode::PreviewTool);
        QuitOnSignals();
        app.Start();
        LogInfo("Taviolo " TAVIOLO_VERSION " preview tool is running");
        runtime.Run();
        deadline.emplace();
        return;
    }
    App app(config);
    AnnounceStart(*app.Game().Resolve<GameStateMachine>());
    QuitOnSignals();
    app.Start();
    runtime.Run();
    deadline.emplace();
}

int Fail(const std::exception& error) {
    std::cerr << "taviolo: " << error.what() << '\n';
    return EXIT_FAILURE;
}

}  // namespace
}  // namespace Taviolo

int main(int argc, char** argv) {
    Taviolo::Options options;
    CLI::App commandLine{"Taviolo, a turn-based squad battle game"};
    commandLine.set_version_flag("--version", TAVIOLO_VERSION);
    commandLine
        .add_option("--config", options.configFile,
                    "Play on the servers of this bootstrap configuration, not in the sandbox")
        ->type_name("FILE");
    commandLine
        .add_option("--data-dir", options.dataDir, "Keep the saved data and the cache below this folder")
        ->type_name("DIR");
    commandLine.add_flag("--headless", options.isHeadless, "Run with no window and no sound");
    commandLine.add_flag("--full-screen", options.isFullScreen, "Fill the screen");
    commandLine.add_flag(
        "--preview", options.isPreviewTool,
        "Start the developers' preview tool, which shows the units and scenes of an asset server");
    commandLine
        .add_option("link", options.launchUri, "Open the game at a link, such as taviolo://deeplink/Store")
        ->type_name("URI");
    try {
        commandLine.parse(argc, argv);
        Taviolo::Play(options);
        return EXIT_SUCCESS;
    } catch (const CLI::Success& request) {
        return commandLine.exit(request);
    } catch (const std::exception& error) {
        return Taviolo::Fail(error);
    }
}
