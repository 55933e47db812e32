#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/ordered_map.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_actions.h"

namespace Serverproto {
class LeaderboardChallengeService;
class LeaderboardService;
}  // namespace Serverproto

namespace Taviolo {

class FeatureLockController;
class GamedataDomainController;
class PlayerDomainController;
class TelemetryInfo;
struct DBattleStartedAction;
struct DHomeScheduledEventsResponse;
struct DInventoryDeltaAction;
struct DPlayerChangeProcessedAction;

/// The leaderboard challenges, the player's status in each, and their boards. Between fetches it moves the
/// player up the boards itself, so that earned points show at once. A challenge is known by its definition id
/// and its start time together.
class LeaderboardChallengeDomainController final
    : public Object,
      public Loggable<LogCategory::Leaderboard>,
      public Handles<DHomeScheduledEventsResponse, DLeaderboardChallengeDefinitionsLoadedAction,
                     DLeaderboardChallengeLeaderboardLoadedAction, DBattleStartedAction,
                     DInventoryDeltaAction, DPlayerChangeProcessedAction> {
public:
    using Definition = Message<Serverproto::LeaderboardChallengeDefinition>;
    using Status = Message<Serverproto::LeaderboardChallengeStatus>;
    using Entries = std::vector<LeaderboardChallengeEntry>;
    using EarnedPoints = OrderedMap<uint64_t, Message<Serverproto::InventoryItem>>;

    void Initialize();
    void Shutdown();

    /// Empty before the first load.
    const std::vector<Definition>& GetDefinitions() const { return _definitions; }
    Status GetStatus(const Definition& definition) const;
    Definition GetLeaderboardChallengeDefinition(uint64_t definitionID, uint64_t startTime) const;
    std::pair<Definition, Status> GetLeaderboardChallenge(uint64_t definitionID, uint64_t startTime) const;
    /// Runs `known` once the challenges are known: at once, or when their fetch has ended, answered or not. A
    /// screen that the game opens straight after its start, before home has told them, waits for them so.
    void LoadDefinitions(Action known);
    /// The latest run of that definition that is under way, fetching what is not known yet. Either result may
    /// be null; after a failed fetch there is no answer.
    void GetDefinition(uint64_t definitionId, Callback<void(Definition, Status)> callback);
    /// The last stretch of a challenge may keep its rankings secret.
    static bool IsLeaderboardHidden(const Serverproto::LeaderboardChallengeDefinition& definition);
    void ActivateLeaderboardChallenge(uint64_t definitionID, uint64_t startTime);
    bool IsItemLeaderboardChallengeMilestonePointsItem(uint64_t itemId) const;

    /// Fetches one board behind a scrim.
    void GetLeaderboard(Callback<void(const Entries&)> action, LeaderboardChallengeTypes type,
                        const Serverproto::LeaderboardChallengeIdentifier& identifier, Predicate isShutdown,
                        Callback<void(int64_t code)> error);

    /// The points that starting the last battle has earned, by item id. The results screen empties it.
    EarnedPoints& CachedBattleStartEarnedLCPoints() { return _cachedBattleStartEarnedLCPoints; }

    /// Logs the points that a delta has earned. `info` may be null.
    void SendAnalytics(const Ref<TelemetryInfo>& info, const Message<Serverproto::InventoryDelta>& delta);

private:
    struct DLeaderboardIdentifier {
        /// `None` in the key of a status.
        LeaderboardChallengeTypes Type{};
        uint64_t DefinitionID = 0;
        uint64_t StartTime = 0;

        auto operator<=>(const DLeaderboardIdentifier&) const = default;
    };

    struct CachedLeaderboard {
        Entries Rows;
        /// Otherwise it holds only a row that was made up here, whose rank says nothing.
        bool IsFetched = false;
    };

    void HandleDispatchAction(DHomeScheduledEventsResponse action) override;
    void HandleDispatchAction(DLeaderboardChallengeDefinitionsLoadedAction action) override;
    void HandleDispatchAction(DLeaderboardChallengeLeaderboardLoadedAction action) override;
    void HandleDispatchAction(DBattleStartedAction action) override;
    void HandleDispatchAction(DInventoryDeltaAction action) override;
    void HandleDispatchAction(DPlayerChangeProcessedAction action) override;

    bool IsFeatureUnlocked();
    void DoWithDefinitions(Action action);
    void FetchDefinitions(Action fetched);
    /// The challenges of that id and start that have not ended.
    std::vector<Definition> GetScoringDefinitions(uint64_t definitionID, uint64_t startTime) const;
    /// The row of the player, or on the clubs' board of the player's club, with no score and no rank.
    LeaderboardChallengeEntry MakeOwnEntry(LeaderboardChallengeTypes type) const;

    void AddEarnedPoints(const DInventoryDeltaAction& action);
    // Both tell whether the player has risen.
    bool LeaderboardChallengePointsIncreased(const Definition& definition, int64_t earnedPoints);
    bool LocalScoreChanged(const DLeaderboardIdentifier& board, int32_t newScore,
                           Serverproto::LeaderboardChallengeScoringInfo& scoringInfo);
    void LogPointsEarned(const Definition& definition, int64_t earnedPoints, const Ref<TelemetryInfo>& info);

    Inject<DispatchSystem> _dispatch{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<Serverproto::LeaderboardService> _leaderboardService{this};
    Inject<Serverproto::LeaderboardChallengeService> _lcService{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<GamedataDomainController> _gamedataDC{this};

    std::vector<Definition> _definitions;
    bool _hasDefinitions = false;
    std::set<uint64_t> _milestonePointItems;
    std::map<DLeaderboardIdentifier, Status> _statusLookup;
    std::map<DLeaderboardIdentifier, CachedLeaderboard> _leaderboardCache;
    EarnedPoints _cachedBattleStartEarnedLCPoints;
};

}  // namespace Taviolo
