#pragma once

#include <map>
#include <set>
#include <span>
#include <vector>

#include "battle/hud/battle_ability_card_widget.h"
#include "battle/hud/battle_hand_actions.h"
#include "battle/model/battle_actions.h"
#include "framework/util/component_archetype_pool.h"
#include "framework/views/view.h"

namespace Taviolo {

class AuraListView;
class BattleCastController;
class BattleFullscreenInputHandler;

/// The local player's hand: a tray with the abilities of the unit whose turn it is, and one with the spells,
/// which also peeks in when a spell becomes ready. Its template carries the stage's input and the two lists
/// of auras as well.
class BattlePlayerHandView final
    : public AStandardView,
      public Handles<DBattleMsgAction<BattleUpdate::PlayerSpellCharge>, DBattleCastStatusAction,
                     DAbilityCardIconLoadedAction, DBattleCinematicAction> {
public:
    using Cards = std::span<const Ref<BattleAbilityCardData>>;

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<SpriteSheetNameLookup>, AffinitySpriteLookup);
        SERIALIZED(Ref<BattleAbilityCardWidget>, UnitCardArchetype);
        SERIALIZED(Ref<Transform>, DefaultUnitCardTransformParent);
        SERIALIZED(Ref<Transform>, BattleGrantedUnitCardTransformParent);
        SERIALIZED(Ref<BattleAbilityCardWidget>, UnitPassiveCardArchetype);
        SERIALIZED(Ref<BattleAbilityCardWidget>, SpellCardArchetype);
        SERIALIZED(Ref<BattleFullscreenInputHandler>, FullscreenInputHandler);
        SERIALIZED(Ref<RectTransform>, CardTray);
        SERIALIZED(Ref<RectTransform>, SpellTrayRoot);
        SERIALIZED(Ref<RectTransform>, PassiveAbilitiesRoot);
        SERIALIZED(Ref<AuraListView>, PlayerAuras);
        SERIALIZED(Ref<AuraListView>, OpponentAuras);
        SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, VictoryAudio);
        SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, DefeatAudio);
        SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, ActivatedAbilityReadyAudio);
    };

    void TickUpdate();

    void ShowHand(float delayS);
    /// Also calls off a delayed `ShowHand`.
    void HideHand();
    /// Unless permanent, it shows for a moment and takes no taps.
    void ShowSpellTray(bool permanent);
    void HideSpellTray();
    void EnableCanvas(bool enabled) { Fields().MainCanvas->SetEnabled(enabled); }

    // A new deal, and changes to the records of the last one.
    void SetUnitCards(Cards cards);
    void SetSpellCards(Cards cards);
    void UpdateUnitCardData(Cards cards);
    void UpdateSpellCardData(Cards cards);

    /// Dims all other cards. Null undoes that.
    void SelectCard(const Ref<BattleAbilityCardWidget>& selected);
    /// The first card of a living unit that is not impaired.
    Ref<BattleAbilityCardWidget> GetFirstValidCard() const;
    Ref<BattleFullscreenInputHandler> GetFullScreenInputHandler() const;

    void PlayVictoryAudio() { PlayAudio(Fields().VictoryAudio); }
    void PlayDefeatAudio() { PlayAudio(Fields().DefeatAudio); }

    void AddAura(const Gamedata::Aura& aura, bool isPlayer, const Message<BattleBootstrap::Unit>& unit,
                 int32_t abilityId);
    /// For the rest of the battle.
    void RemoveAura(const Gamedata::Aura& aura, bool isPlayer);
    void AddBattleChoice(const BattleUpdate::BattleChoiceAccepted& choice);
    void RemoveBattleChoice(uint64_t id);
    void UpdateBattleChoiceStatus(const BattleUpdate::BattleChoiceStatusUpdated& status);

private:
    using CardPool = ComponentArchetypePool<BattleAbilityCardWidget>;

    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;
    void ViewHidden() override;
    /// "*ability:0", "*passive:1" and "*spell:0" name the cards on the screen.
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;

    void HandleDispatchAction(DBattleMsgAction<BattleUpdate::PlayerSpellCharge> action) override;
    void HandleDispatchAction(DBattleCastStatusAction action) override;
    void HandleDispatchAction(DAbilityCardIconLoadedAction action) override;
    void HandleDispatchAction(DBattleCinematicAction action) override;

    Ref<CardPool> CreatePool(const Ref<BattleAbilityCardWidget>& archetype, int size);
    void CreateTweens();
    /// Null for an ability that gets no card.
    Ref<BattleAbilityCardWidget> SpawnUnitCard(const BattleBootstrap::Ability& ability);
    void Bind(const Ref<BattleAbilityCardWidget>& widget, const Ref<BattleAbilityCardData>& card);
    void Rebind(const CardPool& pool, const Ref<BattleAbilityCardData>& card);
    void AnimateGainedCharges(BattleAbilityCardWidget& widget, const BattleAbilityCardData& card);
    float SpellChargeOf(const BattleAbilityCardData& card) const;
    const Ref<AuraListView>& AurasOf(bool isPlayer) const;
    void PlayAudio(const Ref<Audio::AudioClipGroup>& group);

    Inject<BattleCastController> _castController{this};

    /// The charge that each card had when it was last dealt.
    std::map<DBattleAbilityId, int> _lastAbilityCharges;
    // Null while the template is not loaded.
    Ref<CardPool> _unitCardWidgets;
    Ref<CardPool> _unitPassiveCardWidgets;
    Ref<CardPool> _spellCardWidgets;
    Ref<TweenSequence> _openingTweenSequence;
    Ref<Tween> _showSpellTraySequence;
    bool _isSpellTrayShown = false;
    bool _showSpellTrayPermanently = false;
    float _spellTrayHideDelayS = 0.0f;
    float _showHandDelayS = 0.0f;
    std::set<uint64_t> _disabledAuras;
};

}  // namespace Taviolo
