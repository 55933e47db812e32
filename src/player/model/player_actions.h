#pragma once

#include <cmath>
#include <cstdint>
#include <vector>
#include "framework/tessark.h"
#include "home/model/toast_data.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A whole new player record has come from the server.
struct DPlayerChangeAction {
    Message<Serverproto::Player> Player{};
};

/// The new record has been taken in.
struct DPlayerChangeProcessedAction {
    /// Also true for the first record, and for the record that follows one cleared for a fetch.
    bool PlayerAccountChanged = false;
    /// The record is of another account than the one signed in before in this run of the app, as when an
    /// account is taken over on the device: what a holder learnt of the one before is not this account's.
    /// Never on the first record, nor on a fetch again of the same account.
    bool AnotherAccountTookOver = false;
};

struct DPlayerCollectionPowerDynamicMessageAction {
    uint64_t NewCollectionPower = 0;
};

struct DShowVipProfileBgDynamicMessage {
    bool ShowVipBg = false;
};

struct DPlayerVipStatusUpdatedAction {
    uint64_t ExpireTimestamp = 0;
};

/// The server has granted or taken something.
struct DInventoryDeltaAction {
    enum class Type { None, BattleStart };

    Message<Serverproto::InventoryDelta> Delta{};
    Type DeltaType{};
};

/// What the player has spent so far, in US dollars.
struct DPlayerTotalSpendChangeAction {
    /// A sum from the server that is no number or endless counts as nothing spent: it could be written
    /// nowhere, and the analytics' snapshot of the player would stop the start.
    static DPlayerTotalSpendChangeAction FromServer(float totalSpend) {
        return {std::isfinite(totalSpend) ? totalSpend : 0.0f};
    }

    float TotalSpend = 0;
};

/// Energy was bought, for the given time today.
struct DEnergyRefreshAction {
    uint64_t EnergyItemId = 0;
    uint64_t DailyPurchases = 0;
};

struct DClaimDailyEnergyGiftAction {
    uint64_t EnergyItemId = 0;
    std::vector<Message<Serverproto::PlayerEnergyDailyGifts>> DailyGifts{};
};

/// A delta is in the record. Sent once more for the rewards of each level-up that it carries.
struct DInventoryDeltaProcessedAction {
    Message<Serverproto::InventoryDelta> Delta{};
};

/// The record has the new level and its rewards.
struct DPlayerLevelUpAction {};

struct DPassportSeasonLevelUpAction {};

/// The client's own prediction of a refill. The amount is 0 at the cap.
struct DEnergyGeneratedAction {
    uint64_t EnergyItemId = 0;
    uint32_t GeneratedAmount = 0;
};

/// Generated energy has been added to the record.
struct DPlayerEnergyUpdateProcessedAction {
    uint64_t EnergyItemId = 0;
};

struct DBonusEnergyGenerateBeginAction {
    uint64_t EnergyItemId = 0;
    uint64_t EndTimestamp = 0;
};

struct DAdRewardedEnergyGrantedAction {
    Message<Serverproto::AdRewardedEnergyResponse> Response{};
};

struct DPlayerClubChangedAction {
    /// Null when the player has left.
    Message<Serverproto::Club> Club{};
};

/// The player's club or role has changed in the record.
struct DPlayerClubChangeProcessedAction {};

/// Of two that wait to be shown as toasts, the one with the higher new value stays.
struct DPlayerCollectionPowerUpdatedAction final : IToastData {
    DPlayerCollectionPowerUpdatedAction(uint64_t oldValue, uint64_t newValue)
        : OldValue(oldValue), NewValue(newValue) {}

    bool CanMerge(const IToastData& other) const override;
    std::shared_ptr<IToastData> Merge(const IToastData& other) const override;

    uint64_t OldValue;
    uint64_t NewValue;
};

struct DPlayerKothRankChangedAction {
    uint64_t NewRank = 0;
};

struct DPlayerKothPayoutTimeUpdatedAction {
    uint64_t PayoutTime = 0;
};

struct DFavoriteUnitToggledAction {
    enum class Type { Add, Remove };

    Type ActionType{};
    uint64_t UnitId = 0;
};

/// A squad has been saved, or taken into battle.
struct DSquadSelectedAction {
    Message<Serverproto::PlayerSquadSelection> SquadSelection{};
};

// The record has taken a feature's change in.
struct DCampaignProgressProcessedAction {};

struct DDailyLoginClaimedProcessedAction {};

struct DEventStatusProcessedAction {};

struct DFriendListProcessedAction {};

struct DSocialGiftProcessedAction {};

/// The player has picked another avatar. The name is a text key.
struct DUpdatedPlayerProfile {
    std::string AvatarName{};
    uint64_t AvatarId = 0;
    uint64_t PrevAvatarId = 0;
};

}  // namespace Taviolo
