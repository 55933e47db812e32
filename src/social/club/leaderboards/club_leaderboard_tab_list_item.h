/*
 * Holds what one tab needs to offer a board: the board's data, whether it is selected, and the
 * widgets that show it. The owner calls Initialize first, then SetData and SetSelected as often as
 * the tab is bound again.
 */
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "social/club/leaderboards/club_leaderboard_view.h"

namespace Tessark {
class UiInputReactController;
class UiInputSquish;
}  // namespace Tessark

namespace Taviolo {

/// One board's tab. The selected tab cannot be tapped again.
class ClubLeaderboardTabListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void SetData(const ClubLeaderboardView::DTabData& data);
    // Also switches the button: it takes no taps while selected, and takes them again once a later
    // call passes false.
    void SetSelected(bool selected, bool immediate);
    void Shutdown() override;

    bool IsSelected() const { return _isSelected; }
    const ClubLeaderboardView::DTabData& Data() const { return _data; }

private:
    void Tapped();

    ClubLeaderboardView::DTabData _data;
    Ref<DispatchSystem> _dispatch;
    Ref<UiInputReactController> _uiInputReactController;
    bool _isSelected = false;

    SERIALIZED(Ref<Label>, _label);
    SERIALIZED(Ref<Button>, _button);
    // May be unset, so SetSelected tests it before each use.
    SERIALIZED_OPTIONAL(Ref<UiInputSquish>, _inputSquish);
    SERIALIZED(Ref<Image>, _bg);
    SERIALIZED(Color, _selectedColor, Color::White());
    SERIALIZED(Color, _unselectedColor, Color::White());
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _glow);
};

}  // namespace Taviolo
