#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/boot/app.h"
#include "app/boot/command_line.h"
#include "app/services/bootstrap_config.h"
#include "engine/audio/audio_device.h"
#include "engine/core/exit_deadline.h"
#include "engine/core/log.h"
#include "engine/device/application.h"
#include "engine/device/folder_lock.h"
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

/// Takes the data folder for this process, before anything reads or writes it, and holds it until the process
/// has ended: a second game on the same folder would undo the first's preferences, and take its writes under
/// way for leftovers of a crash. The hold is never let go of here, since what still waits is written as the
/// statics go at the exit; the system lets go of it then. False when another game holds the folder.
bool HoldTheDataFolder() {
    std::optional<FolderLock> lock = FolderLock::TryTake(Folders::Data());
    if (!lock) {
        return false;
    }
    static const FolderLock* const s_held = new FolderLock(std::move(*lock));
    return s_held != nullptr;
}

/// Plays until the game ends. False, with nothing touched, when another game holds the data folder.
bool Play(const LaunchOptions& options) {
    Folders::SetRoot(options.DataDir);
    if (!HoldTheDataFolder()) {
        std::cerr << "Taviolo is already running with this data folder.\n";
        return false;
    }
    // Declared before the run, so that it outlasts the whole teardown that follows it, which it bounds.
    std::optional<ExitDeadline> deadline;
    // The phone hands a launch link to the game the same way: it waits here until a screen can be left.
    if (!options.LaunchUri.empty()) {
        Preferences::SetString(PlayerPrefsKeys::DEEP_LINK_PREF_KEY, options.LaunchUri);
        Preferences::Save();
    }
    std::optional<Sandbox::Server> sandbox;
    std::optional<Sandbox::SdkStandIns> plugins;
    if (options.ConfigFile.empty()) {
        sandbox.emplace(Folders::Data());
        plugins.emplace(Folders::Data());
        plugins->DeleteAccountsOn(*sandbox);
        Application::Profile().Reachability = NetworkReachability::LocalArea;
    }

    Runtime runtime;
    const Ref<BootstrapConfig> config =
        sandbox ? ConfigFor(*sandbox) : BootstrapConfig::FromFile(options.ConfigFile);
    std::optional<Window> window;
    std::optional<AudioDevice> speakers;
    if (!options.IsHeadless) {
        window.emplace(Window::Options{.title = "Taviolo", .fullScreen = options.IsFullScreen});
        speakers.emplace();
    }

    if (options.IsPreviewTool) {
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
        return true;
    }
    App app(config);
    AnnounceStart(*app.Game().Resolve<GameStateMachine>());
    QuitOnSignals();
    app.Start();
    runtime.Run();
    deadline.emplace();
    return true;
}

int Fail(const std::exception& error) {
    std::cerr << "taviolo: " << error.what() << '\n';
    return EXIT_FAILURE;
}

}  // namespace
}  // namespace Taviolo

int main(int argc, char** argv) {
    const Taviolo::CommandLine commandLine = Taviolo::CommandLine::Parse(argc, argv);
    std::cout << commandLine.Output;
    std::cerr << commandLine.Errors;
    if (!commandLine.Options) {
        return commandLine.ExitCode;
    }
    try {
        return Taviolo::Play(*commandLine.Options) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        return Taviolo::Fail(error);
    }
}
