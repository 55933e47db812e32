#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/date_time.h"
#include "events/expedition/model/expedition_actions.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/logging/log.h"

namespace Serverproto {
class ExpeditionService;
}

namespace Tessark {
class AccountPrefs;
class DispatchSystem;
}  // namespace Tessark

namespace Taviolo {

class PlayerDomainController;
struct DPlayerChangeProcessedAction;

/// The club's expedition as the server last described it: its status and progress, the units that the player
/// has used up, and its leaderboards, which it fetches itself.
class ExpeditionDomainController final
    : public Object,
      public Loggable<LogCategory::Leaderboard>,
      public Handles<DExpeditionDefinitionLoaded, DExpeditionStatusLoaded, DExpeditionProgressLoaded,
                     DExpeditionUnitsStatusChanged, DExpeditionUnitsConsumed,
                     DExpeditionBoardLayoutLoadedAction, DPlayerChangeProcessedAction> {
public:
    /// None when it has not been fetched.
    using Leaderboard = std::optional<std::vector<Message<Serverproto::PlayerLeaderboardEntry>>>;
    using LeaderboardHandler = Callback<void(const Leaderboard&)>;

    void Initialize();
    void Shutdown();

    /// True once the player has seen the difficulty of the current run being chosen.
    bool InActiveExpedition() const;
    int GetCountOfExpeditionRewards() const;

    void UnitsConsumed(const std::vector<uint64_t>& unitIds);
    /// The units that can neither fight nor be deployed until their refresh time.
    const std::vector<uint64_t>& GetConsumedUnits();

    Message<Serverproto::ExpFloorProgress> GetExpFloorProgress(int floor) const;
    /// The share of the rooms with something to do that are completed.
    float GetExpeditionProgress() const;

    // `rpcCalled` runs when a request goes out. `done` may come after the screen that asked has gone.
    /// Answers from the cache, or else fetches.
    void GetBossLeaderboard(uint32_t floor, int x, int y, Action rpcCalled, LeaderboardHandler done);
    /// Answers from the cache if it can, and in any case fetches and answers again.
    void GetLeaderboard(Action rpcCalled, LeaderboardHandler done);

private:
    struct BossRoom {
        uint32_t Floor = 0;
        int X = 0;
        int Y = 0;

        auto operator<=>(const BossRoom&) const = default;
    };

    /// Drops the consumed units once their refresh time has passed.
    void ForgetPastRest();

    void HandleDispatchAction(DExpeditionDefinitionLoaded action) override;
    void HandleDispatchAction(DExpeditionStatusLoaded action) override;
    void HandleDispatchAction(DExpeditionProgressLoaded action) override;
    void HandleDispatchAction(DExpeditionUnitsStatusChanged action) override;
    void HandleDispatchAction(DExpeditionUnitsConsumed action) override;
    void HandleDispatchAction(DExpeditionBoardLayoutLoadedAction action) override;
    void HandleDispatchAction(DPlayerChangeProcessedAction action) override;

    Inject<DispatchSystem> _dispatch{this};
    Inject<Serverproto::ExpeditionService> _expeditionService{this};
    Inject<AccountPrefs> _accountPrefs{this};
    Inject<PlayerDomainController> _playerDc{this};
    std::vector<uint64_t> _consumedUnits;
    std::optional<DateTime> _consumedUnitRefreshTime;
    std::map<BossRoom, Leaderboard> _cachedBossLeaderboards;
    std::map<int, Message<Serverproto::ExpFloorProgress>> _floorProgress;
    Leaderboard _cachedLeaderboard;
    Message<Serverproto::ExpeditionStatus> _cachedStatus;
    Message<Serverproto::ExpeditionDefinition> _cachedDefinition;
};

}  // namespace Taviolo
