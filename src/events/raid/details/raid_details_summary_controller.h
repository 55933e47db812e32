#pragma once

#include <string>
#include <vector>

#include "events/milestones/resolved_event_milestone_rewards_controller.h"
#include "events/raid/details/raid_details_actions.h"
#include "events/raid/details/raid_details_game_state.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "proto/serverproto.h"

namespace Serverproto {
class RaidService;
}

namespace Tessark {
class AccountPrefs;
class AFeatureScene;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class BattleStateTransitionController;
struct DChatPreviewIconWidgetAction;
class DialogManager;
class GamedataDomainController;
class PlayerDomainController;
class RaidDetailsSummaryView;
class RaidDomainController;
class TelemetryTranslator;
class UnansweredCallGuard;
struct DEventMilestoneRewardsResolvedAction;

/// The summary tab of a raid: fetches its status, the active tier's lock state and the club members'
/// damage, has the state load the showcase, shows the raid as not begun, running or cooling down, and
/// routes every button of the summary.
class RaidDetailsSummaryController final
    : public AFeatureController,
      public Handles<DRaidDetailsSummaryViewAction, DRaidDamageClubMemberListItemAction,
                     DEventMilestoneRewardsResolvedAction, DRaidCantStartBattleAction,
                     DResolvedEventMilestonesClaimedAction, DChatPreviewIconWidgetAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

    /// Which of the raid's showcase environments stands for the raid's progress: -1 for none.
    static int EnvironmentIndex(const Serverproto::RaidDefinition& definition,
                                const Serverproto::RaidStatus& status);

protected:
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DRaidDetailsSummaryViewAction action) override;
    void HandleDispatchAction(DRaidDamageClubMemberListItemAction action) override;
    void HandleDispatchAction(DEventMilestoneRewardsResolvedAction action) override;
    void HandleDispatchAction(DRaidCantStartBattleAction action) override;
    void HandleDispatchAction(DResolvedEventMilestonesClaimedAction action) override;
    void HandleDispatchAction(DChatPreviewIconWidgetAction action) override;
    /// The raid's completion film, then its chests, then this summary again.
    void HandOverToPendingRewards();

    void FetchRaidStatus(Action finished);
    void FetchMembersDamage(Action finished);
    void FetchTierStatus(Action finished);
    void RequestScene(Action finished);
    void FetchPendingRewards(Action finished);
    void AllLoaded();
    void ShowPendingMilestoneRewards();
    void ResetEnemyDefeatFlags();
    void ConfirmForfeit();
    void Forfeit();
    void Reload();
    std::string AnalyticsName() const;
    void LogButton(const char* button);

    Ref<RaidDetailsSummaryView> _view;
    Ref<RaidDetailsGameState::RaidDetailsTransitionContext> _context;
    Message<Serverproto::RaidStatus> _raidStatus;
    Message<Serverproto::TierStatus> _tierStatus;
    std::vector<Message<Serverproto::RaidClubMembersDamage>> _membersDamage;
    /// Whether the server has told the club's damage; an empty list is then known to be empty.
    bool _isMembersDamageKnown = false;
    Message<Serverproto::InventoryDelta> _pendingMilestoneRewards;
    std::vector<Message<Serverproto::PendingRaidReward>> _pendingRaidRewards;
    Ref<AFeatureScene> _scene;

    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<Serverproto::RaidService> _raidService{this};
    Inject<DialogManager> _dialogManager{this};
    Inject<LocalizationManager> _lm{this};
    Inject<RaidDomainController> _raidDc{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};
    Inject<AccountPrefs> _accountPrefs{this};
    Ref<UnansweredCallGuard> _guard;
    Inject<BattleStateTransitionController> _battleStateTransitionController{this};
    /// Holds the player's taps from the forfeit's tap to its answer, whatever opens meanwhile.
    ScrimHold _forfeitScrim;
};

}  // namespace Taviolo
