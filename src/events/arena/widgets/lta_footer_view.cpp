/*
 * Drives one battle button through several faces: a countdown to the start, the celebration after
 * the end, joining, and battling at a price. Each face first removes this view's press handler
 * from the button and then adds its own, so handlers don't pile up. Presses leave as dispatched
 * actions stamped with the owner, while squad changes arrive as dispatched actions and adjust the
 * power display and the button. Initialize must run before the rest, since the other methods use
 * its services and widgets directly.
 */
#include "events/arena/widgets/lta_footer_view.h"

#include "app/services/feature_lock_controller.h"
#include "events/arena/model/lta_battle_costs.h"
#include "events/arena/widgets/lta_leaderboard_progress_widget.h"
#include "events/daily/widgets/daily_pvp_reward_widget.h"
#include "events/model/event_domain_controller.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/badges/badge.h"
#include "framework/badges/badging_controller.h"
#include "framework/controls/button_confirmation.h"
#include "framework/input/ui_input_squish.h"
#include "framework/localization/localization_manager.h"
#include "framework/prefs/account_prefs.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/model/home_actions.h"
#include "player/model/player_domain_controller.h"
#include "store/model/store_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(LtaFooterView);

/// Only this footer's own chat icon speaks for it.
void LtaFooterView::HandleDispatchAction(DChatPreviewIconWidgetAction action) {
    // The null test comes first so that an action without a widget can't match a chat widget that
    // is itself null.
    if (!action.WidgetRef || action.WidgetRef != _chatWidget) {
        return;
    }
    DLtaFooterViewAction chat{DLtaFooterViewAction::Type::ChatWidget};
    chat.Owner = _owner;
    chat.ChatChannel = action.Channel;
    _dispatchSystem->Dispatch(chat);
}

void LtaFooterView::Initialize(const Ref<Object>& owner, const Ref<WidgetDependencyContainer>& dependencies) {
    _owner = owner;
    _dispatchSystem = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _costAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _featureLockController = dependencies->Resolve<FeatureLockController>();
    _gameDataDc = dependencies->Resolve<GamedataDomainController>();
    _playerDc = dependencies->Resolve<PlayerDomainController>();
    _accountPrefs = dependencies->Resolve<AccountPrefs>();
    _eventDc = dependencies->Resolve<EventDomainController>();
    _storeDc = dependencies->Resolve<StoreDomainController>();
    _badgingController = dependencies->Resolve<ABadgingController>();

    // Handlers are added under this object as their owner, which is what lets RemoveAllOf(this)
    // take them off again without touching handlers that others have added.
    _clearAllButton->Clicked.Add({this, [this] {
                                      _dispatchSystem->Dispatch(
                                          DSquadSelectViewAction{DSquadSelectViewAction::Type::ClearAll});
                                  }});
    // Greyed while the saved squads are locked, and a tap on it then says what opens them.
    _savedSquadsButton->Clicked.Add(
        {this, [this] {
             if (_savedSquadsButton->IsInteractable()) {
                 _dispatchSystem->Dispatch(DSquadSelectViewAction{DSquadSelectViewAction::Type::SavedSquads});
             } else {
                 _featureLockController->IsUnlockedOrExplain(Gamedata::LockableFeature::SavedSquads);
             }
         }});
    _savedSquadsButton->SetInteractable(
        _featureLockController->IsUnlocked(Gamedata::LockableFeature::SavedSquads, false));
    _infoButton->Clicked.Add({this, [this] { Raise(DLtaFooterViewAction::Type::Info); }});
    _chatWidget->Initialize(dependencies, Serverproto::ClubChannel);

    // Either component may be missing from the button's object, so later uses test for null.
    _battleBtnConfirm = _battleButton->GetSceneObject()->GetComponent<ButtonConfirmation>();
    _battleBtnSquish = _battleButton->GetSceneObject()->GetComponent<UiInputSquish>();
    _previewLabelNode->SetActive(false);
    _previewEndsInTimerLabel = New<TimerLabel>(_previewTimerLabel, dependencies);

    if (_leaderboardProgressWidget) {
        _leaderboardProgressWidget->Initialize(dependencies);
    }
    _dailyPvpRewardWidget->Initialize(dependencies);
    _dailyPvpRewardWidget->GetButton()->Clicked.Add(
        {this,
         [this] { _dispatchSystem->Dispatch(DDailyPvpRewardAction{DDailyPvpRewardAction::Type::Claim}); }});
    // Registered last, so that no dispatched action reaches the handlers before the services and
    // widgets they use are set.
    _dispatchSystem->Register(this);
}

void LtaFooterView::Shutdown() {
    if (_chatWidget) {
        _chatWidget->Shutdown();
    }
    // The list needs a single element type, so the buttons of derived types are converted to
    // Ref<Button> explicitly.
    for (const auto& button : {_clearAllButton, Ref<Button>(_savedSquadsButton), Ref<Button>(_battleButton),
                               _infoButton, _storeButton}) {
        if (button) {
            button->Clicked.RemoveAllOf(this);
        }
    }
    if (_dailyPvpRewardWidget && _dailyPvpRewardWidget->GetButton()) {
        _dailyPvpRewardWidget->GetButton()->Clicked.RemoveAllOf(this);
    }
    if (_leaderboardProgressWidget) {
        _leaderboardProgressWidget->Shutdown();
    }
    if (_dailyPvpRewardWidget) {
        _dailyPvpRewardWidget->Shutdown();
    }
    if (_costAssetRegistry) {
        _costAssetRegistry->Unload();
    }
    if (_dispatchSystem) {
        // Ends the registration made in Initialize, so that dispatched actions no longer reach
        // this view after shutdown.
        _dispatchSystem->Unregister(this);
    }
    if (_badgingController) {
        _badgingController->UnregisterBadge(_storeBadge);
    }
}

// Only the preview countdown needs ticking; the other faces change through calls and dispatched
// actions.
void LtaFooterView::TickUpdate() {
    if (_previewEndsInTimerLabel) {
        _previewEndsInTimerLabel->TickUpdate();
    }
}

void LtaFooterView::Raise(DLtaFooterViewAction action) {
    // Replaces whatever owner the caller put in, so listeners can tell which screen's footer the
    // press came from.
    action.Owner = _owner;
    _dispatchSystem->Dispatch(std::move(action));
}

void LtaFooterView::Raise(DLtaFooterViewAction::Type type) {
    Raise(DLtaFooterViewAction{.ActionType = type});
}

void LtaFooterView::MilestonesClicked() {
    Raise(DLtaFooterViewAction::Type::Milestones);
}

// Offers just those of the arena's tabs that the store has available now. With tabs 5, 7 and 9 and
// only 7 available, a press asks for {7}; with none available the button is hidden.
void LtaFooterView::UpdateStoreButton(const Serverproto::LimitedTimeArena& arena) {
    std::vector<uint64_t> tabs;
    for (const uint64_t tab : arena.store_tabs()) {
        if (_storeDc->IsStoreTabAvailable(tab)) {
            tabs.push_back(tab);
        }
    }
    // The old handler goes before the early return, so a repeated call neither doubles the action
    // nor leaves a handler with outdated tabs.
    _storeButton->Clicked.RemoveAllOf(this);
    _storeButton->GetSceneObject()->SetActive(!tabs.empty());
    if (tabs.empty()) {
        return;
    }
    // The tabs are captured by value because the local vector is gone by the time of a press.
    _storeButton->Clicked.Add(
        {this, [this, tabs] {
             Raise(DLtaFooterViewAction{.ActionType = DLtaFooterViewAction::Type::Store, .StoreTabs = tabs});
         }});
    // The badge gets its tabs before it is registered, so it goes in with the current list.
    _storeBadge->SetContextObject(tabs);
    _badgingController->RegisterBadge(_storeBadge);
}

void LtaFooterView::UpdateProgressWidget(const Message<Serverproto::LimitedTimeArena>& arena) {
    if (!_leaderboardProgressWidget) {
        return;
    }
    // Both a null arena and a challenge id of 0 count as having no leaderboard to show, and hide
    // the widget.
    if (arena && arena->leaderboard_challenge_definition() != 0) {
        _leaderboardProgressWidget->SetData(arena);
        _leaderboardProgressWidget->Show();
        return;
    }
    LogWarning("Invalid leaderboard challenge definition so we're hiding the leaderboard progress widget");
    _leaderboardProgressWidget->Hide();
}

// Switches the squad controls and the battle button together. Callers then correct single parts:
// the preview and celebration faces turn the battle button back on, and SetSquadPower hides the
// clear button and the power again for an empty squad.
void LtaFooterView::SetBattleUiActive(bool active) {
    for (const auto& object :
         {_clearAllButton->GetSceneObject(), _squadPowerContainer, _squadPowerLabel->GetSceneObject(),
          _battleButton->GetSceneObject(), _savedSquadsButton->GetSceneObject()}) {
        object->SetActive(active);
    }
}

void LtaFooterView::SetSquadPower(bool anySlotIsFilled, uint64_t totalPower) {
    _clearAllButton->GetSceneObject()->SetActive(anySlotIsFilled);
    _squadPowerContainer->SetActive(anySlotIsFilled);
    // The text is set even while its container is hidden, so it is right once a slot is filled.
    TextUtil::SetNumberInFormatString(_squadPowerLabel, _lm->Localize("SQUAD_SELECT_SQUAD_POWER"),
                                      totalPower);
}

void LtaFooterView::SetSquish(bool enabled) {
    if (_battleBtnSquish) {
        _battleBtnSquish->SetEnabled(enabled);
    }
}

void LtaFooterView::SetCostIcon(uint64_t itemId) {
    const Gamedata::InventoryItem* item = _gameDataDc->GetInventoryItem(itemId, false);
    // An item the game data doesn't know gives an empty icon name instead of a null access.
    AssetUtil::LoadTextureAssetIntoRawImage(item != nullptr ? Str(item->Icon()) : std::string_view(),
                                            _costAssetRegistry, _battleButton->CostImage());
}

void LtaFooterView::SetPreviewMode(const Message<Serverproto::LimitedTimeArena>& arena) {
    // From here on dispatched squad updates are ignored; one of them could otherwise bring back
    // the squad controls that are hidden next.
    _previewMode = true;
    SetBattleUiActive(false);
    UpdateProgressWidget(arena);
    // Undoes one part of SetBattleUiActive(false), so it has to come after it.
    _battleButton->GetSceneObject()->SetActive(true);
    _battleButton->SetInteractable(false);
    _battleButton->DisableCost();
    _battleButton->Clicked.RemoveAllOf(this);
    // The button stands greyed until the arena opens, and a tap on it says so.
    _battleButton->Clicked.Add({this, [this] { SayWhyOff("LTA_NOT_OPEN_YET"); }});
    _battleButton->SetText("");
    SetSquish(false);
    if (_battleBtnConfirm) {
        _battleBtnConfirm->SetEnabled(false);
    }
    // Dereferenced without a check, so the arena must not be null here, although
    // UpdateProgressWidget accepts a null one.
    UpdateStoreButton(*arena);
    _previewLabelNode->SetActive(true);
    _previewLabel->SetText(_lm->Localize("LTA_PVP_MODE_STARTS_IN"));
    // The countdown runs to the arena's start time, given in seconds on the server's clock, and
    // moves on through TickUpdate.
    _previewEndsInTimerLabel->SetExpireTimeUtc(Chronos::FromServerTimestampS(arena->start_time()));
    _previewEndsInTimerLabel->Show(true);
}

void LtaFooterView::SetCelebrationMode(const Message<Serverproto::LimitedTimeArena>& arena,
                                       const Message<Serverproto::LimitedTimeArenaStatus>& status,
                                       bool reachedTopPlacementMode) {
    // As in the preview, this keeps squad updates from changing the button while the celebration
    // is shown.
    _celebrationMode = true;
    SetBattleUiActive(false);
    UpdateProgressWidget(arena);
    _battleButton->GetSceneObject()->SetActive(true);
    _battleButton->Clicked.RemoveAllOf(this);
    _battleButton->DisableCost();
    if (_battleBtnConfirm) {
        _battleBtnConfirm->SetEnabled(false);
    }
    UpdateStoreButton(*arena);
    // Without the top placement step the button stays off and only explains itself; the return
    // keeps the claim and next handlers from being added as well.
    if (!reachedTopPlacementMode) {
        _battleButton->SetInteractable(false);
        SetSquish(false);
        _battleButton->SetText(_lm->Localize("LTA_CELEBRATION_EVENT_INACTIVE"));
        _battleButton->Clicked.Add({this, [this] { SayWhyOff("LTA_ENDED_NO_BATTLES"); }});
        return;
    }
    _battleButton->SetInteractable(true);
    SetSquish(true);
    // A null status counts as nothing to claim. With two pending rewards the button reads as a
    // claim and raises CelebrationClaimRewards; with none it raises CelebrationNext.
    const bool pending = status && status->pending_rewards_size() > 0;
    _battleButton->SetText(_lm->Localize(pending ? "LTA_CELEBRATION_CLAIM_REWARDS" : "LTA_CELEBRATION_NEXT"));
    const auto type = pending ? DLtaFooterViewAction::Type::CelebrationClaimRewards
                              : DLtaFooterViewAction::Type::CelebrationNext;
    // The action type is fixed when the face is set, so a change in pending rewards needs another
    // call to SetCelebrationMode to alter both text and action.
    _battleButton->Clicked.Add({this, [this, type] { Raise(type); }});
}

// Works in three depths: no context shows the plain squad controls, a context without battle data
// adds the squad's power, and a full one also sets up the store, the progress widget and the
// battle button.
void LtaFooterView::UpdateState(const std::optional<Context>& context) {
    SetBattleUiActive(true);
    _previewLabelNode->SetActive(false);
    SetSquish(true);
    // Nothing is known about the arena here, so the button keeps the text, price and handler it
    // had.
    if (!context) {
        if (_leaderboardProgressWidget) {
            _leaderboardProgressWidget->Hide();
        }
        return;
    }
    _battleBtnEnabledForSquad = context->BattleButtonEnabled;
    SetSquadPower(context->AnySlotIsFilled, context->TotalPower);
    if (!context->BattleButtonContext) {
        if (_leaderboardProgressWidget) {
            _leaderboardProgressWidget->Hide();
        }
        return;
    }
    // Both references point into the caller's context and hold only during this call, which is why
    // the press handlers below capture copies.
    const LtaFooterBattleButtonContext& battle = *context->BattleButtonContext;
    const Serverproto::LimitedTimeArena& arena = *battle.LtaData;
    UpdateProgressWidget(battle.LtaData);
    UpdateStoreButton(arena);
    _battleButton->Clicked.RemoveAllOf(this);
    if (_battleBtnConfirm) {
        _battleBtnConfirm->SetEnabled(false);
    }

    // Joining comes before the battle checks: until the player has joined, the squad, its stamina
    // and the closing of the arena play no part in the button.
    if (!_eventDc->GetHasPlayerJoinedLta(arena.definition_id())) {
        // Makes squad updates leave the button alone. Without it, an update for an unfinished
        // squad would grey the join button.
        _needsJoinMode = true;
        _battleButton->SetInteractable(true);
        _battleButton->SetText(_lm->Localize("LTA_JOIN_EVENT"));
        _battleButton->SetCost(arena.entry_cost().count(), arena.entry_cost().item_id());
        SetCostIcon(arena.entry_cost().item_id());
        // Carries its own copy of the entry fee, so the press doesn't depend on the arena message
        // staying as it is.
        LtaJoinContext join{.LtaDefinitionId = arena.definition_id(),
                            .LtaStartTime = arena.start_time(),
                            .Cost = NewMessage<Serverproto::ItemCount>()};
        join.Cost->CopyFrom(arena.entry_cost());
        _battleButton->Clicked.Add(
            {this, [this, join] {
                 Raise(DLtaFooterViewAction{.ActionType = DLtaFooterViewAction::Type::BattleButtonJoinLta,
                                            .JoinContext = join});
             }});
        return;
    }

    _battleButton->SetText(_lm->Localize("SQUAD_SELECT_BATTLE"));
    // One unit that can't be refreshed is enough to block the battle.
    _battleBtnEnabledForStaminaState = battle.NoRefreshUnitIds.empty();
    _battleBtnEnabledForLtaOpenState = !EventDomainController::GetIsLtaClosed(arena);
    RefreshBattleButtonInteractable();
    // Must be read after the refresh above, which works out the value from the three flags just
    // set. A price is shown only when the battle can really be started.
    const bool interactable = _battleButton->Interactable();
    // Only the units on cooldown go into the request; ready ones need no refresh.
    const LtaUnitsRefreshContext refresh{.UnitIds = battle.CooldownUnitIds,
                                         .Origin = LtaUnitsRefreshContext::RefreshOrigin::BattleButton};
    // Gems are tested first, so when both costs are above zero the button shows the gem price and
    // the stamina goes along as a shortfall.
    if (interactable && battle.TotalGemBattleCost != 0) {
        const int64_t owned = _playerDc->GetItemCount(arena.stamina_data().stamina_item_id());
        // A negative count is raised to 0 before the cast, since it would otherwise wrap to a huge
        // unsigned amount and hide the shortfall.
        const uint64_t spendable = static_cast<uint64_t>(std::max<int64_t>(owned, 0));
        // The shortfall can't go below zero, because at most the cost itself is subtracted. For a
        // cost of 30 and 20 owned it is 30 - 20 = 10; with 50 owned it is 30 - 30 = 0.
        const LtaStaminaPurchaseWithGemsAttemptContext gems{
            .FirstTimeStaminaWithGemPurchase = true,
            .GemPurchaseCount = battle.TotalGemBattleCost,
            .StaminaRequiredCount =
                battle.TotalStaminaBattleCost - std::min(battle.TotalStaminaBattleCost, spendable)};
        const uint64_t gemItemId = LtaBattleCosts::GemItemId(*_gameDataDc);
        _battleButton->SetCost(battle.TotalGemBattleCost, gemItemId);
        SetCostIcon(gemItemId);
        _battleButton->Clicked.Add(
            {this, [this, refresh, gems] {
                 Raise(DLtaFooterViewAction{.ActionType = DLtaFooterViewAction::Type::BattleButtonGemPurchase,
                                            .RefreshUnitsContext = refresh,
                                            .PurchaseStaminaWithGemsContext = gems});
             }});
    } else if (interactable && battle.TotalStaminaBattleCost != 0) {
        const uint64_t staminaItemId = arena.stamina_data().stamina_item_id();
        _battleButton->SetCost(battle.TotalStaminaBattleCost, staminaItemId);
        SetCostIcon(staminaItemId);
        _battleButton->Clicked.Add(
            {this, [this, refresh] {
                 Raise(DLtaFooterViewAction{
                     .ActionType = DLtaFooterViewAction::Type::BattleButtonStaminaPurchase,
                     .RefreshUnitsContext = refresh});
             }});
    } else {
        // Reached both by a battle that costs nothing and by one that is blocked; NoCostPressed
        // tells them apart.
        _battleButton->DisableCost();
        _battleButton->Clicked.Add({this, &LtaFooterView::NoCostPressed});
    }
}

void LtaFooterView::NoCostPressed() {
    // The flags are read at the time of the press, not when the handler was added. When a unit
    // can't be refreshed and the arena is closed too, only the message about the unit appears.
    if (!_battleBtnEnabledForStaminaState) {
        _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("LTA_CANT_BATTLE_UNIT_CANT_BE_REFRESHED"),
                                                   DAlertTextViewConfig::Negative});
    } else if (!_battleBtnEnabledForLtaOpenState) {
        _dispatchSystem->Dispatch(
            DAlertTextAction{_lm->Localize("LTA_CLOSED"), DAlertTextViewConfig::Negative});
    } else {
        Raise(DLtaFooterViewAction::Type::BattleButtonNoPurchase);
    }
}

void LtaFooterView::SayWhyOff(std::string_view textKey) {
    _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize(textKey), DAlertTextViewConfig::Negative});
}

void LtaFooterView::RefreshBattleButtonInteractable() {
    // All three must hold, so a ready squad still leaves the button off when the arena has closed.
    _battleButton->SetInteractable(_battleBtnEnabledForSquad && _battleBtnEnabledForStaminaState &&
                                   _battleBtnEnabledForLtaOpenState);
}

void LtaFooterView::SetSquadUiEnabled(bool enabled) {
    // Blocking raycasts and being interactable change together: when disabled, the group neither
    // reacts to taps nor catches them. The power display is only dimmed to half.
    _squadControlsCanvasGroup->SetBlocksRaycasts(enabled);
    _squadControlsCanvasGroup->SetInteractable(enabled);
    _squadPowerCanvasGroup->SetAlpha(enabled ? 1.0f : 0.5f);
}

void LtaFooterView::HandleDispatchAction(DSquadSelectViewAction action) {
    // The preview and celebration faces own the button and hide the squad controls, so squad
    // updates stop here.
    if (_previewMode || _celebrationMode) {
        return;
    }
    if (action.ActionType == DSquadSelectViewAction::Type::UiStateUpdate) {
        SetSquadPower(action.AnySlotIsFilled, action.TotalPower);
    } else if (action.ActionType == DSquadSelectViewAction::Type::BattleButtonStateUpdate &&
               !_needsJoinMode) {
        // Only the squad's part changes. The stamina and opening flags keep their values from the
        // last UpdateState, as do the price and the press handler, so a squad that becomes ready
        // can't override a closed arena.
        _battleBtnEnabledForSquad = action.BattleButtonEnabled;
        RefreshBattleButtonInteractable();
    }
}

}  // namespace Taviolo
