/*
 * Shows, hides and ghosts a list item through its canvas group, combining the shown, ghosted and
 * input flags, so that ghosting or enabling a hidden item does not bring it back.
 */
#include "framework/lists/wrapped_scroll_rect_list_item.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace Tessark::UI {

REGISTER_TYPE(WrappedScrollRectListItem);

void WrappedScrollRectListItem::SetVisible(bool visible) {
    _isShown = visible;
    Group().SetAlpha(visible ? ShownAlpha() : 0.0f);
    TakeInput(visible && _inputEnabled);
}

// Without a group nothing has lowered the alpha yet, so the item counts as visible, and asking
// adds no component.
bool WrappedScrollRectListItem::IsVisible() const {
    return !_canvasGroup || _canvasGroup->Alpha() > 0.0f;
}

void WrappedScrollRectListItem::EnableInput(bool enabled) {
    _inputEnabled = enabled;
    TakeInput(enabled && _isShown);
}

void WrappedScrollRectListItem::SetGhosted(bool ghosted) {
    _isGhosted = ghosted;
    Group().SetAlpha(_isShown ? ShownAlpha() : 0.0f);
}

CanvasGroup& WrappedScrollRectListItem::Group() {
    if (!_canvasGroup) {
        _canvasGroup = Host().GetOrAddComponent<CanvasGroup>();
    }
    return *_canvasGroup;
}

void WrappedScrollRectListItem::TakeInput(bool takesInput) {
    Group().SetBlocksRaycasts(takesInput);
    Group().SetInteractable(takesInput);
}

}  // namespace Tessark::UI
