#pragma once

#include "engine/animation/camera/target_group.h"
#include "engine/animation/camera/virtual_camera.h"
#include "engine/animation/timeline/timeline_director.h"
#include "framework/tessark.h"

namespace Taviolo {

class BattleUnit;
class TessarkBattleComposer;

/// The camera rig of one environment: the view that frames the fight, and the shots of intro and victory.
class BattleCamera final : public Component {
public:
    /// Without a target group the rig stays as it is, and frames nothing.
    void Initialize();
    void Shutdown();

    void StartTracking(const Ref<BattleUnit>& unit);
    void StopTracking(const Ref<BattleUnit>& unit);
    void TrackTarget(const Ref<BattleUnit>& unit);
    void AddOpenSpawnPosition(Vector3 pos);
    void RemoveOpenSpawnPositions();
    void AddHeightModifier(float height);
    void ClearHeightModifiers();

    void PlayIntro();
    void PlayVictory();

    /// Puts `camera` where this one is. With a zoom below 1, it is also held to a somewhat narrower view.
    void CopyTransformAndLens(const Ref<VirtualCamera>& camera, float fovZoomPercent) const;
    const Ref<VirtualCamera>& GetCamera() const { return _battleCam; }

private:
    static constexpr size_t ARRAY_GROWTH_COUNT = 5;

    TargetGroup::Slot& TakeFreeTargetSlot();

    SERIALIZED_OPTIONAL(Ref<VirtualCamera>, _battleCam);
    /// Whom the victory shot shows.
    SERIALIZED_OPTIONAL(Ref<TargetGroup>, _transitionTargetGroup);
    SERIALIZED_OPTIONAL(Ref<TimelineDirector>, _introDirector);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _victoryCameraRoot);
    SERIALIZED_OPTIONAL(Ref<TimelineDirector>, _victoryDirector);

    Ref<TessarkBattleComposer> _battleComposer;
};

}  // namespace Taviolo
