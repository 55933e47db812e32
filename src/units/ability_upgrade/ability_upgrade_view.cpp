/*
 * Shows one ability or spell with its levels and decides what the player can do about the selected
 * one. SetData and AbilityUpgraded bring in a model, refresh the parts that depend on the current
 * level, then select a level. Selecting evaluates it into _upgradePreventReason, a set of flags
 * that drives the buttons and the alerts, and rebuilds the list of rows. Taps leave as dispatched
 * actions, and the view sends no purchase itself. Row taps, ingredient taps and finished currency
 * conversions come back through the dispatch system, which the view is registered with from
 * loading to shutdown.
 */
#include "units/ability_upgrade/ability_upgrade_view.h"

#include <algorithm>

#include "app/kit/backdrop/backdrop_actions.h"
#include "battle/model/battle_hud_actions.h"
#include "engine/ui/input.h"
#include "engine/ui/layout.h"
#include "framework/popups/popup_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/gem_to_currency_conversion_utility.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "units/ability_upgrade/ability_upgrade_level_preview_list_item.h"
#include "units/presentation/unit_vfx_handler.h"
#include "units/services/ability_description_format_util.h"
#include "units/widgets/unit_details_ability_list_item.h"

namespace Taviolo {

// Adds nothing to the template; it gives REGISTER_TYPE a plain named type to register.
class AbilityUpgradeViewComponent final : public ViewComponent<AAbilityUpgradeView> {};
REGISTER_TYPE(AbilityUpgradeViewComponent);

namespace {

using Reason = AAbilityUpgradeView::UpgradePreventReason;
using Cycle = DAbilityUpgradeViewCycleAction::Direction;

// Pairs one flag of _upgradePreventReason with the localization key of its alert.
struct ReasonAlert {
    Reason Flag;
    const char* Key;
};

/// The first of these that a refusal has is the one the player is told.
constexpr ReasonAlert REASON_ALERTS[] = {
    {Reason::UpgradesBlocked, "ABILITY_UPGRADE_PREVENT_UPGRADES_BLOCKED"},
    {Reason::LockedUnit, "ABILITY_UPGRADE_PREVENT_UNIT_LOCKED"},
    {Reason::LockedSpell, "ABILITY_UPGRADE_PREVENT_SPELL_LOCKED"},
    {Reason::NeedPreviousLevelUpgrade, "ABILITY_UPGRADE_PREVENT_NEED_PREVIOUS_LEVEL_UPGRADE"},
    {Reason::UnmetGearTierRequirements, "ABILITY_UPGRADE_PREVENT_UNMET_GEAR_TIER_REQUIREMENTS"},
    {Reason::UnmetLevelRequirements, "ABILITY_UPGRADE_PREVENT_UNMET_LEVEL_REQUIREMENTS"},
    {Reason::MissingIngredients, "ABILITY_UPGRADE_PREVENT_MISSING_INGREDIENTS"},
};

}  // namespace

// --- Set-up

void AAbilityUpgradeView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    // The screen's own pattern replaces the default one while the view is loaded; ViewShuttingDown
    // swaps them back.
    _dispatchSystem->Dispatch(
        DBackdropViewShowPatternAction{DBackdropViewShowPatternAction::DEFAULT_PATTERN, false});
    _dispatchSystem->Dispatch(
        DBackdropViewShowPatternAction{DBackdropViewShowPatternAction::ABILITY_UPGRADE, true});

    fields.AbilityListItem->Initialize(WidgetDependencies());
    fields.SelectedLevelIngredientScrollRect->Initialize<InventoryItemListItem>(
        {this, &AAbilityUpgradeView::BindIngredient},
        {this, [this](const Ref<InventoryItemListItem>& item) {
             // The scroll rect given here is what the ingredient tap handler compares with an
             // action's OwnerIdentifier to know its own items.
             item->Initialize(WidgetDependencies(), Fields().SelectedLevelIngredientScrollRect);
         }});
    fields.AbilityUpgradeLevelPreviewListItem->Initialize(WidgetDependencies());
    // This row is the template that RebuildPreviewList clones. It stays hidden and never shows a
    // level.
    fields.AbilityUpgradeLevelPreviewListItem->GetSceneObject()->SetActive(false);
    fields.CurrentLevelDescriptionPressHandler->OnPress.Add({this, &AAbilityUpgradeView::DescriptionPressed});
    if (fields.UnitVfxHandler) {
        fields.UnitVfxHandler->Initialize(WidgetDependencies());
    }

    fields.UpgradeButton->Clicked.Add({this, &AAbilityUpgradeView::UpgradePressed});
    fields.LockedSpellUnlockButton->Clicked.Add({this, &AAbilityUpgradeView::UpgradePressed});
    fields.CycleLeftButton->Clicked.Add(
        {this, [this] { _dispatchSystem->Dispatch(DAbilityUpgradeViewCycleAction{Cycle::Left}); }});
    fields.CycleRightButton->Clicked.Add(
        {this, [this] { _dispatchSystem->Dispatch(DAbilityUpgradeViewCycleAction{Cycle::Right}); }});
    // Captures the view rather than the index, so each tap sends the level selected at that
    // moment.
    const auto find = [this] {
        _dispatchSystem->Dispatch(DAbilityUpgradeViewFindAction{_selectedAbilityLevelIndex});
    };
    fields.FindMissingIngredientButton->Clicked.Add({this, find});
    fields.LockedSpellFindButton->Clicked.Add({this, find});
    _layoutGroupRect = fields.AbilityLevelsPreviewLayoutGroup->GetRectTransform();
    // Registered last, when the fields the handlers use are ready. Actions can still arrive before
    // SetData, which is why the handlers that need the model check for it.
    _dispatchSystem->Register(this);
}

void AAbilityUpgradeView::ViewShuttingDown() {
    // Unregistered first, so that no action, including those dispatched below, reaches a view that
    // is being taken apart.
    _dispatchSystem->Unregister(this);
    if (_worldSpaceComponent) {
        _worldSpaceComponent->Shutdown();
        _worldSpaceComponent = nullptr;
    }
    SerializedFields& fields = Fields();
    fields.CurrentLevelDescriptionPressHandler->OnPress.Clear();
    _dispatchSystem->Dispatch(
        DBackdropViewShowPatternAction{DBackdropViewShowPatternAction::DEFAULT_PATTERN, true});
    _dispatchSystem->Dispatch(
        DBackdropViewShowPatternAction{DBackdropViewShowPatternAction::ABILITY_UPGRADE, false});
    // RebuildPreviewList gathers every cloned row into the pool, hidden ones too, so this loop
    // reaches the rows that the last ability did not need.
    for (const Ref<AbilityUpgradeLevelPreviewListItem>& row : _previewListItemPool) {
        row->Shutdown();
    }
    _previewListItemPool.clear();
    fields.UpgradeButton->Clicked.Clear();
    fields.LockedSpellUnlockButton->Clicked.Clear();
    fields.CycleLeftButton->Clicked.Clear();
    fields.CycleRightButton->Clicked.Clear();
    fields.FindMissingIngredientButton->Clicked.Clear();
    fields.LockedSpellFindButton->Clicked.Clear();
    fields.SelectedLevelIngredientScrollRect->Shutdown();
    fields.AbilityListItem->Shutdown();
    if (fields.UnitVfxHandler) {
        fields.UnitVfxHandler->Unload();
    }
    AStandardView::ViewShuttingDown();
}

void AAbilityUpgradeView::TickUpdate() {
    if (_worldSpaceComponent) {
        _worldSpaceComponent->TickUpdate();
    }
}

void AAbilityUpgradeView::EnableCycleButtons(bool enable) {
    Fields().CycleLeftButton->GetSceneObject()->SetActive(enable);
    Fields().CycleRightButton->GetSceneObject()->SetActive(enable);
}

// --- Showing an ability

void AAbilityUpgradeView::SetData(const Ref<AAbilityUpgradeViewModel>& viewModel, int selectedIndex,
                                  bool allowUpgrade) {
    // Set before anything else, as the steps below read the model from the field.
    _viewModel = viewModel;
    LoadVfx();
    LoadWorldModel();
    // This flag outlives the selection: choosing another level clears the other reasons but keeps
    // UpgradesBlocked, so it has to be set before the first level is evaluated.
    _upgradePreventReason = allowUpgrade ? None : UpgradesBlocked;
    SetCurrentAbilityLevel();
    // An index below 1 means no choice was made. The current level then serves as the index, and
    // as indices count from 0 it points at the next level to buy: at level 3 it is index 3, the
    // fourth level. For a locked ability the first listed index is taken.
    if (selectedIndex < 1) {
        selectedIndex = _viewModel->CurrentAbilityLevel;
        if (selectedIndex == 0) {
            selectedIndex = AbilityLevelDataIndexOffset();
        }
    }
    SetSelectedAbilityLevelIndex(selectedIndex);

    SerializedFields& fields = Fields();
    fields.TitleLabel->SetText(_lm->Localize(_viewModel->TitleLocKey));
    const std::string categoryName = _viewModel->OriginCategoryName.value_or("");
    fields.CategoryContainer->SetActive(!categoryName.empty());
    fields.CategoryLabel->SetText(categoryName);
    // A category without a sprite hides the image, so no empty frame is left beside the name.
    const Ref<Sprite> sprite =
        fields.CategorySpriteLookup->GetSprite(_viewModel->OriginCategoryIcon.value_or(""));
    fields.CategoryImage->SetSprite(sprite);
    fields.CategoryImage->GetSceneObject()->SetActive(static_cast<bool>(sprite));
}

void AAbilityUpgradeView::SetCurrentAbilityLevel() {
    SerializedFields& fields = Fields();
    // The cached links are numbered by their place in the old description, and the same number may
    // mean another effect in the new one.
    _linkCache.clear();
    SetAbilityCard();
    SetIngredientContainer();
    fields.CurrentLevelDescriptionLabel->GetRectTransform()->SetAnchoredPosition({0, 0});
    if (_viewModel->CurrentAbilityLevel == 0) {
        fields.CurrentLevelLabel->SetText(_lm->Localize("UNIT_ABILITY_LOCKED"));
    } else {
        fields.CurrentLevelLabel->SetText(
            _lm->Localize("UNIT_ABILITY_LEVEL", _viewModel->CurrentAbilityLevel));
    }
}

// Null without a model or with an index outside its levels. With no levels at all the selected
// index is 0 and still gives null, so callers have to check.
const AAbilityUpgradeViewModel::Level* AAbilityUpgradeView::SelectedLevel() const {
    if (!_viewModel || _selectedAbilityLevelIndex < 0 ||
        _selectedAbilityLevelIndex >= _viewModel->MaxAbilityLevels()) {
        return nullptr;
    }
    return &_viewModel->AbilityLevels[_selectedAbilityLevelIndex];
}

void AAbilityUpgradeView::SetSelectedAbilityLevelIndex(int index) {
    ClearReasonsButBlocked();
    // A fully upgraded ability asks for one past the end: with 5 levels, index 5 becomes 4, the
    // last. The inner max keeps the upper bound at 0 when there are no levels, as std::clamp needs
    // bounds in order.
    _selectedAbilityLevelIndex = std::clamp(index, 0, std::max(_viewModel->MaxAbilityLevels() - 1, 0));
    EvaluateSelectedLevel();
    RebuildPreviewList();
}

// Works out what stands between the player and the selected level, and sets the labels and buttons
// to match. It only adds reasons to _upgradePreventReason, so callers run ClearReasonsButBlocked
// first, or reasons of an earlier level or balance would stay. The index must be set by then too,
// since the ingredient list binds its items through SelectedLevel.
void AAbilityUpgradeView::EvaluateSelectedLevel() {
    SerializedFields& fields = Fields();
    const AAbilityUpgradeViewModel::Level* level = SelectedLevel();
    const int current = _viewModel->CurrentAbilityLevel;
    // Levels below the current one are owned: at level 3 these are indices 0 to 2, and index 3 is
    // the next to buy.
    const bool owned = current != 0 && _selectedAbilityLevelIndex < current;
    fields.SelectedLevelOwnedContainer->SetActive(owned);

    EvaluateSelectedAbilityLevelRequirements(_selectedAbilityLevelIndex, _upgradePreventReason);
    UpdateSelectedRequirementsLabels(level != nullptr ? level->Requirements : nullptr);

    const int ingredientCount = level != nullptr ? static_cast<int>(level->Ingredients.size()) : 0;
    bool convertible = false;
    bool mustBeFound = false;
    const Ref<WrappedScrollRect>& ingredients = fields.SelectedLevelIngredientScrollRect;
    if (owned) {
        ingredients->SetDataCount(0);
        ingredients->GetSceneObject()->SetActive(false);
    } else {
        ingredients->SetDataCount(ingredientCount);
        ingredients->GetSceneObject()->SetActive(ingredientCount > 0);
        // Emptied before the loop, because the loop keeps the first missing ingredient that gems
        // can cover and checks this field to know whether it has one.
        _insufficientCurrencyIngredient.reset();
        for (int i = 0; i < ingredientCount; ++i) {
            const AAbilityUpgradeViewModel::Ingredient& ingredient = level->Ingredients[i];
            if (_playerDC->GetItemCount(ingredient.ItemId) >= static_cast<int64_t>(ingredient.ItemCount)) {
                continue;
            }
            _upgradePreventReason |= MissingIngredients;
            const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(ingredient.ItemId, false);
            // Sorts each shortage into one that gems can cover and one the player has to go and
            // find. Only the first convertible one is kept; a further missing currency sets
            // neither mark, while an item that is unknown or no currency has to be found.
            if (GemToCurrencyConversionUtility::GetCanConvert(_gamedataDC->GetConstants(), item) &&
                !_insufficientCurrencyIngredient) {
                _insufficientCurrencyIngredient = ingredient;
                convertible = true;
            } else if (item == nullptr || item->Type() != Gamedata::InventoryItemType::Currency) {
                mustBeFound = true;
            }
        }
    }
    const bool requirementsUnmet = HasReason(_upgradePreventReason, UnmetGearTierRequirements) ||
                                   HasReason(_upgradePreventReason, UnmetLevelRequirements);

    // A locked ability whose first level has no price and no unmet requirement cannot be bought
    // here, so the label points to unlocking the unit.
    fields.SelectedLevelRequiresUnitUnlockLabel->SetActive(current == 0 && _selectedAbilityLevelIndex == 0 &&
                                                           ingredientCount == 0 && !requirementsUnmet);
    // Upgrade and find never show together. If both a convertible currency and another item are
    // short, the upgrade button wins and the find button stays hidden; with only the other item
    // short, it is the reverse. An owned level, one without ingredients or one with unmet
    // requirements shows neither.
    const bool canAct = !owned && ingredientCount > 0 && !requirementsUnmet;
    fields.FindMissingIngredientButton->GetSceneObject()->SetActive(canAct && mustBeFound && !convertible);
    fields.UpgradeButton->GetSceneObject()->SetActive(canAct && (convertible || !mustBeFound));
    // The comparison is exact on purpose: missing ingredients alone leave the button usable, as
    // its tap opens the conversion, but together with any other reason, such as UpgradesBlocked,
    // it is disabled.
    fields.UpgradeButton->SetInteractable(_upgradePreventReason == None ||
                                          (convertible && _upgradePreventReason == MissingIngredients));
    fields.UpgradeButton->GetLabel()->SetText(
        _lm->Localize(_selectedAbilityLevelIndex == 0 ? "ABILITY_UNLOCK_BUTTON" : "ABILITY_UPGRADE_BUTTON"));
    // Stricter than the button above: a convertible shortage disables this one as well.
    fields.LockedSpellUnlockButton->SetInteractable(_upgradePreventReason == None);
}

void AAbilityUpgradeView::RebuildPreviewList() {
    SerializedFields& fields = Fields();
    // The pool is gathered anew from the group's children before any cloning, so the loop does not
    // run over children while they are being added. All rows are hidden first, and only those
    // given a level are shown again: going from 5 levels to 3 leaves two hidden in the pool.
    _previewListItemPool.clear();
    for (const Ref<Transform>& child : _layoutGroupRect->Children()) {
        if (const auto row = child->GetComponent<AbilityUpgradeLevelPreviewListItem>()) {
            if (row == fields.AbilityUpgradeLevelPreviewListItem) {
                continue;
            }
            row->GetSceneObject()->SetActive(false);
            _previewListItemPool.push_back(row);
        }
    }
    size_t nextPooled = 0;
    const int current = _viewModel->CurrentAbilityLevel;
    for (int index = AbilityLevelDataIndexOffset(); index < _viewModel->MaxAbilityLevels(); ++index) {
        Ref<AbilityUpgradeLevelPreviewListItem> row;
        if (nextPooled < _previewListItemPool.size()) {
            row = _previewListItemPool[nextPooled++];
        } else {
            row = Clone(fields.AbilityUpgradeLevelPreviewListItem, _layoutGroupRect);
            // Only a new clone is initialized; a pooled row already has its click handler.
            row->Initialize(WidgetDependencies());
            _previewListItemPool.push_back(row);
            ++nextPooled;
        }
        // A local set of reasons, so that judging each row for its lock leaves those of the
        // selected level untouched. Missing ingredients are not looked at here, so they never show
        // a lock.
        uint32_t reason = None;
        EvaluateSelectedAbilityLevelRequirements(index, reason);
        const AAbilityUpgradeViewModel::Level& level = _viewModel->AbilityLevels[index];
        row->SetData(level.PreviewDescriptionText, index, current != 0 && index < current, level.UpgradeIcon,
                     reason != None);
        row->SetSelected(index == _selectedAbilityLevelIndex);
        row->GetSceneObject()->SetActive(true);
        // Pooled rows come in the order the children happened to stand, so each is moved to the
        // place of its level.
        row->GetTransform()->SetSiblingIndex(index);
    }
    // Row heights follow from the texts just set, so the layout is rebuilt once after the last
    // row.
    Layout::ForceRebuild(*_layoutGroupRect);
}

void AAbilityUpgradeView::BindIngredient(const Ref<InventoryItemListItem>& item, int index) {
    const AAbilityUpgradeViewModel::Level* level = SelectedLevel();
    // An index that does not fit the selected level's ingredients leaves the item as it was.
    if (level == nullptr || index < 0 || index >= static_cast<int>(level->Ingredients.size())) {
        return;
    }
    const AAbilityUpgradeViewModel::Ingredient& ingredient = level->Ingredients[index];
    item->SetItem(_gamedataDC->GetInventoryItem(ingredient.ItemId),
                  _playerDC->GetItemCount(ingredient.ItemId), static_cast<int64_t>(ingredient.ItemCount),
                  true);
}

// --- Taps

void AAbilityUpgradeView::HandleDispatchAction(DAbilityUpgradeLevelItemAction action) {
    if (_viewModel) {
        SetSelectedAbilityLevelIndex(action.AbilityLevelIndex);
    }
}

void AAbilityUpgradeView::HandleDispatchAction(DInventoryItemListItemAction action) {
    // Ingredient items of other lists dispatch the same action; only taps from this view's own
    // list open the details here.
    if (action.OwnerIdentifier != Fields().SelectedLevelIngredientScrollRect) {
        return;
    }
    using UsedBy = InventoryItemDetailsController::Context::UnitGearUsedByAction;
    _dispatchSystem->Dispatch(DPopupRequestAction{
        TypeOf<InventoryItemDetailsController>(),
        New<InventoryItemDetailsController::Context>(action.ItemId, true, 0, UsedBy::UnitDetails, false)});
}

void AAbilityUpgradeView::HandleDispatchAction(DGemToCurrencyConversionViewAction action) {
    if (action.ActionType != DGemToCurrencyConversionViewAction::Type::PurchaseSuccess || !_viewModel) {
        return;
    }
    // The purchase changed the player's balance, so the missing-ingredient reason is dropped and
    // judged again. The selection stays, and the rows need no rebuild as they show no ingredients.
    ClearReasonsButBlocked();
    EvaluateSelectedLevel();
}

// Serves both the upgrade and the spell unlock button. With no reason against it the action goes
// out; otherwise one reason is told, the first in the table's order: a locked unit that also lacks
// ingredients hears only about the lock.
void AAbilityUpgradeView::UpgradePressed() {
    if (_upgradePreventReason == None) {
        _dispatchSystem->Dispatch(DAbilityUpgradeViewAction{});
        return;
    }
    for (const ReasonAlert& alert : REASON_ALERTS) {
        if (!HasReason(_upgradePreventReason, alert.Flag)) {
            continue;
        }
        // A shortage that gems can cover opens the conversion flow in place of a plain alert, and
        // its outcome comes back to HandleInsufficientFlowResult.
        if (alert.Flag == MissingIngredients && _insufficientCurrencyIngredient) {
            _costController->ShowInsufficientFundsMessage(
                _insufficientCurrencyIngredient->ItemId, _insufficientCurrencyIngredient->ItemCount,
                {this, &AAbilityUpgradeView::HandleInsufficientFlowResult});
            return;
        }
        _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize(alert.Key), DAlertTextViewConfig::Negative});
        return;
    }
}

void AAbilityUpgradeView::DescriptionPressed() {
    const Ref<Label>& label = Fields().CurrentLevelDescriptionLabel;
    // The first touch goes before the mouse, so the press is located on touch screens and on
    // desktop alike.
    const Vector2 pointer = Input::TouchCount() > 0 ? Input::GetTouch(0).Position : Input::MousePosition();
    const int link = label->FindLink(pointer);
    if (link == Label::NO_LINK) {
        return;
    }
    auto cached = _linkCache.find(link);
    if (cached == _linkCache.end()) {
        const std::vector<std::string>& ids = label->LinkIds();
        // A link number beyond the label's ids is cached as an empty string, which opens no popup
        // below.
        cached =
            _linkCache.emplace(link, link < static_cast<int>(ids.size()) ? ids[link] : std::string()).first;
    }
    if (!cached->second.empty()) {
        _dispatchSystem->Dispatch(DShowBattleBuffIconPressedPopupAction{cached->second});
    }
}

// --- After an upgrade

void AAbilityUpgradeView::AbilityUpgraded(const Ref<AAbilityUpgradeViewModel>& viewModel) {
    // Cached descriptions go before the card and the rows are built again, so no text from before
    // the upgrade is reused.
    _abilityDescriptionFormatUtil->ClearCachedDescriptions();
    _viewModel = viewModel;
    SetCurrentAbilityLevel();
    // The new current level, used as an index, selects the next level to buy; after the last one
    // it is clamped to the last row.
    SetSelectedAbilityLevelIndex(_viewModel->CurrentAbilityLevel);
    SerializedFields& fields = Fields();
    // Reaching level 1 means the ability was just unlocked, so it gets the unlock effect; later
    // levels get the upgrade effect. Either may be absent.
    const Ref<ParticleSystem>& particles =
        _viewModel->CurrentAbilityLevel == 1 ? fields.UnlockParticles : fields.UpgradeParticles;
    if (particles) {
        particles->Play();
    }
    CelebrateUpgrade();
}

}  // namespace Taviolo
