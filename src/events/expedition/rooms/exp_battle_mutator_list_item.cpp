/*
 * Shows a mutator's name and icon, and hands taps to the action its owner passes in. Initialize
 * must run before SetData, which uses the localization and the icon registry.
 */
#include "events/expedition/rooms/exp_battle_mutator_list_item.h"

#include "engine/scene/scene_object.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/localization/localization_manager.h"

namespace Taviolo {

REGISTER_TYPE(ExpBattleMutatorListItem);

void ExpBattleMutatorListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dataIconAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _lm = dependencies->LocManager();
}

void ExpBattleMutatorListItem::SetData(const Serverproto::BattleMutator& mutator, Action clicked) {
    SetIcon(mutator.icon());
    _mutatorLabel->SetText(_lm->Localize(mutator.name_key()));
    // The action is added to the event, not put in place of an earlier one; Shutdown is what
    // removes it.
    _button->Clicked.Add(clicked);
}

// Exactly one of the two images is active: the default for an empty id, otherwise the loaded one.
void ExpBattleMutatorListItem::SetIcon(std::string_view assetId) {
    _defaultIcon->GetSceneObject()->SetActive(assetId.empty());
    _dataIcon->GetSceneObject()->SetActive(!assetId.empty());
    if (!assetId.empty()) {
        AssetUtil::LoadTextureAssetIntoRawImage(assetId, _dataIconAssetRegistry, _dataIcon, 1.0f, nullptr,
                                                true);
    }
}

void ExpBattleMutatorListItem::Shutdown() {
    // The registry is null if Initialize never ran, so Shutdown can also be called on such an
    // item.
    if (_dataIconAssetRegistry) {
        _dataIconAssetRegistry->Unload();
    }
    _button->Clicked.Clear();
}

}  // namespace Taviolo
