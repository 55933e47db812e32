/*
 * Runs the screen where a player equips, buys, crafts and tiers up the gear in one slot of one
 * unit. The unit id and slot index in the context decide what is shown: ReadUnitData resolves them
 * into unit, tier, slot and item, and the view is filled from those four. Button presses arrive as
 * dispatched actions, are gated by the unanswered-call guard, and go out through the inventory
 * service behind a scrim. Success handlers log the result and update the view, while failures hand
 * their code to the guard. Code that changes the context's unit or slot must call ReadUnitData
 * before it touches the view again.
 */
#include "units/gear/unit_gear_controller.h"

#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "engine/core/lists.h"
#include "framework/dialogs/dialog_context.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/owned_records.h"
#include "home/model/alert_text_actions.h"
#include "home/model/hud_config.h"
#include "net/services/inventory_service.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "proto/squad_records.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/club/services/club_service_utility.h"
#include "social/hub/social_game_state.h"
#include "store/item_find/item_find_game_state.h"
#include "store/model/store_actions.h"
#include "store/services/item_find_controller_module.h"
#include "units/details/unit_details_game_state.h"
#include "units/gear/unit_gear_scene.h"
#include "units/gear/unit_gear_view.h"

namespace Taviolo {

REGISTER_TYPE(UnitGearController);

namespace {

constexpr std::string_view SCENE = "env_unit_gear_view/unit_gear_view";
using ViewAction = DUnitGearViewAction::Type;
using SlotState = UnitGearSlotState;

// A null unit counts as zero, so the callers can pass the result of a lookup without checking it.
// Flags of true, false, true give 2.
int CountEquipped(const Serverproto::Unit* unit) {
    return unit == nullptr ? 0
                           : Lists::Count(unit->gear_slot_equipped(), [](bool equipped) { return equipped; });
}

// The index comes from the gamedata slot list, which may be longer than the unit's own list of
// flags. An index past the flags therefore reads as not equipped instead of reaching the protobuf
// accessor out of range.
bool IsSlotEquipped(const Serverproto::Unit& unit, int index) {
    return index >= 0 && index < unit.gear_slot_equipped_size() && unit.gear_slot_equipped(index);
}

}  // namespace

// --- Set-up

void UnitGearController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _context = Cast<UnitGearGameState::Context>(context);
    // The order of the two tests matters: ReadUnitData dereferences _context, so a context of the
    // wrong type has to stop the condition first.
    if (!_context || !ReadUnitData()) {
        FeatureInitializeFailed("Failed to initialize Unit Gear Controller");
        return;
    }
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // The guard gets ShowUnitAgain as its way to read the unit again. The controller is passed as
    // a weak reference here, unlike the plain this of the callbacks below.
    _guard->SetRead({Weak{this}, &UnitGearController::ShowUnitAgain});
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({this, [this](Action done) {
                   LoadAndRegisterView<UnitGearView>({this,
                                                      [this, done](const Ref<UnitGearView>& view) {
                                                          // The view is stored before its own Initialize runs,
                                                          // and that call receives done, so this job ends only
                                                          // when the view reports back. FinishInitialization
                                                          // tells by _view whether the load worked.
                                                          _view = view;
                                                          view->Initialize(done);
                                                      }},
                                                     false);
               }});
    jobs->Add({this, [this](Action done) {
                   LoadAndRegisterScene<UnitGearScene>(
                       SCENE, {this, [done](const Ref<UnitGearScene>&) { done(); }}, done);
               }});
    jobs->Add({this, [this](Action done) { _itemFindModule->Initialize(done); }});
    jobs->Add({this, [this](Action done) { _dialogManager->Initialize(done); }});
    jobs->Execute({this, &UnitGearController::FinishInitialization});
}

void UnitGearController::FinishInitialization() {
    if (!_view) {
        FeatureInitializeFailed("Failed to load unit gear view");
        return;
    }
    DHudConfig hud = DHudConfig::Default();
    hud.GrandCampaignEnergy = true;
    ShowHud(hud);
    _view->Show(true);
    // The view doubles as the item find module's list view. It can be handed over only here, once
    // the jobs that create the view and initialize the module have been run.
    _itemFindModule->SetItemFindListView(_view);
    // The stored ingredient trail goes in together with the item, which is how a screen that is
    // entered again gets back the selection saved by CreateContext. It is nullopt when nothing was
    // saved.
    _view->SetGearItem(_gearSlotItem, _context->SelectedIngredients);
    _view->SetUnit(_unit, _unitGearTier);
    _view->SetGearSlot(_unitGearSlot, _context->GearSlotIndex);

    // A saved trail takes precedence over a computed one. The test is whether the optional is set,
    // so a trail that was saved empty still counts and still scrolls to the end.
    bool scrollToEnd = false;
    if (_context->SelectedIngredients) {
        scrollToEnd = true;
    } else if (_gearSlotItem->Recipe() != nullptr && !List(_gearSlotItem->Recipe()->Ingredients()).empty() &&
               _inventoryUtility->GetGearSlotState(_unit, _unitGearTier, _context->GearSlotIndex) ==
                   SlotState::Unequipped) {
        // With no saved trail, a slot that still lacks its gear opens on the path to the first
        // missing ingredient. This needs an item with a recipe that has ingredients; an item
        // without one keeps the plain view and does not scroll.
        std::vector<uint64_t> trace;
        _inventoryUtility->GetFirstMissingRecipeIngredientTrace(_gearSlotItem, trace);
        _view->SelectIngredients(trace);
        scrollToEnd = true;
    }
    _view->Show(false);
    _view->Show(true);
    if (scrollToEnd) {
        _view->ScrollToEnd();
    }
    FeatureInitializeFinish(_context);
}

void UnitGearController::Shutdown() {
    // The guard is created only after the context and unit data have been accepted, so it is still
    // null when Initialize gave up early.
    if (_guard) {
        _guard->Shutdown();
    }
    _itemFindModule->Shutdown();
    _dialogManager->Shutdown();
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    AFeatureController::Shutdown();
}

// Passed as the done callback of the six inventory requests, so success and failure share one
// place that gives up the scrim. The success and failure handlers themselves don't release it.
void UnitGearController::RequestAnswered() {
    _requestScrim.Release();
    HideAllScrims();
}

void UnitGearController::TickUpdate() {
    AFeatureController::TickUpdate();
    // Ticks can come before the view has loaded, hence the check. The dialog manager is ticked
    // either way.
    if (_view) {
        _view->TickUpdate();
    }
    _dialogManager->TickUpdate();
}

void UnitGearController::HandleBackButton(const Ref<UI::AView>& view) {
    // The item find id is cleared before the base class handles the back press, while this
    // controller is still the one in charge.
    _dispatchSystem->Dispatch(DClearItemFindIdAction{});
    AFeatureController::HandleBackButton(view);
}

Ref<GameStateTransitionContext> UnitGearController::CreateContext() {
    // Writes the current ingredient selection into the same context object that the controller
    // works with, so the slot and unit chosen since opening are kept too. Without a view there is
    // no selection, and any older trail is dropped.
    _context->SelectedIngredients = _view ? _view->GetSelectedIngredients() : std::nullopt;
    return _context;
}

// --- The unit

bool UnitGearController::ReadUnitData() {
    // All four fields are cleared first, so a failed read can't leave a new unit beside the old
    // tier or slot. A failure further down keeps what was found up to that point: with a slot
    // index the tier doesn't have, _unit and _unitGearTier are set while the slot and item stay
    // null. TieredUp relies on this.
    _unit = nullptr;
    _unitGearTier = nullptr;
    _unitGearSlot = nullptr;
    _gearSlotItem = nullptr;
    _unit = _playerDC->GetUnit(_context->UnitId);
    if (!_unit) {
        return false;
    }
    const auto tiers = List(OrEmpty(_gamedataDC->GetUnitDefinition(_unit->definition_id())).GearTiers());
    // The tier comes from the unit's current state, not from the context, so the same context can
    // resolve to a different tier after a tier-up. An index outside the definition's tiers ends as
    // null and is caught below.
    _unitGearTier = tiers.AtOrDefault(Serverproto::GearTierDataIndex(*_unit));
    if (_unitGearTier == nullptr) {
        return false;
    }
    const auto slots = List(_unitGearTier->Slot());
    // The index may come from an earlier tier or from a dispatched action, so it is checked
    // against this tier's slots. With 6 slots, 0 to 5 pass, while -1 and 6 fail. The cast keeps
    // the comparison signed.
    if (_context->GearSlotIndex < 0 || _context->GearSlotIndex >= static_cast<int>(slots.size())) {
        return false;
    }
    _unitGearSlot = slots[_context->GearSlotIndex];
    if (_unitGearSlot == nullptr) {
        return false;
    }
    _gearSlotItem = _gamedataDC->GetInventoryItem(_unitGearSlot->GearItem(), true);
    return IsUnitDataValid();
}

void UnitGearController::ShowUnitAgain(const Callback<void(bool)>& finished) {
    // The guard is told that the read has finished before anything else, so it hears back on both
    // paths, including the one that leaves the screen.
    finished(true);
    if (!ReadUnitData()) {
        // The server has tiered the gear up, and the slot is gone with its tier.
        return SwitchFailed();
    }
    if (_view) {
        // Passing nullopt drops the ingredient trail, since the selection made before the lost
        // answer may no longer fit the item or its counts.
        _view->SetGearItem(_gearSlotItem, std::nullopt);
        _view->SetUnit(_unit, _unitGearTier);
        _view->SetGearSlot(_unitGearSlot, _context->GearSlotIndex);
        // As on opening, the strip goes to the recipe's end only while the slot still wants its gear: a slot
        // that the lost answer filled shows its tier and the slots, as after an answered purchase.
        const bool wantsGear = _inventoryUtility->GetGearSlotState(
                                   _unit, _unitGearTier, _context->GearSlotIndex) == SlotState::Unequipped;
        _view->RefreshUi(true, wantsGear);
    }
}

// True only when the last ReadUnitData got through to the item. The button handler checks it
// before using the four fields, so Equip, TierUp and the others don't repeat the null checks.
bool UnitGearController::IsUnitDataValid() const {
    return _unit && _unitGearTier != nullptr && _unitGearSlot != nullptr && _gearSlotItem != nullptr;
}

void UnitGearController::AlertNegative(std::string_view key) {
    _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize(key), DAlertTextViewConfig::Negative});
}

// --- The view's buttons

void UnitGearController::HandleDispatchAction(DUnitGearViewAction action) {
    // One gate for the five buttons: a press is dropped without a message when the unit data is
    // incomplete or the guard isn't sure. Craft arrives through another action and makes its own
    // guard check.
    if (!IsUnitDataValid() || !_guard->IsSure()) {
        return;
    }
    switch (action.ActionType) {
        case ViewAction::Equip:
            return Equip();
        case ViewAction::EquipAll:
            return EquipAll();
        case ViewAction::TierUp:
            return TierUp();
        case ViewAction::BuyAndEquip:
            return BuyAndEquip();
        case ViewAction::BuyAndEquipAll:
            return BuyAndEquipAll();
    }
}

void UnitGearController::Equip() {
    // Only CanEquip goes on to the server. An already equipped slot gets a neutral alert, unmet
    // requirements get their own negative one, and any other state, such as Unequipped, falls to
    // the default alert.
    switch (_inventoryUtility->GetGearSlotState(_unit, _unitGearTier, _context->GearSlotIndex)) {
        case SlotState::Equipped:
            _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("UNIT_GEAR_ALREADY_EQUIPPED")});
            return;
        case SlotState::CanEquipFailsRequirements:
            return AlertNegative("UNIT_GEAR_FAILS_REQUIREMENTS");
        case SlotState::CanEquip:
            break;
        default:
            return AlertNegative("UNIT_GEAR_CANT_EQUIP");
    }
    // The scrim is taken only after the local checks, because the early returns above have no
    // answer that would release it. From here on RequestAnswered gives it up, or Shutdown if the
    // answer is silenced.
    _requestScrim.Take(_dispatchSystem.Get());
    auto request = NewMessage<Serverproto::EquipGearRequest>();
    request->set_unit_id(_context->UnitId);
    request->set_slot(static_cast<uint64_t>(_context->GearSlotIndex));
    // The handle to the current unit is captured by the success callback, because _unit is
    // reassigned there and the animation needs both the unit from before and the one read
    // afterwards.
    const OwnedUnit oldUnit = _unit;
    // The ids are copied out of the request so that the failure log works from plain values and
    // doesn't have to keep the message.
    const uint64_t unitId = request->unit_id();
    const uint64_t slot = request->slot();
    _inventoryService->EquipGear(
        request,
        {.success = {this,
                     [this, oldUnit](const Message<Serverproto::EquipGearResponse>& response) {
                         Equipped(oldUnit, false, Share(response->inventory_delta()));
                     }},
         .failure = {this,
                     [this, unitId, slot](int64_t code) {
                         LogError(Format("Failed to equip item on unit {0} at gear slot {1}", unitId, slot));
                         // Besides being logged, the error code goes to the guard, whose IsSure
                         // then decides whether further presses are let through.
                         _guard->Refused(code);
                     }},
         .done = {this, &UnitGearController::RequestAnswered},
         .silence = {this, &UnitGearController::IsShutdown}});
}

void UnitGearController::BuyAndEquip() {
    // Only the gear requirement is checked here, not the full slot state as in Equip, since the
    // item may still have to be bought. A slot in the Unequipped state is turned away there but
    // can pass here.
    if (!_inventoryUtility->MeetsGearRequirement(_unit, _unitGearTier, _context->GearSlotIndex)) {
        return AlertNegative("UNIT_GEAR_FAILS_REQUIREMENTS");
    }
    _requestScrim.Take(_dispatchSystem.Get());
    auto request = NewMessage<Serverproto::BuyAndEquipGearRequest>();
    request->set_unit_id(_context->UnitId);
    request->set_slot(static_cast<uint64_t>(_context->GearSlotIndex));
    const OwnedUnit oldUnit = _unit;
    const uint64_t unitId = request->unit_id();
    const uint64_t slot = request->slot();
    _inventoryService->BuyAndEquipGear(
        request, {.success = {this,
                              [this, oldUnit](const Message<Serverproto::BuyAndEquipGearResponse>& response) {
                                  Equipped(oldUnit, true, Share(response->inventory_delta()));
                              }},
                  .failure = {this,
                              [this, unitId, slot](int64_t code) {
                                  LogError(Format("Failed to buy and equip item on unit {0} at gear slot {1}",
                                                  unitId, slot));
                                  _guard->Refused(code);
                              }},
                  .done = {this, &UnitGearController::RequestAnswered},
                  .silence = {this, &UnitGearController::IsShutdown}});
}

void UnitGearController::Equipped(const OwnedUnit& oldUnit, bool isBuyAndEquip,
                                  const Message<Serverproto::InventoryDelta>& delta) {
    // One reference id goes into both log actions, which ties the equip event to the inventory
    // changes it caused. AllEquipped and TieredUp do the same.
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    const std::string name = std::to_string(oldUnit->definition_id());
    AnalyticsData data;
    data["ITEM"] = static_cast<int32_t>(_context->GearSlotIndex);
    data["ITEM_CATEGORY"] = std::string("EnchantmentSlot");
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                      .Name = name,
                                                      .St1 = "PROG",
                                                      .St2 = isBuyAndEquip ? "CHAR_BUY_EQUIP" : "CHAR_EQUIP",
                                                      .St3 = "CHARACTER",
                                                      .Val = 1,
                                                      .Data = std::move(data)});
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
        .ReferenceId = referenceId, .Name = name, .St3 = "CRAFTING", .Delta = delta});
    // Only the unit is read again; tier, slot and item keep their values from the last
    // ReadUnitData. The logging above doesn't depend on the view, so it happens even when there is
    // nothing left to animate.
    _unit = _playerDC->GetUnit(oldUnit->definition_id());
    if (!_unit || !_view) {
        return;
    }
    _view->SetUnit(_unit, _unitGearTier);
    _view->SetGearSlot(_unitGearSlot, _context->GearSlotIndex);
    // The last argument separates a single slot from the equip-all case: AllEquipped passes true.
    _view->PlayEquipGearAnimation(oldUnit, _unit, false);
}

void UnitGearController::EquipAll() {
    // The count has to be taken before the request goes out, because AllEquipped replaces _unit
    // and then subtracts this number from the new count.
    const int equippedBefore = CountEquipped(_unit.Get());
    _requestScrim.Take(_dispatchSystem.Get());
    auto request = NewMessage<Serverproto::EquipAllGearRequest>();
    request->set_unit_id(_context->UnitId);
    const OwnedUnit oldUnit = _unit;
    const uint64_t unitId = request->unit_id();
    _inventoryService->EquipAllGear(
        request, {.success = {this,
                              [this, oldUnit,
                               equippedBefore](const Message<Serverproto::EquipAllGearResponse>& response) {
                                  AllEquipped(oldUnit, equippedBefore, false,
                                              Share(response->inventory_delta()));
                              }},
                  .failure = {this,
                              [this, unitId](int64_t code) {
                                  LogError(Format("Failed to equip all gear item on unit {0}", unitId));
                                  _guard->Refused(code);
                              }},
                  .done = {this, &UnitGearController::RequestAnswered},
                  .silence = {this, &UnitGearController::IsShutdown}});
}

void UnitGearController::BuyAndEquipAll() {
    // Counted up front for the same subtraction as in EquipAll. The two methods share AllEquipped
    // and differ there only in the flag that picks the logged event name.
    const int equippedBefore = CountEquipped(_unit.Get());
    _requestScrim.Take(_dispatchSystem.Get());
    auto request = NewMessage<Serverproto::BuyAndEquipAllGearRequest>();
    request->set_unit_id(_context->UnitId);
    const OwnedUnit oldUnit = _unit;
    const uint64_t unitId = request->unit_id();
    _inventoryService->BuyAndEquipAllGear(
        request,
        {.success = {this,
                     [this, oldUnit,
                      equippedBefore](const Message<Serverproto::BuyAndEquipAllGearResponse>& response) {
                         AllEquipped(oldUnit, equippedBefore, true, Share(response->inventory_delta()));
                     }},
         .failure = {this,
                     [this, unitId](int64_t code) {
                         LogError(Format("Failed to buy and equip all gear item on unit {0}", unitId));
                         _guard->Refused(code);
                     }},
         .done = {this, &UnitGearController::RequestAnswered},
         .silence = {this, &UnitGearController::IsShutdown}});
}

void UnitGearController::AllEquipped(const OwnedUnit& oldUnit, int equippedBefore, bool isBuyAndEquip,
                                     const Message<Serverproto::InventoryDelta>& delta) {
    // The unit is read again before logging, unlike in Equipped, because the logged value is the
    // number of slots this request filled. With 2 equipped before and 6 after, Val is 4.
    _unit = _playerDC->GetUnit(_context->UnitId);
    const int equippedAfter = CountEquipped(_unit.Get());
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    const std::string name = std::to_string(_context->UnitId);
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                      .Name = name,
                                                      .St1 = "PROG",
                                                      .St2 = isBuyAndEquip ? "CHAR_BUY_EQUIP" : "CHAR_EQUIP",
                                                      .St3 = "CHARACTER",
                                                      .Val = equippedAfter - equippedBefore});
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
        .ReferenceId = referenceId, .Name = name, .St3 = "CRAFTING", .Delta = delta});
    if (!_unit || !_view) {
        return;
    }
    _view->SetUnit(_unit, _unitGearTier);
    _view->SetGearSlot(_unitGearSlot, _context->GearSlotIndex);
    _view->PlayEquipGearAnimation(oldUnit, _unit, true);
}

void UnitGearController::TierUp() {
    _requestScrim.Take(_dispatchSystem.Get());
    auto request = NewMessage<Serverproto::GearTierUpRequest>();
    // The id is copied because both callbacks need it, and TieredUp looks the unit up by it before
    // the controller's own fields are refreshed.
    const uint64_t unitId = _unit->definition_id();
    request->set_unit_id(unitId);
    const OwnedUnit oldUnit = _unit;
    _inventoryService->GearTierUp(
        request,
        {.success = {this,
                     [this, oldUnit, unitId](const Message<Serverproto::GearTierUpResponse>& response) {
                         TieredUp(oldUnit, unitId, Share(response->inventory_delta()));
                     }},
         .failure = {this,
                     [this, unitId](int64_t code) {
                         LogError(Format("Failed to tier up unit {0}", unitId));
                         _guard->Refused(code);
                     }},
         .done = {this, &UnitGearController::RequestAnswered},
         .silence = {this, &UnitGearController::IsShutdown}});
}

void UnitGearController::TieredUp(const OwnedUnit& oldUnit, uint64_t unitId,
                                  const Message<Serverproto::InventoryDelta>& delta) {
    // This lookup is separate from ReadUnitData, which runs only after logging. The new tier is
    // therefore known for the events even if the slot can't be resolved in it; a unit that isn't
    // found logs tier 0.
    const OwnedUnit tiered = _playerDC->GetUnit(unitId);
    const auto newTier = static_cast<int32_t>(tiered ? tiered->gear_tier() : 0);
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    AnalyticsData data;
    data["item"] = unitId;
    data["item_category"] = std::string("Character");
    _dispatchSystem->Dispatch(
        DKelvoSdkLogAppTrackingEventAction{KelvoSdkAppTrackingEvent::UnitTiered, newTier});
    // The data is copied into this event and moved into the next one, so the order of the two
    // dispatches can't be swapped without also swapping copy and move.
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                      .Name = std::to_string(unitId),
                                                      .St1 = "PROG",
                                                      .St2 = "CHAR_GEAR_PROMOTE",
                                                      .St3 = "PROMOTE",
                                                      .Val = newTier,
                                                      .Data = data});
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{.ReferenceId = referenceId,
                                                               .Name = std::to_string(_context->UnitId),
                                                               .St3 = "PROMOTE",
                                                               .Delta = delta,
                                                               .Data = std::move(data)});
    // The result and _unit are tested separately: the read may fail because the new tier lacks the
    // slot index while the unit itself was found. The tier-up action is then still dispatched,
    // before either the animation or the navigation.
    const bool valid = ReadUnitData();
    if (_unit) {
        _dispatchSystem->Dispatch(DUnitGearTierUpAction{oldUnit, _unit});
    }
    if (valid) {
        if (_view) {
            // The slot index stays the same across the tier-up, but it now points into the new
            // tier, so the item is replaced and the old trail dropped before the animation starts.
            _view->SetGearItem(_gearSlotItem, std::nullopt);
            _view->SetUnit(_unit, _unitGearTier);
            _view->SetGearSlot(_unitGearSlot, _context->GearSlotIndex);
            _view->PlayTierUpAnimation(oldUnit, _unit);
        }
        return;
    }
    // The new tier has no such slot: back to the unit, which celebrates there.
    std::vector<uint64_t> cycle;
    // The details context is built from scratch, so it needs the ids of all owned units, in
    // inventory order, along with the player's id and the unit as it was before the tier-up.
    for (const OwnedUnit& owned : _playerDC->GetUnitInventory()) {
        cycle.push_back(owned->definition_id());
    }
    _stateHistoryTracker->NavigateBackTo<UnitDetailsGameState>(New<UnitDetailsGameState::Context>(
        _playerDC->Record().id(), oldUnit->definition_id(), std::move(cycle), true, oldUnit));
}

void UnitGearController::HandleDispatchAction(DUnitGearIngredientColumnAction action) {
    if (action.ActionType == DUnitGearIngredientColumnAction::Type::Craft) {
        Craft(action.ItemId);
    }
}

void UnitGearController::Craft(uint64_t itemId) {
    // Ingredient column actions don't pass through the gear button handler, so the guard has to be
    // asked here as well.
    if (!_guard->IsSure()) {
        return;
    }
    // Checked for a single craft, the amount this request stands for. A shortage ends in an alert
    // before the scrim is taken.
    if (!_inventoryUtility->CanCraftItem(itemId, 1)) {
        return AlertNegative("UNIT_GEAR_CRAFT_MISSING_INGREDIENTS");
    }
    _requestScrim.Take(_dispatchSystem.Get());
    auto request = NewMessage<Serverproto::CraftInventoryItemRequest>();
    request->set_item_id(itemId);
    _inventoryService->CraftItem(
        request, {.success = {this,
                              [this](const Message<Serverproto::CraftInventoryItemResponse>& response) {
                                  _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
                                      .ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
                                      .St3 = "CRAFTING",
                                      .Delta = Share(response->inventory_delta())});
                                  // The craft may be answered when there is no view, so the
                                  // inventory change is logged first and only the visual part
                                  // depends on _view. The refresh precedes the animation, which
                                  // then plays over the updated amounts.
                                  if (_view) {
                                      _view->RefreshUi(true, true);
                                      _view->PlayCraftGearAnimation();
                                  }
                              }},
                  .failure = {this,
                              [this, itemId](int64_t code) {
                                  LogError(Format("Failed to craft item {0}", itemId));
                                  _guard->Refused(code);
                              }},
                  .done = {this, &UnitGearController::RequestAnswered},
                  .silence = {this, &UnitGearController::IsShutdown}});
}

// --- Switching slot or unit

void UnitGearController::HandleDispatchAction(DUnitDetailsGearSlotAction action) {
    // Choosing the slot already shown does nothing, which also keeps the current ingredient trail;
    // the code below would reset it.
    if (action.Index == _context->GearSlotIndex || !_view) {
        return;
    }
    // The context is changed first because ReadUnitData takes the index from there. On failure the
    // index isn't put back, as SwitchFailed leaves the screen and logs the index that was asked
    // for.
    _context->GearSlotIndex = action.Index;
    if (!ReadUnitData()) {
        return SwitchFailed();
    }
    // SetUnit isn't called here: the unit and its tier are the same, and only the item and slot
    // have changed.
    _view->SetGearItem(_gearSlotItem, std::nullopt);
    _view->SetGearSlot(_unitGearSlot, _context->GearSlotIndex);
}

// Shared exit for a context that no longer resolves to a slot, reached from a slot switch, a unit
// switch and the guard's repeated read. The null flags in the log show how far ReadUnitData got.
void UnitGearController::SwitchFailed() {
    LogError(Format(
        "Failed to switch gear slot. UnitId=[{0}], GearSlotIndex=[{1}], GearSlotIsNull=[{2}], "
        "ItemIsNull=[{3}]",
        _context->UnitId, _context->GearSlotIndex, _unitGearSlot == nullptr, _gearSlotItem == nullptr));
    _stateHistoryTracker->NavigateBack();
}

void UnitGearController::HandleDispatchAction(DUnitGearUsedByAction action) {
    // Only a choice that the gear screen's own item popup passes on: another list's choice is its popup's.
    if (!_view || _gearSlotItem == nullptr || action.OwnerIdentifier != Ref<Object>(_view)) {
        return;
    }
    // Saved before the search because ReadUnitData replaces _gearSlotItem at the end. The other
    // unit's slots are compared with the item shown now.
    const uint64_t currentItemId = _gearSlotItem->Id();
    // The two flags record why a slot was picked: sameItem when it takes the shown item itself,
    // trailReset when the item is only an ingredient of that slot's gear.
    bool sameItem = false;
    bool trailReset = false;
    if (const OwnedUnit other = _playerDC->GetUnit(action.UnitDefinitionId)) {
        const auto tiers = List(OrEmpty(_gamedataDC->GetUnitDefinition(other->definition_id())).GearTiers());
        if (const Gamedata::UnitGearTier* tier = tiers.AtOrDefault(Serverproto::GearTierDataIndex(*other))) {
            const auto slots = List(tier->Slot());
            for (int index = 0; index < static_cast<int>(slots.size()); ++index) {
                const Gamedata::UnitGearSlot* slot = slots[index];
                // Slots that are already filled have no use for the item, so only open ones are
                // candidates.
                if (slot == nullptr || IsSlotEquipped(*other, index)) {
                    continue;
                }
                // A direct match ends the search and overrides any ingredient match found earlier.
                if (slot->GearItem() == currentItemId) {
                    _context->GearSlotIndex = index;
                    _context->UnitId = action.UnitDefinitionId;
                    sameItem = true;
                    break;
                }
                // There is no break here, so the search goes on for a direct match and a later
                // ingredient match replaces an earlier one. If slots 1 and 3 need the item as an
                // ingredient, index 3 wins; if slot 4 takes the item itself, 4 wins and sameItem
                // is set.
                if (_inventoryUtility->GetItemCountInRecipe(slot->GearItem(), currentItemId) > 0) {
                    _context->GearSlotIndex = index;
                    _context->UnitId = action.UnitDefinitionId;
                    trailReset = true;
                }
            }
        }
    }
    // When no slot matched, the context is unchanged and this reads the current unit again, so the
    // calls below just show it once more.
    if (!ReadUnitData()) {
        return SwitchFailed();
    }
    // The trail is reset only when the shown item really changes to the gear that contains it.
    // With a direct match the item is the same, so the player keeps the ingredient selection.
    if (trailReset && !sameItem) {
        _view->SetGearItem(_gearSlotItem, std::nullopt);
    }
    _view->SetUnit(_unit, _unitGearTier);
    _view->SetGearSlot(_unitGearSlot, _context->GearSlotIndex);
}

// --- Finding and asking for ingredients

void UnitGearController::HandleDispatchAction(DUnitGearItemFindAction action) {
    _itemFindModule->FindItem(action.ItemId);
}

void UnitGearController::HandleDispatchAction(DInstantBattleRewardsShownAction) {
    // Rewards may have changed the amounts owned, so the view is refreshed. The second argument
    // sends the strip to the recipe's end, as in ShowUnitAgain.
    if (_view) {
        _view->RefreshUi(false, true);
    }
}

void UnitGearController::HandleDispatchAction(DItemFindShipmentDirectBuyAction action) {
    // Only the Update type leads to a refresh; other types of this action are ignored.
    if (action.ActionType == DItemFindShipmentDirectBuyAction::Type::Update && _view) {
        _view->RefreshUi(false, true);
    }
}

void UnitGearController::HandleDispatchAction(DUnitGearIngredientItemAction action) {
    switch (action.Type) {
        case DUnitGearIngredientItemAction::ActionType::Find:
            return EnterState<ItemFindGameState>(New<ItemFindGameState::Context>(action.ItemId));
        case DUnitGearIngredientItemAction::ActionType::Request:
            return RequestFromClub(action.ItemId);
        // Click and long press need nothing from this controller. They are listed so that the
        // switch names them instead of hiding them behind a default.
        case DUnitGearIngredientItemAction::ActionType::Click:
        case DUnitGearIngredientItemAction::ActionType::LongPress:
            return;
    }
}

void UnitGearController::RequestFromClub(uint64_t itemId) {
    // A player without a club can't ask for donations, so a dialog offers the club list instead.
    // Its button callback runs later, after this method has returned.
    if (!PlayerExtensions::IsInAnyClub(_playerDC->Record())) {
        const auto dialog = New<DialogContext>();
        dialog->Text = _lm->Localize("UNIT_GEAR_VIEW_DONATION_WARNING");
        dialog->ButtonOneText = _lm->Localize("UNIT_GEAR_VIEW_DONATION_WARNING_BUTTON");
        dialog->CancelType = DialogContext::CancelTypeEnum::ButtonAndScrim;
        dialog->ButtonOneClicked = {
            this, [this] { EnterState<SocialGameState>(New<SocialGameState::ClubListContext>()); }};
        _dialogManager->Show(dialog);
        return;
    }
    // While the next allowed request time hasn't passed, the player is taken to the club requests
    // instead of sending another one. Equality still counts as waiting: with a next time of 100, a
    // clock at 100 opens that screen and one at 101 sends the request.
    if (_playerDC->NextClubItemRequestTime() >= Chronos::SyncedRealTimeUtc()) {
        return EnterState<SocialGameState>(New<SocialGameState::ClubRequestsContext>());
    }
    // Unlike the inventory requests, this one takes no scrim and doesn't ask the guard. IsShutdown
    // is still passed along, as it is for their silence callback.
    _clubServiceUtility->RequestItem(itemId, {this, &UnitGearController::IsShutdown}, nullptr);
}

}  // namespace Taviolo
