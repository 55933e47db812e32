#pragma once

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"

namespace Taviolo {

/// A row of a raid's tier filter was tapped. `Index` is the tier.
struct DRaidDetailsDetailsFilterListItemAction {
    int Index = 0;
    Ref<Object> OwnerIdentifier{};
};

/// One tier in the filter of the raid's details and units tabs: its name, a check when it is shown, and a
/// mark on the tier that the club is fighting.
class RaidDetailsDetailsFilterListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Ref<Object> ownerIdentifier);
    void SetData(int tierIndex, bool selected, bool isActive, const std::string& titleOverride);
    void SetDataWithLocalizedTitle(int tierIndex, bool selected, bool isActive, std::string title);
    void SetSelected(bool selected);
    void SetHighlighted(bool highlighted);
    void Shutdown() override;

private:
    Ref<DispatchSystem> _dispatchSystem;
    Ref<LocalizationManager> _lm;
    Color _defaultLabelColor = Color::White();

    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<Image>, _checkboxBG);
    SERIALIZED(Ref<Image>, _checkmark);
    SERIALIZED(Color, _selectedColor, Color::White());
    SERIALIZED(Color, _unselectedColor, Color::White());
    SERIALIZED(Ref<Label>, _label);
    SERIALIZED(Color, _highlightedLabelColor, Color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f));
};

}  // namespace Taviolo
