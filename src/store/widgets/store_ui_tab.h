#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/date_time.h"
#include "engine/ui/button.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"

namespace Engine {
class Image;
class RawImage;
}  // namespace Engine

namespace Tessark {
class ABadgingController;
class AssetRegistry;
class AsyncJobExecutor;
class Badge;
class UiInputReactController;
class UiInputSquish;
}  // namespace Tessark

namespace Taviolo {

class StoreData;
class StoreTabData;

/// A tab was tapped, in the tab bar or in a group's strip. 0 stands for the first tab.
struct DStoreUiTabAction {
    uint64_t StoreTabId = 0;
};

/// Adds to `jobs` a load, through `registry`, of the icon of each tab that has none yet, for `owner` to wait
/// for.
void AddTabIconLoads(AsyncJobExecutor& jobs, const std::vector<Ref<StoreTabData>>& tabs,
                     const Ref<AssetRegistry>& registry, const Object* owner);

/// The button of one store tab: its icon, its badge and a marker while it has something free.
class StoreUiTab final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown() override;
    void TickUpdate() override;

    void SetData(const Ref<StoreTabData>& storeTab, const Ref<StoreData>& data);
    void SetSelected(bool selected, bool immediate);
    /// An empty key shows the default text.
    void ShowFreeIndicator(bool show, std::string_view textKey);

    uint64_t StoreTabId() const { return _storeTabId; }
    bool IsSelected() const { return _isSelected; }

private:
    void TabClicked();
    void SetBadgeContext(const Ref<StoreTabData>& storeTab, const Ref<StoreData>& data);
    void EvaluateFreeIndicator(const StoreTabData& storeTab);

    Ref<LocalizationManager> _lm;
    Ref<DispatchSystem> _dispatch;
    Ref<ABadgingController> _badgingController;
    Ref<UiInputReactController> _uiInputReactController;
    uint64_t _storeTabId = 0;
    std::optional<DateTime> _freeItemAvailableTime;
    bool _isSelected = false;

    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<Badge>, _badge);
    SERIALIZED(Ref<UiInputSquish>, _inputSquish);
    SERIALIZED(Ref<Image>, _image);
    SERIALIZED(Color, _selectedColor, Color::White());
    SERIALIZED(Color, _unselectedColor, Color::White());
    SERIALIZED(Ref<RawImage>, _icon);
    SERIALIZED(Ref<SceneObject>, _freeIndicator);
    SERIALIZED(Ref<Label>, _freeLabel);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _glow);
};

}  // namespace Taviolo
