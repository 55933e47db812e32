#pragma once

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class AbilityUpgradeLevelPreviewListItem;

/// Stacks the level rows of the upgrade screen from the top, each as tall as its text asks.
class AbilityLevelsPreviewLayoutGroup final : public LayoutGroup {
public:
    void CalculateLayoutInput(Axis axis) override;
    void SetLayout(Axis axis) override;

private:
    std::vector<Ref<AbilityUpgradeLevelPreviewListItem>> ActiveRows() const;
    float RowHeight(const AbilityUpgradeLevelPreviewListItem& row) const;

    SERIALIZED(float, _spacing);
    SERIALIZED(float, _listItemHeightPadding);
    SERIALIZED(float, _minListItemHeight);
};

/// One level of an ability or a spell: its number, what it brings, whether it is owned or locked. A tap
/// selects it.
class AbilityUpgradeLevelPreviewListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown() override;

    void SetData(const std::string& description, int levelIndex, bool owned, const std::string& upgradeIcon,
                 bool locked);
    void SetSelected(bool selected);
    float GetPreferredHeight() const;
    int LevelIndex() const { return _levelIndex; }

private:
    void Clicked();

    Ref<DispatchSystem> _dispatchSystem;
    Ref<LocalizationManager> _lm;
    Ref<SingleAssetRegistry> _assetRegistry;
    int _levelIndex = 0;

    SERIALIZED(float, _deselectedAlpha, 0.5f);
    SERIALIZED(float, _deselectedXOffset);
    SERIALIZED(Ref<RectTransform>, _root);
    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<SceneObject>, _checkbox);
    SERIALIZED(Ref<Label>, _levelPrefixLabel);
    SERIALIZED(Ref<Label>, _descriptionLabel);
    SERIALIZED(Ref<Image>, _bg);
    SERIALIZED(Color, _selectedBgColor, 1, 1, 1);
    SERIALIZED(Color, _deselectedBgColor, 1, 1, 1, 0.5f);
    SERIALIZED(Ref<RawImage>, _upgradeIcon);
    SERIALIZED(Ref<SceneObject>, _lockIcon);
    SERIALIZED(Ref<CanvasGroup>, _rowCanvasGroup);
};

}  // namespace Taviolo
