#pragma once

#include <string_view>

#include "battle/model/battle_ability_id.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "gamedata/tables.h"
#include "units/widgets/ability_charge_widget.h"

namespace Tessark {
class SingleAssetRegistry;
namespace UI {
class WidgetDependencyContainer;
}
}  // namespace Tessark

namespace Taviolo {

/// The picture of one ability or spell in its frame, with the pips of its charge. Its owner initializes it
/// and shuts it down.
class AbilityCardWidget final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    /// For a card whose pips move.
    void InitializeBattleTweens();
    void Shutdown();

    /// Shows the ability as it starts a battle at that level, with the icon that the skin gives it.
    void SetAbility(const Gamedata::UnitAbility* ability, uint64_t abilityLevel,
                    const Gamedata::Unit* unitDef, uint64_t unitSkinItemId);
    void SetAbility(const Gamedata::Spell* spellDef);

    void SetAbilityIcon(std::string_view iconPath);
    /// A texture loaded elsewhere; with none, the sign of an icon on its way, or the mark of one that failed.
    void SetAbilityIcon(const Ref<Texture>& texture, bool isComing = false);
    void SetAbilitySourceType(AbilitySourceType sourceType);
    /// An empty path hides it.
    void SetSpecialImage(std::string_view path);
    void SetAffinityIcon(const Ref<Sprite>& sprite);
    /// Of the icon and the frame.
    void SetAbilityImageColor(Color color);
    void SetAlpha(float alpha) { _canvasGroup->SetAlpha(alpha); }
    void ShowScrim(bool show) { _scrim->SetActive(show); }

    void SetCharge(uint32_t numCharged, uint32_t maxCharges);
    void ConsumeCharges();
    void AnimateNewCharges(int count);

    /// The unit ability that was last set, if any.
    const Gamedata::UnitAbility* AbilityDef() const { return _abilityDef; }
    Ref<RectTransform> GetRectTransform() const { return GetComponent<RectTransform>(); }

private:
    SERIALIZED(Ref<RawImage>, _abilityImage);
    SERIALIZED(Ref<SceneObject>, _scrim);
    SERIALIZED(Ref<Image>, _frameImage);
    SERIALIZED(Ref<Sprite>, _unitFrameSprite);
    SERIALIZED(Ref<Sprite>, _spellFrameSprite);
    SERIALIZED_OPTIONAL(Ref<Image>, _affinityIcon);
    SERIALIZED_OPTIONAL(Ref<AbilityChargeWidget>, _chargeWidget);
    SERIALIZED_OPTIONAL(Ref<RawImage>, _specialImage);

    Ref<SingleAssetRegistry> _assetRegistry;
    Ref<SingleAssetRegistry> _specialImageRegistry;
    const Gamedata::UnitAbility* _abilityDef = nullptr;
    Ref<CanvasGroup> _canvasGroup;
};

}  // namespace Taviolo
