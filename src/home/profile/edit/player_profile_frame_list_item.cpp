/*
 * Runs one row of the frame list, which shows either a frame with its icon and optional effect or
 * the state for no frame. `SetData` switches between the two and loads the assets, and a tap
 * dispatches the bound frame's id, or 0 for the empty row. Two registries keep icon and effect
 * apart, so each can be unloaded alone.
 */
#include "home/profile/edit/player_profile_frame_list_item.h"

#include "framework/assets/asset_handle.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/util/engine_util.h"
#include "framework/widgets/particle.h"
#include "home/model/profile_actions.h"

namespace Taviolo {

REGISTER_TYPE(PlayerProfileFrameListItem);

void PlayerProfileFrameListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatchSystem = dependencies->DispatchSystem();
    _iconAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _effectAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _button->Clicked.Add({this, [this] {
                              _dispatchSystem->Dispatch(
                                  DPlayerProfileEditFrameAction{_isEmpty || !_frame ? 0 : _frame->Id()});
                          }});
}

void PlayerProfileFrameListItem::SetData(const Gamedata::InventoryItem* frame, bool isSelected) {
    _selectionBorder->GetSceneObject()->SetActive(isSelected);
    if (frame == nullptr) {
        // A row that showed a frame before must drop its icon and effect here, as the early return
        // skips everything below.
        _iconAssetRegistry->Unload();
        _effectAssetRegistry->Unload();
        _frame = nullptr;
        _isEmpty = true;
        _hasData = true;
        _frameImage->GetSceneObject()->SetActive(false);
        _noSelectionState->SetActive(true);
        return;
    }
    // The same frame again, such as id 4 rebound after a new selection, has nothing to load; the
    // border is already up to date.
    if (_hasData && !_isEmpty && _frame && _frame->Id() == frame->Id()) {
        return;
    }
    _frame = frame;
    _isEmpty = false;
    _hasData = true;
    _frameImage->GetSceneObject()->SetActive(true);
    _noSelectionState->SetActive(false);
    // Comes before both early returns below, so a frame without data or effect does not keep the
    // effect of the last one.
    _effectAssetRegistry->Unload();
    const auto* subData = frame->SubData_as<Gamedata::ProfileFrameSubData>();
    if (subData == nullptr) {
        return;
    }
    AssetUtil::LoadTextureAssetIntoRawImage(Str(subData->FrameIcon()), _iconAssetRegistry, _frameImage, 1.0f,
                                            nullptr, true);
    const std::string_view effect = Str(subData->EffectTemplate());
    if (effect.empty()) {
        return;
    }
    // The load can end after the row has gone, hence the weak owner; a null handle or object
    // leaves the row without an effect.
    _effectAssetRegistry->GetAsset(
        effect, false, {Weak{this}, [this](const Ref<AssetHandle>& handle) {
                            const auto object = handle ? handle->GetAsset<SceneObject>() : nullptr;
                            if (!object) {
                                return;
                            }
                            EngineUtil::SetParentAndResetTransform(object->GetTransform(),
                                                                   _frameImage->GetTransform());
                            if (const auto particle = object->GetComponent<Particle>()) {
                                particle->SetScale(_effectScaleAdjustment);
                            }
                        }});
}

void PlayerProfileFrameListItem::Shutdown() {
    _button->Clicked.Clear();
    // Tested for null, since a second shutdown finds both already cleared.
    for (const Ref<SingleAssetRegistry>& registry : {_iconAssetRegistry, _effectAssetRegistry}) {
        if (registry) {
            registry->Unload();
        }
    }
    _iconAssetRegistry = nullptr;
    _effectAssetRegistry = nullptr;
    _dispatchSystem = nullptr;
    _frame = nullptr;
    WrappedScrollRectListItem::Shutdown();
}

}  // namespace Taviolo
