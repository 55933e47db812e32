/*
 * Runs an environment's camera rig by passing units, spawn positions and height modifiers to the
 * composer on the battle camera, and by starting the intro and victory timelines. Initialize looks
 * the composer up and Shutdown drops it, so outside that span the calls that forward to it do
 * nothing. Standard units also take a slot in the target group, which StartTracking fills and
 * StopTracking empties. The serialized parts are optional, so methods check for them before use.
 */
#include "battle/stage/battle_camera.h"

#include "battle/stage/battle_unit.h"
#include "battle/stage/tessark_battle_composer.h"
#include "engine/animation/camera/camera_brain.h"
#include "engine/animation/camera/group_composer.h"
#include "engine/animation/timeline/standard_tracks.h"
#include "engine/core/lists.h"
#include "gamedata/tables.h"

namespace Taviolo {

REGISTER_TYPE(BattleCamera);

namespace {

/// The share of a zoom that an ability camera takes at the least.
constexpr float LEAST_ZOOM_SHARE = 0.25f;

// Camera tracks are bound to the main brain at each call, ahead of Play, so the shot drives
// whichever camera is the main one at that moment.
void PlayOnMainCamera(const Ref<TimelineDirector>& director) {
    if (!director) {
        return;
    }
    for (const Ref<TimelineTrack>& output : director->Outputs()) {
        if (Cast<CameraTrack>(output)) {
            director->SetBinding(output, CameraBrain::Main());
        }
    }
    director->Play();
}

// A unit without data counts as not standard.
bool IsStandard(const BattleUnit& unit) {
    return unit.UnitData() &&
           unit.UnitData()->unit_type() == static_cast<uint32_t>(Gamedata::UnitType::Standard);
}

}  // namespace

void BattleCamera::Initialize() {
    // Leaving here also skips the composer lookup, so the forwarding methods stay without effect
    // even if there is a battle camera.
    if (!_transitionTargetGroup) {
        return;
    }
    if (_victoryCameraRoot) {
        _victoryCameraRoot->GetTransform()->SetPosition(Vector3::Zero());
        _victoryCameraRoot->SetActive(false);
    }
    if (_battleCam) {
        _battleComposer = _battleCam->GetComponent<TessarkBattleComposer>();
    }
}

void BattleCamera::Shutdown() {
    if (_battleComposer) {
        _battleComposer->RemoveAllUnits();
    }
    _battleComposer = nullptr;
    if (_transitionTargetGroup) {
        _transitionTargetGroup->Targets.clear();
    }
}

void BattleCamera::StartTracking(const Ref<BattleUnit>& unit) {
    if (_battleComposer) {
        _battleComposer->AddUnit(unit);
    }
    // The composer has been given the unit whatever its type. The target group takes standard
    // units that have a scene object.
    if (!_transitionTargetGroup || !IsStandard(*unit) || !unit->GetSceneObject()) {
        return;
    }
    // This points into the Targets vector, so it must be filled before anything can resize that
    // vector.
    TargetGroup::Slot& slot = TakeFreeTargetSlot();
    slot.Target = unit->GetSceneObject()->GetTransform();
    slot.Weight = 1.0f;
    slot.Radius = 1.0f;
}

// Reuses the first slot without a target before it grows the list. With 5 slots all taken, the
// list is resized to 10 and index 5 is returned, which leaves four spare slots for later units.
TargetGroup::Slot& BattleCamera::TakeFreeTargetSlot() {
    std::vector<TargetGroup::Slot>& slots = _transitionTargetGroup->Targets;
    if (TargetGroup::Slot* free = Lists::FindOrNull(slots, [](const auto& slot) { return !slot.Target; })) {
        return *free;
    }
    const size_t firstNew = slots.size();
    slots.resize(firstNew + ARRAY_GROWTH_COUNT);
    return slots[firstNew];
}

void BattleCamera::StopTracking(const Ref<BattleUnit>& unit) {
    if (_battleComposer) {
        _battleComposer->RemoveUnit(unit);
    }
    if (!_transitionTargetGroup || !unit->GetSceneObject()) {
        return;
    }
    const Ref<Transform> transform = unit->GetSceneObject()->GetTransform();
    // A unit that was not given a slot matches none, so no check of its type is needed.
    const auto isUnits = [&](const TargetGroup::Slot& slot) { return slot.Target == transform; };
    if (TargetGroup::Slot* slot = Lists::FindOrNull(_transitionTargetGroup->Targets, isUnits)) {
        // The slot is emptied rather than erased, so the others stay in place and
        // TakeFreeTargetSlot can hand it out again.
        slot->Target = nullptr;
    }
}

void BattleCamera::TrackTarget(const Ref<BattleUnit>& unit) {
    if (_battleComposer) {
        _battleComposer->SetFocusUnit(unit);
    }
}

void BattleCamera::AddOpenSpawnPosition(Vector3 pos) {
    if (_battleComposer) {
        _battleComposer->AddOpenSpawnPosition(pos);
    }
}

void BattleCamera::RemoveOpenSpawnPositions() {
    if (_battleComposer) {
        _battleComposer->RemoveOpenSpawnPositions();
    }
}

void BattleCamera::AddHeightModifier(float height) {
    if (_battleComposer) {
        _battleComposer->AddHeightModifier(height);
    }
}

void BattleCamera::ClearHeightModifiers() {
    if (_battleComposer) {
        _battleComposer->ClearHeightModifiers();
    }
}

void BattleCamera::PlayIntro() {
    PlayOnMainCamera(_introDirector);
}

void BattleCamera::PlayVictory() {
    if (_transitionTargetGroup) {
        // Evens out the weights of the tracked units for the shot, and leaves empty slots alone.
        for (TargetGroup::Slot& slot : _transitionTargetGroup->Targets) {
            if (slot.Target) {
                slot.Weight = 1.0f;
            }
        }
    }
    if (_victoryCameraRoot) {
        _victoryCameraRoot->SetActive(true);
    }
    PlayOnMainCamera(_victoryDirector);
}

void BattleCamera::CopyTransformAndLens(const Ref<VirtualCamera>& camera, float fovZoomPercent) const {
    if (!_battleCam) {
        return;
    }
    camera->GetTransform()->SetPosition(_battleCam->GetTransform()->Position());
    camera->GetTransform()->SetRotation(_battleCam->GetTransform()->Rotation());

    const Ref<GroupComposer> composer = camera->GetComponent<GroupComposer>();
    // With a zoom of 0.4 and a current view of 50 degrees, the minimum is 0.6 * 50 = 30 and the
    // maximum (1 - 0.25 * 0.4) * 50 = 45. A zoom of 0 pins both to 50, and from 1 upwards the
    // composer keeps its own limits.
    if (composer && _battleComposer && fovZoomPercent < 1.0f) {
        composer->MinimumFov = (1.0f - fovZoomPercent) * _battleComposer->CurrentFOV();
        composer->MaximumFov = (1.0f - LEAST_ZOOM_SHARE * fovZoomPercent) * _battleComposer->CurrentFOV();
    }
}

}  // namespace Taviolo
