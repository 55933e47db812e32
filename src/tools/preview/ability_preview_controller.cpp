/*
 * Runs the preview menu by answering actions from the view, from unit loading and from the layout
 * choice. One preview is held at a time: LoadPreview drops the old one and asks the registry for
 * the asset, and PreviewLoaded attaches the instance, records its sides, hands it the effect
 * player and informs the view. PositionUnits needs both a preview and a layout, so it runs when
 * either arrives. The ids gathered for the current unit's bundle feed the list and also set the
 * order for stepping to the next or previous preview.
 */
#include "tools/preview/ability_preview_controller.h"

#include "engine/scene/transform.h"
#include "framework/assets/asset_handle.h"
#include "framework/assets/asset_id.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dialogs/scrim_actions.h"
#include "tools/preview/ability_preview.h"
#include "tools/preview/ability_preview_view.h"
#include "tools/preview/asset_manifest_controller.h"
#include "tools/preview/effect_visual_player.h"
#include "units/presentation/unit_sub_object_ref_component.h"

namespace Tessark::Vossel {

using Taviolo::DResetUnitTransform;
using Taviolo::DVosselLayoutChangedAction;
using Taviolo::UnitSubObjectRefComponent;

namespace {

constexpr const char* LAYOUT_PIVOT_NAME = "Layout Pivot";

}  // namespace

Ref<AbilityPreviewView> AbilityPreviewController::PreviewView() const {
    return Cast<AbilityPreviewView>(_view);
}

void AbilityPreviewController::Initialize(Action finished, const Ref<SceneObject>& previewContainer) {
    _abilityContainer = previewContainer;
    LoadView<AbilityPreviewView>({this, [finished](const Ref<AbilityPreviewView>&) { finished(); }}, false);
    _dispatchSystem->Register(this);
}

void AbilityPreviewController::Shutdown() {
    // Actions are cut off first, so none can start a new load while the rest is taken down. The
    // view is not updated, as the base class shutdown follows.
    _dispatchSystem->Unregister(this);
    _cachedpreviewAssetIds.clear();
    UnloadPreview(false);
    AVosselController::Shutdown();
}

void AbilityPreviewController::TickUpdate() {
    if (_loadedPreview) {
        _loadedPreview->TickUpdate();
    }
    if (const Ref<AbilityPreviewView> view = PreviewView()) {
        view->TickUpdate();
    }
}

void AbilityPreviewController::HandleDispatchAction(DAbilityPreviewMenuViewAction action) {
    using enum DAbilityPreviewMenuViewAction::Type;
    switch (action.ActionType) {
        case LoadPreview:
            // The enumerators brought in by "using enum" share names with methods and hide them
            // here, so these calls need the explicit this.
            this->LoadPreview(action.PreviewAssetId);
            break;
        case ReloadPreview:
            if (!_loadedPreviewAssetId.empty()) {
                // Passes a copy, because LoadPreview takes a reference and clears this very member
                // before it uses the id. The member is also empty while a load is under way, so a
                // reload request then does nothing.
                this->LoadPreview(std::string(_loadedPreviewAssetId));
            }
            break;
        case UnloadPreview:
            this->UnloadPreview(true);
            break;
        case PlayPreview:
            PreviewAbility(action.InterruptAtS);
            break;
        case GotoNextPreview:
            this->GotoNextPreview();
            break;
        case GotoPreviousPreview:
            this->GotoPreviousPreview();
            break;
    }
}

void AbilityPreviewController::HandleDispatchAction(DUnitAssetAction action) {
    const Ref<AbilityPreviewView> view = PreviewView();
    // Only a finished load that names a unit fills the list. Other unit actions empty it, drop the
    // preview and forget the unit.
    if (action.ActionType == DUnitAssetAction::Type::Loaded && action.Unit) {
        const std::string bundle = _assetIdCache->GetAssetId(action.Unit->GetAssetId().Id).BundleName;
        const std::vector<std::string>& previews = CollectSimAssetIds(bundle);
        if (view) {
            view->SetPreviews(previews);
            view->ShowLoadedPreview(false, nullptr);
        }
        _unit = action.UnitObject;
        return;
    }
    if (view) {
        view->ClearPreviews();
    }
    UnloadPreview(false);
    _unit = nullptr;
}

void AbilityPreviewController::HandleDispatchAction(DVosselLayoutChangedAction action) {
    _layout = action.Layout;
    // A layout chosen before the preview has arrived is simply kept, and PreviewLoaded places the
    // models on it later.
    if (_layout) {
        PositionUnits();
    } else if (!_loadedPreviewAssetId.empty()) {
        // A fresh instance stands as its template has it.
        LoadPreview(std::string(_loadedPreviewAssetId));
    }
}

// Refills and returns the member list, so the reference shows new contents after the next call.
// Previews of other units' bundles are left out.
const std::vector<std::string>& AbilityPreviewController::CollectSimAssetIds(
    const std::string& unitBundleName) {
    _cachedpreviewAssetIds.clear();
    for (const std::string& assetId : _assetManifest->GetAbilityPreviewAssetIds()) {
        const std::string& bundle = _assetIdCache->GetAssetId(assetId).BundleName;
        if (bundle == unitBundleName || bundle == SHARED_UNIT_BUNDLE_NAME) {
            _cachedpreviewAssetIds.push_back(assetId);
        }
    }
    return _cachedpreviewAssetIds;
}

// The argument must not refer to _loadedPreviewAssetId, which DropPreview empties. The callback
// captures its own copy of the id, since the caller's string may be gone when the asset arrives.
void AbilityPreviewController::LoadPreview(const std::string& previewAssetId) {
    // The scrim of a load that this one replaces stays up for this one.
    DropPreview();
    _loadScrim.Take(_dispatchSystem.Get());
    _previewAssetRegistry->GetAsset(previewAssetId, false,
                                    {this, [this, previewAssetId](const Ref<AssetHandle>& handle) {
                                         PreviewLoaded(previewAssetId, handle);
                                     }});
}

void AbilityPreviewController::PreviewLoaded(const std::string& previewAssetId,
                                             const Ref<AssetHandle>& handle) {
    _loadedPreviewAssetId = previewAssetId;
    const Ref<SceneObject> instance = handle->GetAsset<SceneObject>();
    _loadedPreview = instance ? instance->GetComponent<AbilityPreview>() : nullptr;
    if (_loadedPreview) {
        const Ref<Transform> root = _loadedPreview->GetTransform();
        root->SetParent(_abilityContainer ? _abilityContainer->GetTransform() : nullptr, Keep::Local);
        // With no layout to stand on, the preview is turned to look along the world's right axis.
        if (!_layout) {
            root->SetRotation(Quaternion::LookRotation(Vector3::Right()));
        }
        // Sides have to be read before PositionUnits gives the models the rotations of their spawn
        // points, since they come from the way each model faces.
        RecordSides();
        _loadedPreview->Initialize(_effectVisualPlayer);
    }
    if (const Ref<AbilityPreviewView> view = PreviewView()) {
        view->ShowLoadedPreview(true, _loadedPreview);
    }
    PositionUnits();
    _loadScrim.Release();
}

std::vector<Ref<UnitSubObjectRefComponent>> AbilityPreviewController::UnitModels() const {
    return _loadedPreview ? _loadedPreview->GetComponentsInChildren<UnitSubObjectRefComponent>()
                          : std::vector<Ref<UnitSubObjectRefComponent>>{};
}

void AbilityPreviewController::RecordSides() {
    _unitSide.clear();
    for (const Ref<UnitSubObjectRefComponent>& model : UnitModels()) {
        // A forward z of exactly 0 counts as left.
        _unitSide.emplace_back(model, model->GetTransform()->Forward().z >= 0);
    }
}

void AbilityPreviewController::UnloadPreview(bool updateView) {
    DropPreview();
    // An aborted load never arrives to let go of its scrim.
    _loadScrim.Release();
    if (updateView) {
        if (const Ref<AbilityPreviewView> view = PreviewView()) {
            view->ShowLoadedPreview(false, nullptr);
        }
    }
}

void AbilityPreviewController::DropPreview() {
    _loadedPreviewAssetId.clear();
    // The member is emptied before the shutdown, so nothing reached from there can find the old
    // preview. Shutdown stops the running visuals before the registry gives up the asset they came
    // with.
    if (const Ref<AbilityPreview> preview = std::exchange(_loadedPreview, nullptr)) {
        preview->Shutdown();
        _unitSide.clear();
    }
    // Runs even when no preview is held, since a load may still be on its way.
    _previewAssetRegistry->Unload();
}

void AbilityPreviewController::PreviewAbility(std::optional<float> interruptAtS) {
    // A play request during a running play is ignored rather than restarting it.
    if (!_loadedPreview || _loadedPreview->IsPlaying()) {
        return;
    }
    _loadedPreview->Play(_unitAssetRegistry->GetLoadedAsset<SceneObject>(), interruptAtS);
}

// Gives -1 both when nothing is loaded and when the loaded preview is not in the current unit's
// list.
int AbilityPreviewController::LoadedIndex() const {
    const auto found = std::ranges::find(_cachedpreviewAssetIds, _loadedPreviewAssetId);
    return _loadedPreviewAssetId.empty() || found == _cachedpreviewAssetIds.end()
               ? -1
               : static_cast<int>(found - _cachedpreviewAssetIds.begin());
}

void AbilityPreviewController::GotoNextPreview() {
    if (_cachedpreviewAssetIds.empty()) {
        return;
    }
    const int count = static_cast<int>(_cachedpreviewAssetIds.size());
    // With three entries, index 2 wraps to (2 + 1) % 3 = 0, and the -1 of no loaded preview also
    // leads to entry 0.
    const std::string next = _cachedpreviewAssetIds[(LoadedIndex() + 1) % count];
    // Loading lets go of the preview held before.
    LoadPreview(next);
}

void AbilityPreviewController::GotoPreviousPreview() {
    if (_cachedpreviewAssetIds.empty()) {
        return;
    }
    int previous = LoadedIndex() - 1;
    // Index 0 gives -1 and a missing one gives -2, and both wrap to the last entry.
    if (previous < 0) {
        previous = static_cast<int>(_cachedpreviewAssetIds.size()) - 1;
    }
    const std::string chosen = _cachedpreviewAssetIds[previous];
    LoadPreview(chosen);
}

// Moves the preview root onto the unit, then gives each model a spawn point of its side. The root
// goes first because the models hang below it and would be carried off their points by a later
// move.
void AbilityPreviewController::PositionUnits() {
    if (!_loadedPreview || !_layout) {
        return;
    }
    const std::vector<Ref<UnitSubObjectRefComponent>> models = UnitModels();
    const Ref<Transform> root = _loadedPreview->GetTransform();
    if (_unit) {
        // The reset is sent before the unit's transform is read for the root.
        _dispatchSystem->Dispatch(DResetUnitTransform{});
        root->SetPosition(_unit->GetTransform()->Position());
        root->SetRotation(_unit->GetTransform()->Rotation());
    }

    // The layout turns with the preview container, about the world origin, while the models take their
    // places.
    const Ref<Transform> layout = _layout->GetTransform();
    const Quaternion layoutRotation = layout->Rotation();
    const Ref<Transform> layoutParent = layout->Parent();
    const Ref<SceneObject> pivot = SceneObject::Create(LAYOUT_PIVOT_NAME);
    // Keeping the world placement means that nothing moves yet; the turn comes from rotating the
    // pivot below.
    layout->SetParent(pivot->GetTransform(), Keep::World);
    if (_abilityContainer) {
        pivot->GetTransform()->SetRotation(_abilityContainer->GetTransform()->Rotation());
    }
    const std::vector<Ref<Transform>> lefts = _layout->LeftSpawnPoints();
    const std::vector<Ref<Transform>> rights = _layout->RightSpawnPoints();
    // Left models begin at the second left point and right models at the first right one. For
    // models left, right, left the indexes are 1, 0 and 2, so with only two left points the last
    // one finds no place.
    size_t left = 1;
    size_t right = 0;
    for (const Ref<UnitSubObjectRefComponent>& model : models) {
        const auto side =
            std::ranges::find(_unitSide, model, &std::pair<Ref<UnitSubObjectRefComponent>, bool>::first);
        // A model with no recorded side is treated as right.
        const bool isLeft = side != _unitSide.end() && side->second;
        // Models beyond the layout's room keep the place that the template gave them.
        const Ref<Transform> point = isLeft ? (left < lefts.size() ? lefts[left] : nullptr)
                                            : (right < rights.size() ? rights[right] : nullptr);
        (isLeft ? left : right) += 1;
        if (point) {
            model->GetTransform()->SetPosition(point->Position());
            model->GetTransform()->SetRotation(point->Rotation());
        }
    }
    // The layout goes back to its own parent before the pivot is destroyed, and its rotation is
    // then set from the value saved above, as keeping the world placement would keep the turn.
    layout->SetParent(layoutParent, Keep::World);
    layout->SetRotation(layoutRotation);
    pivot->DestroyNow();
}

}  // namespace Tessark::Vossel
