/*
 * Shows an ability or a spell in the same row and reports taps on it. The picture is left to the
 * inner card widget, whose setup and shutdown follow those of the row, while the row itself sets
 * the texts, the lock and the leader mark. Each change of content also ends the celebration, so it
 * has to be started after SetAbility. A tap dispatches a sound and then the ability that was last
 * set.
 */
#include "units/widgets/unit_details_ability_list_item.h"

#include "app/services/localization_keys.h"
#include "framework/audio/audio_actions.h"
#include "framework/badges/badging_controller.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "units/model/unit_details_actions.h"
#include "units/widgets/ability_card_widget.h"

namespace Taviolo {

REGISTER_TYPE(UnitDetailsAbilityListItem);

void UnitDetailsAbilityListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _lm = dependencies->LocManager();
    _dispatchSystem = dependencies->DispatchSystem();
    _badgingController = dependencies->Resolve<ABadgingController>();
    // The badge is optional, and one that is registered here is unregistered in Shutdown.
    if (_badge) {
        _badgingController->RegisterBadge(_badge);
    }
    _abilityCardWidget->Initialize(dependencies);
    ShowCelebration(false);
}

void UnitDetailsAbilityListItem::Shutdown() {
    // The controller is checked too, because it is null before Initialize and after an earlier
    // Shutdown. This must come before the reference is cleared below.
    if (_badge && _badgingController) {
        _badgingController->UnregisterBadge(_badge);
    }
    _abilityCardWidget->Shutdown();
    _lm = nullptr;
    _badgingController = nullptr;
    _dispatchSystem = nullptr;
    WrappedScrollRectListItem::Shutdown();
}

void UnitDetailsAbilityListItem::SetAbility(const Gamedata::UnitAbility* ability, uint64_t abilityLevel,
                                            uint64_t unitDefId, const Gamedata::Unit* unitDef,
                                            uint64_t unitSkinItemId) {
    _abilityDef = ability;
    _abilityCardWidget->SetAbility(ability, abilityLevel, unitDef, unitSkinItemId);
    // Level 0 means locked: the lock takes the place of the level label, whose old text stays but
    // is hidden. At level 3 the label is shown with 3 in its text and the lock is hidden.
    _abilityLevelLabel->GetSceneObject()->SetActive(abilityLevel > 0);
    _abilityLockedContainer->SetActive(abilityLevel == 0);
    if (abilityLevel > 0) {
        _abilityLevelLabel->SetText(_lm->Localize("UNIT_ABILITY_LEVEL", abilityLevel));
    }
    _abilityNameLabel->SetText(_lm->Localize(Str(OrEmpty(ability).NameKey())));
    const std::string_view typeKey = LocalizationKeys::GetUnitAbilityType(OrEmpty(ability).AbilityType());
    // An ability type without a text key leaves the label empty instead of asking for the text of
    // an empty key.
    _abilityTypeLabel->SetText(typeKey.empty() ? std::string{} : _lm->Localize(typeKey));
    if (_badge) {
        // The badge needs both ids, as it stands for this ability on this unit.
        _badge->SetContext(unitDefId, OrEmpty(ability).Id());
    }
    _leaderContainer->SetActive(OrEmpty(ability).AbilityType() == Gamedata::UnitAbilityType::Leader);
    // Rows can be given new content, and a celebration must not carry over to the next ability.
    ShowCelebration(false);
}

void UnitDetailsAbilityListItem::SetAbility(const Gamedata::Spell* spell, uint64_t abilityLevel) {
    _abilityCardWidget->SetAbility(spell);
    // As for an ability, the lock stands in the level's place.
    _abilityLevelLabel->GetSceneObject()->SetActive(abilityLevel > 0);
    _abilityLockedContainer->SetActive(abilityLevel == 0);
    if (abilityLevel > 0) {
        _abilityLevelLabel->SetText(_lm->Localize("UNIT_ABILITY_LEVEL", abilityLevel));
    }
    _abilityNameLabel->SetText(_lm->Localize(Str(OrEmpty(spell).NameKey())));
    // A spell has no ability type of its own, so the type text is fixed, and the leader mark is
    // turned off below.
    _abilityTypeLabel->SetText(_lm->Localize("ABILITY_TYPE_SPELL"));
    if (_badge) {
        _badge->GetSceneObject()->SetActive(false);
    }
    _leaderContainer->SetActive(false);
    ShowCelebration(false);
}

void UnitDetailsAbilityListItem::ShowCelebration(bool show) {
    if (_celebrationRoot) {
        _celebrationRoot->SetActive(show);
    }
}

/// A drag through the list ends on a row, and that is no tap.
void UnitDetailsAbilityListItem::OnPointerClick(PointerEvent& event) {
    // Without a dispatch system, as before Initialize or after Shutdown, a tap is dropped.
    if (event.Dragging || !_dispatchSystem) {
        return;
    }
    _dispatchSystem->Dispatch(DAudioEventPlayAction{_clickAudio});
    _dispatchSystem->Dispatch(DUnitDetailsAbilityListItemAction{_abilityDef});
}

}  // namespace Taviolo
