/*
 * Runs effect visuals from start to release, whether loaded by asset id or copied from a template.
 * Both public ways in build a handle and meet in the private PlayVisual(), which lists it and
 * starts it; TickUpdate() then advances it and releases it when done. Whether AssetHandle is set
 * decides who lets the visual go: the registry when it is, this player when it is not.
 */
#include "tools/preview/effect_visual_player.h"

#include "framework/assets/asset_handle.h"
#include "framework/assets/asset_registry.h"
#include "framework/sequencer/sequence_action.h"

namespace Tessark::Vossel {

using Taviolo::EffectVisualSequencer;

void EffectVisualPlayer::PlayVisual(const std::string& visualAssetId, const DPlayContext& context) {
    _assetRegistry->GetAsset(visualAssetId, false,
                             {this, [this, context](const Ref<AssetHandle>& handle) {
                                  const Ref<SceneObject> instance = handle->GetAsset<SceneObject>();
                                  const Ref<EffectVisualSequencer> visual =
                                      instance ? instance->GetComponent<EffectVisualSequencer>() : nullptr;
                                  if (!visual) {
                                      // Nothing was added to the active list, so no later tick
                                      // would give this handle back.
                                      _assetRegistry->UnloadHandle(handle);
                                      return;
                                  }
                                  PlayVisual({.Visual = visual, .AssetHandle = handle}, context);
                              }});
}

void EffectVisualPlayer::PlayVisual(const Ref<EffectVisualSequencer>& visualTemplate,
                                    const DPlayContext& context, const Ref<Transform>& container) {
    if (!visualTemplate) {
        return;
    }
    const Ref<EffectVisualSequencer> visual = Clone(visualTemplate, container);
    PlayVisual({.Visual = visual, .Interruptable = context.Interruptable}, context);
}

void EffectVisualPlayer::PlayVisual(const DVisualHandle& handle, const DPlayContext& context) {
    _activeVisualHandles.push_back(handle);
    // Sequence actions that ask for services find them in the tool's container.
    handle.Visual->Initialize({this, [this](const Ref<Sequencer::ASequenceAction>& action) {
                                   if (action) {
                                       _diContainer->InjectInto(*action);
                                   }
                               }});
    EffectVisualSequencer::Overrides overrides{
        .Duration = context.DurationS,
        .GroundPlane = _groundPlaneGo ? Ref<SceneObject>(_groundPlaneGo) : nullptr};
    // A target unit wins over TargetPos: with caster, target unit and TargetPos all given, the
    // point is ignored. OriginPos counts only when there is neither unit.
    if (context.TargetUnit) {
        overrides.Caster = context.CasterUnit;
        overrides.Target = context.TargetUnit;
    } else if (context.CasterUnit) {
        overrides.Caster = context.CasterUnit;
        overrides.TargetPos = context.TargetPos;
    } else {
        overrides.OriginPos = context.OriginPos;
        overrides.TargetPos = context.TargetPos;
    }
    handle.Visual->Play(overrides, {.SourceId = 0});
}

bool EffectVisualPlayer::IsLoading() const {
    return _assetRegistry->HasActiveRequest();
}

void EffectVisualPlayer::TickUpdate() {
    // Walking backwards lets entries be erased on the way: with three entries, erasing index 1
    // moves the last one into its place, and that one has had its tick.
    for (size_t index = _activeVisualHandles.size(); index-- > 0;) {
        // A copy, because erase() destroys the element and Release() still needs it.
        const DVisualHandle handle = _activeVisualHandles[index];
        if (handle.Visual) {
            handle.Visual->TickUpdate();
        }
        if (!handle.Visual || !handle.Visual->IsPlaying()) {
            _activeVisualHandles.erase(_activeVisualHandles.begin() + static_cast<std::ptrdiff_t>(index));
            Release(handle);
        }
    }
}

void EffectVisualPlayer::Release(const DVisualHandle& handle) {
    if (handle.Visual) {
        handle.Visual->Shutdown();
    }
    // An asset visual goes back through its handle; a template copy has none, so its object is
    // destroyed here.
    if (handle.AssetHandle) {
        _assetRegistry->UnloadHandle(handle.AssetHandle);
    } else if (handle.Visual) {
        handle.Visual->GetSceneObject()->Destroy();
    }
}

void EffectVisualPlayer::StopAll() {
    if (_activeVisualHandles.empty()) {
        return;
    }
    // The list is emptied before anything stops, so code run by Stop() sees no active visuals.
    for (const DVisualHandle& handle : std::exchange(_activeVisualHandles, {})) {
        if (!handle.Visual) {
            continue;
        }
        handle.Visual->Stop();
        handle.Visual->Shutdown();
        if (!handle.AssetHandle) {
            handle.Visual->GetSceneObject()->Destroy();
        }
    }
    // Gives back the asset visuals together, which is why the loop destroys only the template
    // copies.
    _assetRegistry->Unload();
}

void EffectVisualPlayer::Interrupt() {
    // Nothing is erased here, so NumVisualsPlaying() still counts a stopped visual until
    // TickUpdate() finds it no longer playing.
    for (size_t index = _activeVisualHandles.size(); index-- > 0;) {
        const DVisualHandle& handle = _activeVisualHandles[index];
        if (handle.Interruptable && handle.Visual) {
            handle.Visual->Stop();
        }
    }
}

}  // namespace Tessark::Vossel
