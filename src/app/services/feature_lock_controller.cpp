/*
 * Decides whether a feature is open to the player and words the explanation when it is not.
 * Screens and deep link places are first turned into a feature through the tables below, and then
 * share one check against the unlocked and disabled lists of the player's record. Apart from that,
 * each listener has its own list of newly unlocked features, filled by dispatched messages and
 * emptied by the listener or by a change of account. Those lists exist only between Initialize and
 * Shutdown.
 */
#include "app/services/feature_lock_controller.h"

#include <map>

#include "app/kit/dialogs/system_dialog_manager.h"
#include "engine/core/enum.h"
#include "engine/core/lists.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {
namespace {

using Feature = Gamedata::LockableFeature;
using Location = Gamedata::DeepLinkLocation;

constexpr std::string_view GENERIC_LOCKED_KEY = "FEATURE_LOCKED_GENERIC";

/// By full name: a nested class cannot be forward-declared, and this service includes no screen. A context is
/// named where it is declared: the social area's contexts belong to `SocialArea`, the base of its state.
const std::map<std::string_view, Feature> TYPE_TO_LOCKABLE_FEATURE{
    {"Taviolo::SquadSelectGameState::PvpContext", Feature::Pvp},
    {"Taviolo::KothLobbyGameState", Feature::Koth},
    {"Taviolo::SquadSelectGameState::KothDefenseContext", Feature::Koth},
    {"Taviolo::SquadSelectGameState::KothContext", Feature::Koth},
    {"Taviolo::SquadSelectGameState::KothChallengeContext", Feature::Koth},
    {"Taviolo::SocialArea::FriendsContext", Feature::Friends},
    {"Taviolo::SocialArea::FriendsDeepLinkContext", Feature::Friends},
    {"Taviolo::SocialArea::ClubListContext", Feature::Clubs},
    {"Taviolo::SocialArea::ClubHubContext", Feature::Clubs},
    {"Taviolo::SocialArea::ClubRequestsContext", Feature::Clubs},
    {"Taviolo::SocialArea::InvitesContext", Feature::Clubs},
    {"Taviolo::PlayerActivityGameState::ClubContext", Feature::Clubs},
    {"Taviolo::RaidSelectGameState", Feature::Clubs},
    {"Taviolo::DailyLoginController", Feature::DailyLogin},
    {"Taviolo::PlayerActivityGameState::PassportSeasonContext", Feature::PassportSeason},
    {"Taviolo::PassportSeasonGameState", Feature::PassportSeason},
    {"Taviolo::PinCollectionGameState", Feature::Pins},
    {"Taviolo::DailyEventGameState", Feature::DailyEvents},
    {"Taviolo::ScheduledEventGameState", Feature::ScheduledEvents},
    {"Taviolo::TowerGameState::TowerEventContext", Feature::ScheduledEvents},
    {"Taviolo::TowerSelectGameState", Feature::Tower},
    {"Taviolo::TowerGameState::TowerContext", Feature::Tower},
    {"Taviolo::StoreGameState::ShipmentContext", Feature::Shipments},
    {"Taviolo::StoreGameState", Feature::Store},
    {"Taviolo::InstantBattleController", Feature::InstantBattle},
    {"Taviolo::InstantBattleRewardsController", Feature::InstantBattle},
    {"Taviolo::InboxGameState", Feature::Inbox},
    {"Taviolo::ItemFindGameState", Feature::ItemFind},
    {"Taviolo::ThaumarStoneGameState", Feature::ThaumarStone},
    {"Taviolo::ClubWarGameState", Feature::ClubWar},
    {"Taviolo::DailyRewardController", Feature::DailyReward},
    {"Taviolo::VipUpgradePreviewController", Feature::Vip},
    {"Taviolo::SavedSquadsPopupController", Feature::SavedSquads},
    {"Taviolo::AccountLinkController", Feature::AccountLinking},
    {"Taviolo::TimeSettingsController", Feature::TimeSettings},
    {"Taviolo::EmailConnectController", Feature::EmailConnect},
    {"Taviolo::RaidDetailsGameState", Feature::Raids},
    {"Taviolo::RaidTierSelectGameState", Feature::Raids},
};

// Not every place whose screen is guarded has a row: ClubHub has none, though its context is in
// the table above. An answer for the place therefore does not stand in for the check of the
// screen's type.
const std::map<Location, Feature> DEEP_LINK_LOCATION_TO_LOCKABLE_FEATURE{
    {Location::Friends, Feature::Friends},
    {Location::DailyEvents, Feature::DailyEvents},
    {Location::ScheduledEvents, Feature::ScheduledEvents},
    {Location::Shipments, Feature::Shipments},
    {Location::Store, Feature::Store},
    {Location::Pvp, Feature::Pvp},
    {Location::Tower, Feature::Tower},
    {Location::ClubDungeon, Feature::ClubDungeon},
    {Location::Raids, Feature::Raids},
    {Location::Expeditions, Feature::Expeditions},
    {Location::SocialPvp, Feature::SocialPvp},
};

const std::map<Feature, BadgingSource> LOCKABLE_FEATURE_TO_BADGING_SOURCE{
    {Feature::Pins, BadgingSource::Pins},
    {Feature::Inbox, BadgingSource::Inbox},
    {Feature::Shipments, BadgingSource::Shipments},
    {Feature::Clubs, BadgingSource::Clubs},
};

}  // namespace

void FeatureLockController::Initialize() {
    // One list for each listener, found by the listener's numeric value, so the values must run
    // from 0 without gaps. The lists are made before registering, so that the first message finds
    // them.
    _recentlyUnlockedFeatures.resize(EnumValues<RecentlyUnlockedListener>().size());
    _dispatch->Register(this);
}

void FeatureLockController::Shutdown() {
    _recentlyUnlockedFeatures.clear();
    _dispatch->Unregister(this);
}

bool FeatureLockController::IsUnlocked(Type type, bool showLockedMessage) {
    // The lookup needs the exact full name, so a class that is renamed or moved to another
    // namespace loses its row until the table is changed too.
    return IsUnlocked(Lists::ValueOr(TYPE_TO_LOCKABLE_FEATURE, type.FullName()), showLockedMessage);
}

bool FeatureLockController::IsUnlocked(Location deepLinkLocation, bool showLockedMessage) {
    return IsUnlocked(Lists::ValueOr(DEEP_LINK_LOCATION_TO_LOCKABLE_FEATURE, deepLinkLocation),
                      showLockedMessage);
}

// Being disabled outweighs being unlocked: a feature in both lists of the record is closed. A
// disabled feature is refused without a message even when one is asked for; callers that want one
// use IsUnlockedOrExplain.
bool FeatureLockController::IsUnlocked(Feature feature, bool showLockedMessage) {
    // `INVALID` means that no feature guards the thing asked about, so it is open.
    if (feature == Feature::INVALID) {
        return true;
    }
    if (IsDisabled(feature)) {
        return false;
    }
    // The overload with one argument only looks in the unlocked list; it knows nothing of
    // `INVALID` or of disabled features.
    if (IsUnlocked(feature)) {
        return true;
    }
    if (showLockedMessage) {
        ShowLockedMessage(feature);
    }
    return false;
}

bool FeatureLockController::IsUnlockedOrExplain(Feature feature) {
    if (IsUnlocked(feature, true)) {
        return true;
    }
    // The call above has already shown the message for a feature that is merely locked. Only the
    // disabled case was silent, so it is explained here and no feature is explained twice.
    if (IsDisabled(feature)) {
        ShowLockedMessage(feature);
    }
    return false;
}

bool FeatureLockController::IsUnlocked(Feature feature) const {
    return Lists::Contains(_playerDC->Record().unlocked_features(), static_cast<uint64_t>(feature));
}

bool FeatureLockController::IsDisabled(Feature feature) const {
    return Lists::Contains(_playerDC->Record().disabled_features(), static_cast<uint64_t>(feature));
}

// An empty result means that there is nothing to show: the feature is `INVALID` or the game data
// has no entry for it. A disabled feature gets the generic text, and so does one whose own
// description is empty.
std::string FeatureLockController::GetLockedMessage(Feature feature) const {
    if (feature == Feature::INVALID) {
        return {};
    }
    if (IsDisabled(feature)) {
        return _lm->Localize(GENERIC_LOCKED_KEY);
    }
    const Gamedata::LockableFeatureEntry* entry = _gamedataDC->GetLockableFeatureEntry(feature);
    if (entry == nullptr) {
        return {};
    }
    const std::string description = _lm->Localize(Str(entry->LockedDescriptionKey()));
    return description.empty() ? _lm->Localize(GENERIC_LOCKED_KEY) : description;
}

// Unlike the long message, this has no generic text to fall back on: a locked feature without a
// short description gives an empty string.
std::string FeatureLockController::GetLockedShortMessage(Feature feature) const {
    if (feature == Feature::INVALID) {
        return {};
    }
    if (IsDisabled(feature)) {
        return GetLockedMessage(feature);
    }
    const std::string_view key = _gamedataDC->GetLockableFeatureShortDescriptionKey(feature);
    return key.empty() ? std::string() : _lm->Localize(key);
}

void FeatureLockController::ShowLockedMessage(Feature feature) {
    // Without a text no dialog opens, so a caller cannot count on the player having seen one.
    if (const std::string message = GetLockedMessage(feature); !message.empty()) {
        _systemDialogManager->Alert(message);
    }
}

std::string FeatureLockController::GetCampaignDisabledMessage() const {
    return _lm->Localize("CAMPAIGN_DISABLED");
}

BadgingSource FeatureLockController::GetAssociatedBadgingSource(Feature feature) {
    return Lists::ValueOr(LOCKABLE_FEATURE_TO_BADGING_SOURCE, feature);
}

// The result refers to the stored list itself, which later messages extend and
// ClearRecentlyUnlockedFeatures empties. Copy it if it is needed after the clear.
const std::vector<Feature>& FeatureLockController::GetRecentlyUnlockedFeatures(
    RecentlyUnlockedListener listener) const {
    // Static, so that the reference returned for a listener without a list stays valid after the
    // call.
    static const std::vector<Feature> NONE;
    const int index = static_cast<int>(listener);
    return IsValidIndex(_recentlyUnlockedFeatures, index) ? _recentlyUnlockedFeatures[index] : NONE;
}

// Empties this listener's list alone; the others keep the same features until they clear their
// own.
void FeatureLockController::ClearRecentlyUnlockedFeatures(RecentlyUnlockedListener listener) {
    if (const int index = static_cast<int>(listener); IsValidIndex(_recentlyUnlockedFeatures, index)) {
        _recentlyUnlockedFeatures[index].clear();
    }
}

std::optional<FeatureLockController::Feature> FeatureLockController::FeatureOf(uint64_t featureIndex) {
    // Compared at the full 64 bits before the cast, so that a large number cannot be cut down to a
    // known feature. If MAX were 40, 40 would pass and 41 would give nothing.
    if (featureIndex > static_cast<uint64_t>(Feature::MAX)) {
        return std::nullopt;
    }
    return static_cast<Feature>(featureIndex);
}

// Records news only; whether a feature is open is still read from the player's record. A message
// that locks a feature is ignored and does not take back an earlier entry, and a repeated unlock
// is listed twice.
void FeatureLockController::HandleDispatchAction(DLockableFeatureUpdatedDynamicMessage action) {
    const std::optional<Feature> feature = FeatureOf(action.FeatureIndex);
    if (!action.IsUnlocked || !feature) {
        return;
    }
    for (std::vector<Feature>& features : _recentlyUnlockedFeatures) {
        features.push_back(*feature);
    }
}

// The features that opened to the account before are not the new account's news: its level-up and home
// would present them as its own, though they may still be locked to it.
void FeatureLockController::HandleDispatchAction(DPlayerChangeProcessedAction action) {
    if (!action.AnotherAccountTookOver) {
        return;
    }
    // The inner lists are emptied, not the outer one: its size is set only in Initialize, and
    // without its elements later unlocks would be recorded for nobody.
    for (std::vector<Feature>& features : _recentlyUnlockedFeatures) {
        features.clear();
    }
}

}  // namespace Taviolo
