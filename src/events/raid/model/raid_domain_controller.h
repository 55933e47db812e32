#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "events/raid/model/raid_actions.h"
#include "framework/dispatch/dispatch_handler.h"

namespace Tessark {
class AccountPrefs;
class DispatchSystem;
}  // namespace Tessark

namespace Taviolo {

struct DHomeRaidPendingRewardsResponse;
struct DHomeRaidsStatusResponse;
struct DPlayerChangeAction;

/// The raids as the server last described them, the club's standing in them, and what the player has looked
/// at. Only actions bring data in. A search that finds nothing gives null.
class RaidDomainController final
    : public Object,
      public Handles<DRaidDefinitionsLoadedAction, DRaidStatusesLoadedAction, DHomeRaidsStatusResponse,
                     DRaidStatusLoadedAction, DShowRaidDetailsAction, DRaidStartedAction,
                     DRaidPendingRewardsLoadedAction, DRaidsTiersStatusLoadedAction,
                     DRaidTiersStatusLoadedAction, DHomeRaidPendingRewardsResponse, DPlayerChangeAction,
                     DRaidPendingRewardClaimedAction> {
public:
    using Definitions = std::vector<Message<Serverproto::RaidDefinition>>;
    using Statuses = std::vector<Message<Serverproto::RaidStatus>>;
    using TierStatuses = std::vector<Message<Serverproto::TierStatus>>;
    using PendingRewards = std::vector<Message<Serverproto::PendingRaidReward>>;

    void Initialize();
    void Shutdown();

    /// In display order.
    const Definitions& GetRaidDefinitions() const { return _definitions; }
    Message<Serverproto::RaidDefinition> GetRaidDefinition(uint64_t definitionId) const;
    const Statuses& GetRaidStatuses() const { return _statuses; }
    Message<Serverproto::RaidStatus> GetStatusForRaid(
        const Message<Serverproto::RaidDefinition>& definition) const;
    /// Whether the player has opened or started that attempt, in this run of the app or an earlier one.
    bool GetHasRaidAttemptBeenViewed(const std::string& attemptId) const;

    TierStatuses GetTierStatusesForRaid(uint64_t raidId) const;
    Message<Serverproto::TierStatus> GetTierStatus(uint64_t raidId, int tierIndex) const;
    /// That of the active tier.
    Message<Serverproto::TierStatus> GetTierStatus(const Message<Serverproto::RaidStatus>& status) const;
    /// The tier to show: the active one whenever that changes, and in between the player's own choice.
    int GetSelectedTierIndex(const Message<Serverproto::RaidStatus>& status);
    void SetSelectedTierIndex(int tierIndex) { _selectedTierIndex = tierIndex; }

    const PendingRewards& GetPendingRaidRewards() const { return _pendingRaidRewards; }
    PendingRewards GetPendingRewardsForRaid(uint64_t raidId) const;
    /// False while the pending rewards have to be fetched.
    bool HasCachedRewards() const { return !_refreshRewards; }
    void InvalidateRewardsCache() { _refreshRewards = true; }

private:
    static constexpr int NO_TIER = -1;

    void HandleDispatchAction(DRaidDefinitionsLoadedAction action) override;
    void HandleDispatchAction(DRaidStatusesLoadedAction action) override;
    void HandleDispatchAction(DHomeRaidsStatusResponse action) override;
    void HandleDispatchAction(DRaidStatusLoadedAction action) override;
    void HandleDispatchAction(DShowRaidDetailsAction action) override;
    void HandleDispatchAction(DRaidStartedAction action) override;
    void HandleDispatchAction(DRaidPendingRewardsLoadedAction action) override;
    void HandleDispatchAction(DRaidsTiersStatusLoadedAction action) override;
    void HandleDispatchAction(DRaidTiersStatusLoadedAction action) override;
    void HandleDispatchAction(DHomeRaidPendingRewardsResponse action) override;
    void HandleDispatchAction(DPlayerChangeAction action) override;
    /// Takes that chest alone out of the cache; the cache counts as fresh no more than before.
    void HandleDispatchAction(DRaidPendingRewardClaimedAction action) override;

    void SetDefinitions(Definitions definitions);
    void UpdateStatuses(const Statuses& statuses, bool replaceCache);
    void MergeTierStatuses(const Message<Serverproto::RaidTiersStatus>& tiers);
    void SetPendingRewards(PendingRewards rewards);
    void ResetSelectedTier();
    void RegisterAttempt(const Message<Serverproto::RaidStatus>& status);
    void MarkAttemptViewed(const std::string& attemptId);
    std::map<std::string, bool>& ViewedAttemptCache();

    Inject<DispatchSystem> _dispatch{this};
    Inject<AccountPrefs> _accountPrefs{this};
    Definitions _definitions;

    // All below belongs to this player.
    std::string _playerId;
    Statuses _statuses;
    std::map<uint64_t, TierStatuses> _tierStatuses;
    /// Whether each active attempt seen has been opened; built from the preferences on first need.
    std::optional<std::map<std::string, bool>> _viewedActiveAttemptCache;
    /// As stored, in the order the attempts were opened.
    std::vector<std::string> _accountPrefsLastSeenAttemptIds;
    PendingRewards _pendingRaidRewards;
    int _selectedTierIndex = 0;
    int _previouslyActiveTierIndex = NO_TIER;
    bool _refreshRewards = true;
};

}  // namespace Taviolo
