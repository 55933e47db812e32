/*
 * Turns eight kinds of dispatched action into analytics events. Nothing here is public: other code
 * reaches the class by dispatching one of the handled actions, and the helpers are private. An
 * event's data travels in an AnalyticsData, which AddPlayerData takes by reference to change and
 * the snapshot builders return by value. Player, club, gamedata and leaderboard facts come from
 * the injected controllers.
 */
#pragma once

#include "battle/model/battle_actions.h"
#include "player/model/player_actions.h"
#include "sdk/kelvo_sdk_controller.h"
#include "social/pvp/model/social_pvp_actions.h"
#include "store/model/store_actions.h"

namespace Tessark {
class AccountPrefs;
}

namespace Taviolo {

// Named only as the targets of Inject members below, so a declaration is enough here.
class ClubDomainController;
class GamedataDomainController;
class LeaderboardChallengeDomainController;
class TelemetryTranslator;

/// Sends the game's analytics events, with where the player stands added to each.
class SdkAnalytics final
    : public Object,
      public Handles<DKelvoSdkLogEventAction, DKelvoSdkLogInventoryDeltaAction,
                     DKelvoSdkLogPlayerSnapshotAction, DBattleStartedLogAction, DUpdatedPlayerProfile,
                     DKelvoSdkUnitSkinEquiped, DSocialPvpBattleKelvoSdkLogs, DStampRewardedLogAction> {
    // LogOutfit takes one of these with the skin it reports; StateInBattle works one out from a
    // unit and a skin.
    enum class EOutfitState { NO_TOKENS, SOME_TOKENS, ALL_TOKENS, EQUIPED, UNEQUIPED, OUTFIT_BATTLE };
    // The counterpart for LogTalisman, which takes an item id in place of a skin record.
    enum class ETalismanState { EQUIPPED, LOCKED, UNLOCKED, UNACQUIRED };

    void HandleDispatchAction(DKelvoSdkLogEventAction action) override;
    void HandleDispatchAction(DKelvoSdkLogInventoryDeltaAction action) override;
    void HandleDispatchAction(DKelvoSdkLogPlayerSnapshotAction action) override;
    void HandleDispatchAction(DBattleStartedLogAction action) override;
    void HandleDispatchAction(DUpdatedPlayerProfile action) override;
    void HandleDispatchAction(DKelvoSdkUnitSkinEquiped action) override;
    void HandleDispatchAction(DSocialPvpBattleKelvoSdkLogs action) override;
    void HandleDispatchAction(DStampRewardedLogAction action) override;

    void LogEvent(DKelvoSdkLogEventAction event);
    // Changes the caller's data in place, so an AnalyticsData shared between events has to be
    // copied first.
    void AddPlayerData(AnalyticsData& data);
    /// One economy event per item of the delta, but for a leaderboard challenge's milestone points.
    void LogInventoryDelta(const std::string& name, const std::string& st3, int64_t referenceId,
                           const Message<Serverproto::InventoryDelta>& delta, const AnalyticsData& baseData);
    void LogItemDelta(const DKelvoSdkLogInventoryDeltaAction& action, uint64_t itemId, int64_t count);
    int64_t BalanceOf(uint64_t itemId) const;
    /// An event of the family "PROG" with a reference id of its own.
    void LogProgress(std::string_view name, std::string st2, std::string st3, std::optional<int64_t> val,
                     AnalyticsData data);
    void LogOutfit(const Gamedata::UnitSkin& skin, EOutfitState state);
    void LogTalisman(std::string_view name, uint64_t itemId, ETalismanState state);
    EOutfitState StateInBattle(const Serverproto::Unit& unit, const Gamedata::UnitSkin& skin) const;

    AnalyticsData BuildPlayerSnapshot() const;
    AnalyticsData BuildThaumarStoneSnapshot() const;
    // Returns a list, as campaign progress can take several records where each of the snapshots
    // above is one.
    std::vector<AnalyticsData> BuildCampaignProgress() const;

    Inject<SdkMarketing> _marketing{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<ClubDomainController> _clubDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<LeaderboardChallengeDomainController> _leaderboardDC{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};
    Inject<AccountPrefs> _accountPrefs{this};
};

}  // namespace Taviolo
