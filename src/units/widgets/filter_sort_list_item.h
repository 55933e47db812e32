/*
 * Declares a list row that serves both filters and sorts, the type given to Initialize telling
 * them apart. Initialize comes before use and Shutdown ends it; in between, the owner rebinds the
 * row with SetData whenever it stands for another entry or the selection moves.
 */
#pragma once

#include <string_view>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "units/model/filter_sort_actions.h"

namespace Taviolo {

/// One choice of a filter and sort popup: a tick box and a name, reported to the popup that owns it.
class FilterSortListItem : public WrappedScrollRectListItem {
public:
    using Type = DFilterSortListItemAction::Type;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Type type,
                    Ref<Object> ownerIdentifier);
    void Shutdown() override;

    void SetData(std::string_view labelText, bool selected);
    void SetSelected(bool selected);
    // Changes only the label's colour and is independent of the selection, so a row can be
    // highlighted and ticked at once.
    void SetHighlighted(bool highlighted);

private:
    void Clicked();

    Ref<DispatchSystem> _dispatchSystem;
    Type _type{};
    // Compared by identity in the receiver, and released in Shutdown.
    Ref<Object> _ownerIdentifier;
    Color _defaultLabelColor = Color::White();

    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<Image>, _checkboxBG);
    SERIALIZED(Ref<Image>, _checkmark);
    SERIALIZED(Color, _selectedColor, Color::White());
    SERIALIZED(Color, _unselectedColor, Color::White());
    SERIALIZED(Ref<Label>, _label);
    SERIALIZED(Color, _highlightedLabelColor, Color{1.0f, 0.92156863f, 0.015686275f, 1.0f});
};

}  // namespace Taviolo
