#include "support/takeover_tour.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <iostream>
#include <regex>
#include <set>

#include "engine/core/format.h"
#include "engine/device/folders.h"
#include "engine/device/preferences.h"
#include "engine/device/secret_store.h"
#include "engine/ui/text_field.h"
#include "engine/ui/toggle.h"
#include "framework/tabs/tab.h"
#include "framework/tabs/tab_group.h"
#include "framework/tabs/tab_view.h"
#include "framework/views/view_controller.h"
#include "player/model/player_domain_controller.h"
#include "proto/battle.pb.h"
#include "sandbox/core/fault.h"
#include "sandbox/settings/account_link.h"
#include "sdk/kelvo_sdk_controller.h"
#include "sdk/revenue/sdk_purchases.h"
#include "social/pvp/services/multiplayer_recovery.h"
#include "support/kind_names.h"

namespace Taviolo {
namespace {

constexpr std::array WAY_NAMES = std::to_array<KindName<TakeoverTour::Way>>({
    {TakeoverTour::Way::InTheSameRun, "InTheSameRun"},
    {TakeoverTour::Way::AfterARestart, "AfterARestart"},
});
static_assert(WAY_NAMES.size() == TakeoverTour::WAYS);

/// The settings of the settings screen that are the device's, kept in its preferences for whoever plays:
/// the others are the account's, kept on the server.
constexpr std::string_view DEVICE_SETTINGS[] = {"MusicToggle", "SfxToggle", "GlobalChatPreviewsToggle",
                                                "VibrationToggle", "PushNotesToggle"};
/// What home shows that turns its pages by itself on a clock of its own, whichever screen stands over it:
/// what it shows, and what a tap on it opens, hangs on the moment.
constexpr std::string_view PAGES_BY_ITSELF[] = {"/PassportSeasonWidget", "/Marquee"};

/// Among the paths that moved, the screen itself: the second visit reached another state or other views.
constexpr std::string_view WHOLE_SCREEN = "*";

bool PagesByItself(const std::string& path) {
    return std::ranges::any_of(PAGES_BY_ITSELF,
                               [&](std::string_view part) { return path.find(part) != std::string::npos; });
}

/// A product of the sample catalogue that the first account buys and leaves waiting to be granted again.
constexpr const char* PENDING_PRODUCT = "taviolo.gems.20";
/// The files of the data folder that are the sandbox's, the server's and the phone's store's, not the
/// device's: a fresh device signs in to the same server, with the same store account.
constexpr std::string_view SANDBOXS_OWN = "sandbox";

/// What an object shows with its spans of time masked: "3d 11h" and "11m ago" count on from one device's
/// visit to the other's, minutes apart.
std::string WithoutSpans(const std::string& seen) {
    static const std::regex spans(R"(\b\d+(d|h|m|s)\b)");
    return std::regex_replace(seen, spans, "#$1");
}

}  // namespace

std::string TakeoverTour::NameOf(Way way) {
    return std::string(NameIn(WAY_NAMES, way, "?"));
}

std::vector<std::string> TakeoverTour::PlayTheTour(Way way, const std::vector<std::string>& stops) {
    StartAtHome();
    const std::string firstAccountId = Get<PlayerDomainController>()->PlayerId();
    // The account that takes over is made now, as the first account stands before it does anything: the
    // sandbox makes it of the first account's record.
    Server().Edit([](Sandbox::World& world) { Sandbox::AccountLink::SecondAccountAnonId(world); });
    std::vector<std::string> toured = stops.empty() ? Stops() : stops;
    std::erase_if(toured, PagesByItself);
    LeaveTheFirstAccountsState(toured);
    if (HasFatalFailure()) {
        return {};
    }
    TakeOver(way);
    EXPECT_NE(Get<PlayerDomainController>()->PlayerId(), firstAccountId) << "no other account took over";
    const Looks kept = LookAtEveryStop(toured);
    if (HasFatalFailure()) {
        return {};
    }

    BecomeAFreshDevice();
    // The device's own settings are the device's, kept over a takeover: the fresh device is set alike.
    ChangeEverySetting(true);
    const Looks fresh = LookAtEveryStop(toured);
    return WhatDiffersBetween(kept, fresh);
}

void TakeoverTour::LeaveTheFirstAccountsState(const std::vector<std::string>& stops) {
    // A club of the first account's own, which the second, made before, is not in.
    JoinClubFromHome();
    ComeBackHome();
    Settle();
    for (const std::string& stop : stops) {
        if (!HomeWidget(stop)) {
            continue;
        }
        SCOPED_TRACE(stop);
        Visit(stop, [this](const std::string&) {
            AnswerTheAlerts();
            TypeIntoEveryField();
            OnEveryOtherTab([this](int) { TypeIntoEveryField(); });
        });
        if (HasFatalFailure()) {
            return;
        }
    }
    ChangeEverySetting(false);
    LeaveABattleToRecover();
    LeaveAPurchasePending();
}

void TakeoverTour::TypeIntoEveryField() {
    for (const Ref<Selectable>& widget : Reachable()) {
        if (const Ref<TextField> field = Cast<TextField>(widget); field && field->IsInteractable()) {
            User().Type(field, TYPED);
            Settle();
        }
    }
}

Ref<TabGroup> TakeoverTour::ShownTabs() const {
    for (const Ref<AView>& view : Get<ViewController>()->Views()) {
        if (!view || !view->HasFields() || !view->IsShowing()) {
            continue;
        }
        if (const auto* tabs = static_cast<ATabView*>(view->As(TypeOf<ATabView>()))) {
            if (const Ref<TabGroup>& group = tabs->GetTabGroup()) {
                return group;
            }
        }
    }
    return nullptr;
}

void TakeoverTour::OnEveryOtherTab(const std::function<void(int index)>& act) {
    for (int index = 0;; ++index) {
        // Asked again at each tab, since a tab's page may lay the row of tabs afresh.
        const Ref<TabGroup> group = ShownTabs();
        if (!group || index >= group->TabCount()) {
            return;
        }
        const Ref<Tab> tab = group->GetTab(index);
        const Ref<Selectable> button = tab ? tab->GetButton() : nullptr;
        if (index == group->SelectedIndex() || !button || !button->IsInteractable() ||
            !UiDriver::IsReachable(button)) {
            continue;
        }
        User().Tap(button);
        Settle();
        AnswerTheAlerts();
        act(index);
    }
}

void TakeoverTour::ChangeEverySetting(bool onlyTheDevices) {
    Tap("HudView.SettingsButton");
    WaitForView("SettingsView");
    Settle();
    for (const Ref<Selectable>& widget : Reachable()) {
        const std::string path = PathOf(widget);
        const bool isTheDevices = std::ranges::any_of(
            DEVICE_SETTINGS, [&](std::string_view name) { return path.ends_with("/" + std::string(name)); });
        if (Cast<Toggle>(widget) && widget->IsInteractable() && UiDriver::IsReachable(widget) &&
            (isTheDevices || !onlyTheDevices)) {
            User().Tap(widget);
            Settle();
            AnswerTheAlerts();
        }
    }
    if (!onlyTheDevices) {
        TypeIntoEveryField();
    }
    ComeBackHome();
    Settle();
}

void TakeoverTour::LeaveABattleToRecover() {
    // As a hill's battle that began and was lost with the app: its recovery waits on the device.
    Serverproto::KothBattleStartResponse started;
    started.set_player_token("the first account's battle");
    Get<MultiplayerRecovery>()->CacheRecoveryData(MultiplayerRecovery::MpType::Koth,
                                                  started.SerializeAsString());
    Settle();
}

void TakeoverTour::LeaveAPurchasePending() {
    // Paid for at the phone's store, and its grant refused by a server that fails: the client keeps it, to
    // send again.
    const Ref<KelvoSdkController> sdk = Get<KelvoSdkController>();
    sdk->QueryIapProducts({PENDING_PRODUCT}, nullptr);
    Settle();
    Server().Inject("buy_store_item", Sandbox::Fault::Fail(Serverproto::Error));
    ExpectError("buy store item (iap) failed");
    ASSERT_TRUE(sdk->RequestIapPurchase(PENDING_PRODUCT));
    Settle();
    Tap("SystemDialogView.ButtonOne");
    EXPECT_TRUE(sdk->HasPendingIapPurchases()) << "no purchase waits to be sent again";
}

void TakeoverTour::TakeOver(Way way) {
    TakeOverTheOtherDevicesAccount();
    if (way == Way::AfterARestart) {
        Quit();
        LaunchToHome();
        Settle();
    }
    AnswerTheAlerts();
    // The purchase that waited is sent again, as the phone's store hands it to a fresh device: it is the
    // store account's, whichever game account is signed in.
    if (Get<KelvoSdkController>()->HasPendingIapPurchases()) {
        Wait(static_cast<float>(SdkPurchases::PENDING_IAP_RESTORE_DURATION_S) + 1);
        Settle();
        AnswerTheAlerts();
    }
}

TakeoverTour::Looks TakeoverTour::LookAtEveryStop(const std::vector<std::string>& stops) {
    Looks looks;
    for (int visit = 0; visit < 2; ++visit) {
        for (const std::string& stop : stops) {
            if (!HomeWidget(stop)) {
                // Told as a difference where the other device shows it.
                looks[stop].Screen["home's widget"] = "missing";
                continue;
            }
            SCOPED_TRACE(stop);
            Visit(stop, [this, &looks, visit](const std::string& path) {
                AnswerTheAlerts();
                LookAt(looks, path, visit);
                OnEveryOtherTab(
                    [&](int index) { LookAt(looks, Format("{0}, tab {1}", path, index), visit); });
            });
            if (HasFatalFailure()) {
                return looks;
            }
        }
    }
    return looks;
}

void TakeoverTour::LookAt(Looks& looks, const std::string& where, int visit) {
    Standing now = LookAtItStanding();
    if (visit == 0) {
        looks[where] = std::move(now);
        return;
    }
    // What changed since the first visit goes on changing by itself over a longer span than a look watches,
    // as a carousel's pages and an energy that grows back, or was marked as seen by that visit.
    Standing& first = looks[where];
    for (const auto& [path, shown] : now.Objects) {
        const auto was = first.Objects.find(path);
        if (was == first.Objects.end() || was->second != shown) {
            now.Moving.insert(path);
        }
    }
    for (const auto& [path, shown] : first.Objects) {
        if (!now.Objects.contains(path)) {
            now.Moving.insert(path);
        }
    }
    now.Moving.insert(first.Moving.begin(), first.Moving.end());
    if (now.Screen != first.Screen) {
        now.Moving.insert(std::string(WHOLE_SCREEN));
    }
    first = std::move(now);
}

void TakeoverTour::BecomeAFreshDevice() {
    Quit();
    Preferences::DeleteAll();
    Preferences::Save();
    SecretStore::DeleteAll();
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::remove_all(Folders::Cache(), ignored);
    for (const auto& entry : fs::directory_iterator(Folders::Data(), ignored)) {
        if (!entry.path().filename().string().starts_with(SANDBOXS_OWN)) {
            fs::remove_all(entry.path(), ignored);
        }
    }
    StartAtHome();
    AnswerTheAlerts();
}

FreshLook::Standing TakeoverTour::WithoutSpans(Standing standing) {
    for (auto& [path, shown] : standing.Objects) {
        std::multiset<std::string> masked;
        for (const std::string& seen : shown) {
            masked.insert(Taviolo::WithoutSpans(seen));
        }
        shown = std::move(masked);
    }
    return standing;
}

std::vector<std::string> TakeoverTour::WhatDiffersBetween(const Looks& kept, const Looks& fresh) {
    std::vector<std::string> findings;
    for (const auto& [stop, standing] : kept) {
        const auto afresh = fresh.find(stop);
        Standing one = WithoutSpans(standing);
        Standing other = WithoutSpans(afresh == fresh.end() ? Standing{} : afresh->second);
        if (one.Moving.contains(std::string(WHOLE_SCREEN)) ||
            other.Moving.contains(std::string(WHOLE_SCREEN))) {
            std::cout << stop << ": another screen at the second visit than at the first, left out\n";
            continue;
        }
        // What went on changing between the visits on either device is left out of both.
        std::set<std::string> moving = one.Moving;
        moving.insert(other.Moving.begin(), other.Moving.end());
        for (const auto& [path, shown] : one.Objects) {
            if (PagesByItself(path)) {
                moving.insert(path);
            }
        }
        for (const auto& [path, shown] : other.Objects) {
            if (PagesByItself(path)) {
                moving.insert(path);
            }
        }
        for (const std::string& path : moving) {
            one.Objects.erase(path);
            other.Objects.erase(path);
        }
        for (const std::string& finding : WhatDiffers(one, other)) {
            findings.push_back(stop + ": " + finding);
        }
    }
    for (const auto& [stop, standing] : fresh) {
        if (!kept.contains(stop)) {
            findings.push_back(stop + ": shows only on the fresh device");
        }
    }
    return findings;
}

}  // namespace Taviolo
