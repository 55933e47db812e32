/*
 * Fills a card with the icon, frame, special image and charge pips of a unit ability or a spell.
 * The two SetAbility overloads gather the data and pass it to the smaller setters, which can also
 * be called directly. Initialize has to come first, because the icon setters use the two
 * registries and SetAlpha uses the canvas group that it creates. The pips, affinity icon and
 * special image are optional, so their setters do nothing on a card without them.
 */
#include "units/widgets/ability_card_widget.h"

#include <algorithm>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/util/engine_util.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/gamedata_extensions.h"

namespace Taviolo {

REGISTER_TYPE(AbilityCardWidget);

void AbilityCardWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _assetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _specialImageRegistry = dependencies->CreateNewSingleAssetRegistry();
    _canvasGroup = GetSceneObject()->GetOrAddComponent<CanvasGroup>();
    ShowScrim(false);
    SetAffinityIcon(nullptr);
}

void AbilityCardWidget::InitializeBattleTweens() {
    if (_chargeWidget) {
        _chargeWidget->InitializeBattleTweens();
    }
}

void AbilityCardWidget::Shutdown() {
    if (_chargeWidget) {
        _chargeWidget->Shutdown();
    }
    // Initialize creates both registries together, so testing one covers the other. The exchange
    // leaves null behind, which keeps a second Shutdown from unloading again.
    if (_assetRegistry) {
        std::exchange(_assetRegistry, nullptr)->Unload();
        std::exchange(_specialImageRegistry, nullptr)->Unload();
    }
}

void AbilityCardWidget::SetAbility(const Gamedata::UnitAbility* ability, uint64_t abilityLevel,
                                   const Gamedata::Unit* unitDef, uint64_t unitSkinItemId) {
    _abilityDef = ability;
    const Gamedata::UnitAbility& shown = Require(ability);
    SetAbilityIcon(GamedataExtensions::GetAbilityIcon(unitDef, unitSkinItemId, shown.Id()));
    SetAbilitySourceType(AbilitySourceType::Unit);
    SetSpecialImage(Str(shown.SpecialIcon()));

    const auto levels = List(shown.Levels());
    // This check has to come before the clamp: with no levels the upper bound would be 0, below
    // the lower bound of 1, and there would be no entry to index. A charge of 0 of 0 hides every
    // pip and the background.
    if (levels.empty()) {
        SetCharge(0, 0);
        return;
    }
    // Levels count from 1 and the list from 0. With five levels, level 0 is clamped to 1 and reads
    // entry 0, while level 9 is clamped to 5 and reads entry 4.
    const Gamedata::UnitAbilityLevel* level =
        levels[std::clamp<uint64_t>(abilityLevel, 1, levels.size()) - 1];
    SetCharge(level->InitialMana(), level->ManaCost());
}

void AbilityCardWidget::SetAbility(const Gamedata::Spell* spellDef) {
    SetAbilityIcon(Str(Require(spellDef).Icon()));
    SetAbilitySourceType(AbilitySourceType::Player);
    SetSpecialImage({});
}

void AbilityCardWidget::SetAbilityIcon(std::string_view iconPath) {
    _abilityImage->SetEnabled(true);
    if (iconPath.empty()) {
        // The icon that stands, and one still on its way, are the ability's shown before.
        _assetRegistry->Unload();
        _abilityImage->ClearPicture();
        return;
    }
    // A path that the registry already holds is not loaded again, so dealing the same ability
    // twice leaves the icon alone.
    if (!_assetRegistry->IsLoaded(iconPath)) {
        AssetUtil::LoadTextureAssetIntoRawImage(iconPath, _assetRegistry, _abilityImage, 1.0f, nullptr,
                                                false);
    }
}

void AbilityCardWidget::SetAbilityIcon(const Ref<Texture>& texture, bool isComing) {
    // If the registry kept its asset, a later call with that asset's path would skip the load and
    // leave this texture on the card.
    _assetRegistry->Unload();
    // A load of its own that was just called off no longer shows here.
    _abilityImage->AskForPicture();
    _abilityImage->SetEnabled(true);
    if (!texture && isComing) {
        _abilityImage->AwaitPicture();
        return;
    }
    _abilityImage->ShowPicture(texture);
}

void AbilityCardWidget::SetAbilitySourceType(AbilitySourceType sourceType) {
    const bool isUnit = sourceType == AbilitySourceType::Unit;
    _frameImage->SetSprite(isUnit ? _unitFrameSprite : _spellFrameSprite);
    if (_chargeWidget) {
        _chargeWidget->Show(isUnit);
    }
}

void AbilityCardWidget::SetSpecialImage(std::string_view path) {
    if (!_specialImage) {
        return;
    }
    EngineUtil::SetActive(_specialImage, !path.empty());
    // A card dealt again with the image that it shows keeps it, rather than loading it anew.
    const bool isShown = !path.empty() && _specialImageRegistry->IsLoaded(path) &&
                         _specialImage->GetTexture() == _specialImageRegistry->GetLoadedAsset<Texture>() &&
                         _specialImage->Alpha() >= 1.0f;
    if (!isShown) {
        AssetUtil::LoadTextureAssetIntoRawImage(path, _specialImageRegistry, _specialImage);
    }
}

void AbilityCardWidget::SetAffinityIcon(const Ref<Sprite>& sprite) {
    if (_affinityIcon) {
        _affinityIcon->SetSprite(sprite);
        EngineUtil::SetActive(_affinityIcon, static_cast<bool>(sprite));
    }
}

void AbilityCardWidget::SetAbilityImageColor(Color color) {
    _abilityImage->SetColor(color);
    _frameImage->SetColor(color);
}

void AbilityCardWidget::SetCharge(uint32_t numCharged, uint32_t maxCharges) {
    if (_chargeWidget) {
        _chargeWidget->SetCharge(numCharged, maxCharges);
        // This brings the pips back even if SetAbilitySourceType hid them for a spell, so the
        // charge should be set only on cards that are meant to show one.
        _chargeWidget->Show(true);
    }
}

void AbilityCardWidget::ConsumeCharges() {
    if (_chargeWidget) {
        _chargeWidget->ConsumeCharges();
    }
}

void AbilityCardWidget::AnimateNewCharges(int count) {
    if (_chargeWidget) {
        _chargeWidget->AnimateNewCharges(count);
    }
}

}  // namespace Taviolo
