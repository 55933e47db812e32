/*
 * Turns short releases and long presses into dispatched actions that carry their kind and screen
 * position. Initialize comes first, as it supplies the canvas group and dispatch system that later
 * calls use unchecked. Both gestures pass through Report, where the callback from ConfineTo may
 * drop them.
 */
#include "battle/stage/battle_fullscreen_input_handler.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "framework/dispatch/dispatch_system.h"

namespace Taviolo {

REGISTER_TYPE(BattleFullscreenInputHandler);

void BattleFullscreenInputHandler::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    using enum DBattleFullscreenInputAction::Type;
    _canvasGroup = GetSceneObject()->GetOrAddComponent<CanvasGroup>();
    _dispatchSystem = dependencies->DispatchSystem();
    SetBlocksRaycast(true);
    // The weak reference ties the listener to this object's lifetime, as the lambda holds a bare
    // this.
    OnShortRelease.Add({Weak{this}, [this] { Report(ShortRelease); }});
    OnLongPress.Add({Weak{this}, [this] { Report(LongPress); }});
}

void BattleFullscreenInputHandler::SetBlocksRaycast(bool blocksRaycast) {
    _canvasGroup->SetBlocksRaycasts(blocksRaycast);
}

void BattleFullscreenInputHandler::ConfineTo(Callback<bool(Vector2)> allows) {
    _allows = std::move(allows);
}

void BattleFullscreenInputHandler::Shutdown() {
    _allows = {};
    // The listeners go before the dispatch system, so that no press reaches Report with a null
    // pointer.
    OnShortRelease.Clear();
    OnLongPress.Clear();
    _dispatchSystem = nullptr;
}

void BattleFullscreenInputHandler::Report(DBattleFullscreenInputAction::Type type) {
    // With no callback set, presses anywhere are reported.
    if (_allows && !_allows(PressPosition())) {
        return;
    }
    _dispatchSystem->Dispatch(DBattleFullscreenInputAction{type, PressPosition()});
}

}  // namespace Taviolo
