#pragma once

#include <string>
#include <vector>

#include "battle/stage/effect_visual_sequencer.h"
#include "engine/di/container.h"
#include "framework/tessark.h"

namespace Tessark {
class AssetHandle;
class AssetRegistry;
}  // namespace Tessark

namespace Tessark::Vossel {

/// Plays battle effect visuals outside a battle, on the tool's ground plane: it binds each to its caster,
/// its target or points, advances it every frame and lets it go once it has finished. Each user has its own.
class EffectVisualPlayer final : public Object {
public:
    struct DVisualHandle {
        Ref<Taviolo::EffectVisualSequencer> Visual;
        /// None for a visual made from a template.
        Ref<AssetHandle> AssetHandle;
        bool Interruptable = false;
    };

    struct DPlayContext {
        Ref<SceneObject> CasterUnit;
        Ref<SceneObject> TargetUnit;
        Vector3 TargetPos;
        Vector3 OriginPos;
        float DurationS = 0;
        bool Interruptable = false;
    };

    /// Plays once the asset has loaded; a visual loaded so is never interrupted.
    void PlayVisual(const std::string& visualAssetId, const DPlayContext& context);
    /// Plays a copy of the template, made under `container`, at once.
    void PlayVisual(const Ref<Taviolo::EffectVisualSequencer>& visualTemplate, const DPlayContext& context,
                    const Ref<Transform>& container);

    void TickUpdate();
    void StopAll();
    /// Stops the interruptible visuals; the next tick lets them go.
    void Interrupt();
    int NumVisualsPlaying() const { return static_cast<int>(_activeVisualHandles.size()); }
    /// A visual asked for by asset id is still on its way.
    bool IsLoading() const;

private:
    void PlayVisual(const DVisualHandle& handle, const DPlayContext& context);
    void Release(const DVisualHandle& handle);

    Inject<Container> _diContainer{this};
    Inject<AssetRegistry> _assetRegistry{this};
    InjectOptional<SceneObject> _groundPlaneGo{this, "GroundPlane"};
    std::vector<DVisualHandle> _activeVisualHandles;
};

}  // namespace Tessark::Vossel
