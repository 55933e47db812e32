// The gear's recipe as a tree that opens one branch at a time, and where to find an ingredient that has no
// recipe.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/tween/tweens.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/linear_layout.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/lists/wrapped_layout_group.h"
#include "framework/popups/popup_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/home_actions.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "store/widgets/item_find_list_item.h"
#include "units/gear/unit_gear_ingredient_column.h"
#include "units/gear/unit_gear_ingredient_item.h"
#include "units/gear/unit_gear_view.h"

namespace Taviolo {
namespace {

using ItemAction = DUnitGearIngredientItemAction::ActionType;
using UsedBy = InventoryItemDetailsController::Context::UnitGearUsedByAction;
// ScrollToEnd starts no glide from this normalized position on: a strip at 0.96 is left where it
// stands, while one at 0.9 is set moving.
constexpr float SCROLLED_TO_END = 0.95f;
// ScrollToEnd raises a smaller position to this before it sets the velocity, so a strip resting at
// 0 begins its glide at 0.01.
constexpr float MIN_SCROLL_START = 0.01f;
constexpr int PUNCH_VIBRATO = 10;

/// Lengths along the strip, in its own measure from its start, wherever it is scrolled to.
class StripMeasure {
public:
    /// Nothing while the strip has no width to measure by.
    static std::optional<StripMeasure> Of(RectTransform& strip, RectTransform& screen) {
        // Corner 0 serves as the left end and corner 2 as the right end throughout this class, so
        // the difference of their x is the width in world units.
        const std::array<Vector3, 4> corners = strip.WorldCorners();
        const float worldWidth = corners[2].x - corners[0].x;
        // The finite test is needed beside the comparison because a NaN width compares false with
        // zero and would get through to the division below.
        if (!std::isfinite(worldWidth) || worldWidth <= 0.0f) {
            return std::nullopt;
        }
        // Strip units per world unit. A strip 3000 wide in its own units and 15 in the world gives
        // 200, so a screen 8 wide in the world shows 1600 of the strip.
        const float toLocal = strip.GetRect().width / worldWidth;
        const std::array<Vector3, 4> shown = screen.WorldCorners();
        return StripMeasure(corners[0].x, toLocal, (shown[2].x - shown[0].x) * toLocal);
    }

    /// How much of the strip the screen shows.
    float Shown() const { return _shown; }
    /// Where `rect` starts and ends along the strip.
    std::pair<float, float> Span(RectTransform& rect) const {
        // The left end of the strip is subtracted, so scrolling cancels out as long as the strip
        // has not moved since Of ran. After a scroll or a layout rebuild the stored start and
        // ratio may be stale, and a new measure has to be taken.
        const std::array<Vector3, 4> corners = rect.WorldCorners();
        return {(corners[0].x - _start) * _toLocal, (corners[2].x - _start) * _toLocal};
    }

private:
    StripMeasure(float start, float toLocal, float shown) : _start(start), _toLocal(toLocal), _shown(shown) {}

    // World x of the strip's left end at the moment of measuring.
    float _start;
    float _toLocal;
    float _shown;
};

}  // namespace

// --- The trail

bool UnitGearView::HasRecipe(const Gamedata::InventoryItem* item) {
    // A null item, an item without a recipe and a recipe with an empty ingredient list all count
    // as having none. The tree gives such an item no column, and when it is the selected one the
    // source panel is shown instead.
    return item != nullptr && item->Recipe() != nullptr && !List(item->Recipe()->Ingredients()).empty();
}

// The last entry of the trail is the selection. The result is null for an empty trail and also
// when that entry holds a null item, so callers have to test it.
const Gamedata::InventoryItem* UnitGearView::SelectedItem() const {
    return _trail.empty() ? nullptr : _trail.back().Item;
}

// The required count comes from the recipe of the item that is selected before the new entry goes
// in, so the trail must already end with the parent. If the parent's recipe asks for 20 of the
// item, the entry holds 20; if the recipe doesn't list it, the entry holds 1.
void UnitGearView::AddTrailEntry(uint64_t itemId) {
    int64_t required = 1;
    const Gamedata::InventoryItem* selected = SelectedItem();
    if (HasRecipe(selected)) {
        for (const Gamedata::InventoryItemRecipeIngredient* ingredient :
             List(selected->Recipe()->Ingredients())) {
            // The first match wins if a recipe lists the same item twice; the counts are not added
            // up.
            if (OrEmpty(ingredient).ItemId() == itemId) {
                required = OrEmpty(ingredient).Count();
                break;
            }
        }
    }
    _trail.push_back({_gamedataDC->GetInventoryItem(itemId), required});
}

// Appends to the trail without clearing it, so SetGearItem puts the root entry there first. The
// ids must run from parent to child, because AddTrailEntry reads each count from the entry before.
void UnitGearView::SelectIngredients(const std::optional<std::vector<uint64_t>>& ids) {
    if (ids) {
        for (const uint64_t id : *ids) {
            // The gear itself is already the root of the trail, and adding it again would give it
            // a second column.
            if (id != OrEmpty(_gearItem).Id()) {
                AddTrailEntry(id);
            }
        }
    }
    // An empty list still scrolls to the end; only an absent one leaves the scroll position alone.
    UpdateIngredientTree(true, ids.has_value());
}

// Returns the path below the root in the order that SelectIngredients takes, so a selection can be
// read here and restored there. A trail with nothing but the root gives no list at all rather than
// an empty one.
std::optional<std::vector<uint64_t>> UnitGearView::GetSelectedIngredients() const {
    if (_trail.size() < 2) {
        return std::nullopt;
    }
    std::vector<uint64_t> ids;
    for (size_t i = 1; i < _trail.size(); ++i) {
        ids.push_back(OrEmpty(_trail[i].Item).Id());
    }
    return ids;
}

// A long press opens the item's details and leaves the trail as it is, while a click changes the
// trail and rebuilds the tree. Other action types are ignored.
void UnitGearView::HandleDispatchAction(DUnitGearIngredientItemAction action) {
    if (action.Type == ItemAction::LongPress) {
        const auto context = New<InventoryItemDetailsController::Context>(
            action.ItemId, true, _unit ? _unit->definition_id() : 0, UsedBy::Close, false);
        context->UsedByOwner = Ref<Object>(this);
        _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<InventoryItemDetailsController>(), context});
    } else if (action.Type == ItemAction::Click) {
        IngredientClicked(action.ItemId, action.ColumnIndex);
    }
}

// The column index is used as the position in the trail of the item whose recipe was clicked. With
// the trail gear, A, B, a click on B in column 1 closes B and leaves gear, A; a click on C in
// column 0 cuts the trail back to the gear and gives gear, C.
void UnitGearView::IngredientClicked(uint64_t itemId, int columnIndex) {
    const int length = static_cast<int>(_trail.size());
    // An index outside the trail would put the erase below past its end.
    if (columnIndex < 0 || columnIndex >= length) {
        return;
    }
    const Gamedata::InventoryItem* selected = SelectedItem();
    // The second click on an open ingredient closes it, but only if it is the selection and was
    // clicked in the column of its direct parent.
    if (columnIndex + 2 == length && selected != nullptr && selected->Id() == itemId) {
        _trail.pop_back();
    } else {
        // The cut comes before AddTrailEntry, which looks up the required count in the recipe of
        // the entry that is then last.
        _trail.erase(_trail.begin() + columnIndex + 1, _trail.end());
        AddTrailEntry(itemId);
    }
    UpdateIngredientTree(true, true);
}

void UnitGearView::HandleDispatchAction(DClubItemRequestedAction action) {
    const Gamedata::InventoryItem* selected = SelectedItem();
    // A request for an item other than the selected one changes nothing here, nor does an action
    // without a request.
    if (action.ItemRequest && selected != nullptr && action.ItemRequest->item_id() == selected->Id()) {
        for (const Ref<UnitGearIngredientColumn>& column : _columns) {
            column->RefreshRequestButtonAndTimer();
        }
    }
}

// Unlike a single request, this response is not compared with the selection: the columns are
// refreshed whenever it arrives.
void UnitGearView::HandleDispatchAction(DHomeClubDonationsResponse) {
    for (const Ref<UnitGearIngredientColumn>& column : _columns) {
        column->RefreshRequestButtonAndTimer();
    }
}

// --- The tree

void UnitGearView::UpdateIngredientTree(bool resetItemFindScroll, bool scrollToEnd) {
    // Rebuilds the display from the trail: one column for each entry with a recipe, then the
    // source panel if the selection has none, then the layout passes and, if asked for, the glide
    // to the end. Code that changes the trail calls this afterwards to make the change visible.
    SerializedFields& fields = Fields();
    const int length = static_cast<int>(_trail.size());
    const Gamedata::InventoryItem* selected = SelectedItem();
    const bool selectedHasRecipe = HasRecipe(selected);
    // Counts the columns filled so far. It falls behind the trail index when an entry without a
    // recipe is skipped.
    int next = 0;
    int previous = 0;
    for (int i = 0; i < length; ++i) {
        const Gamedata::InventoryItem* item = _trail[i].Item;
        if (!HasRecipe(item)) {
            continue;
        }
        // Columns are reused between updates, so a new one is cloned only when the trail is deeper
        // than it has been before and exceeds those made at load.
        if (next >= static_cast<int>(_columns.size())) {
            AddRunTimeColumn(i);
        }
        const Ref<UnitGearIngredientColumn>& column = _columns[next];
        column->SetColumnRootItem(item);
        // Stays at -1 when none of this column's ingredients is opened in the next trail entry.
        int selectedRow = -1;
        int row = 0;
        for (const Gamedata::InventoryItemRecipeIngredient* ingredient :
             List(item->Recipe()->Ingredients())) {
            const uint64_t id = OrEmpty(ingredient).ItemId();
            const auto count = static_cast<int64_t>(OrEmpty(ingredient).Count());
            // The grind currency is the price of crafting and gets no row. As the row counter is
            // not advanced, the rows stay without a gap: currency, A, B puts A in row 0 and B in
            // row 1.
            if (id == _grindCurrencyItemId) {
                // The craft state belongs to the last column on show. That is the column of the
                // last entry, or of the one before it when the selection has no recipe and so no
                // column: with gear, A, leaf it is A at index 1, which equals 3 - 2.
                const bool show = i == length - 1 || (i == length - 2 && !selectedHasRecipe);
                column->SetCraftState(static_cast<uint64_t>(count), _inventoryUtility->CanCraftItem(item, 1),
                                      show);
                if (show && next >= 1) {
                    _columns[next - 1]->ShowSelectedIngredientNotch();
                }
                continue;
            }
            const Gamedata::InventoryItem* ingredientItem = _gamedataDC->GetInventoryItem(id);
            const int64_t owned = _playerDC->GetItemCount(id);
            const bool hasRecipe = HasRecipe(ingredientItem);
            // Signed: the player may hold more than the recipe needs.
            const int64_t missing = count - owned;
            const bool canCraft = hasRecipe && _inventoryUtility->CanCraftItem(ingredientItem, 1);
            const bool canCraftRequired =
                hasRecipe && _inventoryUtility->CanCraftItem(ingredientItem, missing);
            column->SetIngredientData(row, ingredientItem, owned, count, hasRecipe, canCraft,
                                      canCraftRequired);
            // Items are compared by address, not by id. The null test keeps an ingredient that
            // wasn't found from matching a trail entry that holds null.
            if (i + 1 < length && _trail[i + 1].Item == ingredientItem && ingredientItem != nullptr) {
                selectedRow = row;
            }
            ++row;
        }
        column->GetSceneObject()->SetActive(true);
        // By now the row counter is the number of rows. The selected row of the column before is
        // passed along too; the first column, which has none before it, gets 0.
        column->SetIngredientTreeLayout(row, selectedRow, previous);
        previous = selectedRow;
        ++next;
    }
    // Columns left over from a deeper trail are hidden and kept for reuse. With two filled, those
    // from index 2 on are switched off.
    for (int j = next; j < static_cast<int>(_columns.size()); ++j) {
        _columns[j]->GetSceneObject()->SetActive(false);
    }

    const bool findShown = selected != nullptr && !selectedHasRecipe;
    // At most one of the two panels is active after this, on which the layout passes below rely
    // when they look for the end panel.
    if (_itemFindUnlocked) {
        fields.ItemFindContainer->SetActive(findShown);
        fields.LockedItemFindContainer->SetActive(false);
        // Empties the list and shows the spinner until SetItemFindResults brings the answer for
        // this item. Without the reset, a refresh leaves the present results in place.
        if (resetItemFindScroll && findShown) {
            fields.ItemFindScrollRect->SetDataCount(0);
            fields.ItemFindLoadingSpinner->SetActive(true);
            fields.NoLocationsLabel->GetSceneObject()->SetActive(false);
            _dispatchSystem->Dispatch(DUnitGearItemFindAction{selected->Id()});
        }
    } else {
        fields.LockedItemFindContainer->SetActive(findShown);
        fields.ItemFindContainer->SetActive(false);
    }
    Padding padding = fields.MainLayoutGroup->GetPadding();
    padding.Right = StripEndPadding();
    fields.MainLayoutGroup->SetPadding(padding);
    // The columns are laid out before the strip that contains them, whose length depends on
    // theirs.
    Layout::ForceRebuild(*fields.IngredientColumnsLayoutRect);
    Layout::ForceRebuild(*fields.MainScrollRect->Content());
    // The order matters, since a later pass measures what the earlier ones have laid out: the
    // tree's start decides where the end panel begins, and the panel's place decides where the
    // strip ends. TickUpdate runs these passes in the same order.
    FitTheSourcesToTheScreensHeight();
    PushTheTreeToTheEdge();
    PushTheEndPanelPastTheEdge();
    FitTheEndPanelToTheScreen();
    // Comes last, so that the strip's final width decides whether there is anything to scroll to.
    if (scrollToEnd) {
        ScrollToEnd();
    }
}

// The end space applies when the selection has a recipe and the tree is the last thing on the
// strip. Otherwise the source panel ends the strip, and the padding is zero.
float UnitGearView::StripEndPadding() const {
    return HasRecipe(SelectedItem()) ? static_cast<float>(Fields().NoItemFindContentRightPadding) : 0.0f;
}

// Lengthens the end of the strip so that, scrolled fully to the right, the screen's left edge
// falls into a gap and does not cut through a column. The extra length goes into the source panel,
// or into the right padding if no panel is shown.
void UnitGearView::FitTheEndPanelToTheScreen() {
    SerializedFields& fields = Fields();
    const Ref<RectTransform> content = fields.MainScrollRect->Content();
    if (!_mainScrollRect || !content || !fields.MainLayoutGroup) {
        return;
    }
    // Starts again from the plain end space; otherwise the widening of an earlier call would be
    // added to.
    Padding padding = fields.MainLayoutGroup->GetPadding();
    padding.Right = StripEndPadding();
    fields.MainLayoutGroup->SetPadding(padding);
    // Each panel goes back to its own width first, so that a shape of the screen never inherits another's.
    Ref<RectTransform> panel;
    float least = 0.0f;
    for (const auto& [object, width] : {std::pair{fields.ItemFindContainer, _itemFindWidth},
                                        std::pair{fields.LockedItemFindContainer, _lockedItemFindWidth}}) {
        const Ref<LayoutElement> element = object ? object->GetComponent<LayoutElement>() : nullptr;
        // A width that isn't positive means none was recorded at load, so the panel keeps its size
        // and the strip's own end is measured below.
        if (!element || width <= 0.0f) {
            continue;
        }
        element->SetMinWidth(width);
        element->SetPreferredWidth(width);
        if (object->IsActiveInHierarchy()) {
            panel = object->GetComponent<RectTransform>();
            least = width;
        }
    }
    Layout::ForceRebuild(*fields.IngredientColumnsLayoutRect);
    Layout::ForceRebuild(*content);
    const std::optional<StripMeasure> measure = StripMeasure::Of(*content, *_mainScrollRect);
    if (!measure) {
        return;
    }
    const auto span = [&](const Ref<RectTransform>& rect) { return measure->Span(*rect); };
    const float shown = measure->Shown();
    // Without a panel the strip ends with its end space, after the tree.
    const float end = panel ? span(panel).second : span(content).second;
    if (end <= shown) {
        return;
    }
    // Where the screen's left edge may fall: the strip's start, and the middle of each gap between two
    // things that it lines up, its tree's columns among them.
    std::vector<float> edges{0.0f};
    // Adds the middle of each gap between neighbouring visible children. One ending at 400 and the
    // next starting at 440 give 420; children that touch or overlap give nothing.
    const auto addGaps = [&](const Ref<RectTransform>& row) {
        float previous = 0.0f;
        bool first = true;
        for (const Ref<Engine::Transform>& child : row->Children()) {
            const Ref<RectTransform> entry = Cast<RectTransform>(child);
            if (!entry || !entry->GetSceneObject()->IsActiveInHierarchy()) {
                continue;
            }
            const auto [left, right] = span(entry);
            if (!first && left > previous) {
                edges.push_back((previous + left) / 2.0f);
            }
            previous = right;
            first = false;
        }
    };
    addGaps(content);
    if (fields.IngredientColumnsLayoutRect->GetSceneObject()->IsActiveInHierarchy()) {
        addGaps(fields.IngredientColumnsLayoutRect);
    }
    // Where the screen's left edge falls when the strip is scrolled to its end. With an end of
    // 2500 and 1600 shown it is 900; among gaps at 0, 700 and 1000 the nearest at or after it is
    // 1000, so the strip grows by 100.
    const float edge = end - shown;
    // Negative means that no gap at or after the edge has been found. Both that and an exact fit
    // of 0 leave the strip as it is.
    float widening = -1.0f;
    for (const float each : edges) {
        if (each >= edge && (widening < 0.0f || each - edge < widening)) {
            widening = each - edge;
        }
    }
    if (widening <= 0.0f) {
        return;
    }
    if (!panel) {
        padding.Right += widening;
        fields.MainLayoutGroup->SetPadding(padding);
        Layout::ForceRebuild(*content);
        return;
    }
    // The element must exist, because the panel was only set for an object on which one had been
    // found.
    const Ref<LayoutElement> element = panel->GetSceneObject()->GetComponent<LayoutElement>();
    element->SetMinWidth(least + widening);
    element->SetPreferredWidth(least + widening);
    Layout::ForceRebuild(*content);
}

// Keeps the right edge of the screen from cutting through the first column when the strip is at
// its start. The column is pushed right until just TreePeek of it shows: with 1600 shown, a peek
// of 40 and a column from 1300 to 1700, the left padding grows by 260 and the column starts at
// 1560.
void UnitGearView::PushTheTreeToTheEdge() {
    SerializedFields& fields = Fields();
    const Ref<LayoutGroup> tree =
        fields.IngredientColumnsLayoutRect->GetSceneObject()->GetComponent<LayoutGroup>();
    if (!_mainScrollRect || !tree) {
        return;
    }
    // The template's padding is restored before measuring, so repeated calls give the same result
    // instead of pushing further.
    Padding padding = tree->GetPadding();
    padding.Left = _treeLeftPadding;
    tree->SetPadding(padding);
    const Ref<RectTransform> content = fields.MainScrollRect->Content();
    Layout::ForceRebuild(*content);
    Ref<RectTransform> first;
    for (const Ref<Engine::Transform>& child : fields.IngredientColumnsLayoutRect->Children()) {
        if (child->GetSceneObject()->IsActiveInHierarchy()) {
            first = Cast<RectTransform>(child);
            break;
        }
    }
    if (!first || !fields.IngredientColumnsLayoutRect->GetSceneObject()->IsActiveInHierarchy()) {
        return;
    }
    const std::optional<StripMeasure> measure = StripMeasure::Of(*content, *_mainScrollRect);
    if (!measure) {
        return;
    }
    const float shown = measure->Shown();
    const auto [left, right] = measure->Span(*first);
    const float peek = static_cast<float>(fields.TreePeek);
    // Nothing to do if the column fits whole, or if no more than the peek of it shows already.
    if (right <= shown || left >= shown - peek) {
        return;
    }
    padding.Left = _treeLeftPadding + (shown - peek - left);
    tree->SetPadding(padding);
    Layout::ForceRebuild(*content);
}

void UnitGearView::FitTheSourcesToTheScreensHeight() {
    SerializedFields& fields = Fields();
    const Ref<LayoutElement> element =
        fields.ItemFindContainer ? fields.ItemFindContainer->GetComponent<LayoutElement>() : nullptr;
    const Ref<RectTransform> list = fields.ItemFindScrollRect->Content();
    const Ref<AWrappedLayoutGroup> rows =
        list ? list->GetSceneObject()->GetComponent<AWrappedLayoutGroup>() : nullptr;
    if (!element || !rows || !_mainScrollRect || _itemFindHeight <= 0.0f) {
        return;
    }
    // Back to the template's height first, since the result below is built on that and not on the
    // height of the last call.
    element->SetMinHeight(_itemFindHeight);
    element->SetPreferredHeight(_itemFindHeight);
    // The template's panel holds a whole number of sources; a taller screen takes as many more as fit under
    // it, above a margin as wide as the strip's own at its start.
    const float step = rows->ItemSizeAlongScrollAxis();
    const float room = _mainScrollRect->GetRect().height - fields.MainLayoutGroup->GetPadding().Top -
                       _stripLeftPadding - _itemFindHeight;
    // With no usable row size, or no room for one more row, the template's height stands. The
    // rebuild is still needed because the reset above may have changed the panel.
    if (!std::isfinite(step) || step <= 0.0f || !std::isfinite(room) || room < step) {
        Layout::ForceRebuild(*fields.MainScrollRect->Content());
        return;
    }
    // Whole rows only: a height of 600, rows of 150 and room for 400 more give two rows and a
    // height of 900.
    const float taller = _itemFindHeight + std::floor(room / step) * step;
    element->SetMinHeight(taller);
    element->SetPreferredHeight(taller);
    Layout::ForceRebuild(*fields.MainScrollRect->Content());
}

// Moves a source panel that the right edge would cut off the screen entirely, by widening the
// tree's right padding. It has to follow PushTheTreeToTheEdge, whose left padding shifts the panel
// as well.
void UnitGearView::PushTheEndPanelPastTheEdge() {
    SerializedFields& fields = Fields();
    const Ref<LayoutGroup> tree =
        fields.IngredientColumnsLayoutRect->GetSceneObject()->GetComponent<LayoutGroup>();
    const Ref<RectTransform> content = fields.MainScrollRect->Content();
    if (!_mainScrollRect || !tree || !content) {
        return;
    }
    Padding padding = tree->GetPadding();
    padding.Right = _treeRightPadding;
    tree->SetPadding(padding);
    Layout::ForceRebuild(*content);
    Ref<RectTransform> panel;
    for (const Ref<SceneObject>& each : {fields.ItemFindContainer, fields.LockedItemFindContainer}) {
        if (each && each->IsActiveInHierarchy()) {
            panel = each->GetComponent<RectTransform>();
        }
    }
    if (!panel || !fields.IngredientColumnsLayoutRect->GetSceneObject()->IsActiveInHierarchy()) {
        return;
    }
    const std::optional<StripMeasure> measure = StripMeasure::Of(*content, *_mainScrollRect);
    if (!measure) {
        return;
    }
    const float shown = measure->Shown();
    const auto [left, right] = measure->Span(*panel);
    // A panel that fits whole, or that already starts beyond the edge, stays where the layout put
    // it.
    if (right <= shown || left >= shown) {
        return;
    }
    // The screen's edge then falls in the middle of the gap before the panel.
    const float halfGap = fields.MainLayoutGroup ? fields.MainLayoutGroup->Spacing() / 2.0f : 0.0f;
    // With 1600 shown, a panel starting at 1500 and a spacing of 40, the padding grows by 100 +
    // 20. The panel then starts at 1620, and the screen ends halfway through the gap.
    padding.Right = _treeRightPadding + (shown - left) + halfGap;
    tree->SetPadding(padding);
    Layout::ForceRebuild(*content);
}

void UnitGearView::AddRunTimeColumn(int trailPosition) {
    Log::Warning(
        LogCategory::Ui,
        "The number of gear ingredient columns has exceeded the default capacity of {0}. The default "
        "count should be incremented to account for this",
        DEFAULT_MAX_INGREDIENT_COLUMNS);
    SerializedFields& fields = Fields();
    const Ref<UnitGearIngredientColumn> column =
        Clone(fields.IngredientColumnArchetype, fields.IngredientColumnArchetype->GetTransform()->Parent());
    column->Initialize(WidgetDependencies(), trailPosition, _grindCurrencyItemId);
    // SetUnit reaches just the columns that exist when it runs, so a later one has to be given the
    // unit here.
    if (_unit) {
        column->SetUnit(_unit->definition_id());
    }
    // From here on the column is ticked, refreshed and shut down with the others, and it is reused
    // by later updates.
    _columns.push_back(column);
    column->CraftCostImage()->SetAlpha(0.0f);
    AssetUtil::LoadTextureAssetIntoRawImage(
        Str(OrEmpty(_gamedataDC->GetInventoryItem(_grindCurrencyItemId)).Icon()), _assetRegistry,
        column->CraftCostImage());
}

// True when the view is at least as wide as the strip. There is then nothing to scroll, and
// TickUpdate doesn't take the normalized position as a place worth keeping.
bool UnitGearView::IsTheStripWhole() const {
    return Fields().MainScrollRect->Content()->Width() <= _mainScrollRect->Width();
}

void UnitGearView::ScrollToEnd() {
    SerializedFields& fields = Fields();
    Layout::ForceRebuild(*fields.IngredientColumnsLayoutRect);
    const Ref<RectTransform>& content = fields.MainScrollRect->Content();
    Layout::ForceRebuild(*content);
    const float position = fields.MainScrollRect->HorizontalNormalizedPosition();
    if (IsTheStripWhole()) {
        // Nothing to glide to here; a narrower shape shows the end that the player was taken to.
        _stripShareWhenWhole = 1.0f;
        return;
    }
    if (position >= SCROLLED_TO_END) {
        return;
    }
    // The scroll view does the gliding itself, from the velocity set next; this method doesn't
    // wait for it to arrive.
    fields.MainScrollRect->SetHorizontalNormalizedPosition(std::max(MIN_SCROLL_START, position));
    fields.MainScrollRect->SetVelocity({MAIN_SCROLL_RECT_AUTO_SCROLL_VELOCITY, 0});
}

// Plays the effect on the item that was crafted, then closes the branches whose required counts
// are now owned. The player's item counts must be up to date before the call.
void UnitGearView::PlayCraftGearAnimation() {
    SerializedFields& fields = Fields();
    const int length = static_cast<int>(_trail.size());
    const bool selectedHasRecipe = HasRecipe(SelectedItem());
    // In both cases the last column on show is the gear's own recipe, so the gear is what was
    // crafted.
    if (length == 1 || (length == 2 && !selectedHasRecipe)) {
        const Ref<Engine::Transform> widget = fields.GearItem->GetTransform();
        Tweens::KillAll(Weak<Object>(widget), true);
        Tweens::PunchScale(widget, Vector3::One() * fields.CraftTweenScale, fields.CraftTweenDuration,
                           {.Vibrato = PUNCH_VIBRATO, .Elasticity = fields.CraftTweenElasticity});
        if (fields.CraftParticles) {
            fields.CraftParticles->Play();
        }
        return;
    }
    // The column that holds the crafted item as an ingredient, one before the column of its
    // recipe. Both gear, A with a recipe for A (2 - 3 + 1) and gear, A, leaf (3 - 3 + 0) give
    // column 0, where A stands.
    const int crafted = length - 3 + (selectedHasRecipe ? 1 : 0);
    if (crafted >= 0 && crafted < static_cast<int>(_columns.size())) {
        _columns[crafted]->PlayCraftGearAnimation(fields.CraftTweenScale, fields.CraftTweenDuration,
                                                  fields.CraftTweenElasticity);
    }
    bool removed = false;
    // Runs from the end towards the root and stops at 1, so the gear itself stays in the trail.
    for (int p = length - 1; p >= 1 && p < static_cast<int>(_trail.size()); --p) {
        // Worked out anew in each pass, because an erase changes the selection. With gear, A
        // needing 5, leaf and 5 of A owned, the first pass checks A and removes the leaf; A is
        // then the selection, so the second pass checks A itself and removes it, which leaves the
        // gear.
        const int q = HasRecipe(SelectedItem()) ? p : p - 1;
        const DBreadcrumbData& entry = _trail[q];
        if (_playerDC->GetItemCount(OrEmpty(entry.Item).Id()) >= entry.RequiredCount) {
            _trail.erase(_trail.begin() + p);
            removed = true;
        }
    }
    if (removed) {
        UpdateIngredientTree(true, true);
    }
}

// --- Where to find it

void UnitGearView::SetListItemBindDataDelegate(WrappedScrollRect::BindDataDelegate bindDataDelegate) {
    SerializedFields& fields = Fields();
    Layout::ForceRebuild(*fields.MainScrollRect->Content());
    // The gear is read when a row is bound, not when the delegate is set, so rows bound after a
    // change of gear get the new id. It is set before the given delegate runs, which can then rely
    // on it.
    const auto bind = [this, bindDataDelegate](const Ref<WrappedScrollRectListItem>& item, int index) {
        if (const auto row = Cast<ItemFindListItem>(item)) {
            row->SetFindItemDefId(OrEmpty(_gearItem).Id());
        }
        bindDataDelegate(item, index);
    };
    const auto initialize = [this](const Ref<WrappedScrollRectListItem>& item) {
        if (const auto row = Cast<ItemFindListItem>(item)) {
            row->Initialize(WidgetDependencies(), this);
            row->SetFindItemDefId(OrEmpty(_gearItem).Id());
        }
    };
    fields.ItemFindScrollRect->Initialize(WrappedScrollRect::BindDataDelegate{this, bind},
                                          WrappedScrollRect::InitializeListItemDelegate{this, initialize},
                                          -1);
}

void UnitGearView::SetTutorialPointAtLookup(ItemFindListIndexTutorialPointAtLookup lookup) {
    _itemFindPointAtLookup = std::move(lookup);
}

void UnitGearView::SetItemFindResults(uint64_t itemId, int itemFindEntryCount) {
    const Gamedata::InventoryItem* selected = SelectedItem();
    // An answer that arrives after the player has moved on to another part is dropped, and the
    // spinner keeps running for the newer search.
    if (selected == nullptr || selected->Id() != itemId) {
        return;
    }
    SerializedFields& fields = Fields();
    fields.ItemFindLoadingSpinner->SetActive(false);
    fields.ItemFindScrollRect->SetDataCount(itemFindEntryCount);
    fields.NoLocationsLabel->GetSceneObject()->SetActive(itemFindEntryCount == 0);
    // A part without a reason of its own shows the template's text, not the reason of the part chosen before.
    const std::string_view unavailable = Str(selected->UnavailableKey());
    if (itemFindEntryCount == 0) {
        fields.NoLocationsLabel->SetText(unavailable.empty() ? _noLocationsText : _lm->Localize(unavailable));
    }
    // The number of entries has changed, and an empty list needs its title at full strength, so
    // the fade is worked out again without waiting for a scroll.
    OnItemFindScroll({});
}

// How many of the selected part its parent's recipe needs; for the gear itself this is 1.
std::optional<int64_t> UnitGearView::GetItemGoalCount() {
    return _trail.empty() ? std::nullopt : std::optional<int64_t>(_trail.back().RequiredCount);
}

void UnitGearView::RebindItemFindList() {
    Fields().ItemFindScrollRect->BindAllListItemData();
}

// Fades the title as the list scrolls under it. With a cutoff of 80, a scroll of 20 leaves an
// alpha of 0.75, and from 80 on the title is invisible.
void UnitGearView::OnItemFindScroll(Vector2) {
    SerializedFields& fields = Fields();
    if (fields.ItemFindScrollRect->DataCount() == 0) {
        fields.ItemFindTitleContainer->SetAlpha(1.0f);
        return;
    }
    const float y = fields.ItemFindScrollRect->Content()->AnchoredPosition().y;
    // At least 1, so that a cutoff of zero in the template can't cause a division by zero.
    const float cutoff = std::max(fields.ItemFindTitleAlphaYCutoff, 1.0f);
    fields.ItemFindTitleContainer->SetAlpha(1.0f - std::clamp(y / cutoff, 0.0f, 1.0f));
}

}  // namespace Taviolo
