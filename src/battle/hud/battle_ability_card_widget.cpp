/*
 * Draws a battle card from the record bound to it and dispatches its clicks and long presses.
 * Initialize makes the tweens and listeners once, and they serve whichever record is bound later.
 * A unit's card takes its charge and colour when it is bound; a spell's card takes them from
 * SetSpellCharge, which needs a bound record. The last fill is shared state: the ready effects
 * compare with it, and the end of the fill tween reads it.
 */
#include "battle/hud/battle_ability_card_widget.h"

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/engine_util.h"
#include "framework/views/widget_dependency_container.h"

namespace Taviolo {
namespace {

// The card's material draws in grey whatever has no red in its colour.
constexpr Color s_shaderGrayColor{0.0f, 1.0f, 1.0f, 1.0f};
constexpr Color s_shaderNonGrayColor{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

REGISTER_TYPE(BattleAbilityCardWidgetBuffStatusOverlay);
REGISTER_TYPE(BattleAbilityCardWidget);

// Sets every badge each time, so one left from an earlier status goes out when its flag is
// missing.
void BattleAbilityCardWidgetBuffStatusOverlay::SetBuffStatus(AbilityBuffStatus status) {
    const auto has = [status](AbilityBuffStatus flag) {
        return (static_cast<uint32_t>(status) & static_cast<uint32_t>(flag)) != 0;
    };
    using enum AbilityBuffStatus;
    _critChanceUpOverlay->SetActive(has(CritChanceUp));
    _critChanceDownOverlay->SetActive(has(CritChanceDown));
    _critPowerUpOverlay->SetActive(has(CritPowerUp));
    _critPowerDownOverlay->SetActive(has(CritPowerDown));
    _offenseUpOverlay->SetActive(has(OffenseUp));
    _offenseDownOverlay->SetActive(has(OffenseDown));
    _tacticsOverlay->SetActive(has(Tactics));
}

void BattleAbilityCardWidget::Initialize() {
    _abilityCard->Initialize(New<WidgetDependencyContainer>(&Scope(), _dispatchSystem, _lm));
    _abilityCard->InitializeBattleTweens();
    _button->Clicked.Add(Report(DBattleAbilityCardWidgetAction::Type::Click));
    _pressEventHandler->OnLongPress.Add(Report(DBattleAbilityCardWidgetAction::Type::LongPress));

    if (_manaFill) {
        _manaFill->SetFillAmount(0.0f);
        // The values here are placeholders; AnimateManaFill sets the real ones before each
        // restart.
        _manaFillTween = Tweens::Fill(_manaFill, 0.0f, MANA_FILL_DURATION_S)->Reusable()->Unscaled();
        _manaFillTween->OnComplete({Weak{this}, &BattleAbilityCardWidget::ManaFillTweenCompleted});
    }
    _spellReadyTween =
        Tweens::PunchScale(GetTransform(), Vector3::One() * _spellPunchPower, _spellPunchDuration)
            ->Reusable()
            ->Unscaled();
}

void BattleAbilityCardWidget::Shutdown() {
    KillTween(_manaFillTween);
    KillTween(_spellReadyTween);
    _abilityCard->Shutdown();
    _button->Clicked.Clear();
    _pressEventHandler->OnLongPress.Clear();
}

void BattleAbilityCardWidget::SetAbility(Ref<BattleAbilityCardData> record,
                                         const Ref<SpriteSheetNameLookup>& affinitySpriteLookup) {
    ClearAbilityCardData();
    _abilityCardData = record;
    // A null record leaves the card unbound, with its buff badges already cleared.
    if (!record) {
        return;
    }
    _abilityCard->SetAbilityIcon(record->PrimaryAbilityIcon, record->IsPrimaryAbilityIconComing);
    _abilityCard->SetSpecialImage(record->SpecialIconPath);
    _abilityCard->SetAbilitySourceType(record->BattleAbilityId.SourceType);
    _buffStatusOverlay->SetBuffStatus(record->BuffStatus);
    if (IsUnitCard()) {
        // For a unit, Charge is what it has gathered: 3 of a cost of 4 is grey, and 4 is in
        // colour. For a spell, SetSpellCharge reads the same field as the cost.
        const uint32_t cost = record->Ability()->mana_cost();
        _abilityCard->SetCharge(record->Charge, cost);
        ShowInColor(record->Charge >= cost);
    }
    _abilityCard->SetAffinityIcon(
        affinitySpriteLookup ? affinitySpriteLookup->GetSprite(record->AffinityIconName) : nullptr);
    ShowStatus();
}

void BattleAbilityCardWidget::SetSelected(bool selected) {
    if (_abilityCardData) {
        _abilityCardData->IsSelected = selected;
        EngineUtil::SetActive(_cancelRoot, selected);
    }
}

void BattleAbilityCardWidget::ShowScrim(bool show) {
    // The argument can only add a scrim, so passing false brings back whatever the record's status
    // calls for.
    const bool isUnusable =
        _abilityCardData &&
        (_abilityCardData->IsBusy || _abilityCardData->ImpairmentStatus != AbilityImpairmentStatus::None);
    _abilityCard->ShowScrim(show || isUnusable);
}

bool BattleAbilityCardWidget::SetSpellCharge(float amount) {
    const float cost = _abilityCardData->Charge;
    // A cost of 0 gives a fill of 0 instead of a division by zero; the card still counts as
    // affordable.
    const float fill = cost == 0.0f ? 0.0f : amount / cost;
    // Both calls compare with the previous fill, so it is stored only after them. With a cost of
    // 4, going from 3 to 4 moves the fill from 0.75 to 1 and plays the ready effects; going on to
    // 5 gives 1.25 and doesn't repeat them.
    const bool isMoving = AnimateManaFill(fill);
    UpdateSpellReadyEffects(fill);
    _lastManaFillAmount = fill;

    const bool isAffordable = amount >= cost;
    ShowInColor(isAffordable);
    _abilityCard->SetAlpha(isAffordable ? 1.0f : _notEnoughManaAlpha);
    return isMoving;
}

void BattleAbilityCardWidget::PlaySpellReadyEffects() {
    if (_spellBecameAvailableParticles) {
        _spellBecameAvailableParticles->Play();
    }
    _spellReadyTween->Restart();
}

void BattleAbilityCardWidget::ConsumeCharges() {
    if (IsUnitCard()) {
        _abilityCard->ConsumeCharges();
    }
}

void BattleAbilityCardWidget::AnimateNewCharges(int count) {
    if (IsUnitCard()) {
        _abilityCard->AnimateNewCharges(count);
    }
}

void BattleAbilityCardWidget::ClearAbilityCardData() {
    // The badges are reset only if a record was bound, so clearing an unbound card does nothing.
    if (std::exchange(_abilityCardData, nullptr)) {
        _buffStatusOverlay->SetBuffStatus(AbilityBuffStatus::None);
    }
}

bool BattleAbilityCardWidget::IsUnitCard() const {
    return _abilityCardData && _abilityCardData->BattleAbilityId.SourceType == AbilitySourceType::Unit;
}

void BattleAbilityCardWidget::ShowStatus() {
    const bool isBusy = _abilityCardData->IsBusy;
    const AbilityImpairmentStatus impairment = _abilityCardData->ImpairmentStatus;
    _unitStatusContainer->SetActive(isBusy || impairment != AbilityImpairmentStatus::None);
    _unitBusyOverlay->SetActive(isBusy);
    // Busy wins over silenced, so the two overlays don't show together.
    _stunnedOverlay->SetActive(!isBusy && impairment == AbilityImpairmentStatus::Silenced);
    EngineUtil::SetActive(_cancelRoot, _abilityCardData->IsSelected);
    ShowScrim(false);
}

void BattleAbilityCardWidget::ShowInColor(bool inColor) {
    _abilityCard->SetAbilityImageColor(inColor ? s_shaderNonGrayColor : s_shaderGrayColor);
}

bool BattleAbilityCardWidget::AnimateManaFill(float fill) {
    // Without a fill image, or with an unchanged fill, nothing moves and the caller is told so.
    if (!_manaFillTween || fill == _lastManaFillAmount) {
        return false;
    }
    // An emptied fill takes the unavailable look at once; otherwise the look of the last finished
    // fill stays until this one ends.
    if (fill <= 0.0f) {
        _manaFill->SetColor(_castUnavailableFillColor);
        _manaFillRoot->SetAlpha(1.0f);
    }
    // Starts from the amount on show, not the last target: a fill that has reached 0.4 on its way
    // to 0.75 goes on from 0.4 to a new target without a jump.
    _manaFillTween->Pause()->ChangeValues(_manaFill->FillAmount(), fill)->Restart();
    return true;
}

void BattleAbilityCardWidget::UpdateSpellReadyEffects(float fill) {
    const bool isReady = fill >= 1.0f;
    // Only crossing from below 1 triggers the burst, while the lasting effect below follows the
    // ready state.
    if (isReady && _lastManaFillAmount < 1.0f) {
        PlaySpellReadyEffects();
    }
    // Equal values mean that the effect already matches, so it isn't restarted on each update.
    if (!_spellAvailableVfx || _spellAvailableVfx->IsPlaying() == isReady) {
        return;
    }
    if (isReady) {
        _spellAvailableVfx->Play();
    } else {
        _spellAvailableVfx->Stop();
    }
}

// Colour and alpha change here, so a spell's fill takes the available look only when it has
// arrived, not when it sets out.
void BattleAbilityCardWidget::ManaFillTweenCompleted() {
    const bool isFull = _lastManaFillAmount >= 1.0f;
    _manaFill->SetFillAmount(_lastManaFillAmount);
    _manaFill->SetColor(isFull ? _castAvailableFillColor : _castUnavailableFillColor);
    _manaFillRoot->SetAlpha(isFull ? _castAvailableFillAlpha : _castUnavailableFillAlpha);
}

Action BattleAbilityCardWidget::Report(DBattleAbilityCardWidgetAction::Type type) {
    const auto report = [this, type] {
        // Checked when the event comes, not when the listener is made, because Initialize adds the
        // listeners before any record is bound. An unbound card reports nothing.
        if (_abilityCardData) {
            _dispatchSystem->Dispatch(DBattleAbilityCardWidgetAction{type, this});
        }
    };
    return {this, report};
}

}  // namespace Taviolo
