/*
 * Runs the arena's squad screen on top of the shared one, mostly by passing calls on to the unit
 * slots and the footer. Initialize gives the slots their arena markers once the shared setup
 * reports ready, and SetLtaData gives them their refresh costs and bonus marks. Battle readiness
 * and squad power go out as dispatched actions instead of being drawn here. The footer is set up
 * by a separate call to InitializeFooter, which Initialize does not make.
 */
#include "events/arena/squad/lta_squad_select_view.h"

#include "engine/core/lists.h"
#include "events/arena/squad/lta_squad_select_unit_slot.h"

namespace Taviolo {

REGISTER_VIEW(LtaSquadSelectView);

void LtaSquadSelectView::ViewAssetLoaded() {
    SquadSelectView::ViewAssetLoaded();
    Fields().OpponentContainer->SetActive(false);
}

void LtaSquadSelectView::ViewShuttingDown() {
    for (const Ref<SquadSelectUnitSlot>& slot : UnitSlots()) {
        slot->Shutdown();
    }
    for (const Ref<SquadSelectSpellSlot>& slot : Fields().SpellSlots) {
        slot->Shutdown();
    }
    if (HasFields()) {
        Fields().FooterView->Shutdown();
    }
    SquadSelectView::ViewShuttingDown();
}

void LtaSquadSelectView::Initialize(int maxUnitsInSquad, int maxSpellsInSquad, SquadActionMode actionMode,
                                    Gamedata::GameMode gameMode,
                                    const std::vector<SquadSelectScene::WorldSlotMarker>& worldSlotMarkers,
                                    Action finished) {
    // The slots may all be ready before the shared view returns: their arena places are given first.
    const auto ready = [this, finished] {
        // Slots and markers pair up by index and the shorter list ends the loop: with 4 slots and
        // 3 markers the fourth slot gets no arena marker. A slot of another type fails the cast
        // and is passed over.
        for (size_t index = 0; index < UnitSlots().size() && index < _ltaWorldSlotMarkers.size(); ++index) {
            if (const auto slot = Cast<LtaSquadSelectUnitSlot>(UnitSlots()[index])) {
                slot->SetLtaWorldSlotMarker(_ltaWorldSlotMarkers[index]);
            }
        }
        if (finished) {
            finished();
        }
    };
    SquadSelectView::Initialize(maxUnitsInSquad, maxSpellsInSquad, actionMode, gameMode, worldSlotMarkers,
                                {this, ready});
    // The footer has the arena's battle button; the shared ones stay hidden whatever the mode.
    Fields().BattleButton->GetSceneObject()->SetActive(false);
    Fields().SetSquadButton->GetSceneObject()->SetActive(false);
}

void LtaSquadSelectView::TickUpdate() {
    SquadSelectView::TickUpdate();
    if (HasFields()) {
        Fields().FooterView->TickUpdate();
    }
}

// The shared battle button is hidden on this screen, so the state goes out as an action for
// whichever handler takes it.
void LtaSquadSelectView::SetCanBattle(bool canBattle) {
    DSquadSelectViewAction action{DSquadSelectViewAction::Type::BattleButtonStateUpdate};
    action.BattleButtonEnabled = canBattle;
    _dispatchSystem->Dispatch(action);
}

void LtaSquadSelectView::UpdateUi() {
    DSquadSelectViewAction action{DSquadSelectViewAction::Type::UiStateUpdate};
    action.AnySlotIsFilled = GetAnySlotIsFilled();
    action.TotalPower = GetTotalPower();
    _dispatchSystem->Dispatch(action);
}

Ref<RectTransform> LtaSquadSelectView::GetDynamicPointAtObject(std::string_view pointAtId) {
    // The footer can only be asked for its button while the view's fields exist; without them even
    // this id goes to the shared lookup.
    if (pointAtId == "lta_footer_info_button" && HasFields()) {
        return Fields().FooterView->InfoButton()->GetSceneObject()->GetComponent<RectTransform>();
    }
    return SquadSelectView::GetDynamicPointAtObject(pointAtId);
}

void LtaSquadSelectView::InitializeFooter() {
    Fields().FooterView->Initialize(this, WidgetDependencies());
}

void LtaSquadSelectView::UpdateFooterState(const LtaFooterView::Context& context) {
    Fields().FooterView->UpdateState(context);
}

void LtaSquadSelectView::SetLtaData(const Message<Serverproto::LimitedTimeArena>& arena,
                                    const std::map<uint64_t, uint64_t>& unitStaminaCosts,
                                    const std::map<uint64_t, uint64_t>& unitGemCosts) {
    // The set is rebuilt on every call, so a unit dropped from the arena's bonuses loses its mark.
    // Bonus lists of 1, 2 and 2, 3 merge into 1, 2, 3.
    _bonusUnits.clear();
    for (const auto& bonus : arena->unit_bonus()) {
        _bonusUnits.insert(bonus.unit_list().begin(), bonus.unit_list().end());
    }
    for (const Ref<SquadSelectUnitSlot>& shared : UnitSlots()) {
        const auto slot = Cast<LtaSquadSelectUnitSlot>(shared);
        if (!slot) {
            continue;
        }
        // Costs are looked up for the unit that is in the slot at this moment; this class does not
        // repeat the lookup when the slot's unit changes. A unit missing from a map gets 0, which
        // means no price.
        const uint64_t unitId = slot->UnitId();
        slot->SetLtaData(arena, Lists::ValueOr(unitStaminaCosts, unitId, uint64_t{0}),
                         Lists::ValueOr(unitGemCosts, unitId, uint64_t{0}), _bonusUnits.contains(unitId));
    }
}

void LtaSquadSelectView::PlayStaminaRefreshVfxForUnits(const std::vector<uint64_t>& unitIds) {
    for (const Ref<SquadSelectUnitSlot>& shared : UnitSlots()) {
        if (const auto slot = Cast<LtaSquadSelectUnitSlot>(shared);
            slot && Lists::Contains(unitIds, slot->UnitId())) {
            slot->PlayStaminaRefreshVfx();
        }
    }
}

std::vector<uint64_t> LtaSquadSelectView::SlotUnitIds() const {
    return Lists::Transform(UnitSlots(), [](const Ref<SquadSelectUnitSlot>& slot) { return slot->UnitId(); });
}

}  // namespace Taviolo
