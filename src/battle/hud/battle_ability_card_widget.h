#pragma once

#include "app/kit/pressed/press_event_handler.h"
#include "battle/model/battle_ability_card_data.h"
#include "battle/model/battle_hud_actions.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/ui/button.h"
#include "framework/fonts/sprite_sheet_name_lookup.h"
#include "framework/util/archetype_copies.h"
#include "units/widgets/ability_card_widget.h"

namespace Tessark {
class DispatchSystem;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

/// The badges that tell how buffs and debuffs will change a card's next cast.
class BattleAbilityCardWidgetBuffStatusOverlay final : public Component {
public:
    void SetBuffStatus(AbilityBuffStatus status);

private:
    SERIALIZED(Ref<SceneObject>, _critChanceUpOverlay);
    SERIALIZED(Ref<SceneObject>, _critChanceDownOverlay);
    SERIALIZED(Ref<SceneObject>, _critPowerUpOverlay);
    SERIALIZED(Ref<SceneObject>, _critPowerDownOverlay);
    SERIALIZED(Ref<SceneObject>, _offenseUpOverlay);
    SERIALIZED(Ref<SceneObject>, _offenseDownOverlay);
    SERIALIZED(Ref<SceneObject>, _tacticsOverlay);
};

/// A card that can be tapped and held in a battle. It shows whether its record can be cast, and for a spell
/// how far it has charged.
class BattleAbilityCardWidget final : public Component, public IComponentArchetypePooledItem {
public:
    static constexpr float MANA_FILL_DURATION_S = 0.35f;

    void Initialize() override;
    void Shutdown() override;
    void Reinitialize() override { ClearAbilityCardData(); }

    /// Null while the card is unbound.
    const Ref<BattleAbilityCardData>& AbilityCardData() const { return _abilityCardData; }
    Ref<RectTransform> GetRectTransform() const { return GetComponent<RectTransform>(); }
    const Ref<AbilityCardWidget>& GetAbilityCardWidget() const { return _abilityCard; }

    /// Either may be null.
    void SetAbility(Ref<BattleAbilityCardData> record,
                    const Ref<SpriteSheetNameLookup>& affinitySpriteLookup);
    void SetSelected(bool selected);
    /// A busy or impaired card keeps its scrim.
    void ShowScrim(bool show);
    void EnableClick(bool enable) { _button->SetInteractable(enable); }

    /// True when the fill starts to move.
    bool SetSpellCharge(float amount);
    void PlaySpellReadyEffects();

    void ConsumeCharges();
    void AnimateNewCharges(int count);

private:
    void ClearAbilityCardData();
    bool IsUnitCard() const;
    void ShowStatus();
    void ShowInColor(bool inColor);
    bool AnimateManaFill(float fill);
    void UpdateSpellReadyEffects(float fill);
    void ManaFillTweenCompleted();
    Action Report(DBattleAbilityCardWidgetAction::Type type);

    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<LocalizationManager> _lm{this};

    SERIALIZED(Ref<AbilityCardWidget>, _abilityCard);
    SERIALIZED(Ref<SceneObject>, _unitStatusContainer);
    SERIALIZED(Ref<SceneObject>, _stunnedOverlay);
    SERIALIZED(Ref<SceneObject>, _unitBusyOverlay);
    SERIALIZED(Ref<CanvasGroup>, _manaFillRoot);
    SERIALIZED_OPTIONAL(Ref<Image>, _manaFill);
    SERIALIZED(Ref<BattleAbilityCardWidgetBuffStatusOverlay>, _buffStatusOverlay);
    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(float, _notEnoughManaAlpha, 0.5f);
    SERIALIZED(Ref<PressEventHandler>, _pressEventHandler);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _cancelRoot);
    SERIALIZED_OPTIONAL(Ref<ParticleSystem>, _spellBecameAvailableParticles);
    SERIALIZED_OPTIONAL(Ref<ParticleSystem>, _spellAvailableVfx);
    SERIALIZED(Color, _castAvailableFillColor);
    SERIALIZED(Color, _castUnavailableFillColor);
    SERIALIZED(float, _castAvailableFillAlpha);
    SERIALIZED(float, _castUnavailableFillAlpha, 1.0f);
    SERIALIZED(float, _spellPunchPower, 0.1f);
    SERIALIZED(float, _spellPunchDuration, 0.4f);

    Ref<BattleAbilityCardData> _abilityCardData;
    float _lastManaFillAmount = 0.0f;
    /// Null without a fill image.
    Ref<ValueTween> _manaFillTween;
    Ref<Tween> _spellReadyTween;
};

}  // namespace Taviolo
