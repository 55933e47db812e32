// PlayerDomainController: the changes that features and pushes report between two whole records.

#include <algorithm>

#include "app/model/account_actions.h"
#include "engine/core/saturating.h"
#include "events/model/daily_reward_actions.h"
#include "gamedata/owned_records.h"
#include "home/model/home_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "player/model/record_search.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/chat/model/chat_actions.h"
#include "social/pvp/model/pvp_actions.h"
#include "store/model/store_actions.h"

namespace Taviolo {

using namespace RecordSearch;

namespace {

// Keeps a repeated field working as a set: an id that is already present is not added again, so a
// repeated message leaves one copy.
void SetListed(google::protobuf::RepeatedField<uint64_t>& ids, uint64_t id, bool isListed) {
    if (!isListed) {
        Lists::Remove(ids, id);
    } else if (!Lists::Contains(ids, id)) {
        ids.Add(id);
    }
}

}  // namespace

// The account

void PlayerDomainController::HandleDispatchAction(DPlayerTotalSpendChangeAction action) {
    // Needs no player check, because the total is held by the controller itself and not in the
    // player's record.
    _playerTotalSpend = action.TotalSpend;
}

void PlayerDomainController::HandleDispatchAction(DPlayerVipStatusUpdatedAction action) {
    if (_player) {
        _player->set_vip_expire_timestamp(action.ExpireTimestamp);
    }
}

void PlayerDomainController::HandleDispatchAction(DAgeGateStatusAction action) {
    if (_player) {
        _player->set_age_gate_status(action.Status);
    }
}

void PlayerDomainController::HandleDispatchAction(DLockableFeatureUpdatedDynamicMessage action) {
    if (_player) {
        SetListed(*_player->mutable_unlocked_features(), action.FeatureIndex, action.IsUnlocked);
    }
}

void PlayerDomainController::HandleDispatchAction(DDisabledFeatureUpdatedDynamicMessage action) {
    if (_player) {
        SetListed(*_player->mutable_disabled_features(), action.FeatureIndex, action.IsDisabled);
    }
}

void PlayerDomainController::HandleDispatchAction(DContextualMessageUnlockedAction action) {
    if (!_player) {
        return;
    }
    // The loop only reports a repeated unlock. `SetListed` below would quietly ignore it, so
    // without this the log would show nothing.
    for (const uint64_t id : _player->unlocked_contextual_message_group_ids()) {
        if (id == action.MessageGroupId) {
            LogWarning("Tried to unlock a message group that was already unlocked with id {0}", id);
        }
    }
    SetListed(*_player->mutable_unlocked_contextual_message_group_ids(), action.MessageGroupId, true);
}

void PlayerDomainController::HandleDispatchAction(DContextualMessageAutoCompletedAction action) {
    if (!_player) {
        return;
    }
    auto& ids = *_player->mutable_unlocked_contextual_message_group_ids();
    // Searches from the back, so only the last match goes. A reverse iterator's `base()` points
    // one element after the one it refers to, hence the step back: in 5, 7, 5 a search for 5 gives
    // a `base()` at the end, and `std::prev` lands on index 2, leaving 5, 7.
    if (const auto last = std::find(ids.rbegin(), ids.rend(), action.MessageGroupId); last != ids.rend()) {
        ids.erase(std::prev(last.base()));
    }
}

// The collection

void PlayerDomainController::HandleDispatchAction(DPlayerCollectionPowerDynamicMessageAction action) {
    if (!_player) {
        return;
    }
    // Read before the setter overwrites it, since the action sent below carries both the old and
    // the new power.
    const uint64_t oldPower = _player->collection_power();
    _player->set_collection_power(action.NewCollectionPower);
    _dispatchSystem->Dispatch(DPlayerCollectionPowerUpdatedAction(oldPower, action.NewCollectionPower));
}

/// The profile's changes send the choice back as the record holds it: a record that kept the choice from
/// before the push would take the server's new one back.
void PlayerDomainController::HandleDispatchAction(DShowVipProfileBgDynamicMessage action) {
    if (_player) {
        _player->set_show_vip_profile_bg(action.ShowVipBg);
    }
}

void PlayerDomainController::HandleDispatchAction(DFavoriteUnitToggledAction action) {
    if (action.ActionType == DFavoriteUnitToggledAction::Type::Add) {
        _favoriteUnitIds.insert(action.UnitId);
    } else {
        _favoriteUnitIds.erase(action.UnitId);
    }
    // The whole collection is written again on each toggle and saved at once. Favorites are kept
    // in the account's preferences here, not in the player's record, so no player check is needed.
    _accountPrefs->SetUlongCollection(PlayerPrefsKeys::FAVORITE_UNIT_IDS, _favoriteUnitIds);
    _accountPrefs->Save();
}

void PlayerDomainController::HandleDispatchAction(DSquadSelectedAction action) {
    if (_player && action.SquadSelection) {
        // Mode and slot together form the key: slot 1 of one game mode and slot 1 of another are
        // separate selections, and neither replaces the other.
        Store(_player->mutable_squad_selections(), action.SquadSelection,
              [](const Serverproto::PlayerSquadSelection& squad) {
                  return std::pair(squad.game_mode(), squad.slot());
              });
    }
}

void PlayerDomainController::HandleDispatchAction(DEmoteDeckChangeAction action) {
    if (_player) {
        // Replaces the whole deck, so an empty deck in the action clears it.
        _player->mutable_emote_deck()->Assign(action.EmoteDeck.begin(), action.EmoteDeck.end());
    }
}

// Energy

void PlayerDomainController::HandleDispatchAction(DEnergyGeneratedAction action) {
    for (const auto& item : GetItemInventory()) {
        if (item->id() == action.EnergyItemId) {
            // The generated amount is added to the count, unlike the tracker handlers below that
            // take over a finished total. Saturation holds a very large count at the limit instead
            // of letting it overflow. The notice is sent only when the item is in the inventory.
            item->set_count(Saturating::Add<int64_t>(item->count(), action.GeneratedAmount));
            _dispatchSystem->Dispatch(DPlayerEnergyUpdateProcessedAction{action.EnergyItemId});
        }
    }
}

void PlayerDomainController::HandleDispatchAction(DEnergyRefreshAction action) {
    if (const auto tracker = GetPlayerEnergyTracker(action.EnergyItemId)) {
        // The action carries the day's total, not a step, so handling it twice gives the same
        // result.
        tracker->set_daily_refreshes_purchased(action.DailyPurchases);
    }
}

void PlayerDomainController::HandleDispatchAction(DClaimDailyEnergyGiftAction action) {
    if (const auto tracker = GetPlayerEnergyTracker(action.EnergyItemId)) {
        // The old gifts are cleared first because the action brings the complete list. Adding
        // without clearing would repeat the gifts already recorded.
        EraseAll(tracker->mutable_daily_gifts());
        for (const auto& gift : action.DailyGifts) {
            *tracker->add_daily_gifts() = *gift;
        }
    }
}

void PlayerDomainController::HandleDispatchAction(DAdRewardedEnergyGrantedAction action) {
    if (const auto tracker = GetPlayerEnergyTracker(action.Response->energy_item_id())) {
        tracker->set_daily_ad_reward_count(action.Response->daily_ad_reward_count());
    }
}

void PlayerDomainController::HandleDispatchAction(DBonusEnergyGenerateBeginAction action) {
    if (const auto tracker = GetPlayerEnergyTracker(action.EnergyItemId)) {
        tracker->set_bonus_generate_end_timestamp(action.EndTimestamp);
        // The end time comes from the action, but the claim is counted here, one for each begin
        // action. Handling the same action twice would count two claims.
        tracker->set_daily_bonus_generate_claims(
            Saturating::Add<uint64_t>(tracker->daily_bonus_generate_claims(), 1));
    }
}

// Daily rewards

void PlayerDomainController::HandleDispatchAction(DDailyLoginClaimedAction action) {
    if (!_player) {
        return;
    }
    Serverproto::DailyLoginStatus& status = *_player->mutable_daily_login_status();
    // The month's count is advanced here rather than sent by the action, so each claim must be
    // handled exactly once.
    status.set_days_claimed_this_month(Saturating::Add<uint64_t>(status.days_claimed_this_month(), 1));
    status.set_today_claimed(true);
    status.set_today_bonus_eligibility_timestamp(action.TodayBonusEligibilityTime);
    _dispatchSystem->Dispatch(DDailyLoginClaimedProcessedAction{});
}

void PlayerDomainController::HandleDispatchAction(DDailyLoginExpiredDayBoughtAction) {
    if (_player) {
        Serverproto::DailyLoginStatus& status = *_player->mutable_daily_login_status();
        // Buying a missed day advances the month's count but leaves `today_claimed` alone, so
        // today's own reward is still there to claim.
        status.set_days_claimed_this_month(Saturating::Add<uint64_t>(status.days_claimed_this_month(), 1));
    }
}

void PlayerDomainController::HandleDispatchAction(DDailyLoginBonusClaimedAction) {
    if (_player) {
        _player->mutable_daily_login_status()->set_today_bonus_granted(true);
    }
}

void PlayerDomainController::HandleDispatchAction(DDailyRewardClaimedAction action) {
    if (!action.DailyReward) {
        return;
    }
    // Goes by index because the matching entry is replaced in the list, which needs its position.
    // A reward that is not listed is ignored.
    for (int index = 0; index < Record().daily_rewards_size(); ++index) {
        if (_player->daily_rewards(index).reward_id() != action.DailyReward->reward_id()) {
            continue;
        }
        // Has to be read before the entry is replaced, as the old state is gone afterwards. It
        // makes the tracking event fire once, on the change to completed: false to true logs it,
        // true to true does not.
        const bool wasCompleted = _player->daily_rewards(index).completed();
        const auto reward = AdoptAt(_player->mutable_daily_rewards(), index, action.DailyReward);
        // Passes on the adopted entry, so listeners work with the message that the record now
        // holds.
        _dispatchSystem->Dispatch(DDailyRewardClaimedProcessedAction{reward});
        if (!wasCompleted && reward->completed()) {
            _dispatchSystem->Dispatch(
                DKelvoSdkLogAppTrackingEventAction{KelvoSdkAppTrackingEvent::DailyRewardCompleted, 0});
        }
    }
}

void PlayerDomainController::HandleDispatchAction(DDailyRewardPurchasedAction action) {
    // Buying ends the preview by changing the found entry itself. An id that is not listed has no
    // effect.
    if (const auto reward =
            Find(Record().daily_rewards(), &Serverproto::DailyReward::reward_id, action.RewardId)) {
        reward->set_is_preview(false);
    }
}

// The ladders

void PlayerDomainController::HandleDispatchAction(DPvpScoreUpdateAction action) {
    if (_player) {
        // Protobuf's `unsafe_arena_set_allocated` setters install a message by pointer, without
        // copying it or arranging its ownership. `Adopt` is given the setter so that it can handle
        // the exchange; don't call the setter directly.
        Adopt(*_player, &Serverproto::Player::unsafe_arena_set_allocated_pvp_score, action.PvpScore);
    }
}

void PlayerDomainController::HandleDispatchAction(DPlayerKothRankChangedAction action) {
    if (_player) {
        _player->set_koth_rank(action.NewRank);
    }
}

void PlayerDomainController::HandleDispatchAction(DPlayerKothPayoutTimeUpdatedAction action) {
    if (_player) {
        _player->set_koth_payout_timestamp(action.PayoutTime);
    }
}

// The store

void PlayerDomainController::HandleDispatchAction(DStoreAdRewardCountUpdated action) {
    if (_player) {
        _player->set_daily_store_ad_rewards_claimed(action.WatchedCount);
    }
}

void PlayerDomainController::HandleDispatchAction(DBuyStoreItemInventoryDeltaAction action) {
    if (!action.Delta) {
        return;
    }
    // As the inventory does, the reveal leaves out a unit that the game data does not know: it could show
    // nothing of it, and its rows would read the definition that is not there.
    for (const auto& unit : ShareAll(action.Delta->units())) {
        if (Serverproto::BindPartialFields(*unit)) {
            _unitsUpgraded.push_back(unit);
        }
    }
}

void PlayerDomainController::HandleDispatchAction(DStampStatusAction action) {
    if (action.StampRewards.empty()) {
        return;
    }
    // Built afresh for each non-empty action, so progress from an earlier one can't linger. Only
    // the last reward supplies the progress, and if it has none the new message stays without any.
    _stampReward = NewMessage<Serverproto::StoreStampRewardInfo>();
    if (const auto& last = action.StampRewards.back(); last->has_progress()) {
        *_stampReward->mutable_progress() = last->progress();
    }
    // Rewards are added to those still waiting from earlier actions. An entry that carries only
    // progress has nothing to grant and is left out.
    for (const auto& reward : action.StampRewards) {
        if (reward &&
            (reward->has_slot_reward() || reward->has_cummulative_reward() || reward->has_set_reward())) {
            _stampRewardsToGrant.push_back(reward);
        }
    }
}

// Compares addresses, not contents. The caller must pass the very message from the pending list; a
// copy with the same values counts as not pending.
bool PlayerDomainController::IsStampRewardToGrant(const Serverproto::StoreStampRewardInfo& reward) const {
    return std::ranges::any_of(_stampRewardsToGrant,
                               [&](const auto& pending) { return pending.Get() == &reward; });
}

// Matches by identity as well, so of two pending rewards with equal contents only the one passed
// in is removed. Granting one that is no longer pending does nothing.
void PlayerDomainController::StampRewardGranted(const Serverproto::StoreStampRewardInfo& reward) {
    std::erase_if(_stampRewardsToGrant, [&](const auto& pending) { return pending.Get() == &reward; });
}

// Hands over the pending rewards and leaves the list empty in one step, so a second call returns
// nothing. From then on `IsStampRewardToGrant` answers false for them, and the caller is
// responsible for granting them.
std::vector<Message<Serverproto::StoreStampRewardInfo>> PlayerDomainController::TakeStampRewardsToGrant() {
    return std::exchange(_stampRewardsToGrant, {});
}

}  // namespace Taviolo
