#pragma once

#include "engine/core/bounds.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/features/feature_scene.h"

namespace Tessark {
class DispatchSystem;
}

namespace Taviolo {

class ExpeditionScrollController;

/// The root of the board's 3D scene: its camera rig, sounds and the offset of the camera from the board.
class ExpeditionBoardScene final : public AFeatureScene {
public:
    /// Sets the camera's limits and start, and plays the zoom-in.
    void SetData(const Bounds& bounds, Vector3 startPosition, const Ref<DispatchSystem>& dispatch);

    /// The camera that draws the board and that its rooms' tap areas follow: the scene's own where it takes
    /// the main camera's place, as the board's does, else the main camera that it lent its lens to.
    const Ref<Camera>& MainCamera() const {
        return _useSceneCameraAsMainCamera && _camera ? _camera : _mainCamera;
    }
    const Ref<Audio::AudioClipGroup>& Ambience() const { return _ambience; }
    const Ref<Audio::AudioClipGroup>& Music() const { return _music; }

private:
    SERIALIZED(Ref<ExpeditionScrollController>, _scrollController);
    SERIALIZED(Vector3, _cameraOffset);
    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _ambience);
    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _music);
};

}  // namespace Taviolo
