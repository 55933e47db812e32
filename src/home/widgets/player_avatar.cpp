/*
 * Shows a player's picture, frame and frame effect from two inventory item ids. SetData resolves
 * the ids through the game data and requests the assets from one registry, which it empties first
 * so that nothing of the previous player remains. The effect arrives through a callback, which
 * places it under the frame and scales it by the factor that OnEnable worked out. Initialize must
 * run before SetData.
 */
#include "home/widgets/player_avatar.h"

#include "framework/assets/asset_handle.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/util/engine_util.h"
#include "framework/widgets/particle.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(PlayerAvatar);

void PlayerAvatar::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _assetRegistry = dependencies->Resolve<AssetRegistry>();
    _gamedataDc = dependencies->Resolve<GamedataDomainController>();
    EngineUtil::SetActive(_avatar, true);
    EngineUtil::SetActive(_frame, true);
}

void PlayerAvatar::Shutdown() {
    if (_assetRegistry) {
        _assetRegistry->Unload();
    }
    _assetRegistry = nullptr;
    _gamedataDc = nullptr;
}

void PlayerAvatar::SetData(uint64_t avatarItemId, uint64_t frameItemId) {
    // An id of 0 or an unknown one yields an empty item, so the lookups below read empty names and
    // need no null checks.
    const auto item = [this](uint64_t id) -> const Gamedata::InventoryItem& {
        return OrEmpty(id != 0 ? _gamedataDc->GetInventoryItem(id) : nullptr);
    };
    const std::string_view picture = Str(item(avatarItemId).Icon());
    const auto& frame = OrEmpty(item(frameItemId).SubData_as<Gamedata::ProfileFrameSubData>());
    _avatar->SetEnabled(!picture.empty());
    _frame->SetEnabled(!Str(frame.FrameIcon()).empty());

    // Has to come before the loads: the registry is shared by all three assets, and unloading
    // later would drop the new ones.
    _assetRegistry->Unload();
    AssetUtil::LoadTextureAssetIntoRawImage(picture, _assetRegistry, _avatar);
    AssetUtil::LoadTextureAssetIntoRawImage(Str(frame.FrameIcon()), _assetRegistry, _frame);
    if (const std::string effect(Str(frame.EffectTemplate())); !effect.empty()) {
        LoadEffect(effect);
    }
}

void PlayerAvatar::OnEnable() {
    UiComponent::OnEnable();
    const float width = GetRectTransform()->GetRect().width;
    // A width of 125 against a design width of 250 halves the effect, and the local scale
    // multiplies that. A width of 0, as before layout, counts as the design width.
    _effectScaleAdjustment =
        (width == 0.0f ? 1.0f : width / _designTimeWidth) * GetTransform()->LocalScale().x;
}

void PlayerAvatar::LoadEffect(const std::string& assetId) {
    // The id is captured by value, since the callback may outlive the reference passed in.
    const auto place = [this, assetId](const Ref<AssetHandle>& handle) {
        const Ref<SceneObject> effect = handle ? handle->GetAsset<SceneObject>() : nullptr;
        if (!effect) {
            LogError("Asset id {0} maps to nothing, or to no scene object", assetId);
            return;
        }
        EngineUtil::SetParentAndResetTransform(effect->GetTransform(), _frame->GetTransform());
        if (const auto particle = effect->GetComponent<UI::Particle>()) {
            // Read when the effect arrives, so an enable during loading still counts.
            particle->SetScale(_effectScaleAdjustment);
        }
    };
    _assetRegistry->GetAsset(assetId, false, {this, place});
}

}  // namespace Taviolo
