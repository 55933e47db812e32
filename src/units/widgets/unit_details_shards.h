#pragma once

#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/routine.h"
#include "framework/tessark.h"

namespace Taviolo {

/// The picture on a unit's or a spell's shard, which rests for a moment and then sways from side to side.
class UnitDetailsShards final : public Component {
public:
    /// Also puts it back at rest, and starts the wait again.
    void Initialize(const Ref<Texture>& texture = nullptr);

private:
    void OnWake() override;
    void OnUpdate() override;
    Routine WaitBeforeSway();

    SERIALIZED_OPTIONAL(Ref<MeshRenderer>, _portrait);
    SERIALIZED(float, _rotSpeed, 1.0f);
    /// Degrees.
    SERIALIZED(float, _maxAngle, 20.0f);
    SERIALIZED(float, _waitInSecsBeforeStart, 3.0f);
    SERIALIZED(bool, _autoInit);

    float _timeElapsed = 0.0f;
    RoutineHandle _waitRoutine;
    bool _isStartTween = false;
};

}  // namespace Taviolo
