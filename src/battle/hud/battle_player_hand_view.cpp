/*
 * Deals ability cards into pooled widgets, slides the card tray and the spell tray into view, and
 * passes auras and battle choices on to their lists. The pools and tweens are built when the
 * template loads, before the view registers for dispatched actions, and shutdown unregisters
 * before it destroys them. A new deal empties a pool and spawns from it again, whereas updates and
 * dispatched actions find the widgets already out and change them in place. The spell tray's
 * visibility rests on a permanent flag and a countdown that showing, hiding and ticking share, so
 * `TickUpdate` has to keep running for a peek or a delayed hand to finish.
 */
#include "battle/hud/battle_player_hand_view.h"

#include <algorithm>

#include "battle/hud/aura_list_view.h"
#include "battle/hud/battle_cast_controller.h"
#include "battle/stage/battle_fullscreen_input_handler.h"
#include "battle/stage/battle_unit.h"
#include "engine/core/strings.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "gamedata/server_enums.h"

namespace Taviolo {
namespace {

constexpr int INITIAL_UNIT_CARD_POOL_SIZE = 5;
constexpr int INITIAL_UNIT_PASSIVE_CARD_POOL_SIZE = 3;
constexpr int INITIAL_SPELL_CARD_POOL_SIZE = 2;

constexpr float INITIAL_TWEEN_DELAY = 0.25f;
constexpr float INITIAL_TWEEN_DURATION = 0.75f;
constexpr float INITIAL_TWEEN_HEIGHT_OFFSET = 600.0f;
constexpr Ease INITIAL_TWEEN_EASE = Ease::OutCubic;

constexpr float SPELL_TRAY_HIDE_OFFSET = 300.0f;
constexpr float SPELL_TRAY_HIDE_DELAY_S = 1.4f;
constexpr float SPELL_TRAY_TWEEN_DURATION = 0.12f;
constexpr Ease SPELL_TRAY_TWEEN_EASE = Ease::OutSine;

using CardWidgets = std::vector<Ref<BattleAbilityCardWidget>>;

// Procs count as passive too: they get the passive archetype and never set off the ready sound.
bool IsPassive(const BattleBootstrap::Ability& ability) {
    const auto type = EnumFromServer<Gamedata::UnitAbilityType>(ability.ability_type());
    return type == Gamedata::UnitAbilityType::Proc || type == Gamedata::UnitAbilityType::Passive;
}

/// Whether the ability had to charge, and has.
bool HasCharged(const BattleAbilityCardData& card) {
    // `Charge` is the current amount here and the cost is the threshold: with a cost of 3, a
    // charge of 2 fails and 3 passes. A cost of 0 fails at once, so a free ability does not count
    // as newly ready.
    const uint32_t cost = card.Ability()->mana_cost();
    return cost != 0 && card.Charge >= cost;
}

// Compares only the primary part of the ids, so a card is still found when the rest of its id
// differs. Callers must expect null, since an ability may have no card out.
Ref<BattleAbilityCardWidget> FindCard(const CardWidgets& widgets, const DBattleAbilityId& id) {
    return Lists::FindOrDefault(widgets, [&](const Ref<BattleAbilityCardWidget>& widget) {
        return widget->AbilityCardData()->BattleAbilityId.Matches(id,
                                                                  DBattleAbilityId::MatchMode::PrimaryOnly);
    });
}

}  // namespace

REGISTER_VIEW(BattlePlayerHandView);

void BattlePlayerHandView::ViewAssetLoaded() {
    // Stays inactive until `SetSpellCards` brings at least one spell.
    EngineUtil::SetActive(Fields().SpellTrayRoot, false);
    _unitCardWidgets = CreatePool(Fields().UnitCardArchetype, INITIAL_UNIT_CARD_POOL_SIZE);
    _unitPassiveCardWidgets =
        CreatePool(Fields().UnitPassiveCardArchetype, INITIAL_UNIT_PASSIVE_CARD_POOL_SIZE);
    _spellCardWidgets = CreatePool(Fields().SpellCardArchetype, INITIAL_SPELL_CARD_POOL_SIZE);
    Fields().FullscreenInputHandler->Initialize(WidgetDependencies());
    Fields().PlayerAuras->Initialize(WidgetDependencies());
    Fields().OpponentAuras->Initialize(WidgetDependencies());
    CreateTweens();
    // Registered last, because the handlers walk the pools and would find them null any earlier.
    _dispatchSystem->Register(this);
}

void BattlePlayerHandView::ViewShuttingDown() {
    // Comes first, so that no action reaches a handler once the pools are destroyed.
    _dispatchSystem->Unregister(this);
    KillTween(_openingTweenSequence);
    KillTween(_showSpellTraySequence);
    for (const Ref<CardPool>& pool : {_unitCardWidgets, _unitPassiveCardWidgets, _spellCardWidgets}) {
        pool->Destroy();
    }
    Fields().FullscreenInputHandler->Shutdown();
    Fields().PlayerAuras->Shutdown();
    Fields().OpponentAuras->Shutdown();
}

Ref<BattlePlayerHandView::CardPool> BattlePlayerHandView::CreatePool(
    const Ref<BattleAbilityCardWidget>& archetype, int size) {
    // The archetype sits in the template itself and would otherwise show as an extra card.
    EngineUtil::SetActive(archetype, false);
    return New<CardPool>(&Scope(), archetype, size);
}

void BattlePlayerHandView::CreateTweens() {
    const Ref<RectTransform> cardTray = Fields().CardTray;
    // The template's own position is where the tray comes to rest, so it has to be read before any
    // tween moves it. With a rest position of 40, the tray starts at -560, waits 0.25 s and
    // arrives 0.75 s later. Unscaled time keeps it moving while the battle is slowed or paused.
    const float cardsY = cardTray->AnchoredPosition().y;
    _openingTweenSequence = Tweens::Sequence(this)->Reusable()->Unscaled();
    _openingTweenSequence->Insert(INITIAL_TWEEN_DELAY,
                                  Tweens::AnchorPosY(cardTray, cardsY, INITIAL_TWEEN_DURATION)
                                      ->From(cardsY - INITIAL_TWEEN_HEIGHT_OFFSET)
                                      ->SetEase(INITIAL_TWEEN_EASE));

    const float spellsY = Fields().SpellTrayRoot->AnchoredPosition().y;
    // One tween serves both directions: forwards from 300 below the rest position to show the
    // tray, backwards to hide it. It must be reusable for that, as it plays many times in a
    // battle.
    _showSpellTraySequence = Tweens::AnchorPosY(Fields().SpellTrayRoot, spellsY, SPELL_TRAY_TWEEN_DURATION)
                                 ->From(spellsY - SPELL_TRAY_HIDE_OFFSET)
                                 ->SetEase(SPELL_TRAY_TWEEN_EASE)
                                 ->Reusable()
                                 ->Unscaled();
}

// --- Showing and hiding

void BattlePlayerHandView::ViewShown() {
    AStandardView::ViewShown();
    _openingTweenSequence->Play();
}

void BattlePlayerHandView::ViewHidden() {
    AStandardView::ViewHidden();
    // Back to the start, so that the next `ViewShown` plays the whole entrance again.
    _openingTweenSequence->Rewind();
}

void BattlePlayerHandView::HandleDispatchAction(DBattleCinematicAction action) {
    Show(action.ShowHud);
}

void BattlePlayerHandView::TickUpdate() {
    const float deltaS = Chronos::UnscaledDeltaTimeS();
    // Above zero means that a delayed `ShowHand` is pending. The step that takes it to zero or
    // below shows the hand once, and passes 0 so that the call does not start another delay.
    if (_showHandDelayS > 0.0f) {
        _showHandDelayS -= deltaS;
        if (_showHandDelayS <= 0.0f) {
            ShowHand(0.0f);
        }
    }
    if (_isSpellTrayShown) {
        // Runs down even while the tray is permanent, so that by the end of a longer turn
        // `HideSpellTray` finds no time left and can slide the tray away at once. The clamp makes
        // the comparison with exactly zero below reliable.
        _spellTrayHideDelayS = std::max(0.0f, _spellTrayHideDelayS - deltaS);
        if (_spellTrayHideDelayS == 0.0f && !_showSpellTrayPermanently) {
            HideSpellTray();
        }
    }
}

void BattlePlayerHandView::ShowHand(float delayS) {
    if (delayS > 0.0f) {
        _showHandDelayS = delayS;
        return;
    }
    EngineUtil::SetActive(Fields().CardTray, true);
    ShowSpellTray(true);
}

void BattlePlayerHandView::HideHand() {
    EngineUtil::SetActive(Fields().CardTray, false);
    HideSpellTray();
    _showHandDelayS = 0.0f;
}

void BattlePlayerHandView::ShowSpellTray(bool permanent) {
    // Slides in only if the tray was hidden; a second call while it is out changes just the flag,
    // the clicks and the countdown.
    if (!std::exchange(_isSpellTrayShown, true)) {
        _showSpellTraySequence->PlayForward();
    }
    // A peek cannot take back a permanent show. Only `HideSpellTray` clears the flag.
    _showSpellTrayPermanently = _showSpellTrayPermanently || permanent;
    for (const Ref<BattleAbilityCardWidget>& widget : _spellCardWidgets->ActiveItems()) {
        const BattleAbilityCardData& card = *widget->AbilityCardData();
        // For a spell, `Charge` on the record is the amount to reach, unlike on a unit's card, and
        // the current amount comes from the cast controller. With a `Charge` of 100, 99.5 is not
        // ready and 100 is.
        if (permanent && SpellChargeOf(card) >= card.Charge) {
            widget->PlaySpellReadyEffects();
        }
        // A spell that becomes ready during the player's own turn must not lock the tray.
        widget->EnableClick(_showSpellTrayPermanently);
    }
    if (!permanent) {
        _spellTrayHideDelayS = SPELL_TRAY_HIDE_DELAY_S;
    }
}

void BattlePlayerHandView::HideSpellTray() {
    if (!_isSpellTrayShown) {
        return;
    }
    // Cleared even if the tray stays out for now, since `TickUpdate` hides it only when the flag
    // is off.
    _showSpellTrayPermanently = false;
    // A peek that still has time left is allowed to finish. If a spell became ready 0.5 s before
    // the hand is hidden, the tray stays for another 0.9 s without taking taps, and then
    // `TickUpdate` calls this again.
    if (_spellTrayHideDelayS <= 0.0f) {
        _showSpellTraySequence->PlayBackwards();
        _isSpellTrayShown = false;
    }
    for (const Ref<BattleAbilityCardWidget>& widget : _spellCardWidgets->ActiveItems()) {
        widget->EnableClick(false);
    }
}

// --- Cards

void BattlePlayerHandView::SetUnitCards(Cards cards) {
    // A deal that arrives before the template has loaded is dropped, not kept for later. One check
    // covers both pools, as they are created together.
    if (!_unitCardWidgets) {
        return;
    }
    _unitCardWidgets->DespawnAllActiveItems();
    _unitPassiveCardWidgets->DespawnAllActiveItems();

    bool isAnyReady = false;
    for (const Ref<BattleAbilityCardData>& card : cards) {
        if (const auto widget = SpawnUnitCard(*card->Ability())) {
            // Only gathered here, so that several ready cards play the sound once.
            isAnyReady = isAnyReady || (!IsPassive(*card->Ability()) && HasCharged(*card));
            Bind(widget, card);
            AnimateGainedCharges(*widget, *card);
        }
    }
    if (isAnyReady) {
        PlayAudio(Fields().ActivatedAbilityReadyAudio);
    }
}

Ref<BattleAbilityCardWidget> BattlePlayerHandView::SpawnUnitCard(const BattleBootstrap::Ability& ability) {
    if (IsPassive(ability)) {
        return _unitPassiveCardWidgets->Spawn();
    }
    // An ability that is neither passive nor activated gets no card, and `SetUnitCards` skips it.
    if (!ability.activated()) {
        return nullptr;
    }
    const auto widget = _unitCardWidgets->Spawn();
    // Set on every spawn, because a pooled widget may still hang under the other parent from an
    // earlier deal.
    widget->GetTransform()->SetParent(ability.battle_granted_id() != 0
                                          ? Fields().BattleGrantedUnitCardTransformParent
                                          : Fields().DefaultUnitCardTransformParent,
                                      Keep::Local);
    return widget;
}

void BattlePlayerHandView::Bind(const Ref<BattleAbilityCardWidget>& widget,
                                const Ref<BattleAbilityCardData>& card) {
    widget->SetAbility(card, Fields().AffinitySpriteLookup);
    // Pooled widgets can come back in any sibling order; moving each to the end as it is dealt
    // makes the layout follow the order of the cards.
    widget->GetTransform()->SetAsLastSibling();
}

void BattlePlayerHandView::AnimateGainedCharges(BattleAbilityCardWidget& widget,
                                                const BattleAbilityCardData& card) {
    // The first deal of an ability only records its charge and animates nothing. After that, a
    // rise from 2 to 5 animates 3. If the charge has not risen, all of it counts as new: from 5 to
    // 2 animates 2.
    const auto [entry, isFirstDeal] = _lastAbilityCharges.try_emplace(card.BattleAbilityId);
    const int lastCharge = std::exchange(entry->second, card.Charge);
    if (!isFirstDeal) {
        widget.AnimateNewCharges(lastCharge < card.Charge ? card.Charge - lastCharge : card.Charge);
    }
}

void BattlePlayerHandView::SetSpellCards(Cards cards) {
    if (!_spellCardWidgets) {
        return;
    }
    _spellCardWidgets->DespawnAllActiveItems();
    EngineUtil::SetActive(Fields().SpellTrayRoot, !cards.empty());
    for (const Ref<BattleAbilityCardData>& card : cards) {
        const auto widget = _spellCardWidgets->Spawn();
        Bind(widget, card);
        // The result is ignored here, so dealing a spell that is already charged does not make the
        // tray peek in.
        widget->SetSpellCharge(SpellChargeOf(*card));
    }
}

void BattlePlayerHandView::UpdateUnitCardData(Cards cards) {
    if (!_unitCardWidgets) {
        return;
    }
    for (const Ref<BattleAbilityCardData>& card : cards) {
        // Leaves the recorded charges alone, so the next deal still counts from the last one:
        // dealt at 2, updated to 3 and dealt at 4 animates 2.
        Rebind(IsPassive(*card->Ability()) ? *_unitPassiveCardWidgets : *_unitCardWidgets, card);
    }
}

void BattlePlayerHandView::UpdateSpellCardData(Cards cards) {
    if (!_spellCardWidgets) {
        return;
    }
    for (const Ref<BattleAbilityCardData>& card : cards) {
        Rebind(*_spellCardWidgets, card);
    }
}

void BattlePlayerHandView::Rebind(const CardPool& pool, const Ref<BattleAbilityCardData>& card) {
    // Unlike `Bind`, this keeps the card's place in the tray. A record without a widget is
    // skipped, not spawned.
    if (const auto widget = FindCard(pool.ActiveItems(), card->BattleAbilityId)) {
        widget->SetAbility(card, Fields().AffinitySpriteLookup);
    }
}

void BattlePlayerHandView::SelectCard(const Ref<BattleAbilityCardWidget>& selected) {
    for (const Ref<CardPool>& pool : {_unitCardWidgets, _spellCardWidgets}) {
        for (const Ref<BattleAbilityCardWidget>& widget : pool->ActiveItems()) {
            widget->SetSelected(widget == selected);
            // Without a selection no card is dimmed, which is how null clears the state. Passive
            // cards are not touched, since they cannot be selected.
            widget->ShowScrim(selected && widget != selected);
        }
    }
}

Ref<BattleAbilityCardWidget> BattlePlayerHandView::GetFirstValidCard() const {
    // Charge is not looked at, so the card found may still be charging. Passive cards are not
    // searched, and the result is null if no card fits. The template must be loaded.
    return Lists::FindOrDefault(_unitCardWidgets->ActiveItems(), [](const auto& widget) {
        const BattleAbilityCardData& card = *widget->AbilityCardData();
        return card.Unit && card.Unit->LifeState() == BattleUnit::LivingState::Alive &&
               card.ImpairmentStatus == AbilityImpairmentStatus::None;
    });
}

float BattlePlayerHandView::SpellChargeOf(const BattleAbilityCardData& card) const {
    return _castController->GetSpellCharge(card.BattleAbilityId.AbilityId);
}

void BattlePlayerHandView::HandleDispatchAction(DBattleMsgAction<BattleUpdate::PlayerSpellCharge> action) {
    const float charge = action.Msg->current_charge();
    bool hasBecomeReady = false;
    for (const Ref<BattleAbilityCardWidget>& widget : _spellCardWidgets->ActiveItems()) {
        const BattleAbilityCardData& card = *widget->AbilityCardData();
        // The order matters: the id is compared first, so that only this spell's widgets receive
        // the charge. The loop goes on after a match, which updates every card of the same spell.
        if (card.BattleAbilityId.AbilityId == action.Msg->ability_id() && widget->SetSpellCharge(charge) &&
            charge >= card.Charge) {
            hasBecomeReady = true;
        }
    }
    if (hasBecomeReady) {
        ShowSpellTray(false);
    }
}

void BattlePlayerHandView::HandleDispatchAction(DBattleCastStatusAction action) {
    // Charges are spent when the cast starts; the other stages of a cast leave the card as it is.
    if (action.ActionType != DBattleCastStatusAction::Type::Start) {
        return;
    }
    if (const auto widget = FindCard(_unitCardWidgets->ActiveItems(), action.BattleAbilityId)) {
        widget->ConsumeCharges();
    }
}

// The icon is the first ability's, also on a card that stands for a second one; and a passive card or a spell
// waits for its icon as an ability's card does.
void BattlePlayerHandView::HandleDispatchAction(DAbilityCardIconLoadedAction action) {
    for (const Ref<CardPool>& pool : {_unitCardWidgets, _unitPassiveCardWidgets, _spellCardWidgets}) {
        for (const Ref<BattleAbilityCardWidget>& widget : pool->ActiveItems()) {
            if (widget->AbilityCardData()->PrimaryAbility == action.Ability) {
                widget->GetAbilityCardWidget()->SetAbilityIcon(action.IconTexture);
            }
        }
    }
}

Ref<RectTransform> BattlePlayerHandView::GetDynamicPointAtObject(std::string_view pointAtId) {
    const std::vector<std::string> parts = Strings::Split(pointAtId, ':');
    if (parts.size() != 2) {
        return nullptr;
    }
    const std::string& kind = parts[0];
    const Ref<CardPool> pool = kind == "*ability"   ? _unitCardWidgets
                               : kind == "*passive" ? _unitPassiveCardWidgets
                               : kind == "*spell"   ? _spellCardWidgets
                                                    : nullptr;
    // Text that is no number becomes -1, which the index check turns away. "*spell:1" gives the
    // second active spell card, while "*spell", "*spell:x" and an unknown kind all give null.
    const int index = Strings::Parse<int>(parts[1]).value_or(-1);
    if (!pool || !IsValidIndex(pool->ActiveItems(), index)) {
        return nullptr;
    }
    const auto widget = pool->GetActiveItem(index);
    // A spell is pointed at by its inner card, the others by the whole widget.
    return pool == _spellCardWidgets ? widget->GetAbilityCardWidget()->GetRectTransform()
                                     : widget->GetRectTransform();
}

// --- What else the template carries

Ref<BattleFullscreenInputHandler> BattlePlayerHandView::GetFullScreenInputHandler() const {
    return HasFields() ? Fields().FullscreenInputHandler : nullptr;
}

void BattlePlayerHandView::AddAura(const Gamedata::Aura& aura, bool isPlayer,
                                   const Message<BattleBootstrap::Unit>& unit, int32_t abilityId) {
    // The set holds ids without a side, so an aura removed on one side is refused on both from
    // then on.
    if (!_disabledAuras.contains(aura.Id())) {
        AurasOf(isPlayer)->AddAura(&aura, unit, abilityId);
    }
}

void BattlePlayerHandView::RemoveAura(const Gamedata::Aura& aura, bool isPlayer) {
    _disabledAuras.insert(aura.Id());
    AurasOf(isPlayer)->RemoveAura(&aura);
}

void BattlePlayerHandView::AddBattleChoice(const BattleUpdate::BattleChoiceAccepted& choice) {
    // Battle choices have no side of their own here: adding, removing and updating all go to the
    // opponent's list, so the three must stay on the same one.
    Fields().OpponentAuras->AddBattleChoice(choice);
}

void BattlePlayerHandView::RemoveBattleChoice(uint64_t id) {
    Fields().OpponentAuras->RemoveBattleChoice(id);
}

void BattlePlayerHandView::UpdateBattleChoiceStatus(const BattleUpdate::BattleChoiceStatusUpdated& status) {
    Fields().OpponentAuras->UpdateBattleChoiceStatus(status);
}

const Ref<AuraListView>& BattlePlayerHandView::AurasOf(bool isPlayer) const {
    return isPlayer ? Fields().PlayerAuras : Fields().OpponentAuras;
}

void BattlePlayerHandView::PlayAudio(const Ref<Audio::AudioClipGroup>& group) {
    // The template may leave any of the audio groups out, and then nothing plays.
    if (group) {
        DispatchAudioPlay(group);
    }
}

}  // namespace Taviolo
