#pragma once

#include <string>

#include "engine/animation/timeline/timeline_track.h"
#include "framework/tessark.h"

namespace Taviolo {

/// A track that its cinematic binds to the next unit of one side.
class BattleCinematicUnitAnimationTrack final : public TimelineTrack {
public:
    enum class UnitType { Friendly, Enemy };

    UnitType Side() const { return _unitType; }

private:
    SERIALIZED(UnitType, _unitType);
};

/// Hides the bound unit for as long as it lasts, or sets off one of its animations.
class BattleCinematicUnitAnimationClip final : public TimelineClip {
public:
    enum class Mode { Hide, TriggerAnimation };

    Ref<TimelineBehaviour> CreateBehaviour() const override;

private:
    SERIALIZED(Mode, _mode);
    SERIALIZED(std::string, _animTriggerName);
};

}  // namespace Taviolo
