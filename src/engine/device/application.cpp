#include "engine/device/application.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <unicode/locid.h>

#include <chrono>
#include <map>

#include "engine/core/app_static.h"
#include "engine/core/clock.h"
#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/preferences.h"
#include "engine/scene/loader_thread.h"

namespace Engine::Application {

namespace {

constexpr TimeSpan REACHABILITY_CHECK_INTERVAL = TimeSpan::FromSeconds(1);
/// How long a pause holds the main thread for the disk: a system that sees its app stand still for longer
/// takes it to have hung. What has not been written by then still is, on the loader thread.
constexpr std::chrono::milliseconds PAUSE_WRITE_PATIENCE{2'000};

struct Lifecycle {
    bool hasFocus = true;
    bool isPaused = false;
    Event<bool> focusChanged;
    Event<bool> pauseChanged;
    bool backgroundRequested = false;
};

AppStatic<Lifecycle> s_lifecycle;

bool HasNetworkInterface() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return true;  // When in doubt, let a connection be tried.
    }
    bool found = false;
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
        found |= (entry->ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) == IFF_RUNNING;
    }
    freeifaddrs(interfaces);
    return found;
}

SystemLanguage KindOfChinese(const std::vector<std::string>& subtags) {
    const auto hasAny = [&](std::initializer_list<std::string_view> wanted) {
        return Lists::Any(wanted, [&](std::string_view subtag) { return Lists::Contains(subtags, subtag); });
    };
    if (hasAny({"Hant", "TW", "HK", "MO"}) && !hasAny({"Hans"})) {
        return SystemLanguage::ChineseTraditional;
    }
    return hasAny({"Hans", "CN", "SG"}) ? SystemLanguage::ChineseSimplified : SystemLanguage::Chinese;
}

}  // namespace

DeviceProfile& Profile() {
    static DeviceProfile profile;
    return profile;
}

PlatformKind Platform() {
    return Profile().Platform;
}

bool IsEditor() {
    return Platform() == PlatformKind::Editor;
}

const std::string& Identifier() {
    return Profile().Identifier;
}

const std::string& Version() {
    return Profile().Version;
}

const std::string& GraphicsDeviceName() {
    return Profile().GraphicsDeviceName;
}

std::string CultureName() {
    if (!Profile().CultureName.empty()) {
        return Profile().CultureName;
    }
    const icu::Locale& locale = icu::Locale::getDefault();
    const std::string language = locale.getLanguage();
    const std::string country = locale.getCountry();
    if (language.size() < 2) {
        return "en-US";  // The environment asks for the plain "C" locale.
    }
    return country.empty() ? language : language + "-" + country;
}

SystemLanguage Language() {
    using enum SystemLanguage;
    static const std::map<std::string, SystemLanguage> languages = {
        {"en", English}, {"fr", French},     {"de", German},  {"it", Italian}, {"ja", Japanese},
        {"ko", Korean},  {"pt", Portuguese}, {"ru", Russian}, {"es", Spanish},
    };
    const std::vector<std::string> subtags = Strings::Split(CultureName(), '-');
    return subtags.front() == "zh" ? KindOfChinese(subtags)
                                   : Lists::ValueOr(languages, subtags.front(), Other);
}

NetworkReachability Reachability() {
    if (Profile().Reachability) {
        return *Profile().Reachability;
    }
    // A check is due again after a sleep, in which the network may have come or gone.
    static TimeSpan nextCheck = TimeSpan::Min();
    static bool isOnline = false;
    if (const TimeSpan now = Clock::Elapsed(); now >= nextCheck) {
        nextCheck = now + REACHABILITY_CHECK_INTERVAL;
        isOnline = HasNetworkInterface();
    }
    return isOnline ? NetworkReachability::LocalArea : NetworkReachability::NotReachable;
}

bool HasFocus() {
    return s_lifecycle->hasFocus;
}

bool IsPaused() {
    return s_lifecycle->isPaused;
}

Event<bool>& FocusChanged() {
    return s_lifecycle->focusChanged;
}

Event<bool>& PauseChanged() {
    return s_lifecycle->pauseChanged;
}

void SetFocus(bool hasFocus) {
    if (std::exchange(s_lifecycle->hasFocus, hasFocus) != hasFocus) {
        Guarded([&] { FocusChanged()(hasFocus); }, "focus change");
    }
}

void SetPaused(bool isPaused) {
    if (std::exchange(s_lifecycle->isPaused, isPaused) == isPaused) {
        return;
    }
    Guarded([&] { PauseChanged()(isPaused); }, "pause change");
    if (isPaused) {
        // A paused app may be ended without another word: what it saved is on the disk before it goes on.
        Preferences::Save();
        if (!LoaderThread::Finish(PAUSE_WRITE_PATIENCE)) {
            LogWarning("The app paused before the disk had taken what it was given");
        }
    }
}

void MoveToBackground() {
    s_lifecycle->backgroundRequested = true;
    SetFocus(false);
    SetPaused(true);
}

bool TakeBackgroundRequest() {
    return std::exchange(s_lifecycle->backgroundRequested, false);
}

}  // namespace Engine::Application
