#pragma once

#include <map>
#include <set>
#include <string_view>

#include "battle/hud/battle_hand_actions.h"
#include "battle/model/battle_actions.h"
#include "battle/model/battle_hud_actions.h"
#include "framework/features/feature_controller.h"

namespace Tessark {
class AJobExecutor;
class DialogContext;
class LocalizationManager;
struct DApplicationPauseAction;
struct DPopupControllerAction;
}  // namespace Tessark

namespace Taviolo {

namespace BattleLib {
class ABattle;
}
class BattleAbilityTooltipView;
class BattleActivityToastView;
class BattleAutoBattleController;
class BattleAutoBattleView;
class BattleBossHudView;
class BattleBuffIconGlossaryController;
class BattleConfig;
class BattleEmoteView;
class BattleFlyingAlertTextView;
class BattleFlyingTextView;
class BattleFullscreenInputHandler;
class BattleHealthBarsView;
class BattleMenuView;
class BattleMessageController;
class BattlePlayerHandView;
class BattleTurnOrderView;
class BattleUnitsController;
class DialogManager;
class GamedataDomainController;
class LeaderboardChallengeDomainController;
class PlayerDomainController;
class SystemDialogManager;
class ExpeditionBattleView;
class PvpBattleHudView;
struct DBattleFullscreenInputAction;
struct DChatPreviewIconWidgetAction;
struct DSendEmoteAction;

/// The battle's HUD: it loads the views, routes what happens in the battle to them, and runs the menu. It
/// dispatches `DBattleViewControllerAction` when all have loaded, on which the battle begins. Actions reach
/// it from the start of the loading, so any view may still be missing.
class BattleViewController final
    : public AFeatureController,
      public Handles<DBattleAutoBattleStateChangedAction, DBattleEncounterAction, DBattleEndedAction,
                     DBattleMenuViewAction, DBattleHudViewAction, DBattleAbilityCardWidgetAction,
                     DBattleActivityUpdateAction, DSendEmoteAction, DBattlePlayEmoteAction,
                     DChatPreviewIconWidgetAction, DPopupControllerAction, DBattleConnectionAction,
                     DBattleFullscreenInputAction, DBattleMsgAction<BattleUpdate::Aura>,
                     DBattleMsgAction<BattleUpdate::BattleTurnLimit>,
                     DBattleMsgAction<BattleUpdate::ForfeitEnabled>,
                     DBattleMsgAction<BattleUpdate::BattleChoiceTriggered>,
                     DBattleMsgAction<BattleUpdate::BattleChoiceAccepted>,
                     DBattleMsgAction<BattleUpdate::BattleChoiceEnded>,
                     DBattleMsgAction<BattleUpdate::BattleChoiceStatusUpdated>, DBattleCinematicAction,
                     DHideAuraAction, DApplicationPauseAction, DBattleShownAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void TickUpdate() override;
    void Shutdown() override;

    /// Both are null until the hand has loaded.
    const Ref<BattlePlayerHandView>& HandView() const { return _handView; }
    Ref<BattleFullscreenInputHandler> GetFullScreenInputHandler() const;

    /// For a battle that does not show its cards at once.
    void ShowCards(bool show);
    /// What a tutorial's pointer aims at in the view of that class name, if anything.
    Ref<RectTransform> GetTutorialPointAtLookup(std::string_view pointAtView,
                                                std::string_view pointAtId) const;

private:
    void HandleDispatchAction(DViewAction action) override;
    void HandleDispatchAction(DBattleAutoBattleStateChangedAction action) override;
    void HandleDispatchAction(DBattleEncounterAction action) override;
    void HandleDispatchAction(DBattleEndedAction action) override;
    void HandleDispatchAction(DBattleMenuViewAction action) override;
    void HandleDispatchAction(DBattleHudViewAction action) override;
    void HandleDispatchAction(DBattleAbilityCardWidgetAction action) override;
    void HandleDispatchAction(DBattleActivityUpdateAction action) override;
    void HandleDispatchAction(DSendEmoteAction action) override;
    void HandleDispatchAction(DBattlePlayEmoteAction action) override;
    void HandleDispatchAction(DChatPreviewIconWidgetAction action) override;
    void HandleDispatchAction(DPopupControllerAction action) override;
    void HandleDispatchAction(DBattleConnectionAction action) override;
    void HandleDispatchAction(DBattleFullscreenInputAction action) override;
    void HandleDispatchAction(DBattleMsgAction<BattleUpdate::Aura> action) override;
    void HandleDispatchAction(DBattleMsgAction<BattleUpdate::BattleTurnLimit> action) override;
    void HandleDispatchAction(DBattleMsgAction<BattleUpdate::ForfeitEnabled> action) override;
    void HandleDispatchAction(DBattleMsgAction<BattleUpdate::BattleChoiceTriggered> action) override;
    void HandleDispatchAction(DBattleMsgAction<BattleUpdate::BattleChoiceAccepted> action) override;
    void HandleDispatchAction(DBattleMsgAction<BattleUpdate::BattleChoiceEnded> action) override;
    void HandleDispatchAction(DBattleMsgAction<BattleUpdate::BattleChoiceStatusUpdated> action) override;
    void HandleDispatchAction(DBattleCinematicAction action) override;
    void HandleDispatchAction(DHideAuraAction action) override;
    void HandleDispatchAction(DApplicationPauseAction action) override;
    /// The start ends when the battle stands shown, not when the views have loaded: the cover of the way in
    /// stays over the loading of the stage and the units until then.
    void HandleDispatchAction(DBattleShownAction action) override;

    // Loading, in battle_view_controller_loading.cpp
    /// Adds a job that loads a view into a member of this controller, and then calls `setUp`.
    template <class T>
    void AddViewJob(AJobExecutor& jobs, Ref<T>& member, bool startActive, Action setUp = nullptr);
    void LoadFirstViews();
    const Serverproto::Player* FindOpponent() const;
    void LoadRemainingViews();
    void LoadMenuView(Action finished);
    void LoadGlossary(Action finished);
    void LoadEmoteView(Action finished);
    void LoadPlayerEmotes(Action finished);
    void FinishLoading();

    void UpdateBattleRoundsLabel(int encounterIndex, bool silent);
    void EndBattle();

    void ShowMenu();
    void ShowGlossary();
    void HideGlossary();
    std::set<uint32_t> EffectTypesOnTheStage() const;
    void QuitBattle();

    void ShowActivityProgress(const Serverproto::PlayerActivity& activity, uint64_t value);
    void ShowActivityScore(const Serverproto::PlayerActivity& activity, uint64_t value, uint64_t best);

    Inject<DialogManager> _dialogManager{this};
    /// Asks whether to quit in a battle without a menu, as home does, over whatever stands over the battle.
    Inject<SystemDialogManager> _systemDialogManager{this};
    Inject<BattleConfig> _battleConfig{this};
    Inject<BattleLib::ABattle> _battle{this};
    Inject<LocalizationManager> _locManager{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<BattleUnitsController> _unitsController{this};
    Inject<BattleMessageController> _battleMessageController{this};
    Inject<BattleAutoBattleController> _battleAutoBattleController{this};
    Inject<LeaderboardChallengeDomainController> _leaderboardChallengeDc{this};

    Ref<DialogContext> _quitDialog;
    /// Holds the player's taps from the quit's confirmation until the battle has ended.
    ScrimHold _quitScrim;
    Ref<BattleBuffIconGlossaryController> _battleBuffIconGlossaryController;
    Ref<BattleFlyingTextView> _flyingTextView;
    Ref<BattleFlyingAlertTextView> _flyingAlertTextView;
    Ref<BattleHealthBarsView> _healthBarsView;
    Ref<BattlePlayerHandView> _handView;
    Ref<BattleAutoBattleView> _autoBattleView;
    Ref<BattleMenuView> _menuView;
    Ref<BattleAbilityTooltipView> _tooltipView;
    Ref<BattleActivityToastView> _activityToastView;
    Ref<BattleTurnOrderView> _turnOrderView;

    // Only some modes have these.
    Ref<BattleEmoteView> _emoteView;
    Ref<BattleBossHudView> _bossHudView;
    Ref<PvpBattleHudView> _pvpBattleHudView;
    /// Over an expedition's boss battle only.
    Ref<ExpeditionBattleView> _expeditionBattleView;

    Ref<GameStateTransitionContext> _context;
    bool _battleHasEnded = false;
    /// Those that have been toasted as complete.
    std::set<uint64_t> _silencedActivities;
    /// The score last toasted for each activity.
    std::map<uint64_t, uint64_t> _activityScoreCache;
};

}  // namespace Taviolo
