/*
 * Shows one progress tracker as a card with a title, and sends the player to the screen where its
 * next step is taken. SetData picks the texts, buttons and card by the tracker's concrete type,
 * and keeps the tracker for the click handlers, which read their targets from it. Promotions also
 * keep their material in _promoMaterial, which lets an inventory change refresh the counts and run
 * SetData again. Initialize must come before SetData, and Shutdown undoes it.
 */
#include "home/widgets/home_card_promotion_button.h"

#include "engine/core/saturating.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/localization/localization_manager.h"
#include "framework/states/game_state_actions.h"
#include "framework/text/text_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "store/item_find/item_find_game_state.h"
#include "units/ability_upgrade/unit_ability_upgrade_game_state.h"
#include "units/details/unit_details_game_state.h"
#include "units/gear/unit_gear_game_state.h"
#include "units/model/card_progress_trackers.h"
#include "units/spell_upgrade/spell_upgrade_game_state.h"
#include "units/widgets/spell_list_item.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

REGISTER_TYPE(HomeCardPromotionButton);

void HomeCardPromotionButton::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _lm = dependencies->LocManager();
    _dispatchSystem = dependencies->DispatchSystem();
    // From here on inventory actions can arrive, even before SetData has given a tracker, so the
    // handler checks for one.
    _dispatchSystem->Register(this);
    _playerDc = dependencies->Resolve<PlayerDomainController>();
    _gamedataDc = dependencies->Resolve<GamedataDomainController>();
    _inventoryUtility = dependencies->Resolve<InventoryUtility>();
    // Created for this widget, which therefore has to unload it itself in Shutdown.
    _singleAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _button->Clicked.Add({this, &HomeCardPromotionButton::Clicked});
    _goButton->Clicked.Add({this, &HomeCardPromotionButton::GoClicked});
    _findButton->Clicked.Add({this, &HomeCardPromotionButton::FindClicked});
    // The whole widget is one button: the cards only show.
    _unitListItem->Initialize(dependencies, this);
    _unitListItem->EnableInput(false);
    _spellListItem->Initialize(dependencies, this);
    _spellListItem->EnableInput(false);
}

void HomeCardPromotionButton::Shutdown() {
    // The null test lets Shutdown run twice, or without an Initialize, and skip the unregistering.
    if (_dispatchSystem) {
        _dispatchSystem->Unregister(this);
    }
    _dispatchSystem = nullptr;
    _lm = nullptr;
    _playerDc = nullptr;
    _gamedataDc = nullptr;
    _inventoryUtility = nullptr;
    if (_singleAssetRegistry) {
        _singleAssetRegistry->Unload();
        _singleAssetRegistry = nullptr;
    }
    // Clear drops every handler on the button, not only the one that Initialize added.
    _button->Clicked.Clear();
    _goButton->Clicked.Clear();
    _findButton->Clicked.Clear();
    _unitListItem->Shutdown();
    _spellListItem->Shutdown();
}

// Each of the four known tracker types sets one of _unit and _spell and nulls the other, and the
// last two lines rely on that to show a single card. A tracker of another type replaces _tracker
// but leaves the texts, the material and the card as they were.
void HomeCardPromotionButton::SetData(const Ref<ACardProgressTracker>& tracker) {
    _tracker = tracker;
    if (const auto unit = Cast<UnitCardPromoteProgressTracker>(tracker)) {
        const auto& def = Require(unit->UnitDef);
        ShowPromotion(unit->TokensOwned, unit->TokensRequired, unit->TokenCost, def.PromotionMaterial());
        // A unit still to be unlocked has no player record to draw from, so its card comes from
        // the definition; a promotion shows the player's own unit.
        if (unit->UnlocksUnit) {
            _unitListItem->SetUnit(&def);
            ShowTitle("HOME_PROMO_BUTTON_TITLE_UNLOCK_NOW", "HOME_PROMO_BUTTON_TITLE_UNLOCK_SINGULAR",
                      "HOME_PROMO_BUTTON_TITLE_UNLOCK_PLURAL", unit->TokensRequired,
                      _lm->Localize(Str(def.NameKey())));
        } else {
            const auto owned = _playerDc->GetUnit(def.Id());
            _unitListItem->SetUnit(owned);
            ShowTitle("HOME_PROMO_BUTTON_TITLE_PROMOTE_AVAILABLE", "HOME_PROMO_BUTTON_TITLE_PROMOTE_SINGULAR",
                      "HOME_PROMO_BUTTON_TITLE_PROMOTE_PLURAL", unit->TokensRequired,
                      std::to_string(Saturating::Add<uint64_t>(owned->rarity(), 1)));
        }
        _unit = &def;
        _spell = nullptr;
    } else if (const auto spell = Cast<SpellCardPromoteProgressTracker>(tracker)) {
        const auto& def = Require(spell->SpellDef);
        ShowPromotion(spell->TokensOwned, spell->TokensRequired, spell->TokenCost,
                      _gamedataDc->GetSpellPromotionMaterialItemIdForSpell(&def));
        if (spell->UnlocksSpell) {
            _spellListItem->SetSpell(&def);
            ShowTitle("HOME_PROMO_BUTTON_TITLE_UNLOCK_NOW", "HOME_PROMO_BUTTON_TITLE_UNLOCK_SINGULAR",
                      "HOME_PROMO_BUTTON_TITLE_UNLOCK_PLURAL", spell->TokensRequired,
                      _lm->Localize(Str(def.NameKey())));
        } else {
            const auto owned = _playerDc->GetSpell(def.Id());
            _spellListItem->SetSpell(owned);
            // The same titles serve spells, but here the number is the next level, not the next
            // rarity.
            ShowTitle("HOME_PROMO_BUTTON_TITLE_PROMOTE_AVAILABLE", "HOME_PROMO_BUTTON_TITLE_PROMOTE_SINGULAR",
                      "HOME_PROMO_BUTTON_TITLE_PROMOTE_PLURAL", spell->TokensRequired,
                      std::to_string(Saturating::Add<uint64_t>(owned->level(), 1)));
        }
        _spell = &def;
        _unit = nullptr;
    } else if (const auto abilities = Cast<UnitCardUpgradeAbilityProgressTracker>(tracker)) {
        // Ability and gear steps cost no tokens here, so they go through ShowUnitStep, which also
        // clears the material of an earlier promotion.
        ShowUnitStep(*abilities, abilities->UpgradesAvailable,
                     "HOME_PROMO_BUTTON_TITLE_ABILITY_UPGRADE_SINGULAR",
                     "HOME_PROMO_BUTTON_TITLE_ABILITY_UPGRADE_PLURAL");
    } else if (const auto gear = Cast<UnitCardEquipGearProgressTracker>(tracker)) {
        ShowUnitStep(*gear, gear->EquipsAvailable, "HOME_PROMO_BUTTON_TITLE_GEAR_EQUIP_SINGULAR",
                     "HOME_PROMO_BUTTON_TITLE_GEAR_EQUIP_PLURAL");
    }
    _spellListItem->GetSceneObject()->SetActive(_spell != nullptr);
    _unitListItem->GetSceneObject()->SetActive(_unit != nullptr);
}

void HomeCardPromotionButton::HandleDispatchAction(DInventoryDeltaAction action) {
    // _promoMaterial is null while an ability or gear step shows, so inventory changes do not
    // redraw those.
    if (!_tracker || !_promoMaterial || !action.Delta) {
        return;
    }
    const uint64_t materialId = _promoMaterial->Id();
    const auto& items = action.Delta->items();
    // The delta only tells whether the material was touched. The count itself is read from the
    // player's inventory below, so a delta that comes twice is not added twice.
    const bool holdsMaterial = std::any_of(
        items.begin(), items.end(), [materialId](const auto& item) { return item.id() == materialId; });
    if (!holdsMaterial) {
        return;
    }
    // The tracker's counts were taken when it was made: bring them up to what the player holds now.
    if (auto* progress = dynamic_cast<CardTokenProgress*>(_tracker.Get())) {
        progress->TokensOwned = _playerDc->GetItemCount(materialId);
        // With a cost of 50, holding 45 leaves 5 to find, while holding 60 gives 0 rather than
        // -10. The tracker is changed in place, so anyone else who holds it sees the new counts
        // too.
        progress->TokensRequired = std::max<int64_t>(0, progress->TokenCost - progress->TokensOwned);
    }
    // A full redraw, since the new counts can change the title and swap Find for Go.
    SetData(_tracker);
}

// tokensRequired is what is still missing, not the price: 30 owned of a cost of 50 comes with 20
// required, shows 30 and 50 in the fraction, and offers Find. Find and Go are never both on.
void HomeCardPromotionButton::ShowPromotion(int64_t tokensOwned, int64_t tokensRequired, int64_t tokenCost,
                                            uint64_t materialId) {
    TextUtil::SetFraction(_progressText, tokensOwned, tokenCost);
    _progressContainer->SetActive(true);
    _findButton->GetSceneObject()->SetActive(tokensRequired > 0);
    _goButton->GetSceneObject()->SetActive(tokensRequired <= 0);
    _promoMaterial = _gamedataDc->GetInventoryItem(materialId);
    // With no item for the id no icon is loaded, and FindClicked and the inventory handler do
    // nothing, as both test _promoMaterial.
    if (_promoMaterial) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(_promoMaterial->Icon()), _singleAssetRegistry,
                                                _promoMaterialIcon);
    }
}

void HomeCardPromotionButton::ShowUnitStep(const AUnitCardProgressTracker& tracker, int64_t count,
                                           const char* singularKey, const char* pluralKey) {
    _progressContainer->SetActive(false);
    _findButton->GetSceneObject()->SetActive(false);
    _goButton->GetSceneObject()->SetActive(true);
    _promoMaterial = nullptr;
    const auto& def = Require(tracker.UnitDef);
    // The player's own record is preferred, as it carries their progress; the definition stands in
    // when they do not have the unit.
    if (const auto owned = _playerDc->GetUnit(def.Id())) {
        _unitListItem->SetUnit(owned);
    } else {
        _unitListItem->SetUnit(&def);
    }
    // The count picks the key and also fills the text; only exactly 1 takes the singular.
    _titleText->SetText(_lm->Localize(count == 1 ? singularKey : pluralKey, count));
    _unit = &def;
    _spell = nullptr;
}

// Picks one of three texts by the tokens still missing: 0 takes nowKey with nowArgument, 1 the
// singular and 5 the plural, the last two filled with the number.
void HomeCardPromotionButton::ShowTitle(const char* nowKey, const char* singularKey, const char* pluralKey,
                                        int64_t required, const std::string& nowArgument) {
    if (required == 0) {
        _titleText->SetText(_lm->Localize(nowKey, nowArgument));
    } else {
        _titleText->SetText(_lm->Localize(required == 1 ? singularKey : pluralKey, required));
    }
}

// Tests the base types, so an ability or gear step opens the unit's details here. GoClicked tests
// the concrete types instead and opens the screen for that very step.
void HomeCardPromotionButton::Clicked() {
    if (const auto unit = Cast<AUnitCardProgressTracker>(_tracker)) {
        EnterUnitDetails(Require(unit->UnitDef).Id());
    } else if (const auto spell = Cast<ASpellCardProgressTracker>(_tracker)) {
        EnterSpellUpgrade(Require(spell->SpellDef).Id());
    }
}

void HomeCardPromotionButton::GoClicked() {
    if (const auto unit = Cast<UnitCardPromoteProgressTracker>(_tracker)) {
        EnterUnitDetails(Require(unit->UnitDef).Id());
    } else if (const auto ability = Cast<UnitCardUpgradeAbilityProgressTracker>(_tracker)) {
        Enter(TypeOf<UnitAbilityUpgradeGameState>(),
              New<UnitAbilityUpgradeGameState::Context>(Require(ability->UnitDef).Id(), ability->AbilityId,
                                                        true, -1));
    } else if (const auto gear = Cast<UnitCardEquipGearProgressTracker>(_tracker)) {
        Enter(TypeOf<UnitGearGameState>(),
              New<UnitGearGameState::Context>(Require(gear->UnitDef).Id(), gear->GearSlotIndex));
    } else if (const auto spell = Cast<SpellCardPromoteProgressTracker>(_tracker)) {
        EnterSpellUpgrade(Require(spell->SpellDef).Id());
    }
}

void HomeCardPromotionButton::FindClicked() {
    // Needs the material as well as the tracker, since the search is for that item alone.
    if (_tracker && _promoMaterial) {
        Enter(TypeOf<ItemFindGameState>(), New<ItemFindGameState::Context>(_promoMaterial->Id()));
    }
}

void HomeCardPromotionButton::EnterUnitDetails(uint64_t unitId) {
    // The details screen takes a player id along with the unit's; here it is the player's own.
    Enter(TypeOf<UnitDetailsGameState>(), New<UnitDetailsGameState::Context>(_playerDc->Record().id(), unitId,
                                                                             std::vector<uint64_t>{}, true));
}

void HomeCardPromotionButton::EnterSpellUpgrade(uint64_t spellId) {
    Enter(TypeOf<SpellUpgradeGameState>(), New<SpellUpgradeGameState::Context>(spellId, true, -1));
}

// Every way out of this widget ends here, so it needs the dispatch system that Shutdown lets go.
void HomeCardPromotionButton::Enter(Type state, const Ref<ITransitionContext>& context) {
    _dispatchSystem->Dispatch(DEnterGameStateAction{state, context, false});
}

}  // namespace Taviolo
