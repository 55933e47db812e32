#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/logging/log.h"
#include "framework/tessark.h"

namespace Taviolo {

/// One look of a part of a floor's entrance. Its glow, drawn by its emissive materials, spreads from a point
/// as the floor unlocks; what only an open floor shows appears with it.
class ExpeditionFloorEntrancePart final : public Component {
public:
    static constexpr float UNLOCKED_EMISSION_DISTANCE = 1.1f;
    static constexpr float LOCKED_EMISSION_DISTANCE = -5.0f;

    void SetUnlocked(bool unlocked);
    void ShowUnlockVFX();
    /// Gives every emissive renderer a material of its own, so that one entrance's glow leaves the others be.
    void MakeMaterialsUnique();
    void SetEmissionDistance(float value, Vector3 position);

private:
    std::vector<Ref<Material>> EmissiveMaterials();

    SERIALIZED(std::vector<Ref<SceneObject>>, _unlockedObjects);
    SERIALIZED(std::vector<Ref<MeshRenderer>>, _emissiveObjects);
};

/// The entrance of one floor of an expedition: a throne, a background, a foreground and a gate, each picked
/// from its options by the floor's index, so that a floor always looks the same.
class FloorSelectEntrance final : public Component, public Loggable<LogCategory::Ui> {
public:
    void Initialize(int index, int seed, bool unlocked);
    void SetUnlocked(bool unlocked);
    void ShowUnlockVFX();
    void SetEmissionValues(float emissionDistance, Vector3 position);

    Ref<Transform> WidgetAnchor() const;
    Ref<Transform> SeekerAnchor() const;
    const std::vector<Ref<ExpeditionFloorEntrancePart>>& Parts() const { return _parts; }

private:
    SERIALIZED(std::vector<Ref<ExpeditionFloorEntrancePart>>, _thrones);
    SERIALIZED(std::vector<Ref<ExpeditionFloorEntrancePart>>, _backgrounds);
    SERIALIZED(std::vector<Ref<ExpeditionFloorEntrancePart>>, _foregrounds);
    SERIALIZED(std::vector<Ref<ExpeditionFloorEntrancePart>>, _entrances);
    /// How far apart the entrances stand.
    SERIALIZED(float, _width, 10.0f);
    SERIALIZED(Ref<SceneObject>, _widgetAnchor);
    SERIALIZED(Ref<SceneObject>, _seekerAnchor);

    std::vector<Ref<ExpeditionFloorEntrancePart>> _parts;
};

}  // namespace Taviolo
