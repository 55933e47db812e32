/*
 * Declares the view that shows the unit and spell lists of the collection and reports which tab
 * and scroll position are current. A caller first passes the lists through Initialize, then gives
 * the data of a tab, then selects that tab, and last restores a scroll position if it has one. The
 * selected tab is the state that the title, empty labels, filter button and scroll methods depend
 * on.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "gamedata/tables.h"
#include "player/inventory/inventory_game_state.h"
#include "units/model/card_list_actions.h"

namespace Engine {
class TextGraphic;
}

namespace Taviolo {

class UnitIconCache;

class GamedataDomainController;
class InventoryUtility;
class PlayerDomainController;
class SpellInventoryListItem;
class UnitInventoryListItem;

/// The lists of the Characters and Spells tabs, with the filter, the order and the counts of what is owned.
class UnitInventoryView final : public AStandardView, public Handles<DUnitListItemAction> {
public:
    using Tab = InventoryGameState::Tab;
    using UnitDefs = std::vector<const Gamedata::Unit*>;
    using SpellDefs = std::vector<const Gamedata::Spell*>;
    using CustomLabelFunc = std::function<bool(uint64_t, const Ref<Engine::TextGraphic>&)>;

    // Each list has a canvas that is switched on and off as a whole with its tab; the filter
    // button and the labels below are shared or switched in code.
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<SceneObject>, UnitListCanvas);
        SERIALIZED(Ref<WrappedScrollRect>, UnitListScrollRect);
        SERIALIZED(Ref<SceneObject>, SpellListCanvas);
        SERIALIZED(Ref<WrappedScrollRect>, SpellListScrollRect);
        SERIALIZED(Ref<Button>, FilterSortButton);
        SERIALIZED(Ref<Label>, NoUnitsLabel);
        SERIALIZED(Ref<Label>, NoSpellsLabel);
        SERIALIZED(Ref<Label>, ActiveFilterLabel);
        SERIALIZED(Ref<Label>, ActiveSortLabel);
        SERIALIZED(Ref<Label>, ActiveTabTitleLabel);
    };

    /// The lists are the filter controllers' own, which they refill in place.
    void Initialize(const UnitDefs& unitDefList, const SpellDefs& spellDefList,
                    CustomLabelFunc customSortLabelFunc);
    // Call again after the list has been refilled: the scroll rect knows only the count it was
    // last given. An empty name key hides the matching label.
    void SetUnitData(const UnitDefs& unitDefList, const std::string& activeFilterNameKey,
                     const std::string& activeSortNameKey);
    void SetSpellData(const SpellDefs& spellDefList, const std::string& activeFilterNameKey);
    // Shows a list but does not fill it, so the tab's data should already have been set.
    void SelectTab(Tab tab);
    Tab SelectedTab() const { return _selectedTab; }
    // Measures the selected tab's list alone; the other list's position is not reported.
    float GetScrollPosition() const;
    void GotoScrollPosition(float position);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;
    void HandleDispatchAction(DUnitListItemAction action) override;

    void InitializeUnitListItem(const Ref<UnitInventoryListItem>& row);
    void BindUnitListItem(const Ref<UnitInventoryListItem>& row, int index);
    void InitializeSpellListItem(const Ref<SpellInventoryListItem>& row);
    void BindSpellListItem(const Ref<SpellInventoryListItem>& row, int index);
    void UpdateUiForNewData(const std::string& filterKey, const std::string& sortKey);
    void ShowEmptyListLabels();
    void FilterSortClicked();
    /// -1 when no unit of the list answers.
    int FindUnitRow(std::string_view pointAtId) const;

    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<InventoryUtility> _inventoryUtility{this};

    // Borrowed, never deleted here, and null until Initialize or a data setter has run; the
    // methods that read it check for that.
    const UnitDefs* _unitDefinitionList = nullptr;
    const SpellDefs* _spellDefinitionList = nullptr;
    Tab _selectedTab = Tab::Characters;
    // Passed to each unit row as it is bound; the row calls it with a unit id and the label to
    // fill.
    CustomLabelFunc _customSortLabelFunc;
    /// The rows' pictures, kept while the view lives.
    Ref<UnitIconCache> _unitIconCache;
};

}  // namespace Taviolo
