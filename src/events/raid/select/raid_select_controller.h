#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "events/raid/select/raid_select_game_state.h"
#include "framework/features/feature_controller.h"
#include "proto/serverproto.h"

namespace Serverproto {
class ClubService;
class ExpeditionService;
class RaidService;
}  // namespace Serverproto

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class DialogManager;
class FeatureLockController;
class GamedataDomainController;
class PlayerDomainController;
class RaidDomainController;
class RaidSelectView;
struct DChatPreviewIconWidgetAction;
struct DRaidSelectViewAction;
struct DShowClubDungeonAction;
struct DShowExpeditionAction;
struct DShowRaidDetailsAction;

/// Loads what the co-op hub's rows need, one request after another, then shows the rows and the top bar;
/// a tapped row opens its raid, the expedition or the dungeon, or asks a player without a club to join one.
class RaidSelectController final
    : public AFeatureController,
      public Handles<DShowRaidDetailsAction, DShowClubDungeonAction, DRaidSelectViewAction,
                     DChatPreviewIconWidgetAction, DShowExpeditionAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

    /// The pending rewards of raids that the statuses do not list, in reply order.
    static std::vector<Message<Serverproto::PendingRaidReward>> RewardsWithoutStatus(
        const google::protobuf::RepeatedPtrField<Serverproto::PendingRaidReward>& rewards,
        const std::vector<Message<Serverproto::RaidStatus>>* statuses);

private:
    enum class JoinPrompt { Raid, Dungeon, Expedition };

    void HandleDispatchAction(DShowRaidDetailsAction action) override;
    void HandleDispatchAction(DShowClubDungeonAction action) override;
    void HandleDispatchAction(DRaidSelectViewAction action) override;
    void HandleDispatchAction(DChatPreviewIconWidgetAction action) override;
    void HandleDispatchAction(DShowExpeditionAction action) override;

    void LoadRaidStatuses(Action finished);
    void LoadClubRaidLeaderboardRank(Action finished);
    void LoadPendingRewards(Action finished);
    void GetClubInventory(Action finished);
    void LoadRaidDefinitions(Action finished);
    void LoadClubExpedition(Action finished);
    void AllLoaded();
    void ShowPendingRewards();
    void AllContentLoaded();
    void ShowTopBar();
    void PromptToJoinClub(uint64_t definitionId, JoinPrompt kind, const std::string& descriptionKey = {});

    std::optional<std::vector<Message<Serverproto::RaidStatus>>> _raidStatuses;
    std::optional<std::vector<Message<Serverproto::PendingRaidReward>>> _pendingRewards;
    Message<Serverproto::ClubLeaderboardEntry> _raidClubLeaderboardEntry;
    Ref<RaidSelectView> _view;
    Message<Serverproto::ExpeditionDefinition> _expeditionDefinition;
    Message<Serverproto::ExpeditionStatus> _expeditionStatus;
    bool _expeditionsUnlocked = false;
    /// The context the hub was entered with: it carries the popups to open again on the way back.
    Ref<GameStateTransitionContext> _entryContext;
    /// When a row that the hub shows opens or runs out; the hub is read again then, as entered afresh.
    std::optional<DateTime> _nextTurn;
    bool _inClub = false;
    bool _raidsUnlocked = false;
    Inject<Serverproto::RaidService> _raidService{this};
    Inject<Serverproto::ClubService> _clubService{this};
    Inject<Serverproto::ExpeditionService> _expeditionService{this};
    Inject<LocalizationManager> _lm{this};
    Inject<RaidDomainController> _raidDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<DialogManager> _dialogManager{this};
    Inject<FeatureLockController> _featureLockController{this};
};

}  // namespace Taviolo
