#pragma once

#include <optional>
#include <string>

#include "engine/core/event.h"

namespace Engine {

/// Whose rules the app follows, whatever machine it runs on.
enum class PlatformKind { Editor, Android, Ios };

enum class NetworkReachability { NotReachable, CarrierData, LocalArea };

enum class SystemLanguage {
    Other,
    English,
    French,
    German,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
};

/// What the device reports about itself and the installed app. `main` and tests may edit it, and it outlasts
/// a restart of the app.
struct DeviceProfile {
    PlatformKind Platform = PlatformKind::Android;
    std::string Identifier = "com.example.taviolo";
    std::string Version = TAVIOLO_VERSION;
    std::string GraphicsDeviceName;

    /// Such as "pt-BR". Empty follows the environment.
    std::string CultureName;

    /// None follows the machine's network interfaces. Set it when the servers are on this machine.
    std::optional<NetworkReachability> Reachability;
};

}  // namespace Engine

/// The running app as the operating system sees it. Quitting is `Runtime::Quit`, and the log hook `LogHook`.
namespace Engine::Application {

DeviceProfile& Profile();

PlatformKind Platform();
bool IsEditor();
const std::string& Identifier();
const std::string& Version();
const std::string& GraphicsDeviceName();

/// The user's culture, such as "en-US", and its language.
std::string CultureName();
SystemLanguage Language();

NetworkReachability Reachability();

/// The app starts with the focus and not paused. It is paused while it is in the background or minimized.
bool HasFocus();
bool IsPaused();
Event<bool>& FocusChanged();
Event<bool>& PauseChanged();

/// For the window, and for tests. Pausing also saves the preferences, as the app may never come back.
void SetFocus(bool hasFocus);
void SetPaused(bool isPaused);

/// Sends the app behind the others, as the home key would: it loses the focus and pauses, and the window
/// minimizes itself when it takes the request.
void MoveToBackground();
bool TakeBackgroundRequest();

}  // namespace Engine::Application
