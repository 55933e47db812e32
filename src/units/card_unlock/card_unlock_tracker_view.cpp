/*
 * Presents cards that can now be unlocked: one large card with its name and, from two cards on, a
 * list of small rows to choose from. SetData builds the rows by cloning the large cards and then
 * selects the first card; a click on a row comes back through the dispatch system and changes the
 * selection. Selecting a card sets its id and zeroes the id of the other kind, and the Go button
 * sends the id that is set. The view therefore has to be registered with the dispatch system
 * before clicks can arrive.
 */
#include "units/card_unlock/card_unlock_tracker_view.h"

#include "engine/ui/layout_element.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "units/card_unlock/card_unlock_tracker_actions.h"
#include "units/widgets/spell_list_item.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

REGISTER_VIEW(CardUnlockTrackerView);

namespace {

// Units and spells count together: one unit and one spell make 2 and get rows, while a single card
// is shown large without a list.
constexpr size_t MIN_CARDS_FOR_ROWS = 2;
/// The rows are small copies of the large card.
constexpr Vector2 ROW_SIZE{110, 150};

// Uses the row's own LayoutElement if there is one and adds one otherwise. Minimum and preferred
// size are equal, so a layout group has no reason to squeeze the row below its size.
void FitRow(const Component& row) {
    Ref<LayoutElement> layout = row.GetComponent<LayoutElement>();
    if (!layout) {
        layout = row.GetSceneObject()->AddComponent<LayoutElement>();
    }
    layout->SetMinWidth(ROW_SIZE.x);
    layout->SetMinHeight(ROW_SIZE.y);
    layout->SetPreferredWidth(ROW_SIZE.x);
    layout->SetPreferredHeight(ROW_SIZE.y);
}

}  // namespace

void CardUnlockTrackerView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    Fields().GoButton->Clicked.Add({this, &CardUnlockTrackerView::GoClicked});
    Fields().CloseButton->Clicked.Add({this, &CardUnlockTrackerView::CloseClicked});
    // The large cards get nullptr where the rows get this view, and the handlers below react just
    // to actions that name this view as owner.
    Fields().UnitListItem->Initialize(WidgetDependencies(), nullptr);
    Fields().SpellListItem->Initialize(WidgetDependencies(), nullptr);
    _dispatchSystem->Register(this);
}

void CardUnlockTrackerView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    Fields().GoButton->Clicked.Clear();
    Fields().CloseButton->Clicked.Clear();
    Fields().UnitListItem->Shutdown();
    Fields().SpellListItem->Shutdown();
    // The rows were initialised by SetData, so each needs its own shutdown besides the large
    // cards.
    for (const Ref<Taviolo::UnitListItem>& row : _unitListItems) {
        row->Shutdown();
    }
    for (const Ref<Taviolo::SpellListItem>& row : _spellListItems) {
        row->Shutdown();
    }
    APopupView::ViewShuttingDown();
}

void CardUnlockTrackerView::SetData(const std::vector<uint64_t>& unitIds,
                                    const std::vector<uint64_t>& spellIds) {
    if (unitIds.size() + spellIds.size() >= MIN_CARDS_FOR_ROWS) {
        const Ref<Transform>& parent = Fields().ScrollListItemParent;
        for (const uint64_t unitId : unitIds) {
            const Ref<Taviolo::UnitListItem> row = Clone(Fields().UnitListItem, parent);
            FitRow(*row);
            row->Initialize(WidgetDependencies(), this);
            row->SetUnit(_gamedataDC->GetUnitDefinition(unitId));
            _unitListItems.push_back(row);
        }
        for (const uint64_t spellId : spellIds) {
            const Ref<Taviolo::SpellListItem> row = Clone(Fields().SpellListItem, parent);
            // A clone takes over the active state of its template, so it is switched on in case
            // the large spell card is hidden.
            row->GetSceneObject()->SetActive(true);
            FitRow(*row);
            row->Initialize(WidgetDependencies(), this);
            row->SetSpell(_gamedataDC->GetSpellDefinition(spellId));
            _spellListItems.push_back(row);
        }
    }
    // Selecting comes after the cloning because it switches the large cards on and off, and copies
    // would take that over. Units go first: with units 7 and 9 and spell 4, unit 7 is selected.
    // With both lists empty nothing is.
    if (!unitIds.empty()) {
        SelectUnit(unitIds.front());
    } else if (!spellIds.empty()) {
        SelectSpell(spellIds.front());
    }
}

void CardUnlockTrackerView::SelectUnit(uint64_t unitId) {
    _selectedUnitId = unitId;
    _selectedSpellId = 0;
    const Gamedata::Unit* unitDef = _gamedataDC->GetUnitDefinition(unitId);
    Fields().UnitListItem->GetSceneObject()->SetActive(true);
    Fields().SpellListItem->GetSceneObject()->SetActive(false);
    Fields().UnitListItem->SetUnit(unitDef);
    // The localised name is inserted into the localised sentence. OrEmpty covers an id that has no
    // definition.
    Fields().CardNameLabel->SetText(
        _lm->Localize("CARD_UNLOCK_TRACKER_UNLOCK_TEXT", _lm->Localize(Str(OrEmpty(unitDef).NameKey()))));
    Fields().TitleLabel->SetText(_lm->Localize("CARD_UNLOCK_TRACKER_TITLE"));
}

void CardUnlockTrackerView::SelectSpell(uint64_t spellId) {
    _selectedSpellId = spellId;
    // GoClicked tests the unit id first, so a leftover unit would win over the spell chosen here.
    _selectedUnitId = 0;
    const Gamedata::Spell* spellDef = _gamedataDC->GetSpellDefinition(spellId);
    Fields().SpellListItem->GetSceneObject()->SetActive(true);
    Fields().UnitListItem->GetSceneObject()->SetActive(false);
    Fields().SpellListItem->SetSpell(spellDef);
    Fields().CardNameLabel->SetText(
        _lm->Localize("CARD_UNLOCK_TRACKER_UNLOCK_TEXT", _lm->Localize(Str(OrEmpty(spellDef).NameKey()))));
    Fields().TitleLabel->SetText(_lm->Localize("CARD_UNLOCK_TRACKER_TITLE_SPELL"));
}

void CardUnlockTrackerView::HandleDispatchAction(DUnitListItemAction action) {
    // Actions of unit lists outside this popup can reach this handler too; the owner test keeps
    // them from changing the selection.
    if (action.OwnerIdentifier == this && action.Type == DUnitListItemAction::ActionType::Clicked) {
        SelectUnit(action.UnitDefinitionId);
    }
}

void CardUnlockTrackerView::HandleDispatchAction(DSpellListItemAction action) {
    if (action.OwnerIdentifier == this) {
        SelectSpell(action.SpellDefinitionId);
    }
}

void CardUnlockTrackerView::GoClicked() {
    using enum DCardUnlockTrackerViewAction::Type;
    // 0 stands for no selection, so the button sends nothing until a card has been selected.
    if (_selectedUnitId != 0) {
        _dispatchSystem->Dispatch(DCardUnlockTrackerViewAction{Unit, _selectedUnitId});
    } else if (_selectedSpellId != 0) {
        _dispatchSystem->Dispatch(DCardUnlockTrackerViewAction{Spell, _selectedSpellId});
    }
}

void CardUnlockTrackerView::CloseClicked() {
    // Closing concerns no particular card, hence the id 0.
    _dispatchSystem->Dispatch(DCardUnlockTrackerViewAction{DCardUnlockTrackerViewAction::Type::Close, 0});
}

}  // namespace Taviolo
