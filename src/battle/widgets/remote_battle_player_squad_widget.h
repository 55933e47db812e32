/*
 * Declares a panel that is initialized once, filled with a squad, and then animated in and out.
 * ShowCards and HideCards lead to the same Animate, which swaps the start and end of each move by
 * direction. Two lists link the steps: the cards that the last squad filled, and the sequences
 * built from them.
 */
#pragma once

#include <optional>
#include <vector>

#include "battle/model/versus_squad.h"
#include "engine/scene/routine.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "home/widgets/player_avatar.h"
#include "units/widgets/spell_list_item.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

/// One player's panel on the versus screen. Its unit cards fly in one after another, and then its spell cards
/// turn up; they leave the other way round.
class RemoteBattlePlayerSquadWidget : public UiComponent {
public:
    using Data = VersusSquad;

    // None hides both containers, CardBacks shows only the number of spells, and CardFronts shows
    // the spells themselves.
    enum class ExtraCardDisplay { None, CardBacks, CardFronts };

    /// In degrees.
    struct SpellCardRotation {
        // The angle about the z axis while the cards are turned away; `to` is the angle while they
        // are up.
        SERIALIZED(float, from);
        SERIALIZED(float, to);
    };

    /// In seconds.
    struct TweenTime {
        SERIALIZED(float, CardTweenInOut);
        // Runs from the start of one card to the start of the next, so cards overlap when it is
        // shorter than their slide.
        SERIALIZED(float, NextCardWaiting);
        // On the way out this also holds back every unit card, since the spells turn away first.
        SERIALIZED(float, SpellCardRotation);
        SERIALIZED(float, PlayerAvatarTransInOut);
        SERIALIZED(float, CardScalePunch);
    };

    virtual void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    virtual void Shutdown();

    void SetPlayerData(const std::optional<Data>& data, ExtraCardDisplay display);
    void ShowPvpStats(bool show);
    void ShowKothStats(bool show);

    // The wait holds back the whole set, the avatar included.
    void ShowCards(float waitingS) { Animate(CardsTransition::TransIn, waitingS); }
    void HideCards() { Animate(CardsTransition::TransOut, 0); }

private:
    enum class CardsTransition { TransIn, TransOut };

    void ShowUnits(const Data& data);
    void ShowSpells(const Data& data, ExtraCardDisplay display);
    void ShowStats(const Data& data);

    void Animate(CardsTransition transition, float waitingS);
    Ref<TweenSequence> BuildSpellSequence(bool isIn);
    void BuildUnitCardSequences(const Ref<TweenSequence>& spells, bool isIn);
    void BuildAvatarSequence(bool isIn);
    Ref<TweenSequence> NewSequence();
    Ref<Tween> Slide(const Ref<RectTransform>& rect, Vector2 from, Vector2 to, float seconds);
    Routine PlayAfter(float seconds);
    void KillSequences();

    Ref<AssetRegistry> _assetRegistry;
    Ref<LocalizationManager> _lm;
    // In slot order, which matters: the first and the last card are the ones that can carry the
    // spells.
    std::vector<Ref<UnitListItem>> _unitItemsToActivate;
    // Holds the sequences of either direction, one for each unit card and one for the avatar.
    std::vector<Ref<TweenSequence>> _allTransInSeqs;

    SERIALIZED(Ref<PlayerAvatar>, _playerAvatar);
    SERIALIZED(Ref<Label>, _playerNameLabel);
    SERIALIZED(Ref<Label>, _clubNameLabel);
    SERIALIZED(Ref<Label>, _playerPowerLabel);
    SERIALIZED(Ref<SceneObject>, _pvpStatsContainer);
    SERIALIZED(Ref<RawImage>, _pvpRankIcon);
    SERIALIZED(Ref<Label>, _pvpRankLabel);
    SERIALIZED(Ref<Label>, _pvpScoreLabel);
    SERIALIZED(Ref<SceneObject>, _kothStatsContainer);
    SERIALIZED(Ref<Label>, _kothRankLabel);
    // Units of a squad beyond the number of these cards are not shown.
    SERIALIZED(std::vector<Ref<UnitListItem>>, _units);
    SERIALIZED(std::vector<Ref<SpellListItem>>, _spells);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _spellCardBack1);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _spellCardBack2);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _cardBacksContainer);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _cardFrontsContainer);
    SERIALIZED_OPTIONAL(Ref<RectTransform>, _playerAvatarObject);
    // The place away from the row, shared by the cards and the avatar.
    SERIALIZED_OPTIONAL(Ref<RectTransform>, _cardsTweenStartPos);
    SERIALIZED_OPTIONAL(Ref<RectTransform>, _cardsTweenEndPos);
    SERIALIZED(SpellCardRotation, _spellCardRotation);
    SERIALIZED(TweenTime, _tweenTime);
};

}  // namespace Taviolo
