/*
 * Holds what the ability and spell upgrade screens have in common: the widgets, the selected level
 * and the reasons an upgrade is refused. The unit controller fills a model and passes it in
 * through SetData, then passes it again through AbilityUpgraded once a purchase has raised the
 * level. The derived view supplies the hooks that differ, such as the showroom, the card and its
 * own refusal reasons. The selected index travels back to the controller, which keeps it in its
 * context.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/kit/pressed/press_event_handler.h"
#include "engine/animation/camera/virtual_camera.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/render/light.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/controls/label_button.h"
#include "framework/fonts/sprite_sheet_name_lookup.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "player/gem_conversion/gem_to_currency_conversion_controller.h"
#include "player/model/item_actions.h"
#include "player/services/cost_controller.h"
#include "units/model/ability_upgrade_actions.h"
#include "units/model/ability_upgrade_view_model.h"
#include "units/presentation/unit_details_world_space_component.h"

namespace Taviolo {

class AbilityDescriptionFormatUtil;
class AbilityLevelsPreviewLayoutGroup;
class AbilityUpgradeLevelPreviewListItem;
class GamedataDomainController;
class InventoryItemListItem;
class PlayerDomainController;
class UnitDetailsAbilityListItem;
class UnitDetailsShards;
class UnitVfxHandler;

/// The screen shared by unit abilities and spells: the card and the current level, every level as a row,
/// and for the selected one its requirements, recipe and the Upgrade button. It tells why an upgrade is
/// refused and never sends one: the controller does, and hands the advanced model back.
class AAbilityUpgradeView : public AStandardView,
                            public Handles<DAbilityUpgradeLevelItemAction, DInventoryItemListItemAction,
                                           DGemToCurrencyConversionViewAction> {
public:
    // Each reason is one bit, so several can hold at once: an unmet level requirement together
    // with missing ingredients is 2 | 8 = 10. A new reason needs an unused power of two, the next
    // being 128, or it would be mistaken for a combination of the others.
    enum UpgradePreventReason : uint32_t {
        None = 0,
        // The one bit that ClearReasonsButBlocked keeps when the other reasons are reset.
        UpgradesBlocked = 1,
        UnmetLevelRequirements = 2,
        UnmetGearTierRequirements = 4,
        MissingIngredients = 8,
        // Set by the unit view for levels beyond the next one, because a purchase raises the
        // ability by a single level.
        NeedPreviousLevelUpgrade = 16,
        // Set by the unit view when the player's data holds no such unit.
        LockedUnit = 32,
        LockedSpell = 64,
    };

    // Derived views reach these through Fields(). The optional entries need a null test before
    // use, as the unit view does with UnitVfxHandler.
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<Label>, TitleLabel);
        SERIALIZED(UnitDetailsWorldSpaceComponent::SerializedFields, WorldSpaceFields);
        SERIALIZED(Ref<Graphic>, CurrentGearTierIndicator);
        SERIALIZED(Ref<Taviolo::AbilityLevelsPreviewLayoutGroup>, AbilityLevelsPreviewLayoutGroup);
        SERIALIZED(Ref<Taviolo::AbilityUpgradeLevelPreviewListItem>, AbilityUpgradeLevelPreviewListItem);
        SERIALIZED(Ref<UnitDetailsAbilityListItem>, AbilityListItem);
        SERIALIZED(Ref<Button>, CycleLeftButton);
        SERIALIZED(Ref<Button>, CycleRightButton);
        SERIALIZED(Ref<Label>, CurrentLevelLabel);
        SERIALIZED(Ref<Label>, CurrentLevelDescriptionLabel);
        SERIALIZED(Ref<PressEventHandler>, CurrentLevelDescriptionPressHandler);
        SERIALIZED(Ref<SceneObject>, SelectedLevelRequiresUnitUnlockLabel);
        SERIALIZED(Ref<SceneObject>, SelectedLevelRequirementsContainer);
        SERIALIZED(Color, RequirementsUnmetLabelColor, 1, 0.36f, 0.3f);
        SERIALIZED(Color, RequirementsMetLabelColor, 1, 1, 1);
        SERIALIZED(Ref<Label>, SelectedLevelRequirementLevelLabel);
        SERIALIZED(Ref<Label>, SelectedLevelRequirementGearLabel);
        SERIALIZED(Ref<SceneObject>, SelectedLevelOwnedContainer);
        SERIALIZED(Ref<WrappedScrollRect>, SelectedLevelIngredientScrollRect);
        SERIALIZED(Ref<LabelButton>, UpgradeButton);
        SERIALIZED(Ref<Button>, FindMissingIngredientButton);
        SERIALIZED(Ref<SceneObject>, DefaultIngredientContainer);
        SERIALIZED(Ref<SceneObject>, CategoryContainer);
        SERIALIZED(Ref<Label>, CategoryLabel);
        SERIALIZED(Ref<Image>, CategoryImage);
        SERIALIZED(Ref<SpriteSheetNameLookup>, CategorySpriteLookup);
        SERIALIZED(Ref<SceneObject>, LockedSpellIngredientContainer);
        SERIALIZED(Ref<RawImage>, LockedSpellRawImage);
        SERIALIZED(Ref<Image>, LockedSpellProgress);
        SERIALIZED(Ref<Label>, LockedSpellProgressLabel);
        SERIALIZED(Ref<Label>, LockedSpellDescriptionLabel);
        SERIALIZED(Ref<Button>, LockedSpellFindButton);
        SERIALIZED(Ref<LabelButton>, LockedSpellUnlockButton);
        SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, SpellUnlockAudio);
        SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, SpellUpgradeAudio);
        SERIALIZED_OPTIONAL(Ref<ParticleSystem>, UnlockParticles);
        SERIALIZED_OPTIONAL(Ref<ParticleSystem>, UpgradeParticles);
        SERIALIZED(Ref<Light>, DirectionalLight);
        SERIALIZED(Ref<Light>, PointLight);
        SERIALIZED(Ref<Light>, SpotLight);
        SERIALIZED(Ref<VirtualCamera>, Vcam);
        SERIALIZED_OPTIONAL(Ref<Taviolo::UnitVfxHandler>, UnitVfxHandler);
        SERIALIZED_OPTIONAL(Ref<Taviolo::UnitDetailsShards>, UnitDetailsShards);
    };

    std::string TemplateName() const override { return "AbilityUpgradeView"; }

    /// Creates and sets up the model's showroom; calls `finished` once it is ready.
    virtual void Initialize(Action finished) = 0;
    // The unit controller calls this again after stepping to another ability, with the same model
    // object refilled, so the object being the same does not mean that its content is.
    void SetData(const Ref<AAbilityUpgradeViewModel>& viewModel, int selectedIndex, bool allowUpgrade);
    /// The model has been advanced by a level.
    void AbilityUpgraded(const Ref<AAbilityUpgradeViewModel>& viewModel);
    void EnableCycleButtons(bool enable);
    // The unit controller stores this index in its context, so that a reopened screen can return
    // to the same level.
    int SelectedAbilityLevelIndex() const { return _selectedAbilityLevelIndex; }
    // Zero means that nothing stands in the way. Otherwise mask out single bits instead of
    // comparing for equality, since several may be set.
    uint32_t PreventReason() const { return _upgradePreventReason; }
    void TickUpdate();

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    // The unit view's versions of this hook, LoadWorldModel and SetAbilityCard read _viewModel
    // through a required cast, so the model has to be assigned before they run.
    virtual void LoadVfx() = 0;
    virtual void LoadWorldModel() = 0;
    virtual void SetAbilityCard() = 0;
    virtual void SetIngredientContainer() = 0;
    /// Adds the screen's own reasons why level `levelIndex` cannot be bought.
    virtual void EvaluateSelectedAbilityLevelRequirements(int levelIndex, uint32_t& reason) = 0;
    // `requirements` may be null for a level that asks for nothing; an override has to hide its
    // labels then.
    virtual void UpdateSelectedRequirementsLabels(const Gamedata::UnitRequirements* requirements) = 0;
    virtual void CelebrateUpgrade() {}
    // The context arrives as a base type, so an override casts it to the outcome it handles and
    // ignores the rest.
    virtual void HandleInsufficientFlowResult(const Ref<CostController::InsufficientContext>&) {}
    /// Whether the rows start at the first level.
    virtual bool ShowLevel1() const = 0;
    // Distance between a row and its entry in the level list: with the first level hidden, row 0
    // stands for entry 1; with it shown, both start at 0.
    int AbilityLevelDataIndexOffset() const { return ShowLevel1() ? 0 : 1; }

    /// The level rows' reasons start from here.
    static bool HasReason(uint32_t reason, UpgradePreventReason flag) { return (reason & flag) != 0; }

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<AbilityDescriptionFormatUtil> _abilityDescriptionFormatUtil{this};
    Inject<CostController> _costController{this};

    // Created in the derived Initialize and null until then, which is why the unit view tests it
    // before loading a model or celebrating.
    Ref<UnitDetailsWorldSpaceComponent> _worldSpaceComponent;
    // Shared with the controller, which changes it in place: the level in here has already risen
    // when AbilityUpgraded is called.
    Ref<AAbilityUpgradeViewModel> _viewModel;

private:
    void HandleDispatchAction(DAbilityUpgradeLevelItemAction action) override;
    void HandleDispatchAction(DInventoryItemListItemAction action) override;
    void HandleDispatchAction(DGemToCurrencyConversionViewAction action) override;

    void SetCurrentAbilityLevel();
    void SetSelectedAbilityLevelIndex(int index);
    void EvaluateSelectedLevel();
    void RebuildPreviewList();
    void BindIngredient(const Ref<InventoryItemListItem>& item, int index);
    void UpgradePressed();
    void DescriptionPressed();
    // Keeps bit 1 and drops the rest: 1 | 8 | 16 = 25 becomes 1, while 24 becomes 0. The unit
    // view's evaluation hook only adds bits, so stale ones have to be removed before another level
    // is evaluated.
    void ClearReasonsButBlocked() { _upgradePreventReason &= UpgradesBlocked; }
    // The result must not be kept: the unit controller clears and refills AbilityLevels when it
    // steps to another ability, which invalidates pointers to the entries.
    const AAbilityUpgradeViewModel::Level* SelectedLevel() const;

    int _selectedAbilityLevelIndex = 0;
    // Held as uint32_t and not as the enum, because a combination of reasons has no enumerator of
    // its own.
    uint32_t _upgradePreventReason = None;
    std::optional<AAbilityUpgradeViewModel::Ingredient> _insufficientCurrencyIngredient;
    std::vector<Ref<AbilityUpgradeLevelPreviewListItem>> _previewListItemPool;
    /// Link ids of the current description, by link index.
    std::map<int, std::string> _linkCache;
    Ref<RectTransform> _layoutGroupRect;
};

}  // namespace Taviolo
