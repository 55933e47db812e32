/*
 * Turns menu actions and unit changes into effect playback and keeps the buttons in step. A loaded
 * unit fills the effect list from its bundle; a play request goes to the visual player with that
 * unit as caster and the dummy, if there is one, as target. TickUpdate() advances the player and
 * puts the menu back once nothing plays or loads. The view can be missing, so each use checks it
 * first.
 */
#include "tools/preview/effect_controller.h"

#include "framework/assets/asset_handle.h"
#include "framework/assets/asset_id.h"
#include "framework/assets/single_asset_registry.h"
#include "tools/preview/asset_manifest_controller.h"
#include "tools/preview/effect_view.h"
#include "tools/preview/effect_visual_player.h"

namespace Tessark::Vossel {

bool EffectController::IsPlaying() const {
    return _visualManager->NumVisualsPlaying() > 0 || _visualManager->IsLoading();
}

Ref<EffectView> EffectController::View() const {
    return Cast<EffectView>(_view);
}

void EffectController::Initialize(Action finished,
                                  [[maybe_unused]] const Ref<SceneObject>& previewContainer) {
    _dispatchSystem->Register(this);
    LoadView<EffectView>({this, [finished](const Ref<EffectView>&) { finished(); }}, false);
}

// Actions are cut off first, so none can ask for a new target while the old one is being unloaded.
void EffectController::Shutdown() {
    _dispatchSystem->Unregister(this);
    _targetAssetRegistry->Unload();
    _target = nullptr;
    AVosselController::Shutdown();
}

void EffectController::TickUpdate() {
    _visualManager->TickUpdate();
    // An effect still loading counts as playing, or its Stop button would go before it has begun.
    if (!IsPlaying()) {
        if (const Ref<EffectView> view = View()) {
            view->ShowStop(false);
            view->SetRemaingTime(0);
        }
    }
}

void EffectController::HandleDispatchAction(DEffectMenuViewAction action) {
    switch (action.ActionType) {
        case DEffectMenuViewAction::Type::PlayEffect:
            PlayEffectVisual(action.AssetId, action.ExpireTime);
            break;
        case DEffectMenuViewAction::Type::StopEffect:
            _visualManager->StopAll();
            break;
        case DEffectMenuViewAction::Type::CreateTarget:
            if (const Ref<EffectView> view = View()) {
                // The buttons swap before the request, so that a failure answered at once can
                // still swap them back through TargetFailed().
                view->ShowCreateTarget(false);
            }
            _targetAssetRegistry->GetAsset(TARGET_ASSET_ID, false,
                                           {this, [this](const Ref<AssetHandle>& handle) {
                                                _target = handle->GetAsset<SceneObject>();
                                                if (!_target) {
                                                    TargetFailed();
                                                }
                                            }});
            break;
        case DEffectMenuViewAction::Type::DestroyTarget:
            _targetAssetRegistry->Unload();
            _target = nullptr;
            if (const Ref<EffectView> view = View()) {
                view->ShowCreateTarget(true);
            }
            break;
    }
}

void EffectController::TargetFailed() {
    if (const Ref<EffectView> view = View()) {
        view->ShowCreateTarget(true);
    }
}

void EffectController::HandleDispatchAction(DUnitAssetAction action) {
    const Ref<EffectView> view = View();
    if (!view) {
        return;
    }
    // Another kind of unit action, or a load that brought no unit, empties the list, so effects of
    // a unit that has left cannot be picked.
    if (action.ActionType == DUnitAssetAction::Type::Loaded && action.Unit) {
        view->SetEffects(
            CollectEffectAssetIds(_assetIdCache->GetAssetId(action.Unit->GetAssetId().Id).BundleName));
    } else {
        view->ClearEffects();
    }
}

// Returns the shared cache, which the next call overwrites; the view takes its own copy. With unit
// bundle A and effects in bundles A, B and A, the result is the first and third ids.
const std::vector<std::string>& EffectController::CollectEffectAssetIds(const std::string& unitBundleName) {
    _cachedEffectAssetIds.clear();
    for (const std::string& assetId : _assetManifest->GetEffectVisualAssetIds()) {
        if (_assetIdCache->GetAssetId(assetId).BundleName == unitBundleName) {
            _cachedEffectAssetIds.push_back(assetId);
        }
    }
    return _cachedEffectAssetIds;
}

void EffectController::PlayEffectVisual(const std::string& assetId, float expireTime) {
    // A second request is dropped, not queued, even while the first is still loading.
    if (IsPlaying()) {
        return;
    }
    // Without a dummy the target is null, and the player aims at the context's untouched TargetPos
    // instead.
    _visualManager->PlayVisual(assetId, {.CasterUnit = _unitAssetRegistry->GetLoadedAsset<SceneObject>(),
                                         .TargetUnit = _target,
                                         .DurationS = expireTime});
    if (const Ref<EffectView> view = View()) {
        view->ShowStop(true);
    }
}

}  // namespace Tessark::Vossel
