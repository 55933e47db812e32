/*
 * Draws the card of one unit and reports clicks and presses on it through the dispatch system.
 * Each SetUnit overload takes unit data from another source and feeds the same private setters;
 * TakeDefinitionId stores the id and tells whether the parts that hang on it must be drawn again.
 * Pictures come either through the row's own registries or, for the unit's picture, from a shared
 * cache set with UseIconCache. Initialize must come before any SetUnit, and Shutdown unloads the
 * registries and drops the handlers.
 */
#include "units/widgets/unit_list_item.h"

#include "app/services/feature_lock_controller.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/audio/audio_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "units/widgets/unit_icon_cache.h"

namespace Taviolo {

REGISTER_TYPE(UnitListItem);

void UnitListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                              Ref<Object> ownerIdentifier) {
    _dispatchSystem = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _gamedataDC = dependencies->Resolve<GamedataDomainController>();
    _healthBarPipsDisabled =
        dependencies->Resolve<FeatureLockController>()->IsDisabled(Gamedata::LockableFeature::HealthBarPips);
    // One registry for each picture, so that unloading the bonus icon, say, leaves the unit's
    // picture alone.
    _assetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _recommendationIconRegistry = dependencies->CreateNewSingleAssetRegistry();
    _thaumarStoneAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _ownerIdentifier = std::move(ownerIdentifier);
    // Forgets the picture of an earlier use, as the new registry has not loaded it.
    _unitIconPath.clear();
    _isUnitIconLoading = false;
    SetHasInput(true);

    _levelLabel->SetText(_lm->Localize("UNIT_LEVEL"));
    if (_noLongerEligibleLabel) {
        _noLongerEligibleLabel->SetText(_lm->Localize("UNIT_LIST_ITEM_SQUAD_NO_LONGER_ELIGIBLE"));
    }
    if (_cooldownTitleLabel) {
        _cooldownTitleLabel->SetText(_lm->Localize("LTA_COOLDOWN"));
    }
    if (_cooldownLabel) {
        _cooldownTimerLabel = New<TimerLabel>(_cooldownLabel, dependencies);
    }

    // The marks start from a known state, whatever the template has switched on.
    // SetSelected(false) plays no sound, as its clip goes with selecting only.
    RemoveCooldown();
    SetSelected(false);
    SetActiveBonusEnabled(false);
    SetEligible(true);
    SetUnitIsNoLongerEligible(false);
    HideHealth();
    ShowHighlight(false);
}

void UnitListItem::Shutdown() {
    // Each field is emptied before its registry unloads, so code that runs during the unload finds
    // null there. A registry already given up is passed over.
    for (auto* registry : {&_assetRegistry, &_thaumarStoneAssetRegistry, &_recommendationIconRegistry}) {
        if (*registry) {
            std::exchange(*registry, nullptr)->Unload();
        }
    }
    // Input goes off while `_dispatchSystem` is still held, since the click and press handlers
    // send their reports through it.
    SetHasInput(false);
    _dispatchSystem = nullptr;
    _gamedataDC = nullptr;
    _lm = nullptr;
    _ownerIdentifier = nullptr;
    _iconCache = nullptr;
}

void UnitListItem::TickUpdate() {
    if (_cooldownTimerLabel) {
        _cooldownTimerLabel->TickUpdate();
    }
}

void UnitListItem::SetUnit(const Serverproto::Unit& unit) {
    const Gamedata::Unit& unitDef = OrEmpty(_gamedataDC->GetUnitDefinition(unit.definition_id()));
    // The id is stored before the data setters run, so an override that reads UnitDefinitionId()
    // gets the new unit. Binding id 7 over id 7 refreshes level, rarity, gear tier and icon, but
    // not role and affinity.
    const bool isAnother = TakeDefinitionId(unit.definition_id());
    SetUnitInstanceData(&unit, unitDef);
    if (isAnother) {
        SetUnitDefinitionData(unitDef);
    }
}

void UnitListItem::SetUnit(const Gamedata::Unit* unitDef) {
    const bool isAnother = TakeDefinitionId(OrEmpty(unitDef).Id());
    SetUnitInstanceData(nullptr, OrEmpty(unitDef));
    if (isAnother) {
        SetUnitDefinitionData(OrEmpty(unitDef));
    }
}

// Calls the private setters directly instead of SetUnitInstanceData and SetUnitDefinitionData, so
// nothing that a derived class adds in those appears for an enemy. Level, rarity, gear tier and
// health are set with every call; picture, role and affinity only when the id changes.
void UnitListItem::SetUnit(const Serverproto::EnemyUnitPreview& enemy,
                           const Serverproto::UnitStatOverride& stats, std::optional<EnemyHealth> health) {
    SetStatInfo(stats.level(), stats.rarity(), stats.gear_tier());
    SetThaumarStone(0);
    if (TakeDefinitionId(enemy.content_id())) {
        SetUnitIcon(enemy.icon());
        SetRole(_gamedataDC->GetUnitRole(enemy.categories()));
        SetAffinity(_gamedataDC->GetUnitAffinity(enemy.categories()));
    }
    if (health) {
        ShowHealth(health->IsAlive, health->HealthPercent, static_cast<uint32_t>(enemy.unit_health()), true);
    } else {
        HideHealth();
    }
}

void UnitListItem::SetUnit(const Serverproto::BattleLib_Bootstrap::Unit& unit) {
    if (!TakeDefinitionId(unit.definition_id())) {
        return;
    }
    SetStatInfo(unit.level(), unit.rarity(), unit.gear_tier());
    const auto worn = _gamedataDC->TryGetUnitSkinFromItemId(unit.skin_item_id());
    // The icon of a worn skin goes before the unit's own, which serves when the skin item id leads
    // to no skin.
    SetUnitIcon(worn ? Str(worn->Skin->UnitIcon()) : std::string_view(unit.icon()));
    SetThaumarStone(unit.thaumar_stone_id());
    // Null hides the affinity container, which the unit shown before may have left on.
    SetAffinity(nullptr);
}

void UnitListItem::SetUnitInstanceData(const Serverproto::Unit* unit, const Gamedata::Unit& unitDef) {
    // A recycled row starts from the marks of a fresh one; the list then marks what its unit needs. Some
    // lists leave a resting unit's marks alone, and would show those of the unit the row held before.
    SetEligible(true);
    SetUnitIsNoLongerEligible(false);
    if (unit != nullptr) {
        SetStatInfo(unit->level(), unit->rarity(), unit->gear_tier());
    } else {
        // An unowned unit is shown at level 1 with its unlock rarity and gear tier 1, a tier for
        // which SetStatInfo hides the gear label.
        SetStatInfo(1, unitDef.UnlockRarity(), 1);
    }
    SetUnitIcon(GamedataExtensions::GetIcon(&unitDef, unit));
    SetThaumarStone(unit != nullptr ? unit->thaumar_stone_id() : 0);
}

void UnitListItem::SetUnitDefinitionData(const Gamedata::Unit& unitDef) {
    SetRole(_gamedataDC->GetUnitRole(&unitDef));
    SetAffinity(_gamedataDC->GetUnitAffinity(&unitDef));
}

void UnitListItem::SetStatInfo(uint64_t level, uint64_t rarity, uint64_t gearTier) {
    TextUtil::SetNumber(_levelNumberLabel, level);
    if (_rarityWidget) {
        _rarityWidget->SetRarity(rarity);
    }
    if (_rarityNumberLabel) {
        TextUtil::SetNumber(_rarityNumberLabel, rarity);
    }

    const Color tierColor = _gamedataDC->GetGearTierColor(gearTier);
    _gearColorImage->SetColor(tierColor);
    _gearLabel->SetColor(tierColor);
    if (_gearLabelBg) {
        _gearLabelBg->SetColor(tierColor);
    }
    TextUtil::SetNumber(_gearLabel, gearTier);
    // The tier number appears from tier 2 on; the tier's colour is set for tier 1 as well.
    _gearLabelContainer->SetActive(gearTier > 1);
}

// Ends in one of three ways: the present picture stays, the row loads the new one through its own
// registry, or the shared cache supplies it. `_unitIconPath` is set before any loading starts,
// because a cache callback compares its own path with it.
void UnitListItem::SetUnitIcon(std::string_view iconPath) {
    // A row bound again to a unit of the same picture keeps it: loading it anew would blank it for a frame.
    // One whose picture could not be had asks for it again.
    const bool isComing = _isUnitIconLoading && _unitImage->Standing() == RawImage::Stand::Coming;
    // The same path is not enough by itself: the picture must also be on its way, loaded in the
    // registry or, with a cache, present in the image. The last test is there because a cached
    // picture does not come through the row's own registry.
    if (_unitIconPath == iconPath &&
        (isComing || _assetRegistry->IsLoaded(iconPath) || (_iconCache && _unitImage->GetTexture()))) {
        return;
    }
    _unitIconPath.assign(iconPath);
    if (!_iconCache) {
        // Set before the call, so that a callback which runs at once is the one to have the last
        // word on the flag.
        _isUnitIconLoading = true;
        AssetUtil::LoadTextureAssetIntoRawImage(iconPath, _assetRegistry, _unitImage, 1.0f,
                                                {this, [this] { _isUnitIconLoading = false; }});
        return;
    }
    if (const Ref<Texture> texture = _iconCache->Find(iconPath)) {
        _unitImage->ShowPicture(texture);
        return;
    }
    // With an empty path there is nothing to ask the cache for, so the image is made transparent
    // and marked as holding nothing.
    if (iconPath.empty()) {
        _unitImage->SetAlpha(0.0f);
        _unitImage->SetStanding(RawImage::Stand::Nothing);
        return;
    }
    _unitImage->AwaitPicture();
    _isUnitIconLoading = true;
    // The cache holds this callback until the load ends, which may be after the row is gone, hence
    // the weak reference. If the row asks for picture A and is then bound to B, the arrival of A
    // changes neither the image nor the loading flag, which by then belongs to B. A null texture
    // for the current path still ends the loading.
    _iconCache->Load(iconPath,
                     {Weak{this}, [this, path = std::string(iconPath)](const Ref<Texture>& texture) {
                          // The row may show another unit by now.
                          if (path != _unitIconPath) {
                              return;
                          }
                          _isUnitIconLoading = false;
                          _unitImage->ShowPicture(texture);
                      }});
}

// Loads nothing itself: with the remembered path cleared, the next SetUnitIcon asks the new source
// even for the picture already on show.
void UnitListItem::UseIconCache(Ref<UnitIconCache> cache) {
    _iconCache = std::move(cache);
    _unitIconPath.clear();
    _isUnitIconLoading = false;
}

void UnitListItem::SetRole(const Gamedata::UnitCategory* role) {
    if (role != nullptr && _roleIcon) {
        _roleIcon->SetSprite(_unitRoleSpriteLookup->GetSprite(Str(role->Icon())));
        EngineUtil::SetActive(_roleIcon, true);
    }
}

// Null hides the whole container, so a recycled row does not keep the affinity of the unit before.
void UnitListItem::SetAffinity(const Gamedata::UnitCategory* affinity) {
    if (affinity != nullptr && _affinityImage) {
        _affinityImage->SetSprite(_unitRoleSpriteLookup->GetSprite(Str(affinity->Icon())));
    }
    EngineUtil::SetActive(_affinityContainer, affinity != nullptr);
}

void UnitListItem::SetThaumarStone(uint64_t stoneId) {
    if (!_thaumarStoneContainer) {
        return;
    }
    // Id 0 and an id without an inventory item both hide the container. An icon the registry has
    // already loaded is not loaded again.
    const auto* stone = stoneId != 0 ? _gamedataDC->GetInventoryItem(stoneId) : nullptr;
    _thaumarStoneContainer->SetActive(stone != nullptr);
    if (stone != nullptr && _thaumarStoneImage && !_thaumarStoneAssetRegistry->IsLoaded(Str(stone->Icon()))) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(stone->Icon()), _thaumarStoneAssetRegistry,
                                                _thaumarStoneImage);
    }
}

// `healthPercent` is a fraction: 0.4 fills four tenths of the bar and also picks its colour.
// `maxHp` serves only the pips, whose number depends on the side as well. For a dead unit the bar
// is left as it was and hidden, and the dead icon takes its place.
void UnitListItem::ShowHealth(bool isAlive, float healthPercent, uint32_t maxHp, bool isEnemy) {
    if (isAlive && _healthBar) {
        _healthBar->SetFillAmount(healthPercent);
        _healthBar->SetColor(_gamedataDC->GetHealthBarColor(healthPercent));
        if (_healthBarPip && !_healthBarPipsDisabled) {
            const auto ownership = isEnemy ? BattleUnitOwnership::Enemy : BattleUnitOwnership::Self;
            _healthBarPip->SetPipSize(_gamedataDC->GetNumOfPipsHealthBar(maxHp, ownership));
        }
    }
    EngineUtil::SetActive(_healthBarContainer, isAlive);
    SetDead(!isAlive);
}

void UnitListItem::HideHealth() {
    EngineUtil::SetActive(_healthBarContainer, false);
    SetDead(false);
}

void UnitListItem::SetDead(bool dead) {
    EngineUtil::SetActive(_deadIcon, dead);
}

// Takes the end of the cooldown as server time in seconds, not the time left. The end is set
// before the label is shown, so the label does not appear with an earlier one.
void UnitListItem::SetCooldown(uint64_t cooldownEndTimeS) {
    if (_cooldownTimerLabel) {
        _cooldownTimerLabel->SetExpireTimeUtc(Chronos::FromServerTimestampS(cooldownEndTimeS));
    }
    ShowCooldown(true);
}

void UnitListItem::ShowCooldown(bool show) {
    EngineUtil::SetActive(_cooldownNode, show);
    if (_cooldownTimerLabel) {
        _cooldownTimerLabel->Show(show);
    }
}

void UnitListItem::SetSelected(bool selected) {
    EngineUtil::SetActive(_selectedState, selected);
    // There is no comparison with the state before, so each call with true plays the clip, even on
    // a row already selected.
    if (selected && _selectedAudioClipGroup) {
        _dispatchSystem->Dispatch(DAudioEventPlayAction{_selectedAudioClipGroup});
    }
}

void UnitListItem::ShowHighlight(bool show) {
    EngineUtil::SetActive(_selectionHighlight, show);
}

void UnitListItem::SetLeader(bool isLeader) {
    EngineUtil::SetActive(_leaderBadge, isLeader);
}

void UnitListItem::SetEligible(bool eligible) {
    EngineUtil::SetActive(_ineligibleContainer, !eligible);
}

void UnitListItem::SetUnitIsNoLongerEligible(bool noLongerEligible) {
    EngineUtil::SetActive(_noLongerEligibleContainer, noLongerEligible);
}

void UnitListItem::SetActiveBonusEnabled(bool enabled, std::string_view iconPath) {
    if (!_activeBonusContainer) {
        return;
    }
    // Enabled without an icon path counts as off, so a caller that turns the mark on has to pass a
    // path.
    if (!enabled || iconPath.empty()) {
        // An icon that is still on its way would show the mark again.
        _recommendationIconRegistry->Unload();
        _activeBonusContainer->SetActive(false);
        return;
    }
    // The mark tells of the bonus at once; its icon has the sign in its place until it comes. Every row of a
    // list shows the one recommendation's icon, so a row bound again keeps the icon it shows meanwhile.
    _activeBonusContainer->SetActive(true);
    AssetUtil::LoadTextureAssetIntoRawImage(iconPath, _recommendationIconRegistry, _activeBonusIcon, 1.0f,
                                            nullptr, false);
}

void UnitListItem::ShowBottomPartFill(bool show) {
    EngineUtil::SetActive(_bottomPartFill, show);
}

void UnitListItem::SetBottomPartFillAmount(float amount) {
    if (_bottomPartFill) {
        _bottomPartFill->SetFillAmount(amount);
    }
}

void UnitListItem::SetHasInput(bool hasInput) {
    // Cleared either way, so that a row whose input is turned on twice still reports each tap once.
    if (_clickHandler) {
        _clickHandler->Clicked.Clear();
        if (hasInput) {
            _clickHandler->Clicked.Add({this, &UnitListItem::ListItemClicked});
        }
    }
    if (_pressHandler) {
        _pressHandler->OnPress.Clear();
        if (hasInput) {
            _pressHandler->OnPress.Add({this, &UnitListItem::ListItemPressed});
        }
    }
    if (_inputSquish) {
        _inputSquish->SetEnabled(hasInput);
    }
}

// Presses stop along with clicks, as SetHasInput clears both handlers.
void UnitListItem::TakeTaps(bool takes) {
    SetHasInput(takes);
    if (_clickHandler) {
        _clickHandler->SetEnabled(takes);
    }
}

// Leaves the press handler as it is. Call it after SetHasInput or TakeTaps, since either of them,
// given true, adds the click handler again.
void UnitListItem::AnswerOnlyAHold() {
    if (_clickHandler) {
        _clickHandler->Clicked.Clear();
    }
}

void UnitListItem::ListItemClicked() {
    _dispatchSystem->Dispatch(DAudioEventPlayAction{_clickAudioClipGroup});
    Report(DUnitListItemAction::ActionType::Clicked);
}

void UnitListItem::ListItemPressed() {
    Report(DUnitListItemAction::ActionType::Pressed);
}

// The action goes out through the dispatch system and not straight to the list, so a receiver has
// to compare the owner identifier, as UnitGearUsedByWidget does. The id is the one stored by the
// last SetUnit.
void UnitListItem::Report(DUnitListItemAction::ActionType type) {
    _dispatchSystem->Dispatch(
        DUnitListItemAction{type, _unitDefinitionId, _ownerIdentifier, ListItemDataIndex()});
}

}  // namespace Taviolo
