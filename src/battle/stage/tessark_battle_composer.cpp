/*
 * Steers a battle camera so that the tracked units stay in the picture. Each update measures their
 * extent as seen from the camera, turns towards its centre and then sets the field of view to fit
 * its size. The look-at point and the target height are carried over between updates and damped,
 * so the camera glides when units come, go or move.
 */
#include "battle/stage/tessark_battle_composer.h"

#include "battle/stage/battle_unit.h"

namespace Taviolo {

REGISTER_TYPE(TessarkBattleComposer);

namespace {

constexpr float SMALLEST_LENGTH = 0.0001f;
constexpr float NARROWEST_FOV = 1.0f;
constexpr float WIDEST_FOV = 179.0f;

}  // namespace

void TessarkBattleComposer::AddUnit(const Ref<BattleUnit>& unit) {
    _trackedUnits.push_back(unit);
}

void TessarkBattleComposer::RemoveUnit(const Ref<BattleUnit>& unit) {
    // The focus unit is held separately and is not cleared here.
    std::erase(_trackedUnits, unit);
}

void TessarkBattleComposer::SetFocusUnit(const Ref<BattleUnit>& unit) {
    _focusUnit = unit;
}

void TessarkBattleComposer::OnFieldsLoaded() {
    _groupFramingSize = std::max(_groupFramingSize, SMALLEST_LENGTH);
    _minimumFOV = std::max(_minimumFOV, NARROWEST_FOV);
    // The minimum is settled first because it bounds the maximum: a minimum of 60 with a maximum
    // of 40 gives 60 for both.
    _maximumFOV = Math::Clamp(_maximumFOV, _minimumFOV, WIDEST_FOV);
}

void TessarkBattleComposer::MutateState(CameraState& state, float deltaS) {
    if (!_trackedUnits.empty()) {
        const Framing framing = Measure(state);
        // Aim comes before Zoom, which measures its distance to the tracked point.
        Aim(state, framing.InWorld.Center, deltaS);
        Zoom(state, framing.InView.Size, deltaS);
    }
    Composer::MutateState(state, deltaS);
}

// Projects feet, heads and open spawn positions along rays from the eye onto a plane facing the
// last look-at point. Points whose ray misses it are left out.
TessarkBattleComposer::Framing TessarkBattleComposer::Measure(const CameraState& state) const {
    const Vector3 eye = state.CorrectedPosition();
    const Plane plane{(_prevLookAt - eye).Normalized()};
    const Quaternion toView = Quaternion::LookRotation(plane.Normal, state.Up).Inverse();
    Framing framing{.InWorld = {_prevLookAt, {}}, .InView = {_prevLookAt, {}}};

    const auto include = [&](Vector3 point) {
        const Ray ray{eye, (point - eye).Normalized()};
        if (const std::optional<float> distance = plane.Raycast(ray)) {
            const Vector3 hit = ray.GetPoint(*distance);
            framing.InWorld.Encapsulate(hit);
            // In view space x runs across the picture, so a radius of 0.5 widens the point by 0.5
            // to either side.
            framing.InView.Encapsulate(Bounds{toView * hit, {2 * _unitRadius, 0, 0}});
        }
    };
    for (const Ref<BattleUnit>& unit : _trackedUnits) {
        const Vector3 feet = unit->GetSpawnPos();
        include(feet);
        include(feet + Vector3::Up() * (_unitHeight + _environmentSpecificHeightModifier));
    }
    std::ranges::for_each(_openSpawnPositions, include);
    return framing;
}

void TessarkBattleComposer::Aim(CameraState& state, Vector3 centre, float deltaS) {
    if (_focusUnit) {
        // Weight 0 keeps the group's centre and 1 takes the unit's position; 0.25 moves a centre
        // at x 0 to 2 for a unit at x 8.
        centre += _focusWeight * (_focusUnit->GetSpawnPos() - centre);
    }
    _prevLookAt += Damp(centre - _prevLookAt, _frameDamping, deltaS);
    state.LookAt = TrackPoint(_prevLookAt, deltaS);
}

void TessarkBattleComposer::Zoom(CameraState& state, Vector3 viewSize, float deltaS) {
    const float share = std::max(SMALLEST_LENGTH, _groupFramingSize);
    // The height that fits both directions. For a view size of 8 by 3, a share of 0.8 and an
    // aspect of 2, the width needs 5 and the height 3.75, so 5 is used. At distance 10, once
    // damping has settled, that gives about 28 degrees.
    const float height = std::max(std::max(SMALLEST_LENGTH, viewSize.x) / (share * state.Aspect),
                                  std::max(SMALLEST_LENGTH, viewSize.y) / share);
    _prevTargetHeight += Damp(height - _prevTargetHeight, _frameDamping, deltaS);

    const float distance = Distance(state.CorrectedPosition(), TrackedPoint());
    const float fov = distance <= SMALLEST_LENGTH
                          ? WIDEST_FOV
                          : 2 * std::atan(0.5f * _prevTargetHeight / distance) * Math::RAD_TO_DEG;
    _currentFov = Math::Clamp(fov, _minimumFOV, _maximumFOV);
    state.FieldOfView = _currentFov;
}

}  // namespace Taviolo
