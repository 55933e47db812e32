#pragma once

#include <cstdint>

#include "engine/render/shader.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/views/widget_dependency_container.h"

namespace Engine {
class Tween;
}

namespace Tessark {
class Procrastinator;
}

namespace Taviolo {

/// One door of a dungeon map's door choice. A tried door is marked; a door that is not picked dissolves. A
/// door in the world burns away through its materials; a door drawn on the interface, which has none, fades
/// out with the same timing.
class ClubDungeonDoorWidget final : public Component {
public:
    static constexpr const char* ANIMATOR_SUB_OBJ_REF = "animator";
    static constexpr const char* IDLE_ANIM_TRIGGER = "Idle";
    static constexpr float HIDE_DURATION_S = 1.0f;
    /// The material property that burns the door away, from 0 to 1.
    static constexpr PropertyId DISSOLVE_SHADER_PROPERTY = Shader::PropertyToId("_DissolveAmount");

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void SetData(int32_t doorIndex, bool isFailedDoor);
    void Hide();
    void Shutdown();

    int32_t DoorIndex() const { return _doorIndex; }
    const Ref<SceneObject>& Door() const { return _door; }
    const Ref<Button>& DoorButton() const { return _button; }
    bool IsFailed() const { return _failContainer->IsActiveSelf(); }

private:
    void Tapped();
    Ref<Tween> DissolveTween();
    Ref<Tween> FadeTween();

    Ref<Procrastinator> _procrastinator;
    Ref<DispatchSystem> _dispatch;
    int32_t _doorIndex = 0;
    Ref<Tween> _hideTweener;
    int _materialStackId = 0;

    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<SceneObject>, _door);
    SERIALIZED(Ref<SceneObject>, _failContainer);
};

}  // namespace Taviolo
