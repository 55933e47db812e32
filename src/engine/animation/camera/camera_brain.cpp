/*
 * In the cameras phase of a frame, picks a virtual camera, has it work out its state and writes
 * the pose and field of view to the real camera. `_shown` holds the last view written and is also
 * where the next blend starts, so a switch in the middle of a blend carries on from the mixed
 * view. Clearing `_shown` turns the next switch into a cut.
 */
#include "engine/animation/camera/camera_brain.h"

#include "engine/render/camera.h"
#include "engine/scene/active_list.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace Engine {

REGISTER_TYPE(CameraBrain);

namespace {

constexpr float SNAP = -1;

CameraState Between(const CameraState& from, const CameraState& to, float share) {
    // Mixes the corrected positions, so a shake ends up in `Position` and the result needs no
    // correction of its own.
    return {.Position = Lerp(from.CorrectedPosition(), to.CorrectedPosition(), share),
            .Rotation = Slerp(from.Rotation, to.Rotation, share),
            .FieldOfView = Math::Lerp(from.FieldOfView, to.FieldOfView, share)};
}

}  // namespace

const FrameStep CameraBrain::STEP{FramePhase::Cameras,
                                  [] { ActiveList<CameraBrain>::ForEach(&CameraBrain::Advance); }};

Ref<CameraBrain> CameraBrain::Main() {
    const Ref<Camera> camera = Camera::Main();
    return camera ? camera->GetSceneObject()->GetOrAddComponent<CameraBrain>() : nullptr;
}

void CameraBrain::BeginOverride(const Ref<VirtualCamera>& camera, float blendS) {
    _overrides.push_back({camera, blendS});
}

void CameraBrain::EndOverride(const Weak<VirtualCamera>& camera) {
    // Removes only the oldest override of this camera; one begun twice must be ended twice.
    const auto found =
        std::ranges::find_if(_overrides, [&](const Choice& choice) { return choice.camera == camera; });
    if (found != _overrides.end()) {
        _overrides.erase(found);
    }
}

void CameraBrain::OnEnable() {
    ActiveList<CameraBrain>::Add(this);
}

void CameraBrain::OnDisable() {
    ActiveList<CameraBrain>::Remove(this);
    // Also forgets the shown view, so the brain cuts rather than glides when it is enabled again.
    SwitchTo({});
}

void CameraBrain::Advance() {
    const Ref<Camera> camera = GetComponent<Camera>();
    const Choice choice = camera ? Choose(*camera) : Choice{};
    const bool isNew = choice.camera != _live;
    if (isNew) {
        SwitchTo(choice);
    }
    if (!_live) {
        return;
    }

    const float deltaS = Unscaled ? Time::UnscaledDeltaS() : Time::DeltaS();
    // A camera that has just gone live snaps to its goal, as its damping would otherwise start
    // from wherever it was left; the glide comes from the blend below.
    const CameraState goal = _live->UpdateState(camera->Aspect(), isNew ? SNAP : deltaS);
    _blendedS += deltaS;
    // The time has already advanced, so a blend of 0.5 s at 0.1 s a frame starts with a share of
    // 0.2 before easing. A blend of 0 never counts as blending, which also keeps it out of the
    // division.
    _shown = IsBlending() ? Between(_blendFrom, goal, Eased(BlendEase, _blendedS / _blendS)) : goal;

    GetTransform()->SetPosition(_shown->CorrectedPosition());
    GetTransform()->SetRotation(_shown->Rotation);
    camera->FieldOfView = _shown->FieldOfView;
}

CameraBrain::Choice CameraBrain::Choose(const Camera& camera) {
    // Overrides whose camera is gone must go first, so that the last entry is one that can be
    // shown.
    std::erase_if(_overrides, [](const Choice& choice) { return !choice.camera; });
    if (!_overrides.empty()) {
        return _overrides.back();
    }
    VirtualCamera* best = nullptr;
    ActiveList<VirtualCamera>::ForEach([&](VirtualCamera& candidate) {
        const bool isSeen = camera.CullingMask.Contains(candidate.GetSceneObject()->Layer());
        if (isSeen && (best == nullptr || candidate.Priority >= best->Priority)) {
            best = &candidate;
        }
    });
    return {best};
}

void CameraBrain::SwitchTo(const Choice& choice) {
    _live = choice.camera;
    // Swaps in the new camera's blend and keeps that of the one leaving, which may no longer exist
    // to be asked.
    const float leavingBlendS = std::exchange(_liveBlendS, _live ? _live->Blend : -1);
    _blendS = _blendedS = 0;
    if (!_live || !_shown) {
        _shown.reset();
        return;
    }
    _blendFrom = *_shown;
    // The first value that is not negative wins: with -1, -1, 0.3 and 0.5 the blend takes 0.3 s. A
    // 0 counts as a choice and cuts; if all are negative, `_blendS` stays 0 and cuts too.
    for (const float blendS : {choice.blendS, _liveBlendS, leavingBlendS, Blend}) {
        if (blendS >= 0) {
            _blendS = blendS;
            return;
        }
    }
}

}  // namespace Engine
