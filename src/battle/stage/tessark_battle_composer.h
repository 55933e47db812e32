#pragma once

#include <vector>

#include "engine/animation/camera/composer.h"
#include "framework/tessark.h"

namespace Taviolo {

class BattleUnit;

/// Aims at the middle of the tracked units and zooms so that they fill a share of the screen. It frames where
/// they stand between turns, so a run-up does not move the camera.
class TessarkBattleComposer final : public Composer {
public:
    void AddUnit(const Ref<BattleUnit>& unit);
    void RemoveUnit(const Ref<BattleUnit>& unit);
    void RemoveAllUnits() { _trackedUnits.clear(); }
    /// The view leans towards this unit; null for none.
    void SetFocusUnit(const Ref<BattleUnit>& unit);

    /// Further points on the ground to keep in view.
    void AddOpenSpawnPosition(Vector3 pos) { _openSpawnPositions.push_back(pos); }
    void RemoveOpenSpawnPositions() { _openSpawnPositions.clear(); }
    void AddHeightModifier(float amount) { _environmentSpecificHeightModifier += amount; }
    void ClearHeightModifiers() { _environmentSpecificHeightModifier = 0.0f; }

    float CurrentFOV() const { return _currentFov; }

    void MutateState(CameraState& state, float deltaS) override;
    void OnFieldsLoaded() override;

private:
    /// Round all that must be seen, as it falls on the plane through the origin that faces the camera.
    struct Framing {
        Bounds InWorld;
        Bounds InView;
    };

    Framing Measure(const CameraState& state) const;
    void Aim(CameraState& state, Vector3 centre, float deltaS);
    void Zoom(CameraState& state, Vector3 viewSize, float deltaS);

    SERIALIZED(float, _groupFramingSize, 0.8f);
    SERIALIZED(float, _frameDamping, 4.0f);
    SERIALIZED(float, _minimumFOV, 3.0f);
    SERIALIZED(float, _maximumFOV, 90.0f);
    SERIALIZED(float, _focusWeight, 0.08f);
    SERIALIZED(float, _unitHeight, 2.3f);
    SERIALIZED(float, _unitRadius, 1.0f);

    float _prevTargetHeight = 0.0f;
    Vector3 _prevLookAt;
    std::vector<Ref<BattleUnit>> _trackedUnits;
    Ref<BattleUnit> _focusUnit;
    std::vector<Vector3> _openSpawnPositions;
    float _environmentSpecificHeightModifier = 0.0f;
    float _currentFov = 0.0f;
};

}  // namespace Taviolo
