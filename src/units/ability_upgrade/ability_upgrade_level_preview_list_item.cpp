/*
 * Measures and stacks the level rows, and lets each row show one level and report its tap. The
 * layout group asks a row for its height, which comes from the row's labels, so SetData has to
 * fill them before the layout is rebuilt. A tap changes nothing in the row itself: it dispatches
 * the level's index, and whoever handles that calls SetSelected on the rows.
 */
#include "units/ability_upgrade/ability_upgrade_level_preview_list_item.h"

#include <algorithm>

#include "engine/ui/layout.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "units/model/ability_upgrade_actions.h"

namespace Taviolo {

REGISTER_TYPE(AbilityLevelsPreviewLayoutGroup);
REGISTER_TYPE(AbilityUpgradeLevelPreviewListItem);

// --- Layout group

std::vector<Ref<AbilityUpgradeLevelPreviewListItem>> AbilityLevelsPreviewLayoutGroup::ActiveRows() const {
    std::vector<Ref<AbilityUpgradeLevelPreviewListItem>> rows;
    // Children without the row component are passed over, so they add no height and are not
    // placed.
    for (const Ref<RectTransform>& child : LayoutChildren()) {
        if (const auto row = child->GetComponent<AbilityUpgradeLevelPreviewListItem>()) {
            rows.push_back(row);
        }
    }
    return rows;
}

float AbilityLevelsPreviewLayoutGroup::RowHeight(const AbilityUpgradeLevelPreviewListItem& row) const {
    // The padding is added before the minimum applies: with a padding of 10 and a minimum of 80, a
    // text height of 50 gives 80 and one of 100 gives 110.
    return std::max(row.GetPreferredHeight() + _listItemHeightPadding, _minListItemHeight);
}

void AbilityLevelsPreviewLayoutGroup::CalculateLayoutInput(Axis axis) {
    if (axis == Axis::Horizontal) {
        // The width is the parent's, since the rows fill it; the group's own width serves only
        // when there is no parent.
        const RectTransform* parent = HostRect().ParentRect();
        const float width = parent != nullptr ? parent->Width() : HostRect().Width();
        SetTotals(axis, {width, width, -1.0f});
        return;
    }
    float height = GetPadding().Top + GetPadding().Bottom;
    for (const Ref<AbilityUpgradeLevelPreviewListItem>& row : ActiveRows()) {
        height += RowHeight(*row);
    }
    SetTotals(axis, {height, height, -1.0f});
}

void AbilityLevelsPreviewLayoutGroup::SetLayout(Axis axis) {
    const std::vector<Ref<AbilityUpgradeLevelPreviewListItem>> rows = ActiveRows();
    // Read from the totals that CalculateLayoutInput stored for the horizontal axis, so that pass
    // has to come before this one.
    const float width = Totals(Axis::Horizontal).Preferred;
    if (axis == Axis::Horizontal) {
        for (const Ref<AbilityUpgradeLevelPreviewListItem>& row : rows) {
            PlaceChild(*row->GetRectTransform(), axis, 0.0f, width);
        }
        return;
    }
    // Without rows the group collapses to nothing, its padding included.
    if (rows.empty()) {
        HostRect().SetHeight(0.0f);
        return;
    }
    float y = GetPadding().Top;
    for (const Ref<AbilityUpgradeLevelPreviewListItem>& row : rows) {
        // Each row starts where the one before ended plus the spacing: with a top padding of 10,
        // rows of 80 and a spacing of 5, the first two stand at 10 and 95.
        const float height = RowHeight(*row);
        PlaceChild(*row->GetRectTransform(), axis, y, height);
        y += height + _spacing;
    }
    y += GetPadding().Bottom;
    // The group stretches across its parent, whose width the rows take: only its height is its own.
    HostRect().SetHeight(y);
}

// --- Row

void AbilityUpgradeLevelPreviewListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatchSystem = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _assetRegistry = New<SingleAssetRegistry>();
    // Adds a handler on each call, so a row is initialized once and then reused through SetData; a
    // second call would dispatch every tap twice.
    _button->Clicked.Add({this, &AbilityUpgradeLevelPreviewListItem::Clicked});
}

void AbilityUpgradeLevelPreviewListItem::Shutdown() {
    WrappedScrollRectListItem::Shutdown();
    _button->Clicked.Clear();
    // The registry exists only after Initialize, and clearing it lets Shutdown run again without
    // unloading twice.
    if (_assetRegistry) {
        _assetRegistry->Unload();
        _assetRegistry = nullptr;
    }
}

void AbilityUpgradeLevelPreviewListItem::SetData(const std::string& description, int levelIndex, bool owned,
                                                 const std::string& upgradeIcon, bool locked) {
    _levelIndex = levelIndex;
    // Indices count from 0 and the player's levels from 1, so index 0 is shown as level 1.
    _levelPrefixLabel->SetText(_lm->Localize("ABILITY_UPGRADE_LEVEL_PREVIEW_PREFIX", levelIndex + 1));
    _descriptionLabel->SetText(description);
    _checkbox->SetActive(owned);
    // The fade follows ownership, not selection, whatever the field's name suggests: an owned row
    // is dimmed even while it is selected.
    _rowCanvasGroup->SetAlpha(owned ? _deselectedAlpha : 1.0f);
    AssetUtil::LoadTextureAssetIntoRawImage(upgradeIcon, _assetRegistry, _upgradeIcon, 1.0f, nullptr, true);
    _lockIcon->SetActive(locked);
}

void AbilityUpgradeLevelPreviewListItem::SetSelected(bool selected) {
    // The chosen row has no size offset; the others are narrowed by it, so an offset of 20 gives a
    // delta of -20.
    _root->SetSizeDelta(selected ? Vector2{0, 0} : Vector2{-_deselectedXOffset, 0});
    _bg->SetColor(selected ? _selectedBgColor : _deselectedBgColor);
    // The chosen level shows what a tap on it would choose: it stands lit and takes none.
    _button->SetEnabled(!selected);
}

float AbilityUpgradeLevelPreviewListItem::GetPreferredHeight() const {
    // Only the description grows with its text; the prefix counts with the height it has.
    // RowHeight adds the padding and the minimum.
    return Layout::PreferredHeight(*_descriptionLabel->GetRectTransform()) +
           _levelPrefixLabel->GetRectTransform()->Height();
}

void AbilityUpgradeLevelPreviewListItem::Clicked() {
    if (_dispatchSystem) {
        _dispatchSystem->Dispatch(DAbilityUpgradeLevelItemAction{_levelIndex});
    }
}

}  // namespace Taviolo
