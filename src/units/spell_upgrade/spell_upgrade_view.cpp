/*
 * Fills in the hooks of the shared ability upgrade view for a spell, drawing on the spell's view
 * model. The 3D model is loaded onto a stage, and settings found on it then steer the lights and
 * the camera. While the spell is locked, the ingredient area turns into a progress display towards
 * its unlock price. Initialize and ViewShuttingDown form a pair around the graphics setting and
 * the shard textures.
 */
#include "units/spell_upgrade/spell_upgrade_view.h"

#include "app/services/graphics_settings.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/text/text_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "units/presentation/light_setup_tweens.h"
#include "units/presentation/spell_view_settings.h"
#include "units/presentation/unit_vfx_handler.h"
#include "units/services/ability_description_format_util.h"
#include "units/widgets/unit_details_ability_list_item.h"
#include "units/widgets/unit_details_shards.h"

namespace Taviolo {

REGISTER_TYPE(SpellUpgradeView);

// The base view keeps the view model under its general type; the hooks go through here to reach
// the spell's own fields.
const SpellUpgradeViewModel& SpellUpgradeView::Model() const {
    return Require(Cast<SpellUpgradeViewModel>(_viewModel).Get());
}

void SpellUpgradeView::Initialize(Action finished) {
    _worldSpaceComponent =
        WidgetDependencies()->Resolve<Container>()->Instantiate<UnitDetailsWorldSpaceComponent>();
    _worldSpaceComponent->Initialize(Fields().WorldSpaceFields, true);
    _shardsRegistry = New<SingleAssetRegistry>();
    _graphicsSettings->SetUiSrp();
    finished();
}

void SpellUpgradeView::ViewShuttingDown() {
    // The registry exists once Initialize has run, hence the check.
    if (_shardsRegistry) {
        _shardsRegistry->Unload();
    }
    _graphicsSettings->UnsetUiSrp();
    AAbilityUpgradeView::ViewShuttingDown();
}

void SpellUpgradeView::LoadVfx() {
    if (Fields().UnitVfxHandler) {
        Fields().UnitVfxHandler->LoadVfxForSpell(true);
    }
}

void SpellUpgradeView::LoadWorldModel() {
    const Gamedata::Spell* definition = Model().SpellDef;
    if (definition == nullptr || !_worldSpaceComponent) {
        return;
    }
    // The details template wins; the general one steps in when it is empty.
    std::string_view model = Str(definition->DetailsTemplate());
    if (model.empty()) {
        model = Str(definition->Template());
    }
    _worldSpaceComponent->LoadModel(
        std::string(model), UnitVisualSequencerType::StoreIdle,
        {this, [this](const Ref<Transform>&, const Ref<Transform>& root) { ModelLoaded(root); }});
}

void SpellUpgradeView::ModelLoaded(const Ref<Transform>& root) {
    // Replaced whenever a model arrives, and null when the load gave no root, so the settings of
    // an earlier model are not kept.
    _spellViewSettings =
        root ? root->GetComponentInChildren<SpellViewSettings>(Search::IncludeInactive) : nullptr;
    if (!_spellViewSettings) {
        return;
    }
    SerializedFields& fields = Fields();
    const SpellViewSettings::Properties& properties = _spellViewSettings->properties;
    LightSetupTweens::TweenLights(fields.DirectionalLight, fields.PointLight, fields.SpotLight,
                                  properties.LightingSetup, _tweenDuration);
    const Ref<VirtualCamera> camera = fields.Vcam;
    // The tween reads and writes the field of view through these two callbacks, which hold the
    // camera themselves.
    LightSetupTweens::TweenCamera(camera->GetTransform(), {camera, [camera] { return camera->FieldOfView; }},
                                  {camera, [camera](float fov) { camera->FieldOfView = fov; }},
                                  properties.CamSetup, _tweenDuration, true);
}

void SpellUpgradeView::SetAbilityCard() {
    const SpellUpgradeViewModel& model = Model();
    SerializedFields& fields = Fields();
    fields.AbilityListItem->SetAbility(model.SpellDef, static_cast<uint64_t>(model.CurrentAbilityLevel));
    _abilityDescriptionFormatUtil->SetSpellDescription(fields.CurrentLevelDescriptionLabel,
                                                       model.CurrentAbilityLevelDescriptionLocKey,
                                                       OrEmpty(model.SpellDef).Id());
}

void SpellUpgradeView::SetIngredientContainer() {
    const SpellUpgradeViewModel& model = Model();
    SerializedFields& fields = Fields();
    // The unlock price is the first ingredient of the first level; a spell without either gets no
    // unlock display.
    const AAbilityUpgradeViewModel::Ingredient* unlock =
        model.AbilityLevels.empty() || model.AbilityLevels.front().Ingredients.empty()
            ? nullptr
            : &model.AbilityLevels.front().Ingredients.front();
    const Gamedata::InventoryItem* item =
        unlock != nullptr ? _gamedataDC->GetInventoryItem(unlock->ItemId, false) : nullptr;
    // Past the return below, item and unlock are both set, since an item is looked up only from an
    // unlock ingredient; the code after it relies on that.
    const bool locked = model.CurrentAbilityLevel == 0 && item != nullptr;
    fields.LockedSpellIngredientContainer->SetActive(locked);
    fields.DefaultIngredientContainer->SetActive(!locked);
    if (!locked) {
        return;
    }
    const std::string_view shards = Str(item->ShardsMaterial());
    if (!shards.empty()) {
        AssetUtil::LoadTextureWithCallback(shards, _shardsRegistry,
                                           {this, [this](const Ref<Texture>& texture) {
                                                if (Fields().UnitDetailsShards) {
                                                    Fields().UnitDetailsShards->Initialize(texture);
                                                }
                                            }});
    }
    AssetUtil::LoadTextureAssetIntoRawImage(Str(item->Icon()), _assetRegistry, fields.LockedSpellRawImage);
    const int64_t owned = _playerDC->GetItemCount(unlock->ItemId);
    const auto needed = static_cast<int64_t>(unlock->ItemCount);
    // Owning 15 of 60 fills a quarter; a price of 0 counts as full, which also avoids the
    // division.
    fields.LockedSpellProgress->SetFillAmount(
        needed > 0 ? static_cast<float>(owned) / static_cast<float>(needed) : 1.0f);
    TextUtil::SetAbbreviatedFraction(fields.LockedSpellProgressLabel, owned, needed, false);
    fields.LockedSpellDescriptionLabel->SetText(
        _lm->Localize("UNIT_DETAILS_LOCKED_CHARACTER_DESCRIPTION", needed,
                      _lm->Localize(Str(OrEmpty(model.SpellDef).NameKey()))));
    // The two conditions are opposites, so one button shows at a time; 60 of 60 already offers the
    // unlock.
    fields.LockedSpellFindButton->GetSceneObject()->SetActive(owned < needed);
    fields.LockedSpellUnlockButton->GetSceneObject()->SetActive(owned >= needed);
}

// Index 0 is level 1. With level 2 reached, index 2 (level 3) passes the first test, while index 3
// needs the level before it. A spell not owned is at level 0, so the first test skips it and the
// second bars index 1 and up, leaving index 0 for the unlock. Bits are added to the reason,
// keeping those already set.
void SpellUpgradeView::EvaluateSelectedAbilityLevelRequirements(int levelIndex, uint32_t& reason) {
    const SpellUpgradeViewModel& model = Model();
    if (model.CurrentAbilityLevel >= 1 && model.CurrentAbilityLevel < levelIndex) {
        reason |= NeedPreviousLevelUpgrade;
    }
    if (levelIndex >= 1 && !model.SpellIsOwned) {
        reason |= LockedSpell;
    }
}

void SpellUpgradeView::UpdateSelectedRequirementsLabels(const Gamedata::UnitRequirements*) {
    // Whatever requirements are passed in, the screen of a spell keeps their container hidden.
    Fields().SelectedLevelRequirementsContainer->SetActive(false);
}

void SpellUpgradeView::CelebrateUpgrade() {
    SerializedFields& fields = Fields();
    // The controller raises the level before it hands the model over, so 1 here means the spell
    // was just unlocked.
    DispatchAudioPlay(Model().CurrentAbilityLevel == 1 ? fields.SpellUnlockAudio : fields.SpellUpgradeAudio);
}

void SpellUpgradeView::HandleInsufficientFlowResult(const Ref<CostController::InsufficientContext>& context) {
    const SpellUpgradeViewModel& model = Model();
    // The cast gives null for a context of another kind, and then nothing is logged.
    const auto converted = Cast<CostController::GemsConvertedContext>(context);
    if (model.SpellDef == nullptr || !converted) {
        return;
    }
    // The logged value is the level being bought, one above the current: 4 for a spell at level 3.
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = converted->AnalyticsReferenceId,
                                                      .Name = std::to_string(model.SpellDef->Id()),
                                                      .St1 = "PROG",
                                                      .St2 = "SPELL_LEVEL_UP",
                                                      .St3 = "CONVERT",
                                                      .Val = model.CurrentAbilityLevel + 1});
}

}  // namespace Taviolo
