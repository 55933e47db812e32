/*
 * Turns the board's extents into camera limits for the scroll controller, which then does the
 * moving and zooming.
 */
#include "events/expedition/board/expedition_board_scene.h"

#include "events/expedition/floor_select/expedition_scroll_controller.h"

namespace Taviolo {

REGISTER_TYPE(ExpeditionBoardScene);

void ExpeditionBoardScene::SetData(const Bounds& bounds, Vector3 startPosition,
                                   const Ref<DispatchSystem>& dispatch) {
    // Both limits and the start shift by the same offset, so the start keeps its place relative to
    // the limits.
    _scrollController->Configure(bounds.Min() + _cameraOffset, bounds.Max() + _cameraOffset,
                                 startPosition + _cameraOffset, dispatch);
    _scrollController->PlayZoomIn({});
}

}  // namespace Taviolo
