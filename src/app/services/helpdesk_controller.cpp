/*
 * Connects the game to the customer support SDK: it logs the player in, shows the FAQ with data
 * about the player, and turns unread counts into dispatched actions. Player and spend changes
 * arrive through the dispatch system, and the last spend is kept until metadata is next built. The
 * SDK's help desk is looked up afresh for each use, which also subscribes to a new one when it has
 * been replaced. Where there is no help desk, calls do nothing, except that showing the FAQ tells
 * the player so. In the editor the SDK is not asked for screens, logins or counts.
 */
#include "app/services/helpdesk_controller.h"

#include <fmt/format.h>

#include <exception>

#include "app/services/notification_controller.h"
#include "engine/core/clock.h"
#include "engine/core/strings.h"
#include "engine/device/application.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/prefs/shared_prefs.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "player/model/player_prefs_keys.h"
#include "sdk/hub/kelvo_sdk.h"
#include "sdk/json/json_stringer.h"
#include "sdk/kelvo_sdk_controller.h"

namespace Taviolo {

REGISTER_TYPE(HelpdeskController);

namespace {

using Plosk::ZarvoCustomerSupport::QueryNotificationCountEvent;
using Plosk::ZarvoCustomerSupport::UserInfo;

constexpr const char* PRODUCT_NAME = "Taviolo";
constexpr double FIRST_DAY_LENGTH_DAYS = 1.0;

// Below is exclusive, and the table must stay in ascending order, since the first bound above the
// spend decides.
struct SpendTierBound {
    float Below;
    const char* Tier;
};

/// A spend of 0 or less is "tier0"; the last tier has no bound.
constexpr SpendTierBound SPEND_TIERS[] = {
    {50.0f, "tier1"},    {100.0f, "tier2"},   {500.0f, "tier3"},   {2000.0f, "tier4"},
    {10000.0f, "tier5"}, {25000.0f, "tier6"}, {50000.0f, "tier7"},
};

const char* StoreName() {
    switch (Application::Platform()) {
        case PlatformKind::Android:
            return "google";
        case PlatformKind::Ios:
            return "apple";
        default:
            return "other";
    }
}

// Differs from the store name only in the fallback, which goes out as a tag and so has to make
// sense without a key.
const char* PlatformTag() {
    switch (Application::Platform()) {
        case PlatformKind::Android:
            return "google";
        case PlatformKind::Ios:
            return "apple";
        default:
            return "platform_other";
    }
}

}  // namespace

void HelpdeskController::Initialize() {
    // Written once and saved at once, so later starts keep the original time that the first-day
    // tag is counted from.
    if (!_sharedPrefs->HasKey(PlayerPrefsKeys::FIRST_LAUNCH_TIME)) {
        _sharedPrefs->SetDateTimeUtc(PlayerPrefsKeys::FIRST_LAUNCH_TIME, Clock::UtcNow());
        _sharedPrefs->Save();
    }
    // Called for its side effect of subscribing. If the SDK does not exist yet, a later call makes
    // up for it.
    Support();
    _dispatchSystem->Register(this);
}

void HelpdeskController::Shutdown() {
    _dispatchSystem->Unregister(this);
}

// Go through here rather than keep the pointer: a kept one could be a help desk that the SDK has
// since replaced. The result may be null.
Ref<Plosk::ZarvoCustomerSupport::ICustomerSupport> HelpdeskController::Support() {
    const auto hub = Plosk::Revenue::KelvoSDK::Existing();
    if (!hub) {
        return nullptr;
    }
    SubscribeToSupport(hub->ZarvoCustomerSupport);
    return hub->ZarvoCustomerSupport;
}

/// The SDK makes a new help desk each time it starts again, as after an account is deleted.
void HelpdeskController::SubscribeToSupport(
    const Ref<Plosk::ZarvoCustomerSupport::ICustomerSupport>& support) {
    // Comparing with the last one subscribed to keeps repeated calls from adding the handler
    // again, which would dispatch each count several times.
    if (support && support.Get() != _subscribedTo) {
        support->QueryNotificationCountEventReceived.Add(
            {this, &HelpdeskController::NotificationCountReceived});
        _subscribedTo = support.Get();
    }
}

void HelpdeskController::ShowFaqs(bool addGdprTag) {
    if (Application::IsEditor()) {
        std::vector<std::string> entries;
        for (const auto& [key, value] : GetMetadata(addGdprTag).Entries) {
            entries.push_back(key + "=" + Plosk::JsonUtil::ToJson(value));
        }
        LogInfo("show faqs called, metadata: " + Strings::Join(entries, ";"));
        return;
    }
    const auto support = Support();
    if (!support || !support->HasScreens()) {
        // Otherwise the player's tap would come to nothing they can see.
        SayUnavailable();
        return;
    }
    // Building the metadata also hands it to the SDK, tags included, before the screen opens; the
    // call below passes the entries alone.
    const Metadata metadata = GetMetadata(addGdprTag);
    try {
        support->ShowFAQs(metadata.Entries);
    } catch (const std::exception& failure) {
        // The plug-in throws where the phone has nothing to show its screens with.
        LogWarning("the FAQ could not be shown: {0}", failure.what());
        SayUnavailable();
    }
}

void HelpdeskController::SayUnavailable() {
    _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize(SUPPORT_UNAVAILABLE_KEY)});
}

// Works without a player record too: the id and name then read as unavailable, as they do when
// empty, and the balances are left out instead of being given as zero.
HelpdeskController::Metadata HelpdeskController::GetMetadata(bool addGdprTag) {
    const Serverproto::Player* player = _playerDC->Player() ? _playerDC->Player().Get() : nullptr;
    const auto orUnavailable = [](const std::string& text) { return text.empty() ? UNAVAILABLE : text; };
    Metadata metadata;
    Plosk::JsonMap& entries = metadata.Entries;
    entries.emplace_back("store", StoreName());
    entries.emplace_back("player_id", player ? orUnavailable(player->id()) : UNAVAILABLE);
    entries.emplace_back("username", player ? orUnavailable(player->username()) : UNAVAILABLE);
    // Draws the line where the spend tier does: 0 or less is unpaid and tier0.
    entries.emplace_back("usertype", _ltv > 0.0f ? "paid" : "unpaid");
    entries.emplace_back("ltv", fmt::format("{:.2f}", _ltv));
    entries.emplace_back("analytics_id", _kelvoSdkController->AnalyticsDeviceId());
    if (player) {
        const Gamedata::CurrencyIds& currencies = _gamedataDC->CurrencyIds();
        entries.emplace_back("hcBal", PlayerExtensions::GetItemCount(*player, currencies.Premium()));
        entries.emplace_back("scBal", PlayerExtensions::GetItemCount(*player, currencies.Grind()));
    }

    std::vector<std::string>& tags = metadata.Tags;
    if (addGdprTag) {
        tags.emplace_back("gdpr");
    }
    tags.emplace_back(PlatformTag());
    tags.emplace_back(PRODUCT_NAME);
    // The level limit keeps out a player who has progressed beyond it, as on a new device where
    // the first launch is recent. Without a record the time alone decides.
    if ((!player || player->level() <= MAX_FIRST_DAY_LEVEL) && IsFirstDayOfPlaying()) {
        tags.emplace_back("isFirstDayOfPlaying");
    }
    tags.emplace_back(SpendTier(_ltv));
    if (player && PlayerExtensions::HasCouncilFrame(*player)) {
        tags.emplace_back("player_council");
    }

    // The metadata is returned even when there is no help desk to receive it.
    if (const auto support = Support()) {
        support->SetMetadata(entries, Plosk::JsonList(tags.begin(), tags.end()), {});
    }
    return metadata;
}

bool HelpdeskController::IsFirstDayOfPlaying() const {
    const std::optional<DateTime> firstLaunch =
        _sharedPrefs->GetDateTimeUtc(PlayerPrefsKeys::FIRST_LAUNCH_TIME);
    if (!firstLaunch) {
        return false;
    }
    // A first launch dated ahead of now would make every day until then the first.
    const double daysSince = (Clock::UtcNow() - *firstLaunch).TotalDays();
    // Half a day since the first launch counts, exactly 1.0 does not.
    return daysSince >= 0.0 && daysSince < FIRST_DAY_LENGTH_DAYS;
}

std::string HelpdeskController::SpendTier(float ltv) {
    if (ltv <= 0.0f) {
        return "tier0";
    }
    // A spend of 50 is not below 50 but is below 100, so it is tier2. At 50000 or more no bound
    // fits and the loop falls through to tier8.
    for (const SpendTierBound& bound : SPEND_TIERS) {
        if (ltv < bound.Below) {
            return bound.Tier;
        }
    }
    return "tier8";
}

void HelpdeskController::RequestUnreadMessageCount() {
    if (Application::IsEditor()) {
        return;
    }
    if (const auto support = Support()) {
        support->QueryNotificationCount();
    }
}

void HelpdeskController::NotificationCountReceived(const QueryNotificationCountEvent& event) {
    _dispatchSystem->Dispatch(DHelpdeskUnreadCountChangeAction{static_cast<int32_t>(event.Count)});
}

void HelpdeskController::OnNotificationCountText(const std::string& text) {
    // Text that is not a number counts as no unread messages.
    _dispatchSystem->Dispatch(DHelpdeskUnreadCountChangeAction{Strings::Parse<int32_t>(text).value_or(0)});
}

void HelpdeskController::OnSupportSessionEnded() {
    // The count may have changed while the player was in the support screens, so it is asked for
    // again.
    RequestUnreadMessageCount();
}

// Takes messages by method name and passes them to the matching handler; a name it does not know
// is ignored.
void HelpdeskController::ReceiveMessage(std::string_view method, std::string_view text) {
    if (method == NOTIFICATION_COUNT_MESSAGE) {
        OnNotificationCountText(std::string(text));
    } else if (method == SESSION_ENDED_MESSAGE) {
        OnSupportSessionEnded();
    }
}

void HelpdeskController::SetPlayerId(const std::string& playerId) {
    if (!playerId.empty()) {
        // Only the id is known here, so the name is left empty; a later player change logs in
        // again with both.
        Login(playerId, "");
    }
}

void HelpdeskController::Login(const std::string& id, const std::string& name) {
    if (Application::IsEditor()) {
        return;
    }
    if (const auto support = Support()) {
        UserInfo info;
        info.UserID = id;
        info.UserName = name;
        support->Login(info);
    }
}

void HelpdeskController::HandleDispatchAction(DHelpdeskShowAction) {
    ShowFaqs(false);
}

void HelpdeskController::HandleDispatchAction(DPlayerChangeAction action) {
    // A change without a player, such as the one sent before the record is fetched again, leaves
    // the current login in place.
    if (action.Player) {
        Login(action.Player->id(), action.Player->username());
    }
}

void HelpdeskController::HandleDispatchAction(DPlayerTotalSpendChangeAction action) {
    // Only stored here; the help desk sees the new spend when metadata is next built.
    _ltv = action.TotalSpend;
}

}  // namespace Taviolo
