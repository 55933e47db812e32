#include "player/model/player_domain_controller.h"

#include "engine/core/saturating.h"
#include "framework/logging/log_metadata_actions.h"
#include "framework/time/chronos.h"
#include "framework/util/collections_util.h"
#include "gamedata/owned_records.h"
#include "net/proto_util.h"
#include "player/model/player_extensions.h"
#include "player/model/player_prefs_keys.h"
#include "player/model/record_search.h"

namespace Taviolo {

using namespace RecordSearch;

namespace {

bool IsPast(uint64_t timestamp) {
    return Chronos::FromServerTimestampS(timestamp) < Chronos::SyncedRealTimeUtc();
}

bool IsAhead(uint64_t timestamp) {
    return Chronos::FromServerTimestampS(timestamp) > Chronos::SyncedRealTimeUtc();
}

bool IsFriend(const Message<Serverproto::Friend>& entry) {
    return entry->status() == Serverproto::FRIEND_STATUS_FRIEND;
}

}  // namespace

void PlayerDomainController::Initialize() {
    _dispatchSystem->Register(this);
}

void PlayerDomainController::Shutdown() {
    _dispatchSystem->Unregister(this);
}

void PlayerDomainController::HandleDispatchAction(DPlayerChangeAction action) {
    const bool accountChanged = !_player || !action.Player || _player->id() != action.Player->id();
    _player = action.Player;
    // The friends' list is read apart from the record, and the record carries none: the same account's record
    // read again, as behind a lost answer, leaves the list standing, or the requests and gifts that wait
    // would count for nothing until the list is read again.
    if (accountChanged) {
        _friends.clear();
    }
    // A record read anew holds what the server granted before it was read, the stamps' rewards among them.
    _stampRewardsToGrant.clear();
    _recentlyUpdatedCampaignProgress.clear();
    _favoriteUnitIds.clear();
    if (!_player) {
        return;
    }
    const bool tookOver = !_lastAccountId.empty() && _lastAccountId != _player->id();
    _lastAccountId = _player->id();
    if (tookOver) {
        ForgetTheAccountBefore();
    }

    _dispatchSystem->Dispatch(
        DSetLogMetadataAction{.Key = "player_id", .Value = _player->id(), .IsPersistent = true});
    // A unit or spell that the game data does not know (its lookup logs it) is nothing that a screen could
    // show or a rule weigh: it is left out of the record, as the game data would leave it out of the game.
    RecordSearch::EraseUnless(_player->mutable_unit_inventory(), [](const Serverproto::Unit& unit) {
        return Serverproto::BindPartialFields(unit);
    });
    RecordSearch::EraseUnless(_player->mutable_spell_inventory(), [](const Serverproto::Spell& spell) {
        return Serverproto::BindPartialFields(spell);
    });
    ProcessActivities();
    _favoriteUnitIds = _accountPrefs->GetUlongCollection(PlayerPrefsKeys::FAVORITE_UNIT_IDS);
    _dispatchSystem->Dispatch(DPlayerChangeProcessedAction{.PlayerAccountChanged = accountChanged,
                                                           .AnotherAccountTookOver = tookOver});
}

// The companions that a fetch of the same account keeps are the account's own: another account taken over on
// the device would be shown the level-ups, the stamps, the purchases' units and boost of the one before, and
// be held to its spend and its club's donation and request counters.
void PlayerDomainController::ForgetTheAccountBefore() {
    _pendingPlayerLevelUp = nullptr;
    _levelBeforePendingLevelUp = 0;
    _pendingPassportSeasonLevelUp = nullptr;
    _playerTotalSpend = 0.0f;
    _clubItemDonationsRemaining = 0;
    _clubItemDonationsResetTime = DateTime::Min();
    _nextClubItemRequestTime = DateTime::Min();
    _unitsUpgraded.clear();
    _hyperdriveProgressionInfo = nullptr;
    _stampReward = nullptr;
}

// The account

const Serverproto::Player& PlayerDomainController::Record() const {
    return _player ? *_player : Serverproto::Player::default_instance();
}

std::string PlayerDomainController::PlayerId() const {
    return Record().id();
}

bool PlayerDomainController::IsVip() const {
    return _player && IsAhead(_player->vip_expire_timestamp());
}

DateTime PlayerDomainController::GetVipExpireTimestamp() const {
    return _player ? Chronos::FromServerTimestampS(_player->vip_expire_timestamp()) : DateTime::Min();
}

bool PlayerDomainController::HasDayEnded() const {
    return _player && IsPast(_player->day_end_timestamp());
}

bool PlayerDomainController::HasKothDayEnded() const {
    return _player && IsPast(_player->koth_payout_timestamp());
}

bool PlayerDomainController::NeedsToSeeAgeGate() const {
    return Record().age_gate_status() == Serverproto::NEEDS_TO_SEE_AGE_GATE;
}

// What the player owns

std::vector<Message<Serverproto::Unit>> PlayerDomainController::GetUnitInventory() const {
    return ShareAll(Record().unit_inventory());
}

std::vector<Message<Serverproto::Unit>> PlayerDomainController::GetUnitInventoryRandomly() const {
    return CollectionsUtil::RandomlyIterateThroughList(GetUnitInventory());
}

std::vector<Message<Serverproto::Spell>> PlayerDomainController::GetSpellInventory() const {
    return ShareAll(Record().spell_inventory());
}

std::vector<Message<Serverproto::InventoryItem>> PlayerDomainController::GetItemInventory() const {
    return ShareAll(Record().item_inventory());
}

Message<Serverproto::Unit> PlayerDomainController::GetUnit(uint64_t definitionId) const {
    return Find(Record().unit_inventory(), &Serverproto::Unit::definition_id, definitionId);
}

Message<Serverproto::Spell> PlayerDomainController::GetSpell(uint64_t definitionId) const {
    return Find(Record().spell_inventory(), &Serverproto::Spell::definition_id, definitionId);
}

int64_t PlayerDomainController::GetItemCount(uint64_t contentId) const {
    return PlayerExtensions::GetItemCount(Record(), contentId);
}

std::vector<uint64_t> PlayerDomainController::GetEmoteDeck() const {
    return Lists::ToVector(Record().emote_deck());
}

// A parsed list of trackers has no empty slot to pass over: every entry is a message, if an empty one.
Message<Serverproto::PlayerEnergyTracker> PlayerDomainController::GetPlayerEnergyTracker(
    uint64_t energyItemId) const {
    return Find(Record().energy_trackers(), &Serverproto::PlayerEnergyTracker::item_id, energyItemId);
}

Message<Serverproto::PlayerSquadSelection> PlayerDomainController::GetSquadSelection(
    Gamedata::GameMode gameMode, uint64_t slot) const {
    return FindIf(Record().squad_selections(), [&](const Serverproto::PlayerSquadSelection& squad) {
        return squad.game_mode() == static_cast<int>(gameMode) && squad.slot() == slot;
    });
}

// What waits to be shown

void PlayerDomainController::SetPendingPlayerLevelUp(Message<Serverproto::PlayerLevelUp> levelUp) {
    if (!_pendingPlayerLevelUp) {
        _levelBeforePendingLevelUp = _player ? _player->level() : 0;
    } else if (levelUp) {
        // The newer level-up is shown in place of the one that waited, so it carries the rewards of both:
        // the player was granted them all, and the popup is the only place that names a level's rewards.
        // A copy, for the newer one is part of a reply that is still being applied.
        const auto joined = CopyMessage(*levelUp);
        *joined->mutable_inventory_delta() =
            *ProtoUtil::Joined(_pendingPlayerLevelUp->inventory_delta(), levelUp->inventory_delta());
        levelUp = joined;
    }
    _pendingPlayerLevelUp = std::move(levelUp);
    if (!_pendingPlayerLevelUp) {
        _levelBeforePendingLevelUp = 0;
    }
}

void PlayerDomainController::ClearPendingPlayerLevelUp() {
    _pendingPlayerLevelUp = nullptr;
    _levelBeforePendingLevelUp = 0;
}

void PlayerDomainController::SetPendingPassportSeasonLevelUp(
    Message<Serverproto::PassportSeasonLevelUp> levelUp) {
    _pendingPassportSeasonLevelUp = std::move(levelUp);
}

void PlayerDomainController::SetHyperdriveProgressionInfo(
    Message<Serverproto::HyperdriveProgressionInfo> info) {
    _hyperdriveProgressionInfo = std::move(info);
}

// Daily rewards and quests

bool PlayerDomainController::PlayerHasClaimedDailyLoginToday() const {
    return Record().daily_login_status().today_claimed();
}

bool PlayerDomainController::ShouldShowDailyLogin() const {
    return !PlayerHasClaimedDailyLoginToday() && Record().daily_login_status().definition_id() != 0;
}

uint64_t PlayerDomainController::GetClaimableDailyReward() const {
    const auto reward = FindIf(Record().daily_rewards(), PlayerExtensions::IsDailyRewardClaimable);
    return reward ? reward->reward_id() : 0;
}

float PlayerDomainController::GetQuestRewardMultiplier() const {
    return _player ? _player->quest_reward_multiplier() : 1.0f;
}

uint64_t PlayerDomainController::GetQuestRewardMultiplierExpiry() const {
    return Record().quest_reward_multiplier_expiry();
}

// The club

bool PlayerDomainController::IsInClub(std::string_view clubId) const {
    return _player && _player->club_id() == clubId;
}

int64_t PlayerDomainController::GetClubInventoryItemTrackerDailyLimitedAmountEarned(uint64_t itemId) const {
    const auto tracker = GetClubTracker(itemId);
    if (!tracker || !IsAhead(tracker->personal_daily_limited_amount_expiration_timestamp())) {
        return 0;
    }
    return tracker->personal_daily_limited_amount_earned();
}

uint64_t PlayerDomainController::GetClubInventoryItemTrackerPersonalDailyLimitedAmountExpirationTimestamp(
    uint64_t itemId) const {
    const auto tracker = GetClubTracker(itemId);
    return tracker ? tracker->personal_daily_limited_amount_expiration_timestamp() : 0;
}

Message<Serverproto::ClubInventoryItemTracker> PlayerDomainController::GetClubTracker(uint64_t itemId) const {
    return Find(Record().club_inventory_item_trackers(), &Serverproto::ClubInventoryItemTracker::id, itemId);
}

bool PlayerDomainController::CanDonateItemToClub(const Gamedata::InventoryItem* item) const {
    return OrEmpty(item).CanBeDonated() && PlayerExtensions::IsInAnyClub(Record()) &&
           _clubItemDonationsRemaining != 0 && GetItemCount(item->Id()) > 0;
}

bool PlayerDomainController::CanRequestAnyItemFromClub() const {
    return PlayerExtensions::IsInAnyClub(Record()) && _nextClubItemRequestTime < Chronos::SyncedRealTimeUtc();
}

bool PlayerDomainController::CanRequestItemFromClub(const Gamedata::InventoryItem* item) const {
    return OrEmpty(item).CanBeDonated() && CanRequestAnyItemFromClub();
}

// Friends

int PlayerDomainController::GetFriendsCount() const {
    return Lists::Count(_friends, IsFriend);
}

int PlayerDomainController::GetFriendRequestPendingSelfAcceptCount() const {
    return Lists::Count(_friends, [](const auto& entry) {
        return entry->status() == Serverproto::FRIEND_STATUS_PENDING_SELF_ACCEPT;
    });
}

int PlayerDomainController::GetSocialPvpBattleInvitesMissedCount() const {
    int64_t missed = 0;
    for (const auto& entry : Lists::Filter(_friends, IsFriend)) {
        missed = Saturating::Add<int64_t>(missed, entry->socialpvpstats().invitesmissed());
    }
    return Saturating::Cast<int>(missed);
}

/// Friends with a gift to collect: one gift waiting counts, as the friend's row offers it.
int PlayerDomainController::GetSocialGiftCount() const {
    return Lists::Count(_friends, [](const auto& entry) {
        return IsFriend(entry) && entry->socialinfo().countofitemstoclaim() > 0;
    });
}

}  // namespace Taviolo
