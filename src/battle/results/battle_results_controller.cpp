/*
 * Takes the player from a finished battle through its celebrations to the victory or defeat view,
 * and then on to wherever they choose. Celebration popups follow one another, and the view is
 * shown once it has loaded and none of them is open. A tapped choice is stored until the
 * interstitial step reports that it is complete, and is then carried out: a change of screen, a
 * popup, or a request for another campaign battle. The tutorial skip runs separately, through
 * dialogs and its own server call. A scrim covers the screen while a choice or a request is
 * pending.
 */
#include "battle/results/battle_results_controller.h"

#include "app/kit/resync/unanswered_call_guard.h"

#include "app/kit/dialogs/dialog_manager.h"
#include "app/services/feature_lock_controller.h"
#include "app/services/localization_extensions.h"
#include "app/services/telemetry_translator.h"
#include "app/services/telemetry_utility.h"
#include "battle/results/battle_defeat_view.h"
#include "battle/results/battle_victory_view.h"
#include "battle/services/battle_state_transition_controller.h"
#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "events/season_pass/level_up/passport_season_level_up_controller.h"
#include "framework/jobs/job_executor.h"
#include "framework/popups/popup_controller_registry.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "framework/time/chronos.h"
#include "framework/time/procrastinator.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/activities/player_activity_game_state.h"
#include "home/model/alert_text_actions.h"
#include "home/trophies/profile_trophy_celebration_controller.h"
#include "net/services/battle_service.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"
#include "pve/campaign/battle/pve_battle_game_state.h"
#include "pve/campaign/model/campaign_utility.h"
#include "pve/campaign/popups/campaign_limited_attempt_refresh_popup_controller.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"
#include "store/model/store_actions.h"

namespace Taviolo {

// Named here only as template arguments, for which a declaration is enough.
class HomeGameState;
class InventoryGameState;
class PlayerLevelUpController;

// The context must be a `BattleResultsGameState::TransitionContext`, or the feature fails to
// initialize. The rewards are completed first, because both the celebrations and the view read
// them from the context afterwards.
void BattleResultsController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    _context = Cast<BattleResultsGameState::TransitionContext>(context);
    if (!_context) {
        FeatureInitializeFailed("Incorrect context type");
        return;
    }
    if (_context->Rewards) {
        MergeLCStartPointsToRewardItems(*_context->Rewards);
    }

    const auto jobs = New<AsyncJobExecutor>();
    // Set before the jobs run, so that a view that loads early finds the celebration pending and
    // stays hidden. If the first celebration can't open, the flag is left alone and the results
    // come without it.
    if (const std::optional<DPopupRequestAction> celebration = FirstCelebration(); CanOpen(celebration)) {
        _isCelebrating = true;
        // The job's completion callback travels inside the request, so this job ends when the
        // popup calls it, while the results go on waiting for the popup to close.
        jobs->Add({this, [this, celebration](Action opened) {
                       _dispatchSystem->Dispatch(DPopupRequestAction{celebration->PopupControllerType,
                                                                     celebration->Context, opened});
                   }});
    }
    if (_context->Victory) {
        jobs->Add({this, &BattleResultsController::LoadVictoryView});
        // The dialogs are set up for a victory, where the view can offer the tutorial skip that
        // uses them.
        jobs->Add({this, [this](Action loaded) { _dialogManager->Initialize(loaded); }});
    } else {
        jobs->Add({this, &BattleResultsController::LoadDefeatView});
    }
    jobs->Execute({this, [this] { FeatureInitializeFinish(_context); }});
}

void BattleResultsController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    _invitationsHeldForStart.Release();
    _dispatchSystem->Dispatch(DClearItemFindIdAction{});
    _guard->Shutdown();
    _dialogManager->Shutdown();
    AFeatureController::Shutdown();
}

void BattleResultsController::TickUpdate() {
    AFeatureController::TickUpdate();
    // The battles' attempts left come back at their reset, and the VIP's go at the VIP's end.
    if (_nextAttemptsChange && Chronos::SyncedRealTimeUtc() > *_nextAttemptsChange) {
        SetLimitedAttemptInfo();
    }
    if (const auto victoryView = Cast<BattleVictoryView>(_view); victoryView && victoryView->IsShowing()) {
        victoryView->TickUpdate();
    }
    _dialogManager->TickUpdate();
}

// Adds the leaderboard challenge points earned at the battle's start to the rewards shown at its
// end. An item already among the rewards has its count raised, so 5 with 3 more becomes 8, held at
// the limit of the type; another item is appended.
void BattleResultsController::MergeLCStartPointsToRewardItems(Serverproto::InventoryDelta& rewards) {
    for (const auto& [itemId, points] :
         std::exchange(_leaderboardChallengeDc->CachedBattleStartEarnedLCPoints(), {})) {
        const auto isSameItem = [&](const Serverproto::InventoryItem& item) { return item.id() == itemId; };
        if (Serverproto::InventoryItem* reward = Lists::FindOrNull(*rewards.mutable_items(), isSameItem)) {
            reward->set_count(Saturating::Add<int64_t>(reward->count(), points->count()));
        } else {
            *rewards.add_items() = *points;
        }
    }
}

// --- Celebrations

std::optional<DPopupRequestAction> BattleResultsController::FirstCelebration() const {
    const auto& rewards =
        _context->Rewards ? *_context->Rewards : Serverproto::InventoryDelta::default_instance();
    for (const Serverproto::InventoryItem& reward : rewards.items()) {
        const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(reward.id());
        // An item id that the game data doesn't know is passed over.
        if (item != nullptr && item->Type() == Gamedata::InventoryItemType::ProfileTrophy) {
            return DPopupRequestAction{TypeOf<ProfileTrophyCelebrationController>(),
                                       New<ProfileTrophyCelebrationController::Context>(reward.id())};
        }
    }
    return PlayerLevelUpCelebration();
}

// Falls through to the season's level-up when no player level is pending, so a caller gets the
// next celebration due and needn't know which ones were skipped.
std::optional<DPopupRequestAction> BattleResultsController::PlayerLevelUpCelebration() const {
    if (!_playerDC->PendingPlayerLevelUp()) {
        return SeasonLevelUpCelebration();
    }
    return DPopupRequestAction{TypeOf<PlayerLevelUpController>()};
}

std::optional<DPopupRequestAction> BattleResultsController::SeasonLevelUpCelebration() const {
    if (!_playerDC->PendingPassportSeasonLevelUp()) {
        return std::nullopt;
    }
    return DPopupRequestAction{TypeOf<PassportSeasonLevelUpController>(),
                               PassportSeasonLevelUpController::TelemetryContext::DefaultXpEarned()};
}

// Moves the chain one link on. With a trophy and a season level-up but no new player level, the
// trophy's popup leads straight to the season's, and that one leads to the results. Popups of
// other types are ignored.
void BattleResultsController::HandleDispatchAction(DPopupControllerAction action) {
    if (!action.PopupController) {
        return;
    }
    const Type closed = action.PopupController->GetType();
    if (closed == TypeOf<ProfileTrophyCelebrationController>()) {
        Celebrate(PlayerLevelUpCelebration());
    } else if (closed == TypeOf<PlayerLevelUpController>()) {
        Celebrate(SeasonLevelUpCelebration());
    } else if (closed == TypeOf<PassportSeasonLevelUpController>()) {
        // Nothing follows the season's level-up; an empty celebration brings up the results.
        Celebrate(std::nullopt);
    }
}

/// A popup that is refused never closes, and the results would wait for it for ever.
bool BattleResultsController::CanOpen(const std::optional<DPopupRequestAction>& celebration) const {
    return celebration && _popupControllerRegistry->CanShow(celebration->PopupControllerType, false);
}

// A celebration that can't open ends the chain here, since there will be no closing popup to carry
// it further.
void BattleResultsController::Celebrate(const std::optional<DPopupRequestAction>& celebration) {
    _isCelebrating = CanOpen(celebration);
    if (_isCelebrating) {
        _dispatchSystem->Dispatch(*celebration);
    } else {
        ShowResultsViewWhenDue();
    }
}

// --- The views

void BattleResultsController::LoadVictoryView(Action loaded) {
    const auto configure = [this, loaded](const Ref<BattleVictoryView>& view) {
        _view = view;
        view->SetAllowNavigateAway(AllowsNavigatingAway());
        if (const auto campaign = Cast<CampaignContext>(_context); campaign && AllowsNavigatingAway()) {
            const DCampaignAddress& current = campaign->CurrentCampaignAddress;
            // Without a next battle, `next` equals `current`, and the view is given null for the
            // next node.
            const DCampaignAddress next = campaign->NextCampaignAddress.value_or(current);
            view->SetCampaignProgressionData(
                _gamedataDC->GetCampaignBattleNode(current),
                next != current ? _gamedataDC->GetCampaignBattleNode(next) : nullptr);
            SetLimitedAttemptInfo();
        }
        view->SetAllowTutorialSkip(CanSkipTutorial());
        ShowResultsViewWhenDue();
        loaded();
    };
    LoadAndRegisterView<BattleVictoryView>({this, configure}, false);
}

void BattleResultsController::LoadDefeatView(Action loaded) {
    const auto configure = [this, loaded](const Ref<BattleDefeatView>& view) {
        _view = view;
        // Needs the same permission as the victory view's navigation; without it no campaign node
        // or attempts are set.
        if (const auto campaign = Cast<CampaignContext>(_context); campaign && AllowsNavigatingAway()) {
            view->SetCampaignProgressionData(
                _gamedataDC->GetCampaignBattleNode(campaign->CurrentCampaignAddress));
            SetLimitedAttemptInfo();
        }
        ShowResultsViewWhenDue();
        loaded();
    };
    LoadAndRegisterView<BattleDefeatView>({this, configure}, false);
}

/// The view may load before the celebrations end, or after.
void BattleResultsController::ShowResultsViewWhenDue() {
    // The order of the tests matters. The exchange is reached only with a view loaded and no
    // celebration open, so an early call doesn't use up the single showing. Later calls find the
    // flag set and do nothing.
    if (!_view || _isCelebrating || std::exchange(_hasShownResults, true)) {
        return;
    }
    // The data goes in before the view appears.
    _view->SetData(*_context);
    _view->Show(true);
    if (!_context->Victory) {
        _dispatchSystem->Dispatch(
            DKelvoSdkShowVgp{.Placement = "pve_defeat", .AllowGameStateRedirection = true});
    }
}

// Both the battle's context and the feature lock have to agree.
bool BattleResultsController::AllowsNavigatingAway() const {
    return _context->AllowVictoryNavigateAway &&
           _featureLockController->IsUnlocked(Gamedata::LockableFeature::BattleVictoryNavButtons, false);
}

// Writes the attempts left to the current view and works out when they will next change, which is
// when the tick calls this again. Does nothing outside a campaign.
void BattleResultsController::SetLimitedAttemptInfo() {
    const auto campaign = Cast<CampaignContext>(_context);
    if (!campaign) {
        return;
    }
    const auto current = _campaignUtility->GetCampaignLimitedAttemptInfo(campaign->CurrentCampaignAddress);
    const std::optional<DCampaignAddress>& next = campaign->NextCampaignAddress;
    _nextAttemptsChange.reset();
    const DateTime now = Chronos::SyncedRealTimeUtc();
    const auto consider = [&](DateTime when) {
        // Keeps the earliest moment that hasn't passed. With now at 100, a reset at 160 and a VIP
        // end at 130, it keeps 130; a reset at 90 is ignored.
        if (now <= when && (!_nextAttemptsChange || when < *_nextAttemptsChange)) {
            _nextAttemptsChange = when;
        }
    };
    for (const auto& info : {current, next ? _campaignUtility->GetCampaignLimitedAttemptInfo(*next)
                                           : CampaignUtility::DLimitedAttemptInfo{}}) {
        // A total of 0 means that the battle has no limit, so nothing about it can change with
        // time.
        if (info.TotalMaxAttempts() == 0) {
            continue;
        }
        if (info.ResetTime != 0) {
            consider(Chronos::FromServerTimestampS(info.ResetTime));
        }
        // The VIP's end matters only if this battle grants VIP attempts and the player has VIP
        // now.
        if (info.VipMaxAttempts != 0 && _playerDC->IsVip()) {
            consider(_playerDC->GetVipExpireTimestamp());
        }
    }
    if (const auto victoryView = Cast<BattleVictoryView>(_view)) {
        // Without a next battle the view gets the marker for an unknown count instead of 0, which
        // would read as no attempts left.
        victoryView->SetCampaignLimitedAttemptInfo(
            current.AttemptsRemaining,
            next ? _campaignUtility->GetCampaignLimitedAttemptInfo(*next).AttemptsRemaining
                 : ABattleResultsView::UNKNOWN_ATTEMPTS);
    } else if (const auto defeatView = Cast<BattleDefeatView>(_view)) {
        defeatView->SetCampaignLimitedAttemptInfo(current.AttemptsRemaining, current.TotalMaxAttempts() != 0);
    }
}

// --- The player's choice

void BattleResultsController::HandleDispatchAction(DBattleResultsViewAction action) {
    _requestScrim.Take(_dispatchSystem.Get());
    _choice = action.ActionType;
    _dispatchSystem->Dispatch(DKelvoSdkShowInterstitialAction{InterstitialAdState::START});
}

void BattleResultsController::HandleDispatchAction(DKelvoSdkShowInterstitialAction action) {
    // Lets pass the START sent from here, which is an action of the same type, and a COMPLETE for
    // which no choice is waiting.
    if (action.State != InterstitialAdState::COMPLETE || !_choice) {
        return;
    }
    // Cleared before it is carried out, so a second COMPLETE can't repeat it.
    const DBattleResultsViewAction::Type choice = *std::exchange(_choice, std::nullopt);
    // Lifted before the choice runs, as starting a battle takes the scrim again for its own
    // request.
    _requestScrim.Release();
    HideAllScrims();
    CarryOut(choice);
}

// The two battle choices need a campaign context and do nothing without one.
void BattleResultsController::CarryOut(DBattleResultsViewAction::Type choice) {
    using enum DBattleResultsViewAction::Type;
    const auto campaign = Cast<CampaignContext>(_context);
    switch (choice) {
        case Continue:
            if (const std::optional<DGameStateEnvelope>& state = _context->ContinueState) {
                // A screen that the battle leads on to, as the dungeon's doors, comes after the way back
                // that led into the battle, which it keeps; the screen the battle was started from is
                // returned to where it stands on that way.
                if (_stateHistoryTracker->HasVisited(state->StateType)) {
                    _stateHistoryTracker->NavigateBackTo(state->StateType, state->Context);
                } else {
                    _gameStateMachine->EnterState(state->StateType, state->Context);
                }
            } else {
                _gameStateMachine->EnterState<HomeGameState>();
            }
            break;
        case Inventory:
            _stateHistoryTracker->NavigateBackTo<InventoryGameState>();
            break;
        case DailyActivities:
            _stateHistoryTracker->NavigateBackTo<PlayerActivityGameState>(
                New<PlayerActivityGameState::DailyContext>());
            break;
        case NextBattle:
            if (campaign) {
                FightNextBattle(*campaign);
            }
            break;
        case ReplayBattle:
            // A replay with no attempts left ends in the refresh popup instead of a battle.
            if (campaign && !OfferAttemptRefresh(campaign->CurrentCampaignAddress)) {
                EnterBattle(*campaign, campaign->CurrentCampaignAddress);
            }
            break;
    }
}

// --- Another campaign battle

void BattleResultsController::FightNextBattle(const CampaignContext& campaign) {
    if (!campaign.NextCampaignAddress || OfferAttemptRefresh(*campaign.NextCampaignAddress)) {
        return;
    }
    if (_canPassNextRestriction) {
        EnterBattle(campaign, *campaign.NextCampaignAddress);
    } else {
        AlertRestrictionFailed();
    }
}

// True means that the popup was requested and the caller must not start the battle. With a limit
// of 3, having 1 left returns false and having 0 left returns true; a battle without a limit
// returns false.
bool BattleResultsController::OfferAttemptRefresh(const DCampaignAddress& address) {
    const auto attempts = _campaignUtility->GetCampaignLimitedAttemptInfo(address);
    if (attempts.TotalMaxAttempts() == 0 || attempts.AttemptsRemaining != 0) {
        return false;
    }
    using Popup = CampaignLimitedAttemptRefreshPopupController;
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<Popup>(), New<Popup::Context>(address)});
    return true;
}

// Starts a campaign battle with the squad of the one just fought. Without squad info there is
// nothing to send, and the player stays on the results.
void BattleResultsController::EnterBattle(const CampaignContext& campaign, const DCampaignAddress& address) {
    if (!campaign.SquadInfo) {
        return;
    }
    const auto request = NewMessage<Serverproto::PveBattleStartRequest>();
    *request->mutable_squad_save() = *campaign.SquadInfo;
    *request->mutable_campaign_identifier() = address.ToProto();
    const auto gameMode = static_cast<Gamedata::GameMode>(campaign.SquadInfo->game_mode());
    // The save names a game mode and slot; the units, spells and leader are read from the player's
    // current selection there. If there is none, these fields are left unset.
    if (const auto squad = _playerDC->GetSquadSelection(gameMode, campaign.SquadInfo->slot())) {
        *request->mutable_units() = squad->unit_ids();
        *request->mutable_spells() = squad->spell_ids();
        request->set_leader_unit(squad->leader_unit_id());
    }

    // Captures the request as well, because the response alone doesn't carry the squad and address
    // that the battle's context needs.
    const auto started = [this, request](const Message<Serverproto::PveBattleStartResponse>& response) {
        BattleStarted(request, response);
    };
    _requestScrim.Take(_dispatchSystem.Get());
    // A friend's invitation open over the screen is declined before the battle goes out, as the squad screen
    // does: left open, it could be accepted beside this battle.
    const Action start{this, [this, request, started] {
                           // Declining the invitations may finish after this screen has shut down,
                           // and then no battle may be started from it.
                           if (IsShutdown()) {
                               return;
                           }
                           _battleService->PveBattleStart(
                               request, {.success = {this, started},
                                         .failure = {this, &BattleResultsController::BattleRefused},
                                         .silence = {this, &BattleResultsController::IsShutdown}});
                       }};
    if (_inviteMessageController) {
        // The hold is taken before the declining starts. It is released when the battle has
        // started or been refused, or at shutdown.
        _inviteMessageController->HoldForBattleStart(_invitationsHeldForStart);
        _inviteMessageController->DeclineAllInvites(start);
    } else {
        start();
    }
}

// Fills the context for the battle screen from the request and its response, then enters that
// screen.
void BattleResultsController::BattleStarted(const Message<Serverproto::PveBattleStartRequest>& request,
                                            const Message<Serverproto::PveBattleStartResponse>& response) {
    const auto context = New<PveBattleGameState::TransitionContext>();
    context->StartBattleResponse = response;
    context->CampaignIdentifier = request->mutable_campaign_identifier();
    context->SquadInfo = request->mutable_squad_save();
    // Reads the campaign identifier back from the context, so it has to be set by now.
    context->TelemetryInfo = _telemetryUtility->SendBattlePrepareTelemetry(
        _telemetryTranslator->TelemetryBattleId(context->CampaignIdentifier), "BATTLE",
        Lists::ToVector(request->units()), request->leader_unit(), Lists::ToVector(request->spells()),
        Share(response->inventory_delta()));
    context->LoadingTimer.Start();
    // The server has accepted this squad, so an earlier refusal no longer blocks the next battle.
    _canPassNextRestriction = true;
    // The way into the battle is covered from here on.
    _stateTransitionController->EnterState<PveBattleGameState>(context);
    _requestScrim.Release();
    _invitationsHeldForStart.Release();
}

// Frees the screen first, whatever the code. A failed restriction keeps the player here with the
// next battle's button disabled; any other code leaves the results as if Continue had been tapped,
// including the interstitial step.
void BattleResultsController::BattleRefused(int64_t code) {
    LogError("Pve battle start request failed, code: {0}", code);
    _requestScrim.Release();
    _invitationsHeldForStart.Release();
    HideAllScrims();
    if (code != Serverproto::BattleRestrictionsFailedError) {
        _dispatchSystem->Dispatch(DBattleResultsViewAction{DBattleResultsViewAction::Type::Continue});
        return;
    }
    // From now on the next battle is answered with the alert, without asking the server again.
    _canPassNextRestriction = false;
    _dispatchSystem->Dispatch(DNextBattleButtonDisableAction{});
    AlertRestrictionFailed();
}

void BattleResultsController::AlertRestrictionFailed() {
    _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("SQUAD_SELECT_CAMAIGNS_BATTLE_RESTRICTION_FAIL"),
                                               DAlertTextViewConfig::Negative});
}

// --- Skipping the tutorial

bool BattleResultsController::CanSkipTutorial() const {
    return _featureLockController->IsUnlocked(Gamedata::LockableFeature::SkipTutorial, false) &&
           Saturating::Cast<int64_t>(_playerDC->Record().level()) <=
               OrEmpty(_gamedataDC->Constants().TutorialSkipInfo()).AllowSkippingUntilLevel();
}

void BattleResultsController::PromptSkipTutorial() {
    const auto logStep = [this,
                          referenceId = DKelvoSdkLogEventAction::GenerateReferenceId()](const char* step) {
        _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{referenceId, "", "PROG", "TUTORIAL_SKIP", step});
    };
    logStep("SKIP");

    const auto dialog = New<DialogContext>();
    dialog->Text = _lm->Localize("SKIP_TUTORIAL_WARNING");
    dialog->ButtonOneText = _lm->Localize("SKIP_TUTORIAL_CONFIRM");
    dialog->CancelText = _lm->Localize("SKIP_TUTORIAL_CANCEL");
    dialog->SwapConfirmAndCancel = true;
    dialog->CancelType = DialogContext::CancelTypeEnum::ButtonAndScrim;
    // The dialog's callbacks hold the controller weakly, so an open dialog doesn't keep it alive.
    dialog->Canceled = {Weak{this}, [logStep] { logStep("CANCEL"); }};
    dialog->ButtonOneClicked = {Weak{this}, [this, logStep] {
                                    logStep("CONFIRM");
                                    SkipTutorial();
                                }};
    _dialogManager->Show(dialog);
}

// Sends nothing while the guard is unsure of the player's state.
void BattleResultsController::SkipTutorial() {
    if (!_guard->IsSure()) {
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get());
    _playerService->SkipTutorial(NewMessage<Serverproto::SkipTutorialRequest>(),
                                 {.success = {this, &BattleResultsController::TutorialSkipped},
                                  .failure = {this, &BattleResultsController::TutorialSkipFailed},
                                  .done = {this,
                                           [this] {
                                               _requestScrim.Release();
                                               HideAllScrims();
                                           }},
                                  .silence = {this, &BattleResultsController::IsShutdown}});
}

/// The player confirmed the skip: a refusal says so, in the words of its code or as its number, and the
/// tutorial goes on. One whose answer never came may have been made: the record is read again, and where it
/// no longer offers the skip, the skip is done as after its answer.
void BattleResultsController::TutorialSkipFailed(int64_t code) {
    LogError("Failed to skip tutorial");
    // False from the guard means a real refusal, which is shown to the player. Otherwise the
    // outcome is unknown and is settled below from the player's record.
    if (!_guard->Failed(code)) {
        _dialogManager->Alert(LocalizationExtensions::LocalizeErrorOrCode(*_lm, code));
        return;
    }
    // Not inside the call's end, where the read would fail with the calls queued behind it.
    _procrastinator->Delay({this, [this] {
                                _guard->WhenCurrent({this, [this] {
                                                         // If the skip is still on offer, it wasn't made, and
                                                         // the tutorial goes on without a message.
                                                         if (!CanSkipTutorial()) {
                                                             TutorialSkipped();
                                                         }
                                                     }});
                            }});
}

// Reached from the server's answer or from the record read again after a lost one. The fresh read
// of the player is requested before the dialog, so it is in place when the button leads home.
void BattleResultsController::TutorialSkipped() {
    _gameStateMachine->ForceGetPlayerNextTransition();
    _featureLockController->ClearRecentlyUnlockedFeatures(
        FeatureLockController::RecentlyUnlockedListener::PlayerLevelUp);

    const auto dialog = New<DialogContext>();
    dialog->Text = _lm->Localize("SKIP_TUTORIAL_COMPLETED");
    dialog->ButtonOneClicked = {Weak{this}, [this] { _gameStateMachine->EnterState<HomeGameState>(); }};
    _dialogManager->Show(dialog);
}

}  // namespace Taviolo
