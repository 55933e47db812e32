/*
 * Runs the squad screen of one arena: it limits the pickers to the arena's whitelists, shows the
 * units' rests and their prices, pays for refreshes and starts the matchmade battle. Changes of
 * the squad, of the stamina or of the registration end in RefreshLtaState, which reads the slots
 * and the records anew and redraws slots and footer from them. A refresh first drops the units
 * that no longer rest, then goes to the server under a scrim, and leads on to the battle if the
 * battle button asked for it. The arena comes from the context kept by Initialize, which must have
 * accepted it before the rest can work. When the active phase or the run ends, the statuses are
 * read again and the arena is entered afresh.
 */
#include "events/arena/services/lta_squad_select_controller.h"

#include <algorithm>

#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/localization_extensions.h"
#include "app/services/telemetry_translator.h"
#include "app/services/telemetry_utility.h"
#include "battle/model/battle_restriction_evaluator.h"
#include "battle/services/remote_battle_state_transition_controller.h"
#include "battle/squad/pickers/unit_list_controller.h"
#include "engine/core/lists.h"
#include "events/arena/battle/lta_pvp_battle_game_state.h"
#include "events/arena/confirm/lta_confirm_battle_pop_up_controller.h"
#include "events/arena/join/lta_join_pop_up_controller.h"
#include "events/arena/model/lta_char_equalization_utils.h"
#include "events/arena/model/lta_phase_controller.h"
#include "events/arena/model/lta_state_utils.h"
#include "events/arena/squad/lta_spell_list_controller.h"
#include "events/arena/squad/lta_squad_select_scene.h"
#include "events/arena/squad/lta_squad_select_view.h"
#include "events/arena/squad/lta_unit_list_controller.h"
#include "events/arena/tabs/lta_units_rewards_tab_controller.h"
#include "events/daily/widgets/daily_pvp_reward_helper.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "events/model/event_domain_controller.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/popups/popup_actions.h"
#include "framework/popups/popup_controller_registry.h"
#include "framework/states/game_state_machine.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "framework/time/chronos.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/model/hud_config.h"
#include "home/screen/home_game_state.h"
#include "net/proto_util.h"
#include "net/services/battle_service.h"
#include "net/services/lta_service.h"
#include "player/inventory/inventory_game_state.h"
#include "player/model/gem_to_currency_conversion_utility.h"
#include "player/model/player_domain_controller.h"
#include "pve/mini_details/mini_ability_details_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "sdk/kelvo_sdk_controller.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_utils.h"
#include "units/model/spell_sorter.h"
#include "units/model/unit_sorter.h"

namespace Taviolo {

REGISTER_TYPE(LtaSquadSelectController);

// A declaration is enough, as HandleBackButton needs the type merely to compare it with the
// previous state.
class LtaPvpBattleResultsGameState;

using State = SquadSelectGameState;

namespace {

// Arena() returns a reference, so it needs an object that outlives the call even when there is no
// context. This null message is that object.
const Message<Serverproto::LimitedTimeArena> NO_ARENA;

/// The unit in that slot, or null past the squad's end.
Message<Serverproto::Unit> UnitAt(const std::vector<Message<Serverproto::Unit>>& units, int index) {
    // std::ssize is signed, so -1 is compared as a negative number and the cast to size_t is
    // reached by valid indices alone. In a squad of three, index 2 gives the last unit, while 3
    // and -1 give null.
    return index >= 0 && index < std::ssize(units) ? units[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

// Null until Initialize has stored an arena's context. Code that dereferences the result without a
// test relies on Initialize having accepted that context.
const Message<Serverproto::LimitedTimeArena>& LtaSquadSelectController::Arena() const {
    return _ltaPvpContext ? _ltaPvpContext->LimitedTimeArenaData : NO_ARENA;
}

// --- Start-up

void LtaSquadSelectController::Initialize(const Ref<GameStateTransitionContext>& context, Action completed) {
    _leavingStateFromPhaseChange = false;
    // The cast gives null for a context of another kind. That case and a context without an arena
    // both end here, before the guard, the phase controller and the reward helper are made.
    _ltaPvpContext = Cast<State::LtaPvpContext>(context);
    if (!_ltaPvpContext || !_ltaPvpContext->LimitedTimeArenaData) {
        // AFeatureController's start-up is called directly, passing over the squad layer's own.
        // This branch does not call `completed`; it reports the failure instead.
        AFeatureController::Initialize(context);
        FeatureInitializeFailed("didn't have LTA definition, probably caused by battle resume.");
        return;
    }
    // A refresh of heroes' stamina whose answer never came may have been paid: once the record has been read
    // again, the arena's statuses say which heroes are rested, and the slots and the battle's price follow.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // The guard gets a weak handle, so it does not keep this screen alive. ReadStaminaAgain
    // answers it with true or false, which tells the guard whether the new reading worked.
    _guard->SetRead({Weak{this}, &LtaSquadSelectController::ReadStaminaAgain});
    _ltaPhaseController = Scope().Instantiate<LtaPhaseController>();
    _ltaPhaseController->Initialize();
    _dailyPvpRewardHelper = Scope().Instantiate<DailyPvpRewardHelper>();
    // Comes last because the overrides that belong to this start-up use what was just made:
    // OnInitializeAsyncJobsFinished, for one, initialises the reward helper with its widget.
    SquadSelectController::Initialize(context, completed);
}

// Narrows the whitelist in steps. The definitions cover the whole whitelist, owned or not; the
// owned units among them are kept next; from those the battle restriction picks the available ones
// and puts the others in _ineligibleUnits.
void LtaSquadSelectController::InitializeAvailableUnits() {
    const Serverproto::LimitedTimeArena& arena = *Arena();
    // The set is there for the lookup made for each owned unit. The definitions are gathered from
    // the message itself, which keeps the order the server sent.
    const std::set<uint64_t> whitelist(arena.unit_whitelist().begin(), arena.unit_whitelist().end());
    _ltaWhiteListedUnitsDefs.clear();
    for (const uint64_t unitId : arena.unit_whitelist()) {
        _ltaWhiteListedUnitsDefs.push_back(_gamedataDc->GetUnitDefinition(unitId, false));
    }
    _ltaOwnedWhiteListedUnits = Lists::Filter(_playerDC->GetUnitInventory(), [&](const OwnedUnit& unit) {
        return unit && whitelist.contains(unit->definition_id());
    });
    // Emptied before the restriction check is handed the list, so that nothing from an earlier run
    // stays in it. The list is changed in place because the picker contexts are given this same
    // pointer.
    _ineligibleUnits->clear();
    *_availableUnits = BattleRestrictionEvaluator::GetAllowedUnits(
        _ltaOwnedWhiteListedUnits, _battleRestriction, _ineligibleUnits.get());
    _ineligibleUnitIds.clear();
    for (const OwnedUnit& unit : *_ineligibleUnits) {
        _ineligibleUnitIds.insert(unit->definition_id());
    }
}

// Takes the same steps as InitializeAvailableUnits, with the spell whitelist. If that lists 4, 7
// and 9 and the player owns 7 and 12, three definitions are kept, but spell 7 alone goes on to the
// restriction check.
void LtaSquadSelectController::InitializeAvailableSpells() {
    const Serverproto::LimitedTimeArena& arena = *Arena();
    const std::set<uint64_t> whitelist(arena.spell_whitelist().begin(), arena.spell_whitelist().end());
    _ltaWhiteListedSpellDefs.clear();
    for (const uint64_t spellId : arena.spell_whitelist()) {
        _ltaWhiteListedSpellDefs.push_back(_gamedataDc->GetSpellDefinition(spellId, false));
    }
    _ltaOwnedWhiteListedSpells = Lists::Filter(_playerDC->GetSpellInventory(), [&](const OwnedSpell& spell) {
        return spell && whitelist.contains(spell->definition_id());
    });
    _ineligibleSpells->clear();
    *_availableSpells = BattleRestrictionEvaluator::GetAllowedSpells(
        _ltaOwnedWhiteListedSpells, _battleRestriction, _ineligibleSpells.get());
}

void LtaSquadSelectController::AddInitializeAsyncJobs(AJobExecutor& executor) {
    SquadSelectController::AddInitializeAsyncJobs(executor);
    // The job ends from `done`, not from a success handler, so a failed call is logged and the
    // start-up goes on with the statuses the client already has. After a shutdown the answer is
    // silenced and the job is left as it is.
    executor.Add({Weak{this}, [this](Action finished) {
                      _ltaService->GetLimitedTimeArenaStatuses(
                          NewMessage<Serverproto::GetLimitedTimeArenaStatusesRequest>(),
                          {.failure = {this,
                                       [this](int64_t code) {
                                           LogError("GetCurrentLimitedTimeArenas rpc failed: {0}", code);
                                       }},
                           .done = {this, [finished] { finished(); }},
                           .silence = {this, &LtaSquadSelectController::IsShutdown}});
                  }});
}

void LtaSquadSelectController::LoadScene(Action finished) {
    const auto loaded = [this, finished](const Ref<LtaSquadSelectScene>& scene) {
        // A null scene is stored as well, and the job still finishes.
        // OnInitializeAsyncJobsFinished is the place that tests for it.
        _squadScene = scene;
        if (scene) {
            // Each part is switched explicitly, so the scene ends up in its squad arrangement
            // whatever state it was loaded in: slot markers, squad world and default camera on;
            // chest markers, ranking world and chest camera off.
            scene->PvpChestMarkersRoot()->SetActive(false);
            scene->WorldSlotMarkerRoot()->SetActive(true);
            scene->SetSquadSelectWorldRootActive(true);
            scene->SetRankingWorldRootActive(false);
            scene->SetSquadSelectDefaultCameraActive(true);
            scene->SetSquadSelectPvpChestCameraActive(false);
        }
        finished();
    };
    // This path reports the failure of the whole feature and does not call `finished`, so the job
    // is not counted as done.
    const auto failed = [this] {
        LogError("Failed to load the squad scene {0}", DefaultSceneName());
        FeatureInitializeFailed();
    };
    LoadAndRegisterScene<LtaSquadSelectScene>(DefaultSceneName(), {this, loaded}, {this, failed}, false);
}

void LtaSquadSelectController::LoadAndRegisterView(Action finished) {
    AFeatureController::LoadAndRegisterView<LtaSquadSelectView>(
        {this,
         [this, finished](const Ref<LtaSquadSelectView>& view) {
             // Both members point to the same view. The shared squad code works through _view,
             // while this class needs the arena's own type for prices, footer and refresh effects.
             _view = view;
             _ltaSquadSelectView = view;
             finished();
         }},
        false);
}

void LtaSquadSelectController::OnInitializeAsyncJobsFinished(Action completed) {
    // The loaders pass on whatever they were given, so either of these can be null here. Without
    // both, the start-up stops at this point and `completed` is not called.
    if (!_ltaSquadSelectView || !_squadScene) {
        return;
    }
    if (const auto scene = Cast<LtaSquadSelectScene>(_squadScene)) {
        _ltaSquadSelectView->SetLtaWorldSlotMarkers(scene->LtaWorldSlotMarkers());
    }
    // Runs once the view has finished its own Initialize. The footer must come first, because the
    // reward helper is given a widget from it and RefreshLtaState writes its state.
    const auto viewReady = [this, completed] {
        _ltaSquadSelectView->InitializeFooter();
        _dailyPvpRewardHelper->Initialize(_ltaSquadSelectView->FooterView()->DailyPvpRewardWidget());
        RefreshLtaState();
        completed();
    };
    LayOutTheSlotsAsTheRecordsStand();
    _ltaSquadSelectView->Initialize(_maxUnitsInSquad, _maxSpellsInSquad, _context->ActionMode,
                                    _context->GameMode, _squadScene->WorldSlotMarkers(), {this, viewReady});
    // Sent as soon as the view's Initialize has been called, without waiting for viewReady.
    _dispatchSystem->Dispatch(
        DKelvoSdkShowVgp{.Placement = "squad_select", .AllowGameStateRedirection = true});
}

void LtaSquadSelectController::FinishFeatureInitialization() {
    // The refresh made in viewReady saw slots that did not hold their units yet. The base call
    // fills them, so rests and prices have to be taken again after it. The shutdown test is for a
    // screen that has been closed by then.
    SquadSelectController::FinishFeatureInitialization();
    if (!IsShutdown()) {
        RefreshLtaState();
    }
}

void LtaSquadSelectController::RestorePopupHistory(const Ref<GameStateTransitionContext>& context,
                                                   Action completed) {
    // The context must carry a popup history, since it is taken with value() and not tested first.
    _popupControllerRegistry->Restore(context->PopupHistory.value(), std::move(completed), true);
}

void LtaSquadSelectController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    // The guard, the phase controller and the reward helper are null if Initialize turned its
    // context down, and a shutdown can still follow, so each is tested.
    if (_guard) {
        _guard->Shutdown();
    }
    SquadSelectController::Shutdown();
    if (_ltaPhaseController) {
        _ltaPhaseController->Shutdown();
    }
    if (_dailyPvpRewardHelper) {
        _dailyPvpRewardHelper->Shutdown();
    }
}

void LtaSquadSelectController::TickUpdate() {
    SquadSelectController::TickUpdate();
    // Fires once for each rest end, because RefreshLtaState replaces _nextRestEnd. With rests that
    // end at 10:00 and 10:30, the first tick from 10:00 on redraws the slots and the next redraw
    // waits for 10:30; when no slot unit rests any more, the value is empty and the test is
    // skipped.
    if (_nextRestEnd && Chronos::SyncedRealTimeUtc() >= *_nextRestEnd) {
        RefreshLtaState();
    }
    if (_ltaPhaseController) {
        _ltaPhaseController->TickUpdate();
    }
    if (_dailyPvpRewardHelper) {
        _dailyPvpRewardHelper->TickUpdate();
    }
}

// --- The squad

void LtaSquadSelectController::RefreshLtaState() {
    // Without a view, or with one whose fields are gone, there is nothing to draw. The rest end is
    // dropped too, or else TickUpdate would come back here on every tick once that moment had
    // passed.
    if (!_ltaSquadSelectView || !_ltaSquadSelectView->HasFields()) {
        _nextRestEnd.reset();
        return;
    }
    // Everything from here on goes by the units the view holds in its slots, so a change of the
    // squad must have reached the view before this method is called. A loaded view also means that
    // Initialize got past its arena check, which is why Arena() is dereferenced without a test.
    _nextRestEnd = LtaBattleCosts::NextRestEnd(*_eventDc, *Arena(), _ltaSquadSelectView->SlotUnitIds());
    const LtaBattleCosts::UnitPrices prices = GetCostForEachUnit();
    _ltaSquadSelectView->SetLtaData(Arena(), prices.StaminaCosts, prices.GemCosts);
    _ltaSquadSelectView->UpdateFooterState(CreateLtaFooterContext());
}

// Reads the view without a null test, so it may be called only once the view is loaded. The result
// is a snapshot: the tab popup is given one as well, and it does not change when the squad does.
LtaFooterView::Context LtaSquadSelectController::CreateLtaFooterContext() const {
    return {.BattleButtonEnabled = CanBattle() == CanBattleResult::Okay,
            .AnySlotIsFilled = _ltaSquadSelectView->GetAnySlotIsFilled(),
            .TotalPower = _ltaSquadSelectView->GetTotalPower(),
            .BattleButtonContext = CreateBattleButtonContext()};
}

LtaFooterView::LtaFooterBattleButtonContext LtaSquadSelectController::CreateBattleButtonContext() const {
    // Not const, so that its three id lists can be moved into the context instead of being copied.
    // They must not be read from here after that.
    LtaBattleCosts::Readiness readiness = GetReadyAndCooldownAndNoRefreshUnitsIds();
    const LtaBattleCosts::BattleTotals totals = GetAllTotalCostsForBattle();
    return {.LtaData = Arena(),
            .ReadyUnitIds = std::move(readiness.ReadyUnitIds),
            .CooldownUnitIds = std::move(readiness.CooldownUnitIds),
            .NoRefreshUnitIds = std::move(readiness.NoRefreshUnitIds),
            .TotalStaminaBattleCost = totals.TotalStaminaCost,
            .TotalGemBattleCost = totals.TotalGemCost};
}

bool LtaSquadSelectController::CanAssignToSquad(const OwnedUnit& unit, const OwnedUnit& unitBeingReplaced,
                                                bool alertOnFail) {
    // A unit from outside the arena is simply not offered.
    if (!_ltaOwnedWhiteListedUnits.empty() && !Lists::Contains(_ltaOwnedWhiteListedUnits, unit)) {
        // No alert is raised, even when alertOnFail is set. If the player owns none of the arena's
        // units, the list is empty, this test is skipped and the shared rules decide alone.
        return false;
    }
    return SquadSelectController::CanAssignToSquad(unit, unitBeingReplaced, alertOnFail);
}

bool LtaSquadSelectController::CanAssignToSquad(const OwnedSpell& spell, const OwnedSpell& spellBeingReplaced,
                                                bool alertOnFail) {
    // The same gate as for units: an empty list switches the test off, and a spell turned away
    // here raises no alert.
    if (!_ltaOwnedWhiteListedSpells.empty() && !Lists::Contains(_ltaOwnedWhiteListedSpells, spell)) {
        return false;
    }
    return SquadSelectController::CanAssignToSquad(spell, spellBeingReplaced, alertOnFail);
}

void LtaSquadSelectController::SortByStamina(std::vector<OwnedUnit>& units,
                                             const EventDomainController& eventDc, uint64_t arenaId) {
    // Compares by three keys in turn. Take A, which has never fought, B and C, which can be
    // refreshed and whose rests end at 500 and 300, and D, which cannot be refreshed and rests
    // until 100. They come out as A, C, B, D: the allowance weighs more than the end of the rest.
    const auto before = [&](const OwnedUnit& a, const OwnedUnit& b) {
        const auto first = eventDc.GetLtaUnitStaminaStatus(arenaId, a->definition_id());
        const auto second = eventDc.GetLtaUnitStaminaStatus(arenaId, b->definition_id());
        // A unit without a status has not fought in this arena and goes first. When both lack one,
        // the answer is false either way round, which keeps the ordering strict as
        // std::stable_sort requires.
        if (!first || !second) {
            return !first && second;
        }
        const bool firstRefreshable = eventDc.GetCanUnitBeRefreshedForLtaBattle(arenaId, a->definition_id());
        const bool secondRefreshable = eventDc.GetCanUnitBeRefreshedForLtaBattle(arenaId, b->definition_id());
        if (firstRefreshable != secondRefreshable) {
            return firstRefreshable;
        }
        return first->cooldown_time() < second->cooldown_time();
    };
    // The sort is stable so that units that tie here, such as two that have never fought, keep the
    // order they came in. HandleUnitSlotClicked relies on this and runs the shared sort before
    // this one.
    std::stable_sort(units.begin(), units.end(), before);
}

Ref<LtaUnitListController::LtaUnitListContext> LtaSquadSelectController::CreateLtaUnitListContext() const {
    const auto context = New<LtaUnitListController::LtaUnitListContext>();
    context->LimitedTimeArenaData = Arena();
    // These are the screen's own list pointers, so the picker works on the same lists that
    // InitializeAvailableUnits fills and HandleUnitSlotClicked has just sorted.
    context->Units = _availableUnits;
    context->SelectedUnits = _squadUnits;
    context->IneligibleUnits = _ineligibleUnits;
    context->UnitsBattleInfo = _context->UnitsBattleInfo;
    context->UnitsWithActiveBonus = _unitsWithActiveBonus;
    // Null when the edited slot lies beyond the units chosen so far, so the picker opens with no
    // unit to replace.
    context->UnitBeingReplaced = UnitAt(*_squadUnits, _unitIndexBeingEdited);
    context->BattleRestriction = _battleRestriction;
    context->RecommendedUnits = _unitRecommendation;
    context->SelectedUnitFilterUnitCategoryId = _selectedUnitFilterUnitCategoryId;
    return context;
}

Ref<LtaSpellListController::LtaSpellListContext> LtaSquadSelectController::CreateLtaSpellListContext() const {
    const auto context = New<LtaSpellListController::LtaSpellListContext>();
    context->LimitedTimeArenaData = Arena();
    context->Spells = _availableSpells;
    context->SelectedSpells = _squadSpells;
    context->IneligibleSpells = _ineligibleSpells;
    // The same bounds test as in UnitAt, written out because that helper takes units. With two
    // spells chosen, index 1 gives the second and index 2 gives null.
    context->SpellBeingReplaced =
        _spellIndexBeingEdited >= 0 && _spellIndexBeingEdited < std::ssize(*_squadSpells)
            ? (*_squadSpells)[static_cast<size_t>(_spellIndexBeingEdited)]
            : nullptr;
    context->BattleRestriction = _battleRestriction;
    return context;
}

void LtaSquadSelectController::HandleUnitSlotClicked(int unitIndex) {
    // Must be stored before the context is created, which uses it to find the unit being replaced.
    _unitIndexBeingEdited = unitIndex;
    _unitSorter->Sort(*_availableUnits, *_squadUnits, _context->UnitsBattleInfo);
    SortByStamina(*_availableUnits, *_eventDc, Arena()->definition_id());
    // The units ruled out by the restriction get the plain order; their stamina plays no part in
    // it.
    _unitSorter->Sort(*_ineligibleUnits);
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<LtaUnitListController>(), CreateLtaUnitListContext()});
}

void LtaSquadSelectController::HandleSpellSlotClicked(int spellIndex) {
    _spellIndexBeingEdited = spellIndex;
    // One pass is enough here, as rests belong to units and spells have none.
    _spellSorter->Sort(*_availableSpells, *_squadSpells);
    _spellSorter->Sort(*_ineligibleSpells);
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<LtaSpellListController>(), CreateLtaSpellListContext()});
}

void LtaSquadSelectController::HandleDispatchAction(DSquadSelectViewAction action) {
    // The base goes first, because it applies the action to the squad. A refresh made before that
    // would price the old one.
    SquadSelectController::HandleDispatchAction(action);
    // The footer's own reports of the squad are no change of it.
    if (action.ActionType != DSquadSelectViewAction::Type::BattleButtonStateUpdate &&
        action.ActionType != DSquadSelectViewAction::Type::UiStateUpdate) {
        // If those two reports were answered as well, a footer update that causes one would lead
        // straight into the next refresh.
        RefreshLtaState();
    }
}

// A pick can change who stands in the slots, and with that the rests, the prices and the next rest
// end, so all of them are read again once the base has dealt with it.
void LtaSquadSelectController::HandleDispatchAction(DUnitListViewAction action) {
    SquadSelectController::HandleDispatchAction(action);
    RefreshLtaState();
}

// A saved squad can exchange several units at once; a single refresh after the base's handling
// covers them together.
void LtaSquadSelectController::HandleDispatchAction(DSavedSquadAction action) {
    SquadSelectController::HandleDispatchAction(action);
    RefreshLtaState();
}

void LtaSquadSelectController::GetEntryCostFromContext(uint64_t& entryCostItemId,
                                                       uint64_t& entryCostCount) const {
    // Both outputs are written on either path: without an arena they come out as 0 and do not keep
    // what the caller had in them.
    entryCostItemId = Arena() ? Arena()->entry_cost().item_id() : 0;
    entryCostCount = Arena() ? Arena()->entry_cost().count() : 0;
}

void LtaSquadSelectController::ShowHud(DHudConfig config, uint64_t entryCostItemId) {
    const Gamedata::Constants* constants = _gamedataDc->GetConstants();
    // The constants and their currency table can each be absent, and the id is then 0. If no item
    // is found under the id, the HUD is shown without a stamina entry.
    const uint64_t staminaId = constants != nullptr && constants->CurrencyIds() != nullptr
                                   ? constants->CurrencyIds()->LtaStamina()
                                   : 0;
    if (const Gamedata::InventoryItem* stamina = _gamedataDc->GetInventoryItem(staminaId, false)) {
        if (const Ref<HudItemData> item = config.AppendCustomData(stamina)) {
            item->CanBePurchased = true;
            item->MaxAmount = _gamedataDc->GetItemCap(stamina);
        }
    }
    // Called last, so that the HUD is built from a config that already holds the stamina entry
    // with its cap and purchase button.
    SquadSelectController::ShowHud(config, entryCostItemId);
}

void LtaSquadSelectController::ShowMiniAbilityDetailsForInfoAction(const OwnedUnit& unit) {
    if (!unit) {
        return;
    }
    // A unit that meets the arena's equalisation criteria gets a header that says so in its
    // details. The others are shown with an empty one.
    const bool equalized = LtaCharEqualizationUtils::GetDoesUnitMeetCriteria(
        *_gamedataDc, Arena()->character_equalize_criteria(), *unit);
    _dispatchSystem->Dispatch(DPopupRequestAction{
        TypeOf<MiniAbilityDetailsController>(),
        New<MiniAbilityDetailsController::UnitContext>(
            unit->definition_id(), _context->GameMode,
            equalized ? _lm->Localize("LTA_EQUALIZATION_HEADER_MESSAGE") : std::string())});
}

void LtaSquadSelectController::HandleBackButton(const Ref<UI::AView>& view) {
    // After a battle the results screen is the previous state, and going back to it makes no sense
    // from here, so the player is taken home. The history is tested for a previous state before
    // that state is read.
    if (_stateHistoryTracker->GetHasPreviousState() &&
        _stateHistoryTracker->GetPreviousState().StateType == TypeOf<LtaPvpBattleResultsGameState>()) {
        EnterState<HomeGameState>(New<HomeGameState::Context>(false, false, true));
        return;
    }
    SquadSelectController::HandleBackButton(view);
}

// --- The battle

void LtaSquadSelectController::StartBattleImpl() {
    StartLtaPvpBattle();
}

// Sends the arena and the squad to the server and sorts the answer: cancelled, found or failed. A
// call that fails altogether ends like a failed match, after the start guard has been given its
// code.
void LtaSquadSelectController::StartLtaPvpBattle() {
    const Message<Serverproto::LimitedTimeArena>& arena = Arena();
    if (!arena) {
        LogWarning("Failed to start pvp battle, invalid lta data context data!");
        LtaMatchFailed();
        return;
    }
    const auto request = NewMessage<Serverproto::LimitedTimeArenaBattleStartRequest>();
    // The arena is named by its definition id together with its start time, as it is in the
    // refresh request and in the leaderboard lookup.
    request->mutable_limited_time_arena()->set_definition_id(arena->definition_id());
    request->mutable_limited_time_arena()->set_start_time(arena->start_time());
    *request->mutable_squad_save() = *GetSquadSaveInfo();
    PopulateBattleRequestSquad(*request->mutable_units(), *request->mutable_spells());
    request->set_leader_unit(SquadLeaderUnitId());
    ShowMatchmakingPopup("PVP_FINDING_MATCH");
    // The lambda takes a running copy of the stopwatch, and LtaMatchFound stops the copy it is
    // passed. The time measured is therefore the wait from sending the request to its answer.
    Stopwatch matching;
    matching.Start();
    const auto answered = [this, request,
                           matching](const Message<Serverproto::LimitedTimeArenaBattleStartResponse>& reply) {
        switch (reply->result()) {
            case Serverproto::MATCHMAKER_RESULT_CANCELED:
                MatchmakingCanceled(_lm->Localize("PVP_CANCELED_FIND_MATCH"));
                return;
            case Serverproto::MATCHMAKER_RESULT_SUCCESS:
                LtaMatchFound(request, reply, matching);
                return;
            // Any result other than a success or a cancellation ends here, including a value this
            // client has no name for.
            default:
                LogInfo("Server responded with match fail");
                LtaMatchFailed();
                return;
        }
    };
    const auto failed = [this](int64_t code) {
        LogInfo("Failure response in pvp find match, code: {0}", code);
        // A code means that the call itself failed, and the start guard is told of that. A reply
        // that arrived with a failing result does not go to the guard.
        _startGuard->Failed(code);
        LtaMatchFailed();
    };
    _battleService->LimitedTimeArenaBattleStart(request,
                                                {.success = {this, answered},
                                                 .failure = {this, failed},
                                                 .silence = {this, &LtaSquadSelectController::IsShutdown}});
}

void LtaSquadSelectController::LtaMatchFound(
    const Message<Serverproto::LimitedTimeArenaBattleStartRequest>& request,
    const Message<Serverproto::LimitedTimeArenaBattleStartResponse>& reply, Stopwatch matching) {
    // Stopped first, so that the saving and parsing below do not count as time spent searching.
    matching.Stop();
    _kelvoSdk->SetUserAttribute("PVP_LAST_TS", Clock::UtcNow());
    // Saves the squad as it was sent in the request instead of reading the slots again, so the
    // record matches the squad the server was given.
    SquadSaved(_context->GameMode, _context->SquadSelectSlot(), Lists::ToVector(request->units()),
               Lists::ToVector(request->spells()), request->leader_unit());
    const Message<Serverproto::BattleLib_Bootstrap> bootstrap =
        ProtoUtil::TryParseBattleData(reply->bootstrap_bytes());
    // The match has been found and the squad saved by now, but no state has been entered yet, so a
    // bootstrap that cannot be parsed can still end as a failed match on this screen.
    if (!bootstrap) {
        LogError("Failed to parse pvp battledata");
        LtaMatchFailed();
        return;
    }
    const Message<Serverproto::LimitedTimeArena>& arena = Arena();
    const std::string battleId = _telemetryTranslator->TelemetryBattleId(
        arena->leaderboard_challenge_definition(), request->limited_time_arena().start_time());
    const auto battle = New<LtaPvpBattleGameState::TransitionContext>();
    battle->FindMatchResponse = reply;
    battle->BattleData = bootstrap;
    battle->LimitedTimeArenaData = arena;
    // Sent before the event below, which takes its reference id, name and St3 from the result.
    // Both reports can be matched by them.
    battle->TelemetryInfo = _telemetryUtility->SendBattlePrepareTelemetry(
        battleId, "LTA", Lists::ToVector(request->units()), request->leader_unit(),
        Lists::ToVector(request->spells()), nullptr);
    AnalyticsData data;
    data["MATCH_ID"] = reply->match_id();
    // Reports the length of the search in whole seconds: the cast cuts 3.8 down to 3.
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{
        .ReferenceId = battle->TelemetryInfo->RefId,
        .Name = battle->TelemetryInfo->Name,
        .St1 = "PROG",
        .St2 = "BATTLE_FIND",
        .St3 = battle->TelemetryInfo->St3,
        .Val = static_cast<int64_t>(matching.Elapsed().TotalSeconds()),
        .Data = std::move(data),
    });
    // Started right before the transition, so that it leaves out the search and the parsing.
    battle->LoadingTimer.Start();
    _remoteBattleStateTransitionController->EnterState<LtaPvpBattleGameState>(
        RemoteBattleStateTransitionController::Context(*reply, bootstrap, arena), battle);
    // A paid refresh lasts one battle.
    for (const uint64_t unitId : request->units()) {
        // Goes by the units in the request, since those are the ones that fight.
        _eventDc->UpdateLtaUnitStaminaStatus(arena->definition_id(), unitId);
    }
}

// The common end of a start that came to nothing: no arena, a failing result, a failed call or a
// bootstrap that could not be parsed. FetchAndReload is handed over as the follow-up to the
// message.
void LtaSquadSelectController::LtaMatchFailed() {
    MatchmakingFailed(_lm->Localize("PVP_FAILED_TO_FIND_MATCH"),
                      {this, &LtaSquadSelectController::FetchAndReload});
}

void LtaSquadSelectController::FetchAndReload() {
    // The follow-up can arrive after the screen has closed, and entering the arena then would pull
    // the player back from wherever they have gone.
    if (IsShutdown()) {
        return;
    }
    // Has to come before Enter, because it applies to the next transition, which Enter brings
    // about.
    _gameStateMachine->ForceGetPlayerNextTransition();
    LtaStateUtils::Enter(
        New<WidgetDependencyContainer>(Ref<Container>(&Scope()), _dispatchSystem.Get(), _lm.Get()), Arena());
}

// --- The arena's own controls

void LtaSquadSelectController::HandleDispatchAction(DLtaFooterViewAction action) {
    using Type = DLtaFooterViewAction::Type;
    switch (action.ActionType) {
        case Type::ChatWidget:
            LtaStateUtils::OpenChat(*_dispatchSystem, action.ChatChannel);
            return;
        case Type::BattleButtonStaminaPurchase:
            // The context is optional, and an action that comes without one is dropped.
            if (action.RefreshUnitsContext) {
                RefreshWithStamina(*action.RefreshUnitsContext);
            }
            return;
        case Type::BattleButtonGemPurchase:
            // Both parts are needed: one says which units to refresh, the other what the stamina
            // costs in gems.
            if (action.RefreshUnitsContext && action.PurchaseStaminaWithGemsContext) {
                HandleStaminaPurchaseAttemptWithGems(*action.RefreshUnitsContext,
                                                     *action.PurchaseStaminaWithGemsContext);
            }
            return;
        case Type::BattleButtonNoPurchase:
            // Nothing is to be paid, so the battle starts without a refresh request before it.
            StartBattle();
            return;
        case Type::Info:
            LtaStateUtils::OpenInfo(*_dispatchSystem, Arena());
            return;
        case Type::BattleButtonJoinLta:
            // Joining can cost a fee. While it is unclear whether an earlier call went through,
            // the popup is held back, as a second registration might be paid for as well.
            if (action.JoinContext && _guard->IsSure()) {
                _dispatchSystem->Dispatch(DPopupRequestAction{
                    .PopupControllerType = TypeOf<LtaJoinPopUpController>(),
                    .Context = New<LtaJoinPopUpController::Context>(*action.JoinContext)});
            }
            return;
        // These two call for nothing on the squad screen.
        case Type::CelebrationClaimRewards:
        case Type::CelebrationNext:
            return;
        case Type::Milestones: {
            const auto challenge = _leaderBoardChallengeDc
                                       ->GetLeaderboardChallenge(Arena()->leaderboard_challenge_definition(),
                                                                 Arena()->start_time())
                                       .first;
            // The challenge can be null, and 0 is then passed on as the table's id.
            EnterMilestones(challenge ? challenge->milestone_rewards().id() : 0);
            return;
        }
        case Type::Store:
            OpenStore(action.StoreTabs);
            return;
    }
}

void LtaSquadSelectController::EnterMilestones(uint64_t milestoneRewardsTableId) {
    EnterState<EventMilestoneRewardGameState>(LtaStateUtils::PersonalMilestones(milestoneRewardsTableId));
}

void LtaSquadSelectController::OpenStore(const std::vector<uint64_t>& storeTabs) {
    // The helper is handed IsShutdown so that it can tell when this screen has closed while the
    // store was still being opened.
    LtaStateUtils::OpenStore(
        New<WidgetDependencyContainer>(Ref<Container>(&Scope()), _dispatchSystem.Get(), _lm.Get()), storeTabs,
        {this, &LtaSquadSelectController::IsShutdown});
}

void LtaSquadSelectController::HandleDispatchAction(DLtaPvpLobbyViewAction action) {
    if (!_ltaPvpContext || !Arena()) {
        return;
    }
    // Passed as a function, so the leaderboards need be searched only if the pressed button calls
    // for a ranking.
    const auto firstBoard = [this] {
        return LeaderboardChallengeUtils::GetFirstAvailableLtaLeaderBoardCategory(*_leaderBoardChallengeDc,
                                                                                  *Arena());
    };
    // The rules give a selection for the buttons that open the tabs and nothing for the rest. Of
    // those, the emotes are answered here; others are ignored, as the mutators are, which the
    // lobby shows itself.
    if (const auto tabs = LtaUnitsRewardsTabRules::LobbyButtonSelection(action.ActionType, firstBoard)) {
        OpenUnitsRewardsTab(tabs->Category, tabs->UnitsCategory, tabs->RankingsCategory);
    } else if (action.ActionType == DLtaPvpLobbyViewAction::Type::Emotes) {
        EnterState<InventoryGameState>(LtaStateUtils::Emotes());
    }
}

void LtaSquadSelectController::OpenUnitsRewardsTab(LtaTabCategory category,
                                                   std::optional<LtaUnitsCategory> unitsCategory,
                                                   std::optional<LtaRankingsCategory> rankingsCategory) {
    // The popup gets the definitions of the whole whitelist, not the owned units, so it can also
    // show what the player does not have yet.
    _dispatchSystem->Dispatch(DPopupRequestAction{
        TypeOf<LtaUnitsRewardsTabController>(),
        New<LtaUnitsRewardsTabController::Context>(
            category, unitsCategory, rankingsCategory, Arena(), CreateLtaFooterContext(), _battleRestriction,
            _ltaWhiteListedUnitsDefs, _ltaWhiteListedSpellDefs, false, false)});
}

void LtaSquadSelectController::HandleDispatchAction(DLtaLeaderboardProgressWidgetAction action) {
    if (action.ActionType == DLtaLeaderboardProgressWidgetAction::Type::Clicked) {
        // The widget's action brings the table's id along, so the challenge need not be looked up
        // as it is for the footer's button.
        EnterMilestones(action.MilestoneRewardsTableId);
    }
}

// Once the player has joined, the footer has a different button to offer. ReadStaminaAgain sends
// this action too, so a registration that is learnt of late takes the same path.
void LtaSquadSelectController::HandleDispatchAction(DLtaJoinedAction) {
    RefreshLtaState();
}

void LtaSquadSelectController::HandleDispatchAction(DLtaJoinFailedAction action) {
    // A registration whose answer never came may have taken the fee: the statuses say whether the player
    // has joined, and the footer follows them. One that the server refused is told, and offered again.
    if (!_guard->Failed(action.Code)) {
        TellRefused(action.Code, "LTA_JOIN_FAILED");
    }
}

void LtaSquadSelectController::HandleDispatchAction(DLtaPhaseElapsedAction action) {
    if (!Arena()) {
        return;
    }
    const uint64_t arenaId = Arena()->definition_id();
    // A squad entered while the standings were hidden, or in the last instant of the run, never sees the
    // active phase end: it leaves when the run does.
    if (!LtaPhaseUtils::DidPhaseExpire(action.PhaseChanges, arenaId, LtaPhaseController::Phase::Active) &&
        !LtaPhaseUtils::DidLtaEnd(action.PhaseChanges, arenaId)) {
        // A screen that stays, as when a closed window ends, shows the arena as it now stands: the battle
        // button was held back for the window and nothing else would let it go.
        if (Lists::Any(action.PhaseChanges, [arenaId](const LtaPhaseController::LtaPhaseChange& change) {
                // An entry may come without an arena, so that is tested before its id is read.
                // Changes that concern other arenas cause no redraw here.
                return change.LimitedTimeArena && change.LimitedTimeArena->definition_id() == arenaId;
            })) {
            RefreshLtaState();
        }
        return;
    }
    // Set before the request goes out, so that IsLeavingForPhaseChange already answers true during
    // the wait.
    _leavingStateFromPhaseChange = true;
    // Holds the taps while the statuses are read, so that no battle or refresh can be started from
    // a screen that is about to be left.
    _requestScrim.Take(_dispatchSystem.Get());
    const auto reenter = [this] {
        // The hold is given up before the entry, while this screen is still the one that is
        // running.
        _requestScrim.Release();
        HideAllScrims();
        LtaStateUtils::Enter(
            New<WidgetDependencyContainer>(Ref<Container>(&Scope()), _dispatchSystem.Get(), _lm.Get()),
            Arena());
    };
    // The arena is entered from `done`, so a failed reading is logged and the screen is left all
    // the same, going by the statuses the client already has.
    _ltaService->GetLimitedTimeArenaStatuses(
        NewMessage<Serverproto::GetLimitedTimeArenaStatusesRequest>(),
        {.failure = {this,
                     [this](int64_t code) { LogError("GetLimitedTimeArenaStatuses rpc failed: {0}", code); }},
         .done = {this, reenter},
         .silence = {this, &LtaSquadSelectController::IsShutdown}});
}

// --- Stamina

LtaBattleCosts::Readiness LtaSquadSelectController::GetReadyAndCooldownAndNoRefreshUnitsIds() const {
    // Goes by the units in the view's slots, as the cost helpers after it do, so that the footer's
    // lists, the prices and the totals describe the same squad. The view must be loaded.
    return LtaBattleCosts::GetReadyAndCooldownAndNoRefreshUnitsIds(*_eventDc, *Arena(),
                                                                   _ltaSquadSelectView->SlotUnitIds());
}

LtaBattleCosts::UnitPrices LtaSquadSelectController::GetCostForEachUnit() const {
    return LtaBattleCosts::GetCostForEachUnit(*_eventDc, *_playerDC, *_gamedataDc, *Arena(),
                                              _ltaSquadSelectView->SlotUnitIds());
}

uint64_t LtaSquadSelectController::GetTotalStaminaCostForBattle() const {
    return LtaBattleCosts::GetTotalStaminaCostForBattle(*_eventDc, *Arena(),
                                                        _ltaSquadSelectView->SlotUnitIds());
}

LtaBattleCosts::BattleTotals LtaSquadSelectController::GetAllTotalCostsForBattle() const {
    return LtaBattleCosts::GetAllTotalCostsForBattle(*_eventDc, *_playerDC, *_gamedataDc, *Arena(),
                                                     _ltaSquadSelectView->SlotUnitIds());
}

// Sends one request for all the ids and answers with true on success and false on failure. There
// is no answer at all if the guard is unsure or the screen shuts down meanwhile, so a caller must
// not wait for one.
void LtaSquadSelectController::RefreshUnits(const std::vector<uint64_t>& unitIds,
                                            RefreshedCallback refreshedCallback) {
    // An earlier refresh may have been paid although its answer got lost. Until the statuses have
    // been read again, another request could charge the player twice.
    if (!_guard->IsSure()) {
        return;
    }
    // Taken after the guard's test, because that path sends no request and nothing would release
    // the hold. `done` releases it after a success and after a failure.
    _requestScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::RefreshUnitsStaminaRequest>();
    request->set_arena_definition_id(Arena()->definition_id());
    request->set_start_time(Arena()->start_time());
    for (const uint64_t unitId : unitIds) {
        request->add_unit_ids(unitId);
    }
    _ltaService->RefreshUnitsStamina(
        request, {.success = {this, [refreshedCallback] { refreshedCallback(true); }},
                  .failure = {this,
                              [this, refreshedCallback](int64_t code) {
                                  LogError("RefreshUnitsStaminaRequest rpc failed: {0}", code);
                                  refreshedCallback(false);
                                  if (!_guard->Failed(code)) {
                                      TellRefused(code, "LTA_REFRESH_FAILED");
                                  }
                              }},
                  .done = {this, [this] { _requestScrim.Release(); }},
                  .silence = {this, &LtaSquadSelectController::IsShutdown}});
}

void LtaSquadSelectController::TellRefused(int64_t code, const std::string& fallbackLocKey) {
    _dispatchSystem->Dispatch(DAlertTextAction{
        LocalizationExtensions::LocalizeError(*_lm, code, fallbackLocKey), DAlertTextViewConfig::Negative});
}

void LtaSquadSelectController::ReadStaminaAgain(const Callback<void(bool)>& finished) {
    _ltaService->GetLimitedTimeArenaStatuses(
        NewMessage<Serverproto::GetLimitedTimeArenaStatusesRequest>(),
        {.success = {this,
                     [this, finished] {
                         // The slots are redrawn before the guard hears of the success, so the
                         // prices on the screen already come from the new statuses when purchases
                         // are allowed again.
                         RefreshLtaState();
                         // This controller handles the same action, so for a player who has joined
                         // the footer is brought up to date once more through that handler.
                         if (Arena() && _eventDc->GetHasPlayerJoinedLta(Arena()->definition_id())) {
                             // The footers of the tabs over the squad follow a registration read again.
                             _dispatchSystem->Dispatch(DLtaJoinedAction{});
                         }
                         finished(true);
                     }},
         .failure = {this,
                     [this, finished](int64_t code) {
                         LogError("reading the arena's statuses again failed: {0}", code);
                         // False tells the guard that the reading failed and the question is still
                         // open.
                         finished(false);
                     }},
         .silence = {this, &LtaSquadSelectController::IsShutdown}});
}

bool LtaSquadSelectController::KeepOnlyRestingUnits(LtaUnitsRefreshContext& refreshContext) {
    const uint64_t arenaId = Arena()->definition_id();
    std::erase_if(refreshContext.UnitIds, [this, arenaId](uint64_t unitId) {
        // A unit is left out for either of two reasons: its rest is over, or it has already been
        // refreshed for the next battle. Of the units 3, 5 and 8, where the rest of 5 has ended
        // and 8 is already refreshed, only 3 remains to be paid for.
        return !LtaBattleCosts::IsOnCooldown(*_eventDc, arenaId, unitId) ||
               _eventDc->GetUnitIsRefreshedForLtaBattle(arenaId, unitId);
    });
    if (!refreshContext.UnitIds.empty()) {
        return true;
    }
    // The slots may still show a rest and a price that no longer hold, so they are redrawn before
    // anything else happens.
    RefreshLtaState();
    if (refreshContext.Origin == RefreshOrigin::BattleButton) {
        StartBattle();
    }
    return false;
}

void LtaSquadSelectController::RefreshWithStamina(const LtaUnitsRefreshContext& shownContext) {
    // A copy is needed because KeepOnlyRestingUnits strikes ids from the context it is given. The
    // request, the analytics and the effects then all use the shortened list.
    LtaUnitsRefreshContext refreshContext = shownContext;
    if (!KeepOnlyRestingUnits(refreshContext)) {
        return;
    }
    // Read before the request is sent, as a paid refresh lowers the count. The analytics work
    // their balances down from this number.
    const int64_t before = _playerDC->GetItemCount(Arena()->stamina_data().stamina_item_id());
    const auto refreshed = [this, refreshContext, before](bool succeeded) {
        if (!succeeded) {
            return;
        }
        // A refresh asked for on a single slot ends with its effect. One that came from the battle
        // button goes on to the battle.
        if (refreshContext.Origin == RefreshOrigin::Unit) {
            SendStaminaRefreshAnalyticsEvent(refreshContext.UnitIds, before);
            RefreshLtaState();
            _ltaSquadSelectView->PlayStaminaRefreshVfxForUnits(refreshContext.UnitIds);
            return;
        }
        RefreshLtaState();
        SendStaminaRefreshAnalyticsEvent(refreshContext.UnitIds, before);
        _ltaSquadSelectView->PlayStaminaRefreshVfxForUnits(refreshContext.UnitIds);
        // Comes after the redraw, so that slots and footer show the refreshed units before the
        // search begins.
        StartBattle();
    };
    RefreshUnits(refreshContext.UnitIds, {this, refreshed});
}

void LtaSquadSelectController::HandleStaminaPurchaseAttemptWithGems(
    const LtaUnitsRefreshContext& refreshContext,
    const LtaStaminaPurchaseWithGemsAttemptContext& gemsContext) {
    const int64_t ownedGems = _playerDC->GetItemCount(LtaBattleCosts::GemItemId(*_gamedataDc));
    // The popup opens for a first purchase, as a confirmation, and whenever the gems fall short.
    // At a price of 50, a player with 40 gems sees it; one with 50 or more who has bought before
    // goes straight to the refresh.
    if (gemsContext.FirstTimeStaminaWithGemPurchase ||
        ownedGems < static_cast<int64_t>(gemsContext.GemPurchaseCount)) {
        _dispatchSystem->Dispatch(DPopupRequestAction{
            .PopupControllerType = TypeOf<LtaConfirmBattlePopUpController>(),
            .Context = New<LtaConfirmBattlePopUpController::Context>(refreshContext, Arena(), gemsContext)});
        return;
    }
    RefreshWithGems(refreshContext, gemsContext);
}

void LtaSquadSelectController::RefreshWithGems(const LtaUnitsRefreshContext& shownContext,
                                               const LtaStaminaPurchaseWithGemsAttemptContext& gemsContext) {
    LtaUnitsRefreshContext refreshContext = shownContext;
    // The check is made here and not where the purchase is offered, because both the direct
    // purchase and the one confirmed on the popup pass through this method, the latter possibly
    // long after it was offered.
    if (!KeepOnlyRestingUnits(refreshContext)) {
        return;
    }
    const auto refreshed = [this, refreshContext, gemsContext](bool succeeded) {
        if (!succeeded) {
            return;
        }
        SendStaminaPurchaseWithGemsAnalyticsEvent(gemsContext.GemPurchaseCount, refreshContext.UnitIds);
        RefreshLtaState();
        _ltaSquadSelectView->PlayStaminaRefreshVfxForUnits(refreshContext.UnitIds);
        // A purchase made on one slot stops at the effect; the battle follows only when its button
        // started the purchase.
        if (refreshContext.Origin == RefreshOrigin::BattleButton) {
            StartBattle();
        }
    };
    RefreshUnits(refreshContext.UnitIds, {this, refreshed});
}

void LtaSquadSelectController::HandleDispatchAction(DLtaSquadSelectUnitSlotAction action) {
    switch (action.ActionType) {
        case DLtaSquadSelectUnitSlotAction::Type::StaminaRefresh:
            // The action's context also says where the refresh was asked for, and that decides
            // whether a battle follows it.
            RefreshWithStamina(action.RefreshContext);
            return;
        case DLtaSquadSelectUnitSlotAction::Type::PurchaseStaminaWithGems:
            if (action.PurchaseStaminaWithGemsAttemptContext) {
                HandleStaminaPurchaseAttemptWithGems(action.RefreshContext,
                                                     *action.PurchaseStaminaWithGemsAttemptContext);
            }
            return;
        // Nothing is left to do when the effect ends, since the slots were redrawn when the
        // server's answer came.
        case DLtaSquadSelectUnitSlotAction::Type::StaminaRefreshComplete:
            return;
    }
}

void LtaSquadSelectController::HandleDispatchAction(DLtaConfirmBattlePopUpViewAction action) {
    if (action.ActionType == DLtaConfirmBattlePopUpViewAction::Type::PurchaseStaminaWithGems &&
        action.RefreshContext && action.GemPurchaseAttemptContext) {
        // Goes straight to the refresh. Through HandleStaminaPurchaseAttemptWithGems, a first
        // purchase would open the popup again instead of being carried out.
        RefreshWithGems(*action.RefreshContext, *action.GemPurchaseAttemptContext);
    }
}

// Reports each unit separately, all under one reference id, with the balance running down from
// unit to unit. From a count of 100, two refreshes at 10 and 20 are reported with balances of 90
// and 70.
void LtaSquadSelectController::SendStaminaRefreshAnalyticsEvent(const std::vector<uint64_t>& unitIds,
                                                                int64_t prevOwnedStaminaCount) {
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    const uint64_t arenaId = Arena()->definition_id();
    const uint64_t staminaItemId = Arena()->stamina_data().stamina_item_id();
    int64_t balance = prevOwnedStaminaCount;
    for (const uint64_t unitId : unitIds) {
        // The price of the refresh just paid; none is named once the unit's allowance is used up.
        const uint64_t count = _eventDc->GetCurrentUnitRefreshCount(arenaId, unitId);
        // The unit's count already includes the refresh just paid, so its price is looked up one
        // step lower: with a count of 3, step 2 is asked for. The test for zero keeps the unsigned
        // count from wrapping round to a huge step.
        const uint64_t paid =
            _eventDc->GetCanUnitBeRefreshedForLtaBattle(arenaId, unitId)
                ? _eventDc->GetUnitRefreshCostForLtaBattle(arenaId, unitId, count > 0 ? count - 1 : 0)
                : 0;
        balance -= static_cast<int64_t>(paid);
        SendUnitRefreshAnalyticsEvents(referenceId, unitId,
                                       {.CurrencyId = staminaItemId,
                                        .Sink = "TC_SINK",
                                        .Price = static_cast<int64_t>(paid),
                                        .Balance = balance});
    }
}

void LtaSquadSelectController::SendStaminaPurchaseWithGemsAnalyticsEvent(
    uint64_t gemPurchaseCount, const std::vector<uint64_t>& unitIds) {
    // One id is generated for the whole purchase, so the events of all its units can be put
    // together again.
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    const uint64_t gemItemId = LtaBattleCosts::GemItemId(*_gamedataDc);
    for (const uint64_t unitId : unitIds) {
        SendUnitRefreshAnalyticsEvents(
            referenceId, unitId,
            {.CurrencyId = gemItemId, .Sink = "HC_SINK", .Price = static_cast<int64_t>(gemPurchaseCount)});
    }
}

// Sends two events for a unit: one says that it was refreshed, the other what was paid. They share
// the reference id and the unit's id as their name, which is how they can be matched.
void LtaSquadSelectController::SendUnitRefreshAnalyticsEvents(int64_t referenceId, uint64_t unitId,
                                                              const RefreshPayment& payment) {
    const std::string name = std::to_string(unitId);
    AnalyticsData unitData;
    unitData["ITEM"] = unitId;
    unitData["ITEM_CATEGORY"] = std::string("Character");
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                      .Name = name,
                                                      .St1 = "PROG",
                                                      .St2 = "LTA_CHARACTER",
                                                      .St3 = "REFRESH",
                                                      .Data = std::move(unitData)});
    AnalyticsData sinkData;
    // ITEM stands for the currency in this event, not for the unit, which is still to be found in
    // the name.
    sinkData["ITEM"] = payment.CurrencyId;
    sinkData["ITEM_CATEGORY"] = std::string("Currency");
    // Gem payments bring no balance, and their event then lacks the field instead of showing a 0
    // that could be taken for an empty purse.
    if (payment.Balance) {
        // The balance is sent as an unsigned 32-bit number, so it must not be negative or exceed
        // 4294967295, or the cast would wrap it.
        sinkData["TC_BAL"] = static_cast<uint32_t>(*payment.Balance);
    }
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                      .Name = name,
                                                      .St1 = "ECO",
                                                      .St2 = payment.Sink,
                                                      .St3 = "REFRESH",
                                                      .Val = payment.Price,
                                                      .Data = std::move(sinkData)});
}

}  // namespace Taviolo
