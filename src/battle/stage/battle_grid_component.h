#pragma once

#include <vector>

#include "engine/animation/timeline/timeline_director.h"
#include "framework/tessark.h"

namespace Taviolo {

/// The markings on the ground of an encounter. Its environment's own animations bring them in and out.
class BattleGridComponent final : public Component {
public:
    void PlayEncounterStart();
    void PlayEncounterEnd();
    CALLABLE_BY_NAME(PlayEncounterStart);
    CALLABLE_BY_NAME(PlayEncounterEnd);

private:
    SERIALIZED_OPTIONAL(Ref<TimelineDirector>, _encounterStart);
    SERIALIZED_OPTIONAL(Ref<TimelineDirector>, _encounterEnd);
};

/// Lists the stand-ins for units with which an area is laid out.
class BattleAreaProxyPlayerCombo final : public Component {
public:
    SERIALIZED_OPTIONAL(std::vector<Ref<SceneObject>>, playerComboList);
};

}  // namespace Taviolo
