/*
 * Fills the card of one spell and turns a tap on it into actions. Both ways of setting a spell
 * store its definition id, then call two virtual setters, one for what the player's copy decides
 * and one for what the definition decides, so a subclass can extend either. A tap later sends the
 * stored id with the owner given to Initialize. The state setters each switch their own part of
 * the card and can be called in whatever order suits, once Initialize has run.
 */
#include "units/widgets/spell_list_item.h"

#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/audio/audio_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(SpellListItem);

void SpellListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                               Ref<Object> ownerIdentifier) {
    _dispatchSystem = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _gamedataDC = dependencies->Resolve<GamedataDomainController>();
    _assetRegistry = dependencies->CreateNewSingleAssetRegistry();
    // Shutdown clears this handler again, so a card that is initialized anew does not report one
    // tap twice.
    _clickHandler->Clicked.Add({this, &SpellListItem::ListItemClicked});
    _ownerIdentifier = std::move(ownerIdentifier);

    _levelPrefixLabel->SetText(_lm->Localize("SPELL_LEVEL_PREFIX"));
    if (_noLongerEligibleLabel) {
        _noLongerEligibleLabel->SetText(_lm->Localize("SPELL_LIST_ITEM_SQUAD_NO_LONGER_ELIGIBLE"));
    }
    // The card starts as unselected, eligible and without bonus or requirement, so a caller has to
    // set only what differs.
    SetSelected(false);
    SetEligible(true);
    SetSpellIsNoLongerEligible(false);
    SetActiveBonusEnabled(false);
    SetRestrictionState(false, false);
}

void SpellListItem::Shutdown() {
    if (_assetRegistry) {
        // The member is already null when Unload runs, so a repeated Shutdown skips this step.
        std::exchange(_assetRegistry, nullptr)->Unload();
    }
    _clickHandler->Clicked.Clear();
    _dispatchSystem = nullptr;
    _lm = nullptr;
    _gamedataDC = nullptr;
    _ownerIdentifier = nullptr;
}

void SpellListItem::SetSpell(const Serverproto::Spell& spell) {
    // The id is taken from the owned spell and not from the definition found for it, so a tap
    // reports it whatever the lookup gives.
    _spellDefinitionId = spell.definition_id();
    const Gamedata::Spell& spellDef = OrEmpty(_gamedataDC->GetSpellDefinition(_spellDefinitionId));
    SetSpellInstanceData(&spell, spellDef);
    SetSpellDefinitionData(spellDef);
}

void SpellListItem::SetSpell(const Gamedata::Spell* spellDef) {
    _spellDefinitionId = OrEmpty(spellDef).Id();
    // The null instance tells the setters that the spell is not owned.
    SetSpellInstanceData(nullptr, OrEmpty(spellDef));
    SetSpellDefinitionData(OrEmpty(spellDef));
}

void SpellListItem::SetSpellInstanceData(const Serverproto::Spell* spell, const Gamedata::Spell&) {
    // A spell that is not owned shows level 1. The definition is unused here and is passed for
    // overriding classes.
    TextUtil::SetNumber(_levelLabel, spell != nullptr ? spell->level() : 1);
}

void SpellListItem::SetSpellDefinitionData(const Gamedata::Spell& spellDef) {
    AssetUtil::LoadTextureAssetIntoRawImage(Str(spellDef.InventoryIcon()), _assetRegistry, _spellImage);
}

void SpellListItem::SetSelected(bool selected) {
    EngineUtil::SetActive(_selectedState, selected);
}

void SpellListItem::SetEligible(bool eligible) {
    EngineUtil::SetActive(_ineligibleContainer, !eligible);
}

void SpellListItem::SetSpellIsNoLongerEligible(bool noLongerEligible) {
    EngineUtil::SetActive(_noLongerEligibleContainer, noLongerEligible);
}

void SpellListItem::SetActiveBonusEnabled(bool enabled) {
    EngineUtil::SetActive(_activeBonusContainer, enabled);
}

// The second flag counts only when the first is set: true and false show the mark in the not-met
// color, while false and true just hide the container and leave its label and color as they were.
void SpellListItem::SetRestrictionState(bool isRequired, bool passesRestrictions) {
    EngineUtil::SetActive(_requiredContainer, isRequired);
    if (_requiredContainer && isRequired) {
        _requiredLabel->SetText(_lm->Localize("EVENT_SPELL_REQUIRED"));
        _requiredIndicator->SetColor(passesRestrictions ? _restrictionsMetColor : _restrictionsNotMetColor);
    }
}

void SpellListItem::ShowBottomPartFill(bool show) {
    EngineUtil::SetActive(_bottomPartFill, show);
}

void SpellListItem::SetBottomPartFillAmount(float amount) {
    if (_bottomPartFill) {
        _bottomPartFill->SetFillAmount(amount);
    }
}

void SpellListItem::ListItemClicked() {
    _dispatchSystem->Dispatch(DAudioEventPlayAction{_clickAudioClipGroup});
    // The owner goes along so that a handler can tell which list's card was tapped.
    _dispatchSystem->Dispatch(DSpellListItemAction{_spellDefinitionId, _ownerIdentifier});
}

}  // namespace Taviolo
