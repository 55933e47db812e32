#pragma once

#include "app/kit/pressed/press_event_handler.h"
#include "framework/views/widget_dependency_container.h"

namespace Engine {
class CanvasGroup;
}

namespace Taviolo {

struct DBattleFullscreenInputAction {
    enum class Type { ShortRelease, LongPress };
    Type ActionType{};
    /// On the screen: where the finger was lifted, or where a long press began.
    Vector2 Position{};
};

/// Lies behind the HUD, and reports the taps and long presses that reach the stage.
class BattleFullscreenInputHandler final : public PressEventHandler {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void SetBlocksRaycast(bool blocksRaycast);
    /// While a hint waits for a tap on one place of the stage, a press there is all that is reported; an
    /// empty callback lifts the confinement.
    void ConfineTo(Callback<bool(Vector2)> allows);
    void Shutdown();

private:
    void Report(DBattleFullscreenInputAction::Type type);

    Ref<DispatchSystem> _dispatchSystem;
    Ref<CanvasGroup> _canvasGroup;
    Callback<bool(Vector2)> _allows;
};

}  // namespace Taviolo
