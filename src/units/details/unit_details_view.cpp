/*
 * Fills the unit details screen for a unit and turns taps on its buttons into dispatched actions.
 * SetUnit stores the definition first and the player's record second, an order that matters
 * because the second step reads _unitDef. A null _unit means that the player does not own the
 * unit, which selects the locked and unlock parts of the screen. The skin preview shares
 * _previewSkinIndex and the active state of SkinsContainer with the model loading and the ability
 * rows. ViewShuttingDown releases what loading the view and Initialize set up.
 */
#include "units/details/unit_details_view.h"

#include <algorithm>

#include "app/kit/backdrop/backdrop_actions.h"
#include "app/kit/tween_util.h"
#include "app/services/feature_lock_controller.h"
#include "app/services/graphics_settings.h"
#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "engine/core/strings.h"
#include "engine/render/material.h"
#include "engine/tween/tweens.h"
#include "framework/assets/asset_handle.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/badges/badging_controller.h"
#include "framework/popups/popup_actions.h"
#include "framework/text/text_util.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "gamedata/owned_records.h"
#include "home/model/alert_text_actions.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/gem_to_currency_conversion_utility.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "proto/squad_records.h"
#include "sdk/kelvo_sdk_actions.h"
#include "units/model/unit_details_actions.h"
#include "units/presentation/unit_vfx_handler.h"
#include "units/services/card_unlock_tracker_controller.h"
#include "units/widgets/unit_details_ability_list_item.h"
#include "units/widgets/unit_details_shards.h"

namespace Taviolo {

REGISTER_TYPE(UnitDetailsViewComponent);

namespace {

using Feature = Gamedata::LockableFeature;
using ViewAction = DUnitDetailsViewAction::Type;
using SkinAction = DUnitSkinAction::Type;

constexpr float ABILITY_REVEAL_DELAY_S = 0.1f;
constexpr float ABILITY_REVEAL_DURATION_S = 0.1f;
constexpr float ABILITY_PUNCH = 0.1f;
constexpr float ABILITY_PUNCH_DURATION_S = 0.3f;
constexpr int ABILITY_PUNCH_VIBRATO = 10;
constexpr float ABILITY_PUNCH_ELASTICITY = 1.0f;

}  // namespace

// --- Set-up and tear-down

void UnitDetailsView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    // Both backdrop patterns are switched off for as long as this view is up. ViewShuttingDown
    // switches them on again.
    _dispatchSystem->Dispatch(
        DBackdropViewShowPatternAction{DBackdropViewShowPatternAction::DEFAULT_PATTERN, false});
    _dispatchSystem->Dispatch(
        DBackdropViewShowPatternAction{DBackdropViewShowPatternAction::ANIMATED_STARS, false});

    if (fields.UnitVfxHandler) {
        fields.UnitVfxHandler->Initialize(WidgetDependencies());
    }
    if (fields.TrainingViewBgContainer) {
        fields.TrainingViewBgContainer->SetActive(false);
    }
    // With _unitDef still null this only sets the visibility of objects. It returns before it
    // would load a model or bind the ability list, which is not initialized until further down.
    ShowSkinsPreviewContainer(false);
    fields.SkinCycleCarousel->Initialize(WidgetDependencies());
    _dispatchSystem->Register(this);
    _badgingController->RegisterBadges(fields.Badges);

    HookButtons();

    // The index given to a slot is the one by which SetGearData later matches it to the slots of
    // the gear tier.
    for (size_t index = 0; index < fields.GearSlots.size(); ++index) {
        fields.GearSlots[index]->Initialize(static_cast<int>(index), fields.GearSlotStateData,
                                            WidgetDependencies());
    }

    // One feature lock governs all three find buttons and their lock icons. It is read here, when
    // the view loads, and not again on binding a unit.
    const bool itemFindUnlocked = _featureLockController->IsUnlocked(Feature::ItemFind, false);
    fields.FindButton->SetInteractable(itemFindUnlocked);
    fields.LockedPromoFindButton->SetInteractable(itemFindUnlocked);
    fields.SkinFindButton->SetInteractable(itemFindUnlocked);
    for (const Ref<SceneObject>& lock : fields.ItemFindLocks) {
        lock->SetActive(!itemFindUnlocked);
    }

    // OrEmpty stands in an empty record for a missing table or item, so the chain of lookups needs
    // no null tests of its own.
    const Gamedata::InventoryItem* currency = _gamedataDC->GetInventoryItem(
        OrEmpty(_gamedataDC->GetUnitPromotionTable()).PromotionCurrencyItem(), false);
    AssetUtil::LoadTextureAssetIntoRawImage(Str(OrEmpty(currency).Icon()), _assetRegistry,
                                            fields.PromoteButton->CostImage());
    AssetUtil::LoadTextureAssetIntoRawImage(Str(OrEmpty(currency).Icon()), _assetRegistry,
                                            fields.UnlockButton->CostImage());

    fields.AbilityList->Initialize<UnitDetailsAbilityListItem>({this, &UnitDetailsView::BindAbility},
                                                               {this, &UnitDetailsView::InitializeAbility});
    const Ref<RectTransform> list = fields.AbilityList->GetComponent<RectTransform>();
    // Built once and replayed for each new unit. The list is flattened at 0 s, grows from 0.1 s to
    // 0.2 s, is punched until 0.5 s, and then the callback celebrates newly unlocked abilities.
    _abilityListRevealSequence = Tweens::Sequence(this)->Reusable();
    _abilityListRevealSequence->Insert(0, Tweens::ScaleX(list, 0, 0))
        ->Insert(ABILITY_REVEAL_DELAY_S, Tweens::ScaleX(list, 1, ABILITY_REVEAL_DURATION_S))
        ->Append(Tweens::PunchScale(list, {ABILITY_PUNCH, 0, 0}, ABILITY_PUNCH_DURATION_S,
                                    {ABILITY_PUNCH_VIBRATO, ABILITY_PUNCH_ELASTICITY}))
        ->AppendCallback({this, &UnitDetailsView::TryPlayUnitUnlockCelebration});
    // Held until SetUnitDefinitionData restarts it, since there are no rows to reveal yet.
    _abilityListRevealSequence->Pause();

    fields.GearStatsEquippedLabel->GetSceneObject()->SetActive(false);
    // Also built once. PlayGearEquipStatsAnimation restarts it and ViewShuttingDown kills it.
    _statsEquippedTween = TweenUtil::CreateGearStatsEquippedSequence(fields.GearStatsEquippedLabel);
}

void UnitDetailsView::HookButtons() {
    SerializedFields& fields = Fields();
    // Makes a click handler that does no more than report its action, which leaves the decision
    // about what happens to whoever handles the dispatch.
    const auto report = [this](ViewAction type) {
        return Action{this, [this, type] { Report(static_cast<int>(type)); }};
    };
    // An unlock that costs currency besides the shards shows its price, and one that the player cannot pay
    // says so as a promotion's does.
    _costController->Register(fields.UnlockButton, report(ViewAction::Unlock), nullptr,
                              {this, &UnitDetailsView::PromotionCurrencyResult});
    _costController->Register(fields.PromoteButton, report(ViewAction::Promote), nullptr,
                              {this, &UnitDetailsView::PromotionCurrencyResult});
    fields.FindButton->Clicked.Add(report(ViewAction::Find));
    fields.LockedPromoFindButton->Clicked.Add(report(ViewAction::Find));
    // Training also closes the skins page, which returns the model from a previewed skin to the
    // one worn.
    fields.TrainButton->Clicked.Add({this, [this] {
                                         Report(static_cast<int>(ViewAction::Train));
                                         ShowSkinsPreviewContainer(false);
                                     }});
    fields.GearTierUpButton->Clicked.Add(report(ViewAction::GearTierUp));
    fields.EquipAllButton->Clicked.Add(report(ViewAction::EquipAll));
    fields.StatsButton->Clicked.Add(report(ViewAction::Stats));
    fields.CycleLeftButton->Clicked.Add(report(ViewAction::CycleLeft));
    fields.CycleRightButton->Clicked.Add(report(ViewAction::CycleRight));
    fields.ThaumarStoneButton->Clicked.Add(report(ViewAction::ThaumarStone));
    fields.SkinsButton->Clicked.Add({this, &UnitDetailsView::SkinsClicked});
    const auto skin = [this](SkinAction type) {
        // The index is read when the button is tapped, not when it is hooked, so the action
        // concerns the skin on show at that moment.
        return Action{this,
                      [this, type] { _dispatchSystem->Dispatch(DUnitSkinAction{type, _previewSkinIndex}); }};
    };
    fields.SkinFindButton->Clicked.Add(skin(SkinAction::Find));
    fields.SkinEquipButton->Clicked.Add(skin(SkinAction::Equip));
    fields.SkinUnequipButton->Clicked.Add(skin(SkinAction::Unequip));
    fields.SkinCycleLeftButton->Clicked.Add({this, [this] { CycleSkin(-1); }});
    fields.SkinCycleRightButton->Clicked.Add({this, [this] { CycleSkin(+1); }});
    fields.GearTierMeritItemButton->Clicked.Add({this, &UnitDetailsView::MeritItemClicked});
    fields.PromotionMaterialButton->Clicked.Add({this, &UnitDetailsView::PromotionMaterialClicked});
    fields.AffinityPressHandler->OnPress.Add(
        {this, [this] { _dispatchSystem->Dispatch(DShowUnitAffinityPressedPopupAction{}); }});
    fields.FavoriteButton->Clicked.Add({this, &UnitDetailsView::FavoriteClicked});
    fields.ButtonToggleCineView->Clicked.Add({this, &UnitDetailsView::ToggleCinematics});
}

// The int carries a ViewAction, an alias that is local to this source file, and is cast back to it
// here.
void UnitDetailsView::Report(int type) {
    _dispatchSystem->Dispatch(DUnitDetailsViewAction{static_cast<ViewAction>(type)});
}

void UnitDetailsView::ViewShuttingDown() {
    SerializedFields& fields = Fields();
    // Set to null as well as shut down, because TickUpdate and the routine that waits for the
    // store idle both test this pointer.
    if (_worldSpaceComponent) {
        _worldSpaceComponent->Shutdown();
        _worldSpaceComponent = nullptr;
    }
    _badgingController->UnregisterBadges(fields.Badges);
    // The unlock and promote buttons were registered with the cost controller in HookButtons, so
    // they are released there instead of through their click events.
    _costController->Unregister(fields.PromoteButton);
    _costController->Unregister(fields.UnlockButton);
    fields.AffinityPressHandler->OnPress.Clear();
    for (const Ref<UnitDetailsGearSlot>& slot : fields.GearSlots) {
        slot->Shutdown();
    }
    fields.AbilityList->Shutdown();
    fields.SkinCycleCarousel->Shutdown();
    _dispatchSystem->Unregister(this);
    _unit = nullptr;
    _unitDef = nullptr;
    _unitPromotionMatAssetRegistry->Unload();
    _unitPromoShardsFrameRegistry->Unload();
    _gearTierMeritItemImageAssetRegistry->Unload();
    _skinItemIconAssetRegistry->Unload();
    _thaumarStoneAssetRegistry->Unload();
    _dispatchSystem->Dispatch(
        DBackdropViewShowPatternAction{DBackdropViewShowPatternAction::DEFAULT_PATTERN, true});
    _dispatchSystem->Dispatch(
        DBackdropViewShowPatternAction{DBackdropViewShowPatternAction::ANIMATED_STARS, true});
    KillTween(_abilityListRevealSequence);
    KillTween(_statsEquippedTween);
    // The shard texture may still arrive after this. Its callback tests _shardsFrame and then does
    // nothing.
    _shardsFrame = nullptr;
    if (const auto component = Cast<UnitDetailsViewComponent>(_component)) {
        component->OnEnableCineModeCam.Clear();
        component->OnEnableDisableCineModeTouch.Clear();
        component->OnPlayUnitCelebration.Clear();
    }
    // Takes the drag handlers off if the view closes while the cinema is running, and does nothing
    // otherwise.
    SetDragging(false);
    _unitStoreCineCameraTransform = nullptr;
    if (fields.UnitVfxHandler) {
        fields.UnitVfxHandler->Unload();
    }
    _graphicsSettings->UnsetUiSrp();
    StopReset();
    // The base comes last here, as it came first in ViewAssetLoaded.
    AStandardView::ViewShuttingDown();
}

// --- Binding a unit

void UnitDetailsView::SetUnit(const Message<Serverproto::Unit>& unit, bool playFullIntroAnimation) {
    // The definition is looked up from the player's record. The other overload serves units that
    // have none and passes a null record on.
    const Gamedata::Unit* definition = Serverproto::Definition(*unit);
    SetUnitDefinitionData(definition);
    SetUnitInstanceData(unit, definition, playFullIntroAnimation);
}

void UnitDetailsView::SetUnit(const Gamedata::Unit* definition, bool playFullIntroAnimation) {
    SetUnitDefinitionData(definition);
    SetUnitInstanceData(nullptr, definition, playFullIntroAnimation);
}

void UnitDetailsView::SetUnitDefinitionData(const Gamedata::Unit* definition) {
    // Binding the same unit again, for instance with a newer record, stops here. It keeps the
    // previewed skin and does not replay the reveal of the abilities. A null definition leaves the
    // last unit's data in place.
    if (definition == nullptr || (_unitDef != nullptr && _unitDef->Id() == definition->Id())) {
        return;
    }
    SerializedFields& fields = Fields();
    for (const Ref<Badge>& badge : fields.Badges) {
        badge->SetContextContentId(definition->Id());
    }
    _unitDef = definition;
    // The index counts within one unit's skins, so it cannot be carried over to another unit.
    _previewSkinIndex = 0;
    // A mystery unit shows neither its affinity nor its power.
    const bool isMystery = definition->MysteryDetails();

    const Gamedata::UnitCategory* affinity = _gamedataDC->GetUnitAffinity(definition);
    if (fields.AffinityContainer) {
        fields.AffinityContainer->SetActive(affinity != nullptr && !isMystery);
    }
    if (affinity != nullptr && fields.AffinityImage) {
        fields.AffinityImage->SetSprite(fields.UnitRoleSpriteLookup->GetSprite(Str(affinity->Icon())));
    }

    const Gamedata::UnitCategory* origin = _gamedataDC->GetUnitOriginCategory(definition);
    fields.OriginRoot->SetActive(origin != nullptr);
    if (origin != nullptr) {
        if (fields.OriginIcon) {
            const std::string_view icon = Str(origin->Icon());
            // An origin without an icon or name disables that one element, so no leftover from the
            // unit shown before remains visible.
            fields.OriginIcon->SetEnabled(!icon.empty());
            if (!icon.empty()) {
                fields.OriginIcon->SetSprite(fields.UnitOriginSpriteLookup->GetSprite(icon));
            }
        }
        if (fields.OriginLabel) {
            const std::string_view nameKey = Str(origin->NameKey());
            fields.OriginLabel->SetEnabled(!nameKey.empty());
            if (!nameKey.empty()) {
                fields.OriginLabel->SetText(_lm->Localize(nameKey));
            }
        }
    }

    _primaryCategoryStringBuilder.clear();
    for (const Gamedata::UnitCategory* category : _gamedataDC->GetUnitPrimaryCategories(definition)) {
        // The separator goes before every entry but the first, so two categories give "A",
        // separator, "B" and a single one gives no separator. The string is a member that is
        // cleared and reused.
        if (!_primaryCategoryStringBuilder.empty()) {
            _primaryCategoryStringBuilder += _lm->Localize("LIST_SEPARATOR");
        }
        _primaryCategoryStringBuilder += _lm->Localize(Str(category->NameKey()));
    }
    fields.PrimaryCategoriesLabel->SetText(_primaryCategoryStringBuilder);

    // Reached only for a unit with another id than the last one, so upgrades of the shown unit do
    // not replay the reveal.
    _abilityListRevealSequence->Restart();
    fields.PowerContainer->SetActive(!isMystery);
    fields.SkinsButton->GetSceneObject()->SetActive(List(definition->Skins()).size() > 0);
    RefreshFavoriteIcon();
}

void UnitDetailsView::SetUnitInstanceData(const Message<Serverproto::Unit>& unit,
                                          const Gamedata::Unit* definition, bool playFullIntroAnimation) {
    if (definition == nullptr) {
        return;
    }
    SerializedFields& fields = Fields();
    // Has to be set before the calls below, since ShowSkinsPreviewContainer, SetThaumarStoneState
    // and BindAbility read the member and not the parameter.
    _unit = unit;
    if (fields.UnitVfxHandler) {
        fields.UnitVfxHandler->LoadVfxForUnitType(_gamedataDC.Get(), _unitDef);
    }
    LoadUnitModelAndVisuals(unit.Get(), definition, playFullIntroAnimation);

    SetUnitNameLabelAndFontVisuals(unit.Get());
    SetTrainingData(unit);
    SetPromotionData(unit, *definition);
    SetGearData(unit, *definition);

    TextUtil::SetNumber(fields.PowerLabel, unit ? unit->power_rating() : 0);

    // Sorts a copy, and the rows are bound by position in it. Code that turns a row index into an
    // ability must use _unitAbilities, not the definition's own order.
    _unitAbilities = Lists::ToVector(List(definition->Abilities()));
    std::sort(_unitAbilities.begin(), _unitAbilities.end(), [](const auto* left, const auto* right) {
        return left->DetailsSortOrder() < right->DetailsSortOrder();
    });
    fields.AbilityList->SetDataCount(static_cast<int>(_unitAbilities.size()));

    // Asks about new abilities without consuming them. It must come before
    // TryPlayUnitUnlockCelebration, which consumes each one it shows.
    if (_cardUnlockTrackerController->IsAnyAbilityRecentlyUnlockedForUnit(definition->Id())) {
        _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("UNIT_DETAILS_ABILITY_UNLOCKED")});
    }
    // While the view is not showing, the unlocks are left unconsumed for a later call, such as the
    // one at the end of the reveal sequence.
    if (IsShowing()) {
        TryPlayUnitUnlockCelebration();
    }
    // Closes the page if it was open for the previous binding, and binds the ability rows again to
    // the new record.
    ShowSkinsPreviewContainer(false);
    SetThaumarStoneState();
    for (const Ref<SceneObject>& locked : fields.AuxiliaryObjectsToShowWhenLocked) {
        locked->SetActive(!unit);
    }
    for (const Ref<SceneObject>& unlocked : fields.AuxiliaryObjectsToShowWhenUnlocked) {
        unlocked->SetActive(static_cast<bool>(unit));
    }
}

void UnitDetailsView::SetUnitNameLabelAndFontVisuals(const Serverproto::Unit* unit) {
    const Ref<Label>& label = Fields().UnitNameLabel;
    label->SetText(_lm->Localize(GamedataExtensions::GetNameKey(_unitDef, unit)));
    // A category of 0 means that the unit has no visual tier and thus no colours to apply.
    if (_unitDef->VisualTierCategory() == 0) {
        return;
    }
    const Gamedata::UnitTierVisualDef* tier =
        _gamedataDC->GetUnitVisualTierDef(_unitDef->VisualTierCategory());
    if (tier == nullptr) {
        return;
    }
    // Each of the three colours is optional in the tier, and one that is absent leaves the label's
    // current value alone.
    if (tier->UnitNameFontColor() != nullptr) {
        label->SetColor(GamedataExtensions::ToEngineColor(tier->UnitNameFontColor()));
    }
    if (const Ref<Material> material = label->GetMaterial()) {
        if (tier->FontGlowColor() != nullptr) {
            material->SetColor("_GlowColor", GamedataExtensions::ToEngineColor(tier->FontGlowColor()));
        }
        if (tier->FontUnderlayColor() != nullptr) {
            material->SetColor("_UnderlayColor",
                               GamedataExtensions::ToEngineColor(tier->FontUnderlayColor()));
        }
    }
}

void UnitDetailsView::SetTrainingData(const Message<Serverproto::Unit>& unit) {
    SerializedFields& fields = Fields();
    fields.TrainingContainer->SetActive(static_cast<bool>(unit));
    if (!unit) {
        return;
    }
    using Status = InventoryUtility::UnitTrainingStatus;
    const Status status = _inventoryUtility->GetUnitTrainingStatus(unit);
    // A unit at its own maximum or at the cap set by the player's level cannot be trained. The
    // button stays visible but does not react.
    fields.TrainButton->SetInteractable(status != Status::UnitMaxLevel &&
                                        status != Status::CappedAtPlayerLevel);
    fields.LevelLabel->SetText(_lm->Localize("UNIT_DETAILS_LEVEL", unit->level()));
}

void UnitDetailsView::SetPromotionData(const Message<Serverproto::Unit>& unit,
                                       const Gamedata::Unit& definition) {
    SerializedFields& fields = Fields();
    // Ownership decides which half is filled: promotion for an owned unit, unlocking for a locked
    // one. Both use the same material, required count and currency cost.
    const bool owned = static_cast<bool>(unit);
    fields.PromotionContainer->SetActive(owned);
    fields.LockedPromoContainer->SetActive(!owned);
    fields.LockedRarityContainer->SetActive(!owned);

    const Gamedata::UnitPromotionTable& table = OrEmpty(_gamedataDC->GetUnitPromotionTable());
    const uint64_t currencyId = table.PromotionCurrencyItem();
    const int64_t ownedCurrency = _playerDC->GetItemCount(currencyId);
    const uint32_t cost = _inventoryUtility->GetPromotionCurrencyCost(definition.Id());
    const uint32_t required = _inventoryUtility->GetPromotionMaterialRequiredCount(definition.Id());
    const int64_t ownedMaterial = _playerDC->GetItemCount(definition.PromotionMaterial());
    // Gems may stand in for missing currency. With a cost of 500 and 200 owned, the promote button
    // still reacts if conversion is allowed and the material suffices.
    const bool convertible = GemToCurrencyConversionUtility::GetCanConvert(
        &_gamedataDC->Constants(), _gamedataDC->GetInventoryItem(currencyId, false));
    // A required count of 0 means that there is nothing to promote to, so it never counts as
    // enough: 30 of 25 is enough, 10 of 25 and 10 of 0 are not.
    const bool enough = ownedMaterial >= required && required > 0;

    if (owned) {
        // The size is made signed before 1 is taken off, so an empty table gives max(-1, 0) = 0
        // instead of a huge number. With 7 recipes the last rarity is 6, and the widget shows up
        // to rarity 5.
        const uint64_t lastRarity =
            std::max<int64_t>(static_cast<int64_t>(List(table.RarityLevelRecipe()).size()) - 1, 0);
        fields.UnitRarityWidget->GetSceneObject()->SetActive(unit->rarity() < lastRarity);
        fields.UnitRarityWidget->SetUnit(*unit);
        fields.PromoteButton->SetCost(cost, currencyId);
        fields.PromoteButton->SetInteractable((ownedCurrency >= cost || convertible) && enough);
        // Promote and find take turns: the player sees one or the other, depending on whether the
        // material suffices.
        fields.PromoteButton->GetSceneObject()->SetActive(enough);
        fields.FindButton->GetSceneObject()->SetActive(!enough);
        TextUtil::SetAbbreviatedFraction(fields.PromotionCountLabel, ownedMaterial, required, false,
                                         AbbreviationLevel::Millions);
        fields.PromoteEnabledContainer->SetActive(required > 0);
        fields.PromoteDisabledContainer->SetActive(required == 0);
    } else {
        fields.LockedRarityWidget->SetUnit(&definition);
        fields.LockedDescriptionLabel->SetText(_lm->Localize(
            "UNIT_DETAILS_LOCKED_CHARACTER_DESCRIPTION", required, _lm->Localize(Str(definition.NameKey()))));
        if (cost > 0) {
            fields.UnlockButton->SetCost(cost, currencyId);
        } else {
            fields.UnlockButton->DisableCost();
        }
        // Currency is not part of this test. A shortage of it is met by the cost controller when
        // the button is tapped.
        fields.UnlockButton->SetInteractable(enough);
        fields.UnlockButton->GetSceneObject()->SetActive(enough);
        fields.LockedPromoFindButton->GetSceneObject()->SetActive(!enough);
        // Owning 15 of 60 fills a quarter of the bar. A required count of 0 is caught first, as it
        // would divide by zero.
        fields.LockedPromoProgress->SetFillAmount(
            required == 0 ? 0.0f : static_cast<float>(ownedMaterial) / static_cast<float>(required));
        TextUtil::SetAbbreviatedFraction(fields.LockedPromoProgressLabel, ownedMaterial, required, false,
                                         AbbreviationLevel::Millions);
    }

    // Both images stay hidden until the shard texture has arrived, when the callback in
    // ShardsFrameLoaded shows them. If a load fails or names are missing, they remain hidden.
    fields.PromotionMaterialImage->SetActive(false);
    fields.LockedPromoRawImage->SetActive(false);
    if (required > 0) {
        LoadShardsFrame(definition);
    }
}

void UnitDetailsView::LoadShardsFrame(const Gamedata::Unit& definition) {
    if (definition.VisualTierCategory() == 0) {
        return;
    }
    const Gamedata::UnitTierVisualDef* tier =
        _gamedataDC->GetUnitVisualTierDef(definition.VisualTierCategory());
    // Frame and shard material are needed together, so nothing is loaded when either name is
    // missing.
    if (tier == nullptr || Str(tier->CharacterShardFrameMaterial()).empty() ||
        Str(definition.CharacterShardMaterial()).empty()) {
        return;
    }
    // The callback gets its own copy of the name, which stays valid however long the frame takes
    // to load.
    const std::string shardMaterial(Str(definition.CharacterShardMaterial()));
    _unitPromoShardsFrameRegistry->GetAsset(
        Str(tier->CharacterShardFrameMaterial()), false,
        {this, [this, shardMaterial](const Ref<AssetHandle>& asset) {
             ShardsFrameLoaded(asset ? asset->GetAsset<SceneObject>() : nullptr, shardMaterial);
         }});
}

void UnitDetailsView::ShardsFrameLoaded(const Ref<SceneObject>& frameTemplate, std::string shardMaterial) {
    if (!frameTemplate) {
        return;
    }
    _shardsFrame = frameTemplate->Clone(Fields().ShardsHolder);
    EngineUtil::ResetLocalTransform(_shardsFrame->GetTransform());
    // The clone waits inactive for its texture, so that an empty frame is not seen.
    _shardsFrame->SetActive(false);
    AssetUtil::LoadTextureWithCallback(
        shardMaterial, _unitPromotionMatAssetRegistry.Get(),
        {this, [this](const Ref<Texture>& texture) {
             // ViewShuttingDown sets _shardsFrame to null, so a texture that arrives after it ends
             // here.
             if (!texture || !_shardsFrame) {
                 return;
             }
             const auto shards =
                 _shardsFrame->GetComponentInChildren<UnitDetailsShards>(Search::IncludeInactive);
             if (!shards) {
                 return;
             }
             _shardsFrame->SetActive(true);
             shards->Initialize(texture);
             Fields().PromotionMaterialImage->SetActive(true);
             Fields().LockedPromoRawImage->SetActive(true);
         }});
}

void UnitDetailsView::PromotionCurrencyResult(const Ref<CostController::InsufficientContext>& context) {
    const auto converted = Cast<CostController::GemsConvertedContext>(context);
    // Logs only a purchase in which gems were converted. The unlock button shares this handler,
    // but a unit that is still locked has no record in _unit and so logs nothing.
    if (!converted || _unitDef == nullptr || !_unit) {
        return;
    }
    const std::string unitId = std::to_string(_unitDef->Id());
    AnalyticsData data;
    data["ITEM"] = unitId;
    data["ITEM_CATEGORY"] = std::string("Character");
    // Val is the rarity the promotion leads to: a unit at rarity 3 logs 4. The saturating addition
    // stops at the largest value instead of wrapping round.
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = converted->AnalyticsReferenceId,
                                                      .Name = unitId,
                                                      .St1 = "PROG",
                                                      .St2 = "CHAR_PROMOTE",
                                                      .St3 = "CONVERT",
                                                      .Val = Saturating::Add<int64_t>(_unit->rarity(), 1),
                                                      .Data = std::move(data)});
}

void UnitDetailsView::PromotionMaterialClicked() {
    if (_unitDef == nullptr) {
        return;
    }
    using Context = InventoryItemDetailsController::Context;
    const auto context = New<Context>(_unitDef->PromotionMaterial(), true);
    context->UnitGearUsedByActionType = Context::UnitGearUsedByAction::UnitDetails;
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<InventoryItemDetailsController>(), context});
}

// --- Gear

void UnitDetailsView::SetGearData(const Message<Serverproto::Unit>& unit, const Gamedata::Unit& definition) {
    SerializedFields& fields = Fields();
    // The indicators are coloured before the early return below, so a unit that is not owned also
    // gets a colour, that of tier 1.
    const Color tierColor = _gamedataDC->GetGearTierColor(unit ? unit->gear_tier() : 1);
    for (const Ref<Graphic>& indicator : fields.CurrentGearTierIndicators) {
        indicator->SetColor(tierColor);
    }
    if (!unit) {
        fields.GearContainer->SetActive(false);
        return;
    }
    fields.GearContainer->SetActive(true);
    const bool canTierUp = Serverproto::CanTierUpGear(*unit);
    fields.GearTierUpButton->GetSceneObject()->SetActive(canTierUp);
    const int tierIndex = Serverproto::GearTierDataIndex(*unit);
    // The data index starts at 0 and the label at 1, so index 4 reads as tier 5.
    fields.GearTierLabel->SetText(_lm->Localize("UNIT_DETAILS_GEAR_TIER", tierIndex + 1));
    const Color nextColor = _gamedataDC->GetGearTierColor(Saturating::Add<uint64_t>(unit->gear_tier(), 1));

    // Past the end of the tiers this is null. The slot count is then 0 and the loop below hides
    // all the slot widgets.
    const Gamedata::UnitGearTier* tier = List(definition.GearTiers()).AtOrDefault(tierIndex);
    const int slotCount = tier != nullptr ? static_cast<int>(List(tier->Slot()).size()) : 0;
    bool anyCanEquip = false;
    for (int index = 0; index < static_cast<int>(fields.GearSlots.size()); ++index) {
        const Ref<UnitDetailsGearSlot>& widget = fields.GearSlots[index];
        // There may be more widgets than slots: with 6 widgets and 4 slots, indices 0 to 3 show
        // and 4 and 5 are hidden.
        widget->GetSceneObject()->SetActive(index < slotCount);
        const UnitGearSlotState state = _inventoryUtility->GetGearSlotState(unit, tier, index);
        anyCanEquip = anyCanEquip || state == UnitGearSlotState::CanEquip;
        if (index >= slotCount) {
            continue;
        }
        const auto* slot = List(tier->Slot()).AtOrDefault(index);
        if (const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(OrEmpty(slot).GearItem())) {
            widget->SetItem(item, state, canTierUp, nextColor);
        }
    }
    // Equip all needs both its feature unlocked and at least one slot that can be equipped right
    // now.
    fields.EquipAllButton->GetSceneObject()->SetActive(
        _featureLockController->IsUnlocked(Feature::UnitDetailsEquipAll, false) && anyCanEquip);

    const Serverproto::MeritItem merit = Serverproto::GetCurrentGearTierMeritItem(*unit);
    fields.GearTierMeritItemLock->SetActive(!merit.IsUnlocked);
    // The button reacts whenever the tier has an item, even an unlocked one. MeritItemClicked then
    // decides whether there is anything to say.
    fields.GearTierMeritItemButton->SetInteractable(merit.Item != nullptr);
    fields.GearTierMeritItemImage->GetSceneObject()->SetActive(merit.Item != nullptr);
    fields.NoGearTierMeritItem->SetActive(merit.Item == nullptr);
    if (merit.Item != nullptr) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(merit.Item->Icon()),
                                                _gearTierMeritItemImageAssetRegistry.Get(),
                                                fields.GearTierMeritItemImage);
    }
}

void UnitDetailsView::MeritItemClicked() {
    if (!_unit) {
        return;
    }
    const Serverproto::MeritItem merit = Serverproto::GetCurrentGearTierMeritItem(*_unit);
    // The alert only explains why the item is still locked and at which tier it comes, so an
    // unlocked item gives no message.
    if (merit.Item == nullptr || merit.IsUnlocked) {
        return;
    }
    _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("UNIT_DETAILS_GEAR_TIER_MERIT_ITEM_LOCKED"),
                                               DAlertTextViewConfig::Default,
                                               static_cast<float>(merit.Item->TierGrantedAt())});
}

void UnitDetailsView::PlayGearEquipStatsAnimation(const Serverproto::Unit& oldUnit,
                                                  const Serverproto::Unit& newUnit) {
    // The label must hold the difference between the two records before the sequence that shows it
    // is started.
    _inventoryUtility->SetGearEquipStatChangeLabel(Fields().GearStatsEquippedLabel, oldUnit, newUnit);
    _statsEquippedTween->Restart();
}

// --- Abilities

void UnitDetailsView::InitializeAbility(const Ref<UnitDetailsAbilityListItem>& row) {
    row->Initialize(WidgetDependencies());
}

void UnitDetailsView::BindAbility(const Ref<UnitDetailsAbilityListItem>& row, int index) {
    if (index < 0 || index >= static_cast<int>(_unitAbilities.size()) || _unitDef == nullptr) {
        return;
    }
    const Gamedata::UnitAbility* ability = _unitAbilities[index];
    // Level 0 stands for an ability of a unit that the player does not own.
    const uint64_t level = _unit ? Serverproto::GetAbilityLevel(*_unit, ability) : 0;
    uint64_t skinItemId = _unit ? _unit->skin_item_id() : 0;
    // While the skins page is open, the rows follow the previewed skin instead of the worn one.
    // For this reason the rows have to be bound again whenever the page closes or the preview
    // changes.
    if (Fields().SkinsContainer->IsActiveSelf() && IsValidSkinIndex(_previewSkinIndex)) {
        skinItemId = List(_unitDef->Skins())[_previewSkinIndex]->SkinItemId();
    }
    row->SetAbility(ability, level, _unitDef->Id(), _unitDef, skinItemId);
}

void UnitDetailsView::TryPlayUnitUnlockCelebration() {
    if (_unitDef == nullptr) {
        return;
    }
    for (int index = 0; index < static_cast<int>(_unitAbilities.size()); ++index) {
        const auto row = Cast<UnitDetailsAbilityListItem>(Fields().AbilityList->GetItem(index));
        // The row is tested first because the second call consumes the unlock. An ability whose
        // row does not exist at the moment keeps its celebration for a later call.
        if (row && _cardUnlockTrackerController->GetAndConsumeNewAbilityUnlockForUnit(
                       _unitDef->Id(), _unitAbilities[index]->Id())) {
            row->ShowCelebration(true);
        }
    }
}

// --- Skins

bool UnitDetailsView::IsValidSkinIndex(int index) const {
    return _unitDef != nullptr && index >= 0 && index < static_cast<int>(List(_unitDef->Skins()).size());
}

void UnitDetailsView::ShowSkinsPreviewContainer(bool show) {
    SerializedFields& fields = Fields();
    // Must be switched before the rows are bound below, because BindAbility reads this container's
    // active state to choose between the previewed and the worn skin.
    fields.SkinsContainer->SetActive(show);
    fields.SkinsButtonCloseIndicator->SetActive(show);
    fields.SkinShard->SetActive(show);
    for (const Ref<SceneObject>& hidden : fields.ObjectsToHideWhenShowingSkins) {
        hidden->SetActive(!show);
    }
    for (const Ref<SceneObject>& locked : fields.AuxiliaryObjectsToShowWhenLocked) {
        // Locked decorations give way to the skins page and return on closing, but only for a unit
        // that is not owned.
        locked->SetActive(!show && !_unit);
    }
    if (_unitDef == nullptr) {
        return;
    }
    if (show) {
        fields.SkinCycleCarousel->SetCount(static_cast<int>(List(_unitDef->Skins()).size()));
        SetSkinPreview();
    } else {
        // No skin index is passed, so this asks for the worn skin. If no other skin was previewed,
        // LoadUnitModelAndVisuals finds the model already there and returns.
        LoadUnitModelAndVisuals(_unit.Get(), _unitDef, true);
        fields.AbilityList->BindAllListItemData();
    }
}

void UnitDetailsView::SkinsClicked() {
    if (_unitDef == nullptr) {
        return;
    }
    _dispatchSystem->Dispatch(DUnitSkinsViewedAction{_unitDef->Id()});
    // The container's own active state serves as the record of whether the page is open, so the
    // same button opens and closes it.
    ShowSkinsPreviewContainer(!Fields().SkinsContainer->IsActiveSelf());
}

void UnitDetailsView::SetSkinPreview() {
    if (!IsValidSkinIndex(_previewSkinIndex)) {
        return;
    }
    SerializedFields& fields = Fields();
    // The preview changes the model alone. The unit's record stays as it is until an equip action
    // comes back through SkinEquipped.
    LoadUnitModelAndVisuals(_unit.Get(), _unitDef, true, _previewSkinIndex);
    const auto skins = List(_unitDef->Skins());
    const Gamedata::UnitSkin* skin = skins[_previewSkinIndex];
    // With a single skin there is nothing to step through, so arrows and dots are hidden.
    const bool several = skins.size() > 1;
    fields.SkinCycleLeftButton->GetSceneObject()->SetActive(several);
    fields.SkinCycleRightButton->GetSceneObject()->SetActive(several);
    fields.SkinCycleCarousel->GetSceneObject()->SetActive(several);
    fields.SkinCycleCarousel->SetSelectedIndex(_previewSkinIndex);
    fields.SkinItemNameLabel->SetText(_lm->Localize(Str(skin->NameKey())));
    const int64_t ownedCount = _playerDC->GetItemCount(skin->SkinItemId());
    // A skin counts as owned once the required number of its item is reached: 3 of 5 is missing, 5
    // of 5 is owned.
    const bool missing = ownedCount < static_cast<int64_t>(skin->SkinItemRequiredCount());
    fields.SkinOwnedContainer->SetActive(!missing);
    fields.SkinUnownedContainer->SetActive(missing);
    if (missing) {
        const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(skin->SkinItemId());
        AssetUtil::LoadTextureWithCallback(
            Str(OrEmpty(item).ShardsMaterial()), _skinItemIconAssetRegistry.Get(),
            {this, [this](const Ref<Texture>& texture) {
                 if (const auto shards = Fields().SkinShard->GetComponentInChildren<UnitDetailsShards>(
                         Search::IncludeInactive)) {
                     shards->Initialize(texture);
                 }
             }});
        TextUtil::SetFraction(fields.SkinItemCountLabel, ownedCount, skin->SkinItemRequiredCount(), true);
    }
    const bool equipped = _unit && _unit->skin_item_id() == skin->SkinItemId();
    fields.SkinEquipButton->GetSceneObject()->SetActive(!equipped && !missing);
    // The skin of a unit that is not yet unlocked can be owned already. The button is then shown
    // but does not react.
    fields.SkinEquipButton->SetInteractable(static_cast<bool>(_unit));
    fields.SkinUnequipButton->GetSceneObject()->SetActive(equipped);
    // The rows were bound for the skin shown before and have to pick up the new preview index.
    fields.AbilityList->BindAllListItemData();
}

void UnitDetailsView::CycleSkin(int change) {
    if (_unitDef == nullptr) {
        return;
    }
    const int count = static_cast<int>(List(_unitDef->Skins()).size());
    if (count == 0) {
        return;
    }
    // Steps by one and wraps at both ends. With 3 skins, -1 from index 0 gives -1 and becomes 2,
    // and +1 from index 2 gives 3 and becomes 0. A larger step would not wrap by its remainder.
    _previewSkinIndex += change;
    if (_previewSkinIndex < 0) {
        _previewSkinIndex = count - 1;
    } else if (_previewSkinIndex >= count) {
        _previewSkinIndex = 0;
    }
    SetSkinPreview();
}

// A tapped dot shows its skin, so that the lit dot is always the skin shown.
void UnitDetailsView::HandleDispatchAction(UI::DCarouselPipAction action) {
    // The action carries the carousel it came from, so taps on the dots of other carousels are
    // ignored, as is an index outside this unit's skins.
    if (action.OwnerIdentifier != Fields().SkinCycleCarousel || _unitDef == nullptr ||
        !IsValidSkinIndex(action.Index)) {
        return;
    }
    _previewSkinIndex = action.Index;
    SetSkinPreview();
}

void UnitDetailsView::SkinEquipped(const Message<Serverproto::Unit>& unit) {
    // The new record has to be stored first. SkinsClicked then closes the open page, and closing
    // loads the model and binds the rows from _unit, which now names the newly worn skin.
    _unit = unit;
    SetUnitNameLabelAndFontVisuals(unit.Get());
    SkinsClicked();
    if (Fields().EquipSkinVfx) {
        Fields().EquipSkinVfx->Play();
    }
}

// --- Crafted stone and favourite

void UnitDetailsView::SetThaumarStoneState() {
    SerializedFields& fields = Fields();
    // Refreshed ahead of the early return, so that the container is also hidden when the feature
    // is locked or the unit is not owned.
    RefreshThaumarStoneContainer();
    if (!_unit || !_featureLockController->IsUnlocked(Feature::ThaumarStone, false)) {
        return;
    }
    const uint64_t stoneId = _unit->thaumar_stone_id();
    // An id of 0 means that no stone is set. The image is then made transparent, which hides the
    // stone of the unit shown before.
    if (stoneId != 0) {
        const Gamedata::InventoryItem* stone = _gamedataDC->GetInventoryItem(stoneId);
        AssetUtil::LoadTextureAssetIntoRawImage(Str(OrEmpty(stone).Icon()), _thaumarStoneAssetRegistry.Get(),
                                                fields.ThaumarStoneImage);
    } else {
        EngineUtil::SetColorAlpha(fields.ThaumarStoneImage, 0);
    }
    if (fields.StoneEquippedVfx) {
        fields.StoneEquippedVfx->SetActive(stoneId != 0);
    }
}

void UnitDetailsView::RefreshThaumarStoneContainer() {
    // Kept apart from the stone's image so that UiSectionIntro can bring the container back after
    // the cinema without loading the icon again.
    Fields().ThaumarStoneContainer->SetActive(
        _unit && _featureLockController->IsUnlocked(Feature::ThaumarStone, false));
}

void UnitDetailsView::RefreshFavoriteIcon() {
    Fields().FavoriteIcon->SetActive(_unitDef != nullptr && _playerDC->IsUnitFavorite(_unitDef->Id()));
}

void UnitDetailsView::RefreshFavoriteContainer() {
    Fields().FavoriteContainer->SetActive(_featureLockController->IsUnlocked(Feature::UnitFavorite, false));
}

void UnitDetailsView::FavoriteClicked() {
    if (_unitDef == nullptr) {
        return;
    }
    using Type = DFavoriteUnitToggledAction::Type;
    const bool isFavorite = _playerDC->IsUnitFavorite(_unitDef->Id());
    _dispatchSystem->Dispatch(
        DFavoriteUnitToggledAction{isFavorite ? Type::Remove : Type::Add, _unitDef->Id()});
    // The icon is read back from _playerDC after the dispatch instead of being flipped here, so it
    // shows what the player's data holds.
    RefreshFavoriteIcon();
}

// --- Overlays

void UnitDetailsView::EnableCycleButtons(bool enable) {
    Fields().CycleLeftButton->GetSceneObject()->SetActive(enable);
    Fields().CycleRightButton->GetSceneObject()->SetActive(enable);
}

void UnitDetailsView::TrainingViewShown(bool shown) {
    SerializedFields& fields = Fields();
    // The canvas and the training background swap places, each shown while the other is hidden.
    // The model's rotation is reset on the way in only.
    if (fields.MainCanvas) {
        fields.MainCanvas->GetSceneObject()->SetActive(!shown);
    }
    if (fields.TrainingViewBgContainer) {
        fields.TrainingViewBgContainer->SetActive(shown);
    }
    if (shown && _worldSpaceComponent) {
        _worldSpaceComponent->ResetUnitRotation();
    }
}

void UnitDetailsView::ShowUiForUpgradeCelebration(bool show) {
    SerializedFields& fields = Fields();
    if (fields.MainCanvas) {
        fields.MainCanvas->GetSceneObject()->SetActive(show);
    }
    // Hides the listed world objects along with the canvas, so every call with false needs a later
    // one with true to bring the screen back.
    for (const Ref<SceneObject>& object : fields.WorldObjectsToHideForCelebration) {
        object->SetActive(show);
    }
}

// --- Tutorial pointers

Ref<RectTransform> UnitDetailsView::AbilityRowAfterScroll(int index) {
    // A negative index is what the callers pass when their search found no ability.
    if (index < 0) {
        return nullptr;
    }
    // Scrolls first, so that the row can be pointed at in view. GetItem may still find no row, and
    // the result is then null.
    Fields().AbilityList->GoToIndex(index);
    const Ref<WrappedScrollRectListItem> row = Fields().AbilityList->GetItem(index);
    return row ? row->GetComponent<RectTransform>() : nullptr;
}

Ref<RectTransform> UnitDetailsView::GetDynamicPointAtObject(std::string_view pointAtId) {
    SerializedFields& fields = Fields();
    // The id is a keyword with an optional argument after a colon: "*ability_id:12" splits into
    // "*ability_id" and "12". Unknown keywords and arguments that do not parse end in null, so
    // there is nothing to point at.
    const std::vector<std::string> parts = Strings::Split(pointAtId, ':');
    if (parts.empty() || _unitDef == nullptr) {
        return nullptr;
    }
    const std::string& id = parts[0];
    // Checks the range for all the gear branches, so a helper that reports no slot with a negative
    // index gives null here.
    const auto slotButton = [&](int index) -> Ref<RectTransform> {
        return index >= 0 && index < static_cast<int>(fields.GearSlots.size())
                   ? fields.GearSlots[index]->RectTransform()
                   : nullptr;
    };
    const Gamedata::UnitGearTier* tier =
        _unit ? List(_unitDef->GearTiers()).AtOrDefault(Serverproto::GearTierDataIndex(*_unit)) : nullptr;
    // Stays 0 when the unit is not owned or its tier is not found, so the loops over slots are
    // then empty.
    const int slotCount = tier != nullptr ? static_cast<int>(List(tier->Slot()).size()) : 0;

    if (id == "*equip_gear_slot") {
        // Without an argument, the first slot that can be equipped is taken. With one, the slot
        // must also ask for that very item in the current tier.
        if (parts.size() == 1) {
            for (int index = 0; index < static_cast<int>(fields.GearSlots.size()); ++index) {
                if (_inventoryUtility->CanEquipGear(_unitDef->Id(), index)) {
                    return slotButton(index);
                }
            }
            return nullptr;
        }
        const std::optional<uint64_t> itemId = Strings::Parse<uint64_t>(parts[1]);
        if (!itemId || !_unit || tier == nullptr) {
            return nullptr;
        }
        for (int index = 0; index < slotCount; ++index) {
            if (List(tier->Slot())[index]->GearItem() == *itemId &&
                _inventoryUtility->CanEquipGear(_unitDef->Id(), index)) {
                return slotButton(index);
            }
        }
        return nullptr;
    }
    if (id == "*upgrade_ability") {
        if (!_unit) {
            return nullptr;
        }
        for (int index = 0; index < static_cast<int>(_unitAbilities.size()); ++index) {
            // Takes the first match in display order, because _unitAbilities is sorted the way the
            // rows are.
            if (_inventoryUtility->CanUpgradeAbility(_unit, _unitAbilities[index]->Id())) {
                return AbilityRowAfterScroll(index);
            }
        }
        return nullptr;
    }
    if (id == "*ability_id") {
        const std::optional<int32_t> abilityId =
            parts.size() == 2 ? Strings::Parse<int32_t>(parts[1]) : std::nullopt;
        if (!_unit || !abilityId) {
            return nullptr;
        }
        return AbilityRowAfterScroll(Lists::FindIndex(
            _unitAbilities, [&](const auto* ability) { return ability->Id() == *abilityId; }));
    }
    if (id == "*leader_ability") {
        // Needs no record, so the leader ability can also be pointed at for a unit that is still
        // locked.
        return AbilityRowAfterScroll(Lists::FindIndex(_unitAbilities, [](const auto* ability) {
            return ability->AbilityType() == Gamedata::UnitAbilityType::Leader;
        }));
    }
    if (id == "*can_craft_any_unowned_gear") {
        return slotButton(_inventoryUtility->GetGearSlotIndexThatIsUnownedAndCanCraft(_unitDef->Id()));
    }
    if (id == "*empty_unowned_gear_slot_item") {
        const std::optional<uint64_t> itemId =
            parts.size() == 2 ? Strings::Parse<uint64_t>(parts[1]) : std::nullopt;
        if (!_unit || !itemId || tier == nullptr) {
            return nullptr;
        }
        for (int index = 0; index < slotCount; ++index) {
            // The record may list fewer slots than the tier has. A slot beyond its end counts as
            // not equipped: with 2 entries, index 3 is empty.
            const bool equipped =
                index < _unit->gear_slot_equipped_size() && _unit->gear_slot_equipped(index);
            // All three must hold: the slot is empty, it takes this item, and the player owns none
            // of it.
            if (!equipped && List(tier->Slot())[index]->GearItem() == *itemId &&
                _playerDC->GetItemCount(*itemId) < 1) {
                return slotButton(index);
            }
        }
    }
    return nullptr;
}

}  // namespace Taviolo
