/*
 * Runs the level tab: loads its view, shows the active season, and turns the actions of the rows
 * and of the multi-reward popup into popups, previews and purchases. A purchase passes through the
 * guard, takes the request scrim and calls the server. On success the view plays the fill from the
 * xp and level noted before the call, and a delayed step then logs the gains, requests the
 * level-up popup and rebinds the rows. Two scrims share the work: `_requestScrim` covers the wait
 * for the answer, `_transientScrimView` the animation after it.
 */
#include "events/season_pass/levels/passport_season_levels_controller.h"

#include "app/kit/resync/unanswered_call_guard.h"
#include "app/kit/scrims/scrim_view.h"
#include "app/services/localization_extensions.h"
#include "app/services/telemetry_translator.h"
#include "events/season_pass/level_up/passport_season_level_multi_reward_controller.h"
#include "events/season_pass/levels/passport_season_levels_view.h"
#include "events/season_pass/screen/passport_season_game_state.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/popups/popup_actions.h"
#include "framework/time/procrastinator.h"
#include "home/model/alert_text_actions.h"
#include "net/services/player_service.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Taviolo {

REGISTER_TYPE(PassportSeasonLevelsController);

void PassportSeasonLevelsController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // Read once and kept for the controller's life; ShowSeason reads ownership and level afresh
    // but shows this same season.
    _season = _passportSeasonUtility->GetCurrentActivePassportSeason();
    if (_season == nullptr) {
        FeatureInitializeFailed("No active season found for PassportSeasonLevelsController");
        return;
    }
    // The track shows what the player's record says, which the guard reads again.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // The read redraws from the record the client already holds and reports success at once,
    // sending no request of its own. The weak reference keeps the guard, which this controller
    // owns, from holding its owner in return.
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         ShowSeason();
                         finished(true);
                     }});
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add(CreateLoadViewJob<PassportSeasonLevelsView>(false));
    // This job counts as done when `loaded` is called, so the scrim view is stored before
    // FinishInitialization runs and is at hand for the first purchase.
    jobs->Add({this, [this](Action loaded) {
                   const auto keep = [this, loaded](const Ref<TransientScrimView>& scrim) {
                       _transientScrimView = scrim;
                       loaded();
                   };
                   _viewController->Load<TransientScrimView>({this, keep},
                                                             {this, &AFeatureController::IsShutdown}, false);
               }});
    jobs->Execute({this, [this, context] { FinishInitialization(context); }});
}

void PassportSeasonLevelsController::FinishInitialization(const Ref<GameStateTransitionContext>& context) {
    _view = GetView<PassportSeasonLevelsView>();
    if (!_view) {
        return;
    }
    // Filled before it is shown, so the view does not appear with an empty track.
    ShowSeason();
    _view->Show(true);
    FeatureInitializeFinish(context);
    _dispatchSystem->Dispatch(DPassportSeasonControllerInitialized{});
}

// Also runs as the guard's read, hence the check for a view. Gold, platinum and level are asked
// for again on each call, which makes this the way to pick up a change of ownership; a plain
// rebind of the rows keeps the old flags.
void PassportSeasonLevelsController::ShowSeason() {
    if (!_view) {
        return;
    }
    _view->SetPassportSeason(_season, _passportSeasonUtility->IsPlayerGoldForCurrentPassportSeason(),
                             _passportSeasonUtility->IsPlayerPlatinumForCurrentPassportSeason(),
                             _passportSeasonUtility->GetPlayerPassportSeasonLevel(_season));
}

void PassportSeasonLevelsController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    // Still null when Initialize stopped for want of an active season.
    if (_guard) {
        _guard->Shutdown();
    }
    // Null when the load had not finished. The exchange empties the field before the release, so
    // the null checks elsewhere no longer find the released view.
    if (_transientScrimView) {
        _viewController->Release(std::exchange(_transientScrimView, nullptr));
    }
    AFeatureController::Shutdown();
}

void PassportSeasonLevelsController::TickUpdate() {
    AFeatureController::TickUpdate();
    // Ticks can arrive while the view is still loading; `_view` is set in FinishInitialization.
    if (_view) {
        _view->TickUpdate();
    }
}

Ref<GameStateTransitionContext> PassportSeasonLevelsController::CreateContext() {
    return New<PassportSeasonGameState::LevelsContext>();
}

// LevelDataIndex indexes the season's LevelRewards directly, not the rows: the first row sends 2.
// The range check comes before the switch, so it applies to the buy and preview actions too,
// although those go on to use the player's current level instead of the index.
void PassportSeasonLevelsController::HandleDispatchAction(DPassportSeasonLevelListItemAction action) {
    using enum DPassportSeasonLevelListItemAction::Type;
    const auto rewardsList = List(Require(_season).LevelRewards());
    const int level = action.LevelDataIndex;
    if (level < 0 || level >= rewardsList.size()) {
        return;
    }
    const auto& rewards = *rewardsList[level];
    // Generic over `tier`, so one lambda serves the three reward lists. The first item stands for
    // the whole list in telemetry, and the count picks the popup: one item opens its details, two
    // or more open the list of the level's rewards.
    const auto open = [&](const auto* tier, const char* telemetry, PassportSeasonOwnershipLevel ownership) {
        const auto items = List(tier);
        // A pass that gives nothing at this level has nothing to open.
        if (items.empty()) {
            return;
        }
        HandleRewardsClicked(items.front()->ItemId(), telemetry, level, items.size() == 1, ownership);
    };
    // The preview starts from the player's present xp and level, whichever row sent the action.
    const int64_t xp = _playerDC->GetItemCount(_season->XpItem());
    const int playerLevel = _passportSeasonUtility->GetPlayerPassportSeasonLevel(_season);
    switch (action.ActionType) {
        case PremiumClicked:
            open(rewards.Premium(), "BTN_PLUS_REWARD", PassportSeasonOwnershipLevel::Gold);
            break;
        case PlatinumClicked:
            open(rewards.Platinum(), "BTN_PLATINUM_REWARD", PassportSeasonOwnershipLevel::Platinum);
            break;
        case FreeClicked:
            open(rewards.Free(), "BTN_FREE_REWARD", PassportSeasonOwnershipLevel::Free);
            break;
        case BuyLevelClicked:
            PurchaseLevel(LevelUpSource::BoughtFromLevelsView);
            break;
        case BuyLevelConfirmShowStarted:
            // As the confirmation opens, the preview fill runs forward to where a purchase would
            // bring it; the hide case below runs it back.
            if (_view) {
                _view->PreviewBuyLevelXpFill(xp, playerLevel, true);
            }
            break;
        case BuyLevelConfirmHideStarted:
            if (_view) {
                _view->PreviewBuyLevelXpFill(xp, playerLevel, false);
            }
            break;
    }
}

// Buying from the multi-reward popup takes the same path as buying from a row. The source differs,
// and it travels on to the level-up popup's telemetry context.
void PassportSeasonLevelsController::HandleDispatchAction(
    DPassportSeasonControllerMultiRewardViewAction action) {
    if (action.ActionType == DPassportSeasonControllerMultiRewardViewAction::Type::BuyLevel) {
        PurchaseLevel(LevelUpSource::BoughtFromMultiRewardView);
    }
}

// Logs the click first, then requests one of two popups. The item popup is given the item id; the
// multi-reward popup is given the level and tier and no items.
void PassportSeasonLevelsController::HandleRewardsClicked(uint64_t firstRewardItemId,
                                                          const std::string& telemetry, int level,
                                                          bool singleReward,
                                                          PassportSeasonOwnershipLevel rewardTier) {
    DispatchRewardItemClickedEvent(telemetry, level, firstRewardItemId);
    if (singleReward) {
        using Details = InventoryItemDetailsController;
        _dispatchSystem->Dispatch(DPopupRequestAction{
            TypeOf<Details>(),
            New<Details::Context>(firstRewardItemId, true, 0,
                                  Details::Context::UnitGearUsedByAction::UnitDetails, false)});
        return;
    }
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<PassportSeasonLevelMultiRewardController>(),
                            New<PassportSeasonLevelMultiRewardController::Context>(level, rewardTier)});
}

// `st2` names the button that was tapped. The season goes out by its id as the event name, and the
// level index as the value.
void PassportSeasonLevelsController::DispatchRewardItemClickedEvent(const std::string& st2, int level,
                                                                    uint64_t firstRewardItemId) {
    AnalyticsData data;
    data.insert_or_assign("ITEM", Any(firstRewardItemId));
    data.insert_or_assign("ITEM_CATEGORY",
                          Any(_telemetryTranslator->TelemetryItemCategory(firstRewardItemId)));
    _dispatchSystem->Dispatch(
        DKelvoSdkLogEventAction{.ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
                                .Name = std::to_string(_season->Id()),
                                .St1 = "PROG",
                                .St2 = st2,
                                .St3 = "PASSHOLDER",
                                .Val = level,
                                .Data = std::move(data)});
}

// Buys the next level for the player. The request is sent with no fields set, so it does not say
// which level the player was looking at; the guard therefore has to be sure of the record first.
void PassportSeasonLevelsController::PurchaseLevel(LevelUpSource source) {
    // After a purchase whose answer was lost, the level shown may have been bought already.
    if (!_guard->IsSure()) {
        return;
    }
    // Taken before the call and released in `done`, so a second tap cannot start another purchase
    // while this one is waiting.
    _requestScrim.Take(_dispatchSystem.Get());
    // Noted before the call, because the record may already hold the new xp when the answer
    // arrives, and the fill has to start from the old value.
    const int64_t previousXp = _playerDC->GetItemCount(_season->XpItem());
    const int previousLevel = _passportSeasonUtility->GetPlayerPassportSeasonLevel(_season);
    const auto bought = [this, source, previousXp, previousLevel](
                            const Message<Serverproto::BuyPassportSeasonLevelResponse>& response) {
        if (!_view) {
            return;
        }
        // With the default timings this is 0.35 s of fill plus 0.15 s of rest, so the completion
        // step runs after 0.5 s.
        const float delayS = _view->CelebrateLevelUp(previousXp, previousLevel);
        if (delayS <= 0.0f) {
            return;
        }
        // The request scrim covers the call alone; this one blocks the screen until
        // AnimateLevelUpCompleted hides it again.
        if (_transientScrimView) {
            _transientScrimView->Show(true);
        }
        // The completion step runs after this callback has returned, so it captures its own hold
        // on the delta instead of the response.
        const Message<Serverproto::InventoryDelta> delta = Share(response->inventory_delta());
        _procrastinator->Delay({this, [this, source, delta] { AnimateLevelUpCompleted(source, delta); }},
                               delayS);
    };
    // A purchase that the server refused is told; one whose answer was lost reads the record again.
    const auto failed = [this](int64_t code) {
        LogError("Failed to purchase passport season level");
        if (!_guard->Failed(code)) {
            _dispatchSystem->Dispatch(DAlertTextAction{
                LocalizationExtensions::LocalizeError(*_lm, code, "PASSPORT_SEASON_BUY_LEVEL_FAILED"),
                DAlertTextViewConfig::Negative});
        }
    };
    // Once the controller is shut down the callbacks are silenced, `done` among them, which is why
    // Shutdown releases the request scrim itself.
    _playerService->BuyPassportSeasonLevel(NewMessage<Serverproto::BuyPassportSeasonLevelRequest>(),
                                           {.success = {this, bought},
                                            .failure = {this, failed},
                                            .done = {this, [this] { _requestScrim.Release(); }},
                                            .silence = {this, &AFeatureController::IsShutdown}});
}

void PassportSeasonLevelsController::AnimateLevelUpCompleted(
    LevelUpSource source, const Message<Serverproto::InventoryDelta>& delta) {
    // One id goes into both the inventory log and the popup's context, so that the events of one
    // purchase can be matched.
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{.ReferenceId = referenceId,
                                                               .Name = std::to_string(_season->Id()),
                                                               .St3 = "PASSHOLDER",
                                                               .Delta = delta});
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<PassportSeasonLevelUpController>(),
                            New<PassportSeasonLevelUpController::TelemetryContext>(source, referenceId)});
    // The rows were last bound before the purchase; binding them again moves their xp, rewards and
    // price on to the new level.
    if (_view) {
        _view->RebindLevelData();
    }
    // Hidden last, after the popup is requested and the rows are up to date, so no tap reaches a
    // row that still shows the old level.
    if (_transientScrimView) {
        _transientScrimView->Show(false);
    }
}

}  // namespace Taviolo
