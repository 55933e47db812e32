/*
 * Shows the player's units and spells in two recycled scroll lists, of which the selected tab
 * decides the visible one. The view reads the definitions through pointers to lists owned
 * elsewhere: a data setter stores the pointer and the row count, and the scroll rect then calls
 * the bind methods with an index. Clicks leave as dispatched actions, so the view opens no screens
 * itself. The tutorial part at the end turns a textual id into a row of the unit list and scrolls
 * to it.
 */
#include "units/collection/unit_inventory_view.h"

#include "engine/core/strings.h"
#include "framework/assets/asset_registry.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"
#include "units/model/filter_sort_actions.h"
#include "units/widgets/spell_inventory_list_item.h"
#include "units/widgets/unit_icon_cache.h"
#include "units/widgets/unit_inventory_list_item.h"

namespace Taviolo {

REGISTER_VIEW(UnitInventoryView);

namespace {

// Endings that narrow the tutorial ids in FindUnitRow to one category of units.
constexpr std::string_view HERO_SUFFIX = "_hero";
constexpr std::string_view VILLAIN_SUFFIX = "_villain";

}  // namespace

void UnitInventoryView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    // Made before the lists are initialized, because InitializeUnitListItem hands this cache to
    // the rows; a row set up earlier would receive null.
    _unitIconCache = New<UnitIconCache>(Ref<AssetRegistry>(_assetRegistry));
    fields.UnitListScrollRect->Initialize<UnitInventoryListItem>(
        {this, &UnitInventoryView::BindUnitListItem}, {this, &UnitInventoryView::InitializeUnitListItem});
    fields.SpellListScrollRect->Initialize<SpellInventoryListItem>(
        {this, &UnitInventoryView::BindSpellListItem}, {this, &UnitInventoryView::InitializeSpellListItem});
    fields.FilterSortButton->Clicked.Add({this, &UnitInventoryView::FilterSortClicked});
    _dispatchSystem->Register(this);
}

// Undoes ViewAssetLoaded: actions stop first, then the lists shut down while the icon cache their
// rows use is still held, and the base class goes last.
void UnitInventoryView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    SerializedFields& fields = Fields();
    fields.UnitListScrollRect->Shutdown();
    fields.SpellListScrollRect->Shutdown();
    _unitIconCache = nullptr;
    fields.FilterSortButton->Clicked.Clear();
    AStandardView::ViewShuttingDown();
}

void UnitInventoryView::Initialize(const UnitDefs& unitDefList, const SpellDefs& spellDefList,
                                   CustomLabelFunc customSortLabelFunc) {
    // Only the addresses are kept, so both lists must stay alive while rows can still be bound. No
    // row count is set here; rows appear once SetUnitData or SetSpellData has run.
    _unitDefinitionList = &unitDefList;
    _spellDefinitionList = &spellDefList;
    _customSortLabelFunc = std::move(customSortLabelFunc);
}

// --- Rows

void UnitInventoryView::InitializeUnitListItem(const Ref<UnitInventoryListItem>& row) {
    row->Initialize(WidgetDependencies(), Fields().UnitListScrollRect);
    row->UseIconCache(_unitIconCache);
}

void UnitInventoryView::BindUnitListItem(const Ref<UnitInventoryListItem>& row, int index) {
    // The list belongs to someone else and may have shrunk since its count was last set. If the
    // count was 40 and the list now holds 12, index 15 returns here and the row keeps its old
    // content.
    if (_unitDefinitionList == nullptr || index < 0 ||
        index >= static_cast<int>(_unitDefinitionList->size())) {
        return;
    }
    const Gamedata::Unit* unitDef = (*_unitDefinitionList)[index];
    // An owned unit is shown from the player's own record; one the player lacks falls back to the
    // plain definition.
    if (const Message<Serverproto::Unit> unit = _playerDC->GetUnit(unitDef->Id())) {
        row->SetUnit(unit);
    } else {
        row->SetUnit(unitDef);
    }
    // The function is read at bind time, so Initialize has to store it before the first rows are
    // bound.
    row->SetCustomLabel(_customSortLabelFunc);
}

void UnitInventoryView::InitializeSpellListItem(const Ref<SpellInventoryListItem>& row) {
    row->Initialize(WidgetDependencies(), Fields().SpellListScrollRect);
}

void UnitInventoryView::BindSpellListItem(const Ref<SpellInventoryListItem>& row, int index) {
    if (_spellDefinitionList == nullptr || index < 0 ||
        index >= static_cast<int>(_spellDefinitionList->size())) {
        return;
    }
    const Gamedata::Spell* spellDef = (*_spellDefinitionList)[index];
    // The same choice as for units: the player's spell if there is one, else the definition.
    if (const Message<Serverproto::Spell> spell = _playerDC->GetSpell(spellDef->Id())) {
        row->SetSpell(spell);
    } else {
        row->SetSpell(spellDef);
    }
}

// --- Data and tabs

void UnitInventoryView::SetUnitData(const UnitDefs& unitDefList, const std::string& activeFilterNameKey,
                                    const std::string& activeSortNameKey) {
    // The pointer is set before the count, since a changed count can make the list bind rows, and
    // binding reads through the pointer.
    _unitDefinitionList = &unitDefList;
    Fields().UnitListScrollRect->SetDataCount(static_cast<int>(unitDefList.size()));
    UpdateUiForNewData(activeFilterNameKey, activeSortNameKey);
}

void UnitInventoryView::SetSpellData(const SpellDefs& spellDefList, const std::string& activeFilterNameKey) {
    _spellDefinitionList = &spellDefList;
    Fields().SpellListScrollRect->SetDataCount(static_cast<int>(spellDefList.size()));
    // Spells have no sort order to name, so the empty key hides the sort label.
    UpdateUiForNewData(activeFilterNameKey, {});
}

void UnitInventoryView::UpdateUiForNewData(const std::string& filterKey, const std::string& sortKey) {
    SerializedFields& fields = Fields();
    ShowEmptyListLabels();
    // An empty key hides its label, and the text is then left as it was, which does no harm while
    // the label is inactive.
    fields.ActiveFilterLabel->GetSceneObject()->SetActive(!filterKey.empty());
    if (!filterKey.empty()) {
        fields.ActiveFilterLabel->SetText(_lm->Localize(filterKey));
    }
    fields.ActiveSortLabel->GetSceneObject()->SetActive(!sortKey.empty());
    if (!sortKey.empty()) {
        fields.ActiveSortLabel->SetText(_lm->Localize(sortKey));
    }
}

/// A list says that its filter left it empty only on its own tab.
void UnitInventoryView::ShowEmptyListLabels() {
    SerializedFields& fields = Fields();
    fields.NoUnitsLabel->GetSceneObject()->SetActive(
        _selectedTab == Tab::Characters && _unitDefinitionList != nullptr && _unitDefinitionList->empty());
    fields.NoSpellsLabel->GetSceneObject()->SetActive(
        _selectedTab == Tab::Spells && _spellDefinitionList != nullptr && _spellDefinitionList->empty());
}

void UnitInventoryView::SelectTab(Tab tab) {
    SerializedFields& fields = Fields();
    // Stored before the empty labels are judged, because ShowEmptyListLabels, like the scroll and
    // filter methods, goes by this field.
    _selectedTab = tab;
    fields.UnitListCanvas->SetActive(tab == Tab::Characters);
    fields.SpellListCanvas->SetActive(tab == Tab::Spells);
    // The controller hands over a tab's list before it selects the tab, so that list's empty label was
    // judged by the tab that was showing; without this, a list left empty by its filter would stand blank.
    ShowEmptyListLabels();
    if (tab == Tab::Spells) {
        // The title is given two numbers: how many spells the player owns and how many can be
        // obtained. Both are read at this moment, so the title changes only when a tab is selected
        // again.
        fields.ActiveTabTitleLabel->SetText(_lm->Localize("UNIT_INVENTORY_SPELLS_TITLE",
                                                          _playerDC->GetSpellInventory().size(),
                                                          _gamedataDC->GetObtainableSpellCount()));
    } else if (tab == Tab::Characters) {
        fields.ActiveTabTitleLabel->SetText(_lm->Localize("UNIT_INVENTORY_CHARACTER_TITLE",
                                                          _playerDC->GetUnitInventory().size(),
                                                          _gamedataDC->GetObtainableUnitCount()));
    }
}

void UnitInventoryView::FilterSortClicked() {
    // Each tab has its own request, so that the listener knows which list to filter.
    if (_selectedTab == Tab::Spells) {
        _dispatchSystem->Dispatch(DSpellInventoryFilterSortRequestAction{});
    } else if (_selectedTab == Tab::Characters) {
        _dispatchSystem->Dispatch(DUnitInventoryFilterSortRequestAction{});
    }
}

void UnitInventoryView::HandleDispatchAction(DUnitListItemAction action) {
    // Other views also handle this action type, so the owner is compared with the scroll rect that
    // was given to the rows in InitializeUnitListItem. A click that passes is sent on as a view
    // request, which UnitsSpellsInventoryController answers by entering the details state.
    if (action.OwnerIdentifier == Fields().UnitListScrollRect &&
        action.Type == DUnitListItemAction::ActionType::Clicked) {
        _dispatchSystem->Dispatch(DUnitInventoryViewUnitAction{action.UnitDefinitionId});
    }
}

float UnitInventoryView::GetScrollPosition() const {
    if (_selectedTab == Tab::Characters) {
        return Fields().UnitListScrollRect->GetNormalizedPosition();
    }
    if (_selectedTab == Tab::Spells) {
        return Fields().SpellListScrollRect->GetNormalizedPosition();
    }
    // With neither list selected there is nothing to measure; the controller's CreateContext uses
    // the same value when it has no view.
    return 1.0f;
}

void UnitInventoryView::GotoScrollPosition(float position) {
    // The position goes to the list of the selected tab, so SelectTab must have run first when a
    // saved position is restored.
    if (_selectedTab == Tab::Characters) {
        Fields().UnitListScrollRect->SetNormalizedPosition(position);
    } else if (_selectedTab == Tab::Spells) {
        Fields().SpellListScrollRect->SetNormalizedPosition(position);
    }
}

// --- Tutorial pointers

int UnitInventoryView::FindUnitRow(std::string_view pointAtId) const {
    // The search runs over the list as it is now filtered, so a unit hidden by the filter is not
    // found even if the player owns it.
    if (_unitDefinitionList == nullptr) {
        return -1;
    }
    const UnitDefs& units = *_unitDefinitionList;
    const Gamedata::Constants& constants = _gamedataDC->Constants();
    // Returns the first row that passes the test, in list order. An ending in the id narrows the
    // search: "*train_unit_hero" skips units outside the hero category, while "*train_unit"
    // considers the whole list.
    const auto first = [&](const std::function<bool(const Gamedata::Unit*)>& test) {
        const bool heroesOnly = pointAtId.ends_with(HERO_SUFFIX);
        const bool villainsOnly = pointAtId.ends_with(VILLAIN_SUFFIX);
        for (int index = 0; index < static_cast<int>(units.size()); ++index) {
            const Gamedata::Unit* unit = units[index];
            if (heroesOnly && !GamedataExtensions::ExistsInCategory(unit, constants.HeroUnitCategory())) {
                continue;
            }
            if (villainsOnly &&
                !GamedataExtensions::ExistsInCategory(unit, constants.VillainUnitCategory())) {
                continue;
            }
            if (test(unit)) {
                return index;
            }
        }
        return -1;
    };
    // A prefix match, unlike the exact comparisons further down, so that the id may carry a hero
    // or villain ending.
    if (pointAtId.starts_with("*train_unit")) {
        return first([this](const Gamedata::Unit* unit) {
            return _inventoryUtility->GetUnitTrainingStatus(unit->Id()) ==
                   InventoryUtility::UnitTrainingStatus::CanTrain;
        });
    }
    if (pointAtId.starts_with("*ability_upgrade_unit")) {
        return first(
            [this](const Gamedata::Unit* unit) { return _inventoryUtility->CanUpgradeAbility(unit->Id()); });
    }
    if (pointAtId.starts_with("*equip_gear_unit")) {
        return first(
            [this](const Gamedata::Unit* unit) { return _inventoryUtility->CanEquipGear(unit->Id()); });
    }
    if (pointAtId == "*first_unlocked_unit") {
        for (int index = 0; index < static_cast<int>(units.size()); ++index) {
            if (!_inventoryUtility->CanUnlockUnit(units[index]->Id())) {
                return index;
            }
        }
        return -1;
    }
    // The remaining ids have the form name:number. "*unit:1204" splits into "*unit" and 1204 and
    // looks for the unit with that id; "*unit" alone has one part, leaves the value empty and
    // gives -1.
    const std::vector<std::string> parts = Strings::Split(pointAtId, ':');
    const std::optional<uint64_t> value =
        parts.size() == 2 ? Strings::Parse<uint64_t>(parts[1]) : std::nullopt;
    if (!value) {
        return -1;
    }
    uint64_t unitId = 0;
    // Reading parts[0] needs no check of its own, because a value exists only when there were
    // exactly two parts.
    if (parts[0] == "*unit") {
        unitId = *value;
    } else if (parts[0] == "*can_craft_any_unowned_gear") {
        // Here the number is a gear tier, not a unit id; the utility turns it into the id that the
        // loop below looks for.
        unitId = _inventoryUtility->GetUnitIdThatCanCraftAnyUnownedGearAtGearTier(*value);
    } else {
        return -1;
    }
    for (int index = 0; index < static_cast<int>(units.size()); ++index) {
        if (units[index]->Id() == unitId) {
            return index;
        }
    }
    return -1;
}

Ref<RectTransform> UnitInventoryView::GetDynamicPointAtObject(std::string_view pointAtId) {
    const int index = FindUnitRow(pointAtId);
    if (index < 0) {
        return nullptr;
    }
    const Ref<WrappedScrollRect>& list = Fields().UnitListScrollRect;
    // The list is scrolled before it is asked for the row, so that the target is in view when the
    // pointer is placed. The row can still be missing, in which case the caller gets null.
    list->GoToIndex(index);
    const Ref<WrappedScrollRectListItem> row = list->GetItem(index);
    return row ? row->GetComponent<RectTransform>() : nullptr;
}

}  // namespace Taviolo
