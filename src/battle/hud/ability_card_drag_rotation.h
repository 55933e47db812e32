#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Eases a card towards a place on the screen, tilted the way it goes. It is enabled only while it moves.
class AbilityCardDragRotation final : public Component {
public:
    static constexpr float ENABLED_DISTANCE_SQUARED = 1.0f;
    static constexpr float LOOK_AT_SCREEN_MAGNITUDE = 30.0f;
    // Both for each frame, whatever its length.
    static constexpr float LERP_FACTOR_POSITION = 0.2f;
    static constexpr float LERP_FACTOR_ROTATION = 0.3f;

    /// A card at rest jumps there.
    void SetDesiredPosition(Vector2 position);

private:
    void OnWake() override { SetEnabled(false); }
    void OnEnable() override;
    void OnUpdate() override;

    Vector3 _screenPos;
    Vector3 _lookAtPos{0.0f, 0.0f, -LOOK_AT_SCREEN_MAGNITUDE};
};

}  // namespace Taviolo
