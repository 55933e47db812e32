#include "home/profile/player_profile_trophy_list_item.h"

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
    // The models stand outside the list, so that the rows can wrap without carrying them.
    if (_trophyRoot && _layoutGrp) {
        _trophyRoot->SetParent(_layoutGrp, Keep::World);
    }
}

void PlayerProfileTrophyListItem::SetData(const Gamedata::InventoryItem* trophy) {
    if (trophy == nullptr) {
        _nameLabel->SetText("");
        return;
    }
    _nameLabel->SetText(_lm->Localize(Str(trophy->NameKey())));
    const std::string_view model = Str(trophy->ProfileTrophy3DIcon());
    if (model.empty() || !_renderTexture || !_trophyRoot) {
        return;
    }
    _singleAssetRegistry->GetAsset(model, false,
                                   {Weak{this}, [this](const Ref<AssetHandle>& handle) {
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
