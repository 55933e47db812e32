#pragma once

#include <optional>

#include "battle/model/battle_hud_actions.h"
#include "battle/results/battle_results_game_state.h"
#include "battle/services/battle_invite_message_controller.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "framework/popups/popup_actions.h"
#include "pve/campaign/model/campaign_actions.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Serverproto {
class BattleService;
class PlayerService;
}  // namespace Serverproto

namespace Tessark {
class LocalizationManager;
class Procrastinator;
}  // namespace Tessark

namespace Taviolo {

class ABattleResultsView;
class BattleStateTransitionController;
class CampaignUtility;
class DialogManager;
class FeatureLockController;
class GamedataDomainController;
class LeaderboardChallengeDomainController;
class PlayerDomainController;
class TelemetryTranslator;
class TelemetryUtility;
class UnansweredCallGuard;

/// Celebrates what a battle has brought, shows its outcome, and carries out the player's choice of where to
/// go next, each time after offering the ads an interstitial.
class BattleResultsController final
    : public AFeatureController,
      public Handles<DBattleResultsViewAction, DPopupControllerAction, DCampaignProgressUpdatedAction,
                     DBattleVictoryViewAction, DKelvoSdkShowInterstitialAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

private:
    using CampaignContext = BattleResultsGameState::CampaignTransitionContext;

    void HandleDispatchAction(DBattleResultsViewAction action) override;
    void HandleDispatchAction(DPopupControllerAction action) override;
    void HandleDispatchAction(DCampaignProgressUpdatedAction) override { SetLimitedAttemptInfo(); }
    void HandleDispatchAction(DBattleVictoryViewAction) override { PromptSkipTutorial(); }
    void HandleDispatchAction(DKelvoSdkShowInterstitialAction action) override;

    void MergeLCStartPointsToRewardItems(Serverproto::InventoryDelta& rewards);
    // In the order in which they are celebrated. Each falls back to the next.
    std::optional<DPopupRequestAction> FirstCelebration() const;
    std::optional<DPopupRequestAction> PlayerLevelUpCelebration() const;
    std::optional<DPopupRequestAction> SeasonLevelUpCelebration() const;
    bool CanOpen(const std::optional<DPopupRequestAction>& celebration) const;
    void Celebrate(const std::optional<DPopupRequestAction>& celebration);

    void LoadVictoryView(Action loaded);
    void LoadDefeatView(Action loaded);
    void ShowResultsViewWhenDue();
    bool AllowsNavigatingAway() const;
    void SetLimitedAttemptInfo();

    void CarryOut(DBattleResultsViewAction::Type choice);
    void FightNextBattle(const CampaignContext& campaign);
    /// True when it had to, because the battle's attempts are used up.
    bool OfferAttemptRefresh(const DCampaignAddress& address);
    void EnterBattle(const CampaignContext& campaign, const DCampaignAddress& address);
    void BattleStarted(const Message<Serverproto::PveBattleStartRequest>& request,
                       const Message<Serverproto::PveBattleStartResponse>& response);
    void BattleRefused(int64_t code);
    void AlertRestrictionFailed();

    bool CanSkipTutorial() const;
    void PromptSkipTutorial();
    void SkipTutorial();
    void TutorialSkipFailed(int64_t code);
    void TutorialSkipped();

    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<Serverproto::BattleService> _battleService{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<BattleStateTransitionController> _stateTransitionController{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};
    Inject<TelemetryUtility> _telemetryUtility{this};
    Inject<CampaignUtility> _campaignUtility{this};
    Inject<DialogManager> _dialogManager{this};
    Inject<LocalizationManager> _lm{this};
    Inject<Procrastinator> _procrastinator{this};
    Inject<LeaderboardChallengeDomainController> _leaderboardChallengeDc{this};
    /// A skip of the tutorial whose answer never came may have been made: the record read again tells.
    Ref<UnansweredCallGuard> _guard;
    InjectOptional<BattleInviteMessageController> _inviteMessageController{this};

    Ref<BattleResultsGameState::TransitionContext> _context;
    Ref<ABattleResultsView> _view;
    bool _isCelebrating = false;
    bool _hasShownResults = false;
    /// False from the server's refusal of the squad until it starts a battle again.
    bool _canPassNextRestriction = true;
    /// What waits for the end of the interstitial; none while the player has chosen nothing. The ads also
    /// end an interstitial that no one asked for, when one finishes loading or fails.
    std::optional<DBattleResultsViewAction::Type> _choice;
    /// When the attempts counted on the screen next change on their own: a reset, or the VIP's end.
    std::optional<DateTime> _nextAttemptsChange;
    /// Holds the player's taps from a choice's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
    /// Keeps a friend's invitation from showing from a battle's start to its answer.
    BattleInviteMessageController::StartHold _invitationsHeldForStart;
};

}  // namespace Taviolo
