/*
 * Draws saved squads as a scrolling list with one row for each slot. The view stores the data in
 * SetSquads, wires a new row through InitSquadListItem and fills it through BindSquadListItem,
 * which uses the data index as the slot number. A row spreads its squad over a fixed set of unit
 * and spell widgets and sends its taps out as actions with the owner it was given, leaving the
 * outcome to that owner. The owner must therefore be set before the first rows are made.
 */
#include "battle/squad/saved/saved_squads_popup_view.h"

#include "app/kit/tween_util.h"
#include "engine/core/lists.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

REGISTER_VIEW(SavedSquadsPopupView);
REGISTER_TYPE(SavedSquadListItem);

// --- A row

void SavedSquadListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                    Ref<Object> ownerIdentifier) {
    _lm = dependencies->LocManager();
    _gamedataDc = dependencies->Resolve<GamedataDomainController>();
    _playerDc = dependencies->Resolve<PlayerDomainController>();
    _dispatchSystem = dependencies->DispatchSystem();
    _ownerIdentifier = std::move(ownerIdentifier);
    // The inner widgets get the same owner as the row, so taps on a unit or spell reach the same
    // controller as taps on the buttons.
    for (const Ref<UnitListItem>& row : _units) {
        row->Initialize(dependencies, _ownerIdentifier);
    }
    for (const Ref<SpellListItem>& row : _spells) {
        row->Initialize(dependencies, _ownerIdentifier);
    }
    _loadButton->Clicked.Add(
        {this, [this] {
             // Checked at the time of the tap, so this one handler stays right as SetSquadData
             // enables and disables the button.
             if (_loadButton->Interactable()) {
                 Report(DSavedSquadListItemAction::Type::Load);
             } else if (_dispatchSystem) {
                 _dispatchSystem->Dispatch(DAlertTextAction{
                     _lm->Localize("SAVED_SQUADS_POPUP_NOTHING_TO_LOAD"), DAlertTextViewConfig::Negative});
             }
         }});
    _saveButton->Clicked.Add({this, [this] { Report(DSavedSquadListItemAction::Type::Save); }});
    _vipButton->Clicked.Add({this, [this] { Report(DSavedSquadListItemAction::Type::Vip); }});
    _loadButton->GetLabel()->SetText(_lm->Localize("SAVED_SQUADS_POPUP_LOAD_BUTTON"));
    _saveButton->GetLabel()->SetText(_lm->Localize("SAVED_SQUADS_POPUP_SAVE_BUTTON"));
}

// Reads _squadSlot when the tap happens, so handlers attached once in Initialize report the slot
// the row was last bound to. After Shutdown the dispatcher is null and nothing is sent.
void SavedSquadListItem::Report(DSavedSquadListItemAction::Type type) {
    if (_dispatchSystem) {
        _dispatchSystem->Dispatch(DSavedSquadListItemAction{type, _ownerIdentifier, _squadSlot});
    }
}

void SavedSquadListItem::SetSquadData(const Message<Serverproto::PlayerSquadSelection>& squad, int squadSlot,
                                      bool vipSlot, const Ref<PersistedPlayerBattleUnits>& unitsBattleInfo,
                                      const std::optional<std::vector<uint64_t>>& excludedSpells,
                                      const std::optional<std::map<uint64_t, uint64_t>>& unitCooldowns) {
    // Set before the early return below, so that a slot without a squad also shows whether it is a
    // VIP one and reports the right number.
    _vipRoot->SetActive(vipSlot);
    _squadSlot = squadSlot;
    // An empty slot has nothing to load: loading it would only wipe the squad being chosen. Its text says
    // to save a squad there instead, and a tap on its greyed Load says why. A slot kept for VIPs still leads
    // to the offer.
    _loadButton->SetInteractable(vipSlot ||
                                 (squad && (squad->unit_ids_size() > 0 || squad->spell_ids_size() > 0)));
    // The whole squad container is hidden here, so the widgets inside can keep their old contents
    // until the next squad is bound.
    if (!squad) {
        ShowSquad(false);
        return;
    }
    // Runs over the widgets, not the ids: with 5 widgets and 3 ids, widgets 3 and 4 are hidden,
    // and ids beyond the last widget are not drawn.
    for (int index = 0; index < std::ssize(_units); ++index) {
        const Ref<UnitListItem>& row = _units[static_cast<size_t>(index)];
        const Message<Serverproto::Unit> unit =
            index < squad->unit_ids_size() ? _playerDc->GetUnit(squad->unit_ids(index)) : nullptr;
        // Also covers an id for which the player has no unit. Its widget is hidden in place and
        // later units do not move up.
        if (!unit) {
            row->GetSceneObject()->SetActive(false);
            continue;
        }
        const uint64_t unitId = squad->unit_ids(index);
        row->SetUnit(unit);
        row->SetLeader(unitId == squad->leader_unit_id());
        if (unitsBattleInfo) {
            row->ShowHealth(unitsBattleInfo->IsAlive(unitId), unitsBattleInfo->GetHealthPercent(unitId),
                            static_cast<uint32_t>(unit->health()), false);
        } else {
            // Undoes the health display of a squad bound to this row earlier.
            row->HideHealth();
        }
        // Tested first because at() throws for a missing key. A unit without an entry has any
        // earlier cooldown removed.
        if (unitCooldowns && unitCooldowns->contains(unitId)) {
            row->SetCooldown(unitCooldowns->at(unitId));
        } else {
            row->RemoveCooldown();
        }
        row->GetSceneObject()->SetActive(true);
    }
    for (int index = 0; index < std::ssize(_spells); ++index) {
        const Ref<SpellListItem>& row = _spells[static_cast<size_t>(index)];
        const Message<Serverproto::Spell> spell =
            index < squad->spell_ids_size() ? _playerDc->GetSpell(squad->spell_ids(index)) : nullptr;
        // Same rule as for the units: no id or no spell found hides the widget.
        if (!spell) {
            row->GetSceneObject()->SetActive(false);
            continue;
        }
        row->SetSpell(spell);
        row->GetSceneObject()->SetActive(true);
        // With no exclusion list the test is false, which also clears a mark left by an earlier
        // squad.
        row->SetSpellIsNoLongerEligible(excludedSpells &&
                                        Lists::Contains(*excludedSpells, squad->spell_ids(index)));
    }
    // Revealed only after the widgets are filled, so old contents do not show.
    ShowSquad(true);
}

void SavedSquadListItem::ShowSquad(bool shown) {
    _squadInfoContainer->SetActive(shown);
    // The empty-slot part is optional, so a row without it just hides the squad.
    if (_emptySlotRoot) {
        _emptySlotRoot->SetActive(!shown);
    }
}

void SavedSquadListItem::TickUpdate() {
    for (const Ref<UnitListItem>& row : _units) {
        row->TickUpdate();
    }
}

void SavedSquadListItem::Shutdown() {
    for (const Ref<UnitListItem>& row : _units) {
        row->Shutdown();
    }
    for (const Ref<SpellListItem>& row : _spells) {
        row->Shutdown();
    }
    // The handlers capture this row, so they are removed before the services they use are dropped.
    _loadButton->Clicked.Clear();
    _saveButton->Clicked.Clear();
    _vipButton->Clicked.Clear();
    _lm = nullptr;
    _gamedataDc = nullptr;
    _playerDc = nullptr;
    _dispatchSystem = nullptr;
    _ownerIdentifier = nullptr;
    WrappedScrollRectListItem::Shutdown();
}

// --- The popup's view

void SavedSquadsPopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    // Built once for the loaded window; ViewShown restarts it each time the popup appears.
    _showSequence = TweenUtil::CreatePopInSequence(Fields().WindowRoot);
    Fields().SquadsScrollRect->Initialize<SavedSquadListItem>(
        {this, &SavedSquadsPopupView::BindSquadListItem}, {this, &SavedSquadsPopupView::InitSquadListItem});
}

void SavedSquadsPopupView::ViewShown() {
    APopupView::ViewShown();
    if (_showSequence) {
        _showSequence->Restart();
    }
}

void SavedSquadsPopupView::ViewShuttingDown() {
    // The animation is stopped first, while the window it moves is still there.
    KillTween(_showSequence);
    _ownerIdentifier = nullptr;
    // Shutdown can come before the asset has loaded, when there is no scroll rect to shut down.
    if (HasFields()) {
        Fields().SquadsScrollRect->Shutdown();
    }
    APopupView::ViewShuttingDown();
}

void SavedSquadsPopupView::SetSquads(const std::vector<Message<Serverproto::PlayerSquadSelection>>& squads,
                                     uint32_t numFreeSquads,
                                     const Ref<PersistedPlayerBattleUnits>& unitsBattleInfo,
                                     const std::optional<std::vector<uint64_t>>& excludedSpells,
                                     const std::optional<std::map<uint64_t, uint64_t>>& unitCooldowns) {
    _numFreeSquads = numFreeSquads;
    _unitsBattleInfo = unitsBattleInfo;
    _excludedSpells = excludedSpells;
    _unitCooldowns = unitCooldowns;
    _squads = squads;
    // Setting the count comes last, because binding reads the members stored above.
    Fields().SquadsScrollRect->SetDataCount(static_cast<int>(_squads.size()));
}

void SavedSquadsPopupView::InitSquadListItem(const Ref<SavedSquadListItem>& row) {
    row->Initialize(WidgetDependencies(), _ownerIdentifier);
}

void SavedSquadsPopupView::BindSquadListItem(const Ref<SavedSquadListItem>& row, int dataIndex) {
    // An index outside the list gives a null squad, which the row shows as an empty slot.
    const auto squad = IsValidIndex(_squads, dataIndex) ? _squads[static_cast<size_t>(dataIndex)] : nullptr;
    // With 3 free slots, index 2 is a free slot and index 3 the first VIP one. The cast keeps the
    // comparison signed.
    row->SetSquadData(squad, dataIndex, dataIndex >= static_cast<int64_t>(_numFreeSquads), _unitsBattleInfo,
                      _excludedSpells, _unitCooldowns);
}

void SavedSquadsPopupView::TickUpdate() {
    // Needs the loaded fields, so it may be called only once the view has its asset; the
    // controller ticks the view only after loading has handed it over.
    Fields().SquadsScrollRect->TickUpdate();
}

}  // namespace Taviolo
