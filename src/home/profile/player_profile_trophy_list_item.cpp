/*
 * Shows a trophy's name and, where the row has a render texture and a model root, its model as
 * filmed by the row's own camera. Initialize moves that root out of the row and records how the
 * camera saw it; a callback on the canvas then restores that view as the row moves. SetData loads
 * the model, which ShowModel hangs under the root. Shutdown must run to end the callback and
 * unload the asset.
 */
#include "home/profile/player_profile_trophy_list_item.h"

#include "engine/ui/canvas.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/engine_util.h"
#include "units/widgets/unit_details_shards.h"

namespace Taviolo {

REGISTER_TYPE(PlayerProfileTrophyListItem);

void PlayerProfileTrophyListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                             Ref<RenderTexture> renderTexture,
                                             const Ref<Transform>& layoutGroup) {
    _lm = dependencies->LocManager();
    _singleAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _renderTexture = std::move(renderTexture);
    _layoutGrp = layoutGroup;
    _image->SetTexture(_renderTexture);
    _image->GetSceneObject()->SetActive(static_cast<bool>(_renderTexture));
    if (Camera) {
        Camera->SetTargetTexture(_renderTexture);
    }
    // The models stand outside the list, so that the rows can wrap without carrying them; each follows its
    // row's camera, which the row does carry.
    if (_trophyRoot && _layoutGrp) {
        // The pose is taken once, while the root still stands in the row. Another Initialize must
        // neither measure the moved root nor add a second callback.
        if (Camera && !_rootSeenFromCamera) {
            const Ref<Transform> camera = Camera->GetTransform();
            Vector3 scale = _trophyRoot->WorldScale();
            const Vector3 cameraScale = camera->WorldScale();
            for (int axis = 0; axis < 3; ++axis) {
                // The scale is kept relative to the camera: a root of 2 under a camera of 0.5
                // gives 4. A zero camera axis divides by 1 instead.
                scale[axis] /= cameraScale[axis] != 0.0f ? cameraScale[axis] : 1.0f;
            }
            _rootSeenFromCamera =
                Pose{camera->InverseTransformPoint(_trophyRoot->Position()),
                     (camera->Rotation().Inverse() * _trophyRoot->Rotation()).Normalized(), scale};
            Canvas::WillRender().Add({Weak{this}, &PlayerProfileTrophyListItem::KeepModelBeforeCamera});
        }
        // Keeping the world pose means the change of parent does not itself move the model.
        _trophyRoot->SetParent(_layoutGrp, Keep::World);
    }
}

void PlayerProfileTrophyListItem::KeepModelBeforeCamera() {
    if (!_rootSeenFromCamera || !Camera || !_trophyRoot || !_layoutGrp) {
        return;
    }
    const Ref<Transform> camera = Camera->GetTransform();
    _trophyRoot->SetPosition(camera->TransformPoint(_rootSeenFromCamera->Position));
    _trophyRoot->SetRotation(camera->Rotation() * _rootSeenFromCamera->Rotation);
    Vector3 scale = camera->WorldScale();
    const Vector3 shelfScale = _layoutGrp->WorldScale();
    for (int axis = 0; axis < 3; ++axis) {
        scale[axis] *= _rootSeenFromCamera->Scale[axis];
        // Only the local scale can be set, so the shelf's own scale is divided out. A kept scale
        // of 4 with the camera at 0.25 and the shelf at 0.5 gives 4 * 0.25 / 0.5 = 2.
        scale[axis] /= shelfScale[axis] != 0.0f ? shelfScale[axis] : 1.0f;
    }
    if (scale != _trophyRoot->LocalScale()) {
        _trophyRoot->SetLocalScale(scale);
    }
}

void PlayerProfileTrophyListItem::StopFollowingCamera() {
    // A stored pose also marks that the callback is registered, so a second call does nothing.
    if (_rootSeenFromCamera) {
        Canvas::WillRender().Remove({Weak{this}, &PlayerProfileTrophyListItem::KeepModelBeforeCamera});
        _rootSeenFromCamera.reset();
    }
}

void PlayerProfileTrophyListItem::SetData(const Gamedata::InventoryItem* trophy) {
    if (trophy == nullptr) {
        _nameLabel->SetText("");
        return;
    }
    _nameLabel->SetText(_lm->Localize(Str(trophy->NameKey())));
    const std::string_view model = Str(trophy->ProfileTrophy3DIcon());
    // Without any one of these the row stays with its name, and no asset is requested.
    if (model.empty() || !_renderTexture || !_trophyRoot) {
        return;
    }
    _singleAssetRegistry->GetAsset(model, false,
                                   {Weak{this}, [this](const Ref<AssetHandle>& handle) {
                                        // A null handle is passed on as a null model, which
                                        // ShowModel stores without showing anything.
                                        ShowModel(handle ? handle->GetAsset<SceneObject>() : nullptr);
                                    }});
}

void PlayerProfileTrophyListItem::ShowModel(const Ref<SceneObject>& model) {
    // The row's registry holds one model, and has let the former one go.
    _model = model;
    if (!_model) {
        return;
    }
    EngineUtil::SetParentAndResetTransform(_model->GetTransform(), _trophyRoot);
    _model->GetOrAddComponent<UnitDetailsShards>()->Initialize(nullptr);
}

void PlayerProfileTrophyListItem::Shutdown() {
    // The canvas event is shared and outlives the row, so the callback is taken off before the
    // references it uses are dropped.
    StopFollowingCamera();
    if (_singleAssetRegistry) {
        _singleAssetRegistry->Unload();
    }
    _singleAssetRegistry = nullptr;
    _lm = nullptr;
    _model = nullptr;
    _renderTexture = nullptr;
    _layoutGrp = nullptr;
    WrappedScrollRectListItem::Shutdown();
}

}  // namespace Taviolo
