#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "events/arena/model/lta_squad_contexts.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

struct DLtaDataUpdatedAction {
    std::vector<Message<Serverproto::LimitedTimeArena>> LimitedTimeArenas{};
};

struct DLtaStatusUpdatedAction {
    std::vector<Message<Serverproto::LimitedTimeArenaStatus>> LimitedTimeArenasStatuses{};
    /// The statuses come from the reply cache, so those held may be newer.
    bool IsCached = false;
};

struct DLtaUnitStaminaUpdatedAction {
    std::vector<Message<Serverproto::LimitedTimeArenaUnitStamina>> UnitStaminas{};
    uint64_t ArenaDefinitionId = 0;
};

/// The player has paid the entry fee.
struct DLtaRegistrationUpdatedAction {
    uint64_t ArenaDefinitionId = 0;
};

struct DLtaPvpLobbyViewAction {
    enum class Type { Units, Rewards, LeaderBoards, ActiveMutators, Enter, Emotes };

    Type ActionType{};
    /// Set for `Enter` only.
    Message<Serverproto::LimitedTimeArena> LimitedTimeArena{};
};

struct DLtaPreviewEventViewAction {
    enum class Type { Enter };

    Type ActionType{};
    Message<Serverproto::LimitedTimeArena> LimitedTimeArena{};
};

/// Each type but the first fills one of the other fields, in the same order.
struct DLtaCelebrateEventViewAction {
    enum class Type { LeaderBoards, ClaimReward, IncreasedRewards, PlayerProfileClicked, Enter };

    Type ActionType{};
    Message<Serverproto::LimitedTimeArenaPendingReward> PendingReward{};
    Message<Serverproto::LimitedTimeArenaIdentifier> Identifier{};
    std::string ProfilePlayerId{};
    Message<Serverproto::LimitedTimeArena> LimitedTimeArena{};
};

/// The arena's milestone progress was tapped.
struct DLtaLeaderboardProgressWidgetAction {
    enum class Type { Clicked };

    Type ActionType{};
    uint64_t MilestoneRewardsTableId = 0;
};

/// The arena's bottom bar. Each type fills the fields it needs and leaves the others empty.
struct DLtaFooterViewAction {
    enum class Type {
        ChatWidget,
        BattleButtonStaminaPurchase,
        BattleButtonGemPurchase,
        BattleButtonNoPurchase,
        Info,
        BattleButtonJoinLta,
        CelebrationClaimRewards,
        CelebrationNext,
        Milestones,
        Store
    };

    Type ActionType{};
    Weak<Object> Owner{};
    Serverproto::ChatChannelType ChatChannel = Serverproto::InvalidChannel;
    std::optional<LtaUnitsRefreshContext> RefreshUnitsContext{};
    std::optional<LtaStaminaPurchaseWithGemsAttemptContext> PurchaseStaminaWithGemsContext{};
    std::optional<LtaJoinContext> JoinContext{};
    std::vector<uint64_t> StoreTabs{};
};

/// The player has paid an arena's entry fee from its join popup.
struct DLtaJoinedAction {};

/// The join popup's registration failed with this code. One whose answer never came may have gone through.
struct DLtaJoinFailedAction {
    int64_t Code = 0;
};

/// What the arena's versus screen reports; it has nothing to report yet.
struct DLtaBattleStateTransitionViewAction {
    enum class Type {};

    Type ActionType{};
};

/// A refresh asked for from an arena unit slot.
struct DLtaSquadSelectUnitSlotAction {
    enum class Type { StaminaRefresh, StaminaRefreshComplete, PurchaseStaminaWithGems };

    Type ActionType{};
    LtaUnitsRefreshContext RefreshContext{};
    std::optional<LtaStaminaPurchaseWithGemsAttemptContext> PurchaseStaminaWithGemsAttemptContext{};
};

/// The player confirmed paying gems for a refresh, or for the battle that follows it.
struct DLtaConfirmBattlePopUpViewAction {
    enum class Type { PurchaseStaminaWithGems };

    Type ActionType{};
    std::optional<LtaUnitsRefreshContext> RefreshContext{};
    std::optional<LtaStaminaPurchaseWithGemsAttemptContext> GemPurchaseAttemptContext{};
};

/// What the arena's battle results raise.
struct DLtaPvpBattleResultsViewAction {
    enum class Type { ChatWidget, Inventory, Lobby, PlayerHasTopPlacement, Milestones };

    Type ActionType{};
    Serverproto::ChatChannelType ChatChannel = Serverproto::InvalidChannel;
};

}  // namespace Taviolo
