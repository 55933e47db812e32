#pragma once

#include <vector>

#include "battle/squad/squad_select_scene.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/animation/timeline/timeline_director.h"

namespace Taviolo {

/// The arena's stage, shared by its squad, preview and celebration screens: the squad's places with their
/// refresh effects, and the podium and reward chests that the celebration turns to.
class LtaSquadSelectScene final : public SquadSelectScene {
public:
    struct LtaWorldSlotMarker : WorldSlotMarker {
        SERIALIZED_OPTIONAL(Ref<ParticleSystem>, StaminaRefreshVfx);
        SERIALIZED(Vector3, BottomRightInfoOffset);
        SERIALIZED(Vector3, SideInfoOffset);
    };

    struct PvpChest {
        SERIALIZED_OPTIONAL(Ref<TimelineDirector>, Director);
        SERIALIZED(Ref<Transform>, Root);
        SERIALIZED_OPTIONAL(Ref<SceneObject>, OpenVfxRoot);
    };

    struct PvpChestMarker {
        SERIALIZED(Ref<SceneObject>, Root);
        SERIALIZED(std::vector<PvpChest>, Chests);
    };

    /// A podium place: 0 for the first.
    struct PvpRankMarker {
        SERIALIZED(int, Rank);
        SERIALIZED(Ref<SceneObject>, Root);
    };

    /// The squad code stands its units on the arena's places.
    void Initialize() override;

    void SetSquadSelectWorldRootActive(bool active);
    void SetRankingWorldRootActive(bool active);
    void SetSquadSelectDefaultCameraActive(bool active);
    void SetSquadSelectPvpChestCameraActive(bool active);

    const std::vector<LtaWorldSlotMarker>& LtaWorldSlotMarkers() const { return _ltaWorldSlotMarkers; }
    const std::vector<PvpChestMarker>& PvpChestMarkers() const { return _pvpChestMarkers; }
    const Ref<SceneObject>& PvpChestMarkersRoot() const { return _pvpChestMarkersRoot; }
    const std::vector<PvpRankMarker>& PvpRankMarkers() const { return _pvpRankMarkers; }
    const Ref<Camera>& MainCamera() const { return _mainCamera; }

private:
    SERIALIZED(std::vector<LtaWorldSlotMarker>, _ltaWorldSlotMarkers);
    SERIALIZED(Ref<SceneObject>, _squadSelectDefaultCameraNode);
    SERIALIZED(Ref<SceneObject>, _squadSelectPvpChestsCameraNode);
    SERIALIZED(std::vector<PvpChestMarker>, _pvpChestMarkers);
    SERIALIZED(Ref<SceneObject>, _pvpChestMarkersRoot);
    SERIALIZED(std::vector<PvpRankMarker>, _pvpRankMarkers);
    SERIALIZED(Ref<SceneObject>, _squadSelectLayoutWorldRoot);
    SERIALIZED(Ref<SceneObject>, _rankingLayoutWorldRoot);
};

}  // namespace Taviolo
