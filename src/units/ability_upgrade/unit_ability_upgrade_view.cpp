/*
 * Shows a unit's ability for upgrade, with the unit's model standing in a lit showroom. Initialize
 * creates the world space component, which LoadWorldModel needs to load the model; ModelLoaded
 * then copies the light and camera settings that the model brings along. The card, the requirement
 * labels and the refusal reasons all come from the view model, with the player's unit record
 * adding details such as the skin. A unit the player does not own is still shown, with fallback
 * values for tier, skin and level.
 */
#include "units/ability_upgrade/unit_ability_upgrade_view.h"

#include "app/services/graphics_settings.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "gamedata/owned_records.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "units/presentation/unit_store_cine_camera_transform.h"
#include "units/presentation/unit_vfx_handler.h"
#include "units/services/ability_description_format_util.h"
#include "units/widgets/unit_details_ability_list_item.h"

namespace Taviolo {

REGISTER_TYPE(UnitAbilityUpgradeView);

namespace {

// Covers what the three lights have in common. Range and spot angles are left to ModelLoaded,
// since not all of the lights use them.
void PlaceLight(const Ref<Light>& light, const UnitSerialization::LightSetupBase& setup) {
    light->Color = setup.Color;
    light->Intensity = setup.Intensity;
    const Ref<Transform> transform = light->GetTransform();
    transform->SetLocalPosition(setup.Transform.Pos);
    transform->SetLocalEulerAngles(setup.Transform.Rotation);
    transform->SetLocalScale(setup.Transform.Scale);
}

}  // namespace

const UnitAbilityUpgradeViewModel& UnitAbilityUpgradeView::Model() const {
    // The base class keeps the model by its abstract type, and this view relies on its controller
    // having handed over the unit kind. SetData must therefore have run before this is called.
    return Require(Cast<UnitAbilityUpgradeViewModel>(_viewModel).Get());
}

void UnitAbilityUpgradeView::Initialize(Action finished) {
    const Ref<Container> container = WidgetDependencies()->Resolve<Container>();
    _worldSpaceComponent = container->Instantiate<UnitDetailsWorldSpaceComponent>();
    _worldSpaceComponent->Initialize(Fields().WorldSpaceFields, true);
    // `finished` is passed on and not called here, so the screen does not count as ready before
    // the visual sequencers are loaded.
    _worldSpaceComponent->LoadVisualSequencers(container, finished);
    // Paired with UnsetUiSrp in ViewShuttingDown; without that counterpart the setting would
    // outlast the screen.
    _graphicsSettings->SetUiSrp();
}

void UnitAbilityUpgradeView::ViewShuttingDown() {
    _graphicsSettings->UnsetUiSrp();
    AAbilityUpgradeView::ViewShuttingDown();
}

void UnitAbilityUpgradeView::LoadVfx() {
    const Ref<UnitVfxHandler>& handler = Fields().UnitVfxHandler;
    // The handler is an optional field, so a screen without one simply skips these effects.
    if (handler) {
        handler->LoadVfxForSpell(false);
        handler->LoadVfxForUnitType(_gamedataDC.Get(), _gamedataDC->GetUnitDefinition(Model().UnitId));
    }
}

void UnitAbilityUpgradeView::LoadWorldModel() {
    const UnitAbilityUpgradeViewModel& model = Model();
    const Gamedata::Unit* definition = _gamedataDC->GetUnitDefinition(model.UnitId);
    const Message<Serverproto::Unit> unit = _playerDC->GetUnit(model.UnitId);
    // A unit that is not owned gets the colour of gear tier 1, although the view model records
    // tier 0 for it.
    Fields().CurrentGearTierIndicator->SetColor(_gamedataDC->GetGearTierColor(unit ? unit->gear_tier() : 1));
    // Without a definition the tier colour above is still set, but no model is requested.
    if (_worldSpaceComponent && definition != nullptr) {
        _worldSpaceComponent->LoadModel(
            std::string(GamedataExtensions::GetTemplateSafe(definition, unit.Get())),
            UnitVisualSequencerType::StoreIdleImmediate,
            {this, [this](const Ref<Transform>&, const Ref<Transform>& root) { ModelLoaded(root); }});
    }
}

void UnitAbilityUpgradeView::ModelLoaded(const Ref<Transform>& root) {
    // Inactive children are searched too, so the component is found even if its object is switched
    // off.
    _unitStoreCineCameraTransform =
        root->GetComponentInChildren<UnitStoreCineCameraTransform>(Search::IncludeInactive);
    // A model without the component leaves the lights and the camera as they were.
    if (!_unitStoreCineCameraTransform) {
        return;
    }
    SerializedFields& fields = Fields();
    const auto& properties = _unitStoreCineCameraTransform->Properties;
    const UnitSerialization::LightSetup& setup = properties.LightSetup;
    PlaceLight(fields.DirectionalLight, setup.DirectionalLight);
    PlaceLight(fields.PointLight, setup.PointLight);
    fields.PointLight->Range = setup.PointLight.Range;
    PlaceLight(fields.SpotLight, setup.SpotLight);
    fields.SpotLight->Range = setup.SpotLight.Range;
    fields.SpotLight->InnerSpotAngle = setup.SpotLight.InnerSpotAngle;
    fields.SpotLight->SpotAngle = setup.SpotLight.SpotAngle;
    // StoreTargetPos is an offset from the component's own local position: (0, 1, 4) with an
    // offset of (0, 0.5, -1) puts the camera at (0, 1.5, 3).
    fields.Vcam->GetTransform()->SetLocalPosition(
        _unitStoreCineCameraTransform->GetTransform()->LocalPosition() + properties.StoreTargetPos);
    fields.Vcam->FieldOfView = properties.StoreTargetFov;
}

void UnitAbilityUpgradeView::SetAbilityCard() {
    const UnitAbilityUpgradeViewModel& model = Model();
    const Message<Serverproto::Unit> unit = _playerDC->GetUnit(model.UnitId);
    SerializedFields& fields = Fields();
    // For a unit that is not owned, both the ability level and the skin id passed here are 0.
    fields.AbilityListItem->SetAbility(model.UnitAbilityDef, static_cast<uint64_t>(model.CurrentAbilityLevel),
                                       model.UnitId, _gamedataDC->GetUnitDefinition(model.UnitId),
                                       unit ? unit->skin_item_id() : 0);
    _abilityDescriptionFormatUtil->SetUnitAbilityDescription(fields.CurrentLevelDescriptionLabel,
                                                             model.CurrentAbilityLevelDescriptionLocKey,
                                                             model.UnitId, model.AbilityId);
}

void UnitAbilityUpgradeView::SetIngredientContainer() {
    // Both containers are set explicitly, so the result does not depend on which one was active
    // before.
    Fields().DefaultIngredientContainer->SetActive(true);
    Fields().LockedSpellIngredientContainer->SetActive(false);
}

void UnitAbilityUpgradeView::EvaluateSelectedAbilityLevelRequirements(int levelIndex, uint32_t& reason) {
    const UnitAbilityUpgradeViewModel& model = Model();
    // The request names no level: it always buys the next one, so every later level waits for it, also
    // while the ability is still locked.
    if (model.CurrentAbilityLevel < levelIndex) {
        // The index counts from 0, so the one equal to the current level is the next to buy. At
        // level 3, index 3 (level 4) does not get this reason but index 4 does; for a locked
        // ability at level 0, index 1 already does.
        reason |= NeedPreviousLevelUpgrade;
    }
    if (!model.UnitIsOwned) {
        reason |= LockedUnit;
    }
    // Guards the element access below. The two reasons above have been added by then, even for an
    // index out of range.
    if (levelIndex < 0 || levelIndex >= model.MaxAbilityLevels()) {
        return;
    }
    if (const Gamedata::UnitRequirements* requirements = model.AbilityLevels[levelIndex].Requirements) {
        // A requirement of 0 means there is none. If level 20 is required, a unit at 19 gets the
        // bit and one at 20 does not. A unit that is not owned counts as level 0 and so fails any
        // positive requirement.
        if (requirements->Level() > 0 && model.UnitLevel < requirements->Level()) {
            reason |= UnmetLevelRequirements;
        }
        if (requirements->GearTier() > 0 && model.UnitGearTier < requirements->GearTier()) {
            reason |= UnmetGearTierRequirements;
        }
    }
}

// Repeats the tests of EvaluateSelectedAbilityLevelRequirements; the two have to change together,
// or the labels could contradict the refusal. A requirement that is met shows no label.
void UnitAbilityUpgradeView::UpdateSelectedRequirementsLabels(
    const Gamedata::UnitRequirements* requirements) {
    const UnitAbilityUpgradeViewModel& model = Model();
    SerializedFields& fields = Fields();
    const bool levelUnmet =
        requirements != nullptr && requirements->Level() > 0 && model.UnitLevel < requirements->Level();
    const bool gearUnmet = requirements != nullptr && requirements->GearTier() > 0 &&
                           model.UnitGearTier < requirements->GearTier();
    // Set in both directions, since a label may still be visible from the level selected before.
    fields.SelectedLevelRequirementLevelLabel->GetSceneObject()->SetActive(levelUnmet);
    fields.SelectedLevelRequirementGearLabel->GetSceneObject()->SetActive(gearUnmet);
    // levelUnmet is true only if `requirements` is not null, so the access inside needs no test of
    // its own. The same holds for gearUnmet.
    if (levelUnmet) {
        fields.SelectedLevelRequirementLevelLabel->SetText(
            _lm->Localize("UNIT_ABILITY_LEVEL_REQUIREMENT", requirements->Level()));
        fields.SelectedLevelRequirementLevelLabel->SetColor(fields.RequirementsUnmetLabelColor);
    }
    if (gearUnmet) {
        fields.SelectedLevelRequirementGearLabel->SetText(
            _lm->Localize("UNIT_ABILITY_GEAR_REQUIREMENT", requirements->GearTier()));
        fields.SelectedLevelRequirementGearLabel->SetColor(fields.RequirementsUnmetLabelColor);
    }
    // One unmet requirement is enough to keep the container visible; with none, it disappears
    // along with its labels.
    fields.SelectedLevelRequirementsContainer->SetActive(levelUnmet || gearUnmet);
}

void UnitAbilityUpgradeView::CelebrateUpgrade() {
    if (_worldSpaceComponent) {
        _worldSpaceComponent->PlayCelebration();
    }
}

void UnitAbilityUpgradeView::HandleInsufficientFlowResult(
    const Ref<CostController::InsufficientContext>& context) {
    const UnitAbilityUpgradeViewModel& model = Model();
    const auto converted = Cast<CostController::GemsConvertedContext>(context);
    // Only a gem conversion is logged, and only for a known ability. Any other outcome ends here.
    if (model.UnitAbilityDef == nullptr || !converted) {
        return;
    }
    const Message<Serverproto::Unit> unit = _playerDC->GetUnit(model.UnitId);
    // Taken from the player's unit, or 0 without one. The event below carries the level being
    // aimed at, so an ability at level 3 reports 4.
    const auto level =
        unit ? static_cast<int64_t>(Serverproto::GetAbilityLevel(*unit, model.UnitAbilityDef)) : 0;
    AnalyticsData data;
    data["ITEM"] = Format("Ability Slot {0}", SelectedAbilityLevelIndex());
    data["ITEM_CATEGORY"] = std::string("CharacterAbility");
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = converted->AnalyticsReferenceId,
                                                      .Name = std::to_string(model.AbilityId),
                                                      .St1 = "PROG",
                                                      .St2 = "CHAR_ABILITY_LEVEL_UP",
                                                      .St3 = "CONVERT",
                                                      .Val = level + 1,
                                                      .Data = std::move(data)});
}

}  // namespace Taviolo
