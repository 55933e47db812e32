#include "units/ability_upgrade/unit_ability_upgrade_controller.h"

#include <algorithm>

#include "app/kit/resync/unanswered_call_guard.h"
#include "battle/services/battle_buff_icon_pressed_popup_controller.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "gamedata/owned_records.h"
#include "home/model/hud_config.h"
#include "net/services/inventory_service.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "store/item_find/item_find_game_state.h"
#include "units/ability_upgrade/unit_ability_upgrade_view.h"
#include "units/details/unit_details_scene.h"
#include "units/services/ability_description_format_util.h"

namespace Taviolo {

REGISTER_TYPE(UnitAbilityUpgradeController);

namespace {

constexpr std::string_view SCENE = "env_ability_upgrade_view/ability_upgrade_view";

}  // namespace

// --- Set-up

void UnitAbilityUpgradeController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // The screen shows the player's record; after an upgrade whose answer never came it is read again and the
    // screen opened afresh on it.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         EnterState<UnitAbilityUpgradeGameState>(CreateContext());
                         finished(true);
                     }});
    _context = Cast<UnitAbilityUpgradeGameState::Context>(context);
    if (!_context) {
        FeatureInitializeFailed("No context for the ability upgrade screen");
        return;
    }
    for (const Gamedata::UnitAbility* ability :
         List(OrEmpty(_gamedataDC->GetUnitDefinition(_context->UnitId)).Abilities())) {
        _abilities.push_back(ability);
    }
    std::stable_sort(_abilities.begin(), _abilities.end(), [](const auto* left, const auto* right) {
        return left->DetailsSortOrder() < right->DetailsSortOrder();
    });

    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({this, [this](Action done) { _buffIconPopupController->Initialize(done); }});
    jobs->Add({this, [this](Action done) {
                   LoadAndRegisterView<UnitAbilityUpgradeView>(
                       {this,
                        [this, done](const Ref<UnitAbilityUpgradeView>& view) {
                            _view = view;
                            view->Initialize(done);
                        }},
                       false);
               }});
    jobs->Add({this, [this](Action done) {
                   LoadAndRegisterScene<UnitDetailsScene>(
                       SCENE, {this, [done](const Ref<UnitDetailsScene>&) { done(); }}, done);
               }});
    jobs->Execute({this, &UnitAbilityUpgradeController::FeatureInitializeReady});
}

void UnitAbilityUpgradeController::FeatureInitializeReady() {
    if (!_view) {
        FeatureInitializeFailed("Failed to load the ability upgrade view");
        return;
    }
    PopulateViewModelData();
    _view->SetData(_viewModel, _context->SelectedAbilityLevelIndex, _context->AllowUpgrade);
    _view->Show(true);
    ShowHud(DHudConfig::Default());
    FeatureInitializeFinish(_context);
}

void UnitAbilityUpgradeController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    _guard->Shutdown();
    _buffIconPopupController->Shutdown();
    AFeatureController::Shutdown();
}

void UnitAbilityUpgradeController::TickUpdate() {
    AFeatureController::TickUpdate();
    _buffIconPopupController->TickUpdate();
    if (_view) {
        _view->TickUpdate();
    }
}

Ref<GameStateTransitionContext> UnitAbilityUpgradeController::CreateContext() {
    if (_view) {
        _context->SelectedAbilityLevelIndex = _view->SelectedAbilityLevelIndex();
    }
    return _context;
}

// --- The model

std::string UnitAbilityUpgradeController::DescriptionKeyOfLevel(int level) const {
    return LevelDescriptionKey(OrEmpty(_viewModel->UnitAbilityDef).Levels(), level);
}

void UnitAbilityUpgradeController::PopulateViewModelData() {
    UnitAbilityUpgradeViewModel& model = *_viewModel;
    const Message<Serverproto::Unit> unit = _playerDC->GetUnit(_context->UnitId);
    const Gamedata::Unit* definition = _gamedataDC->GetUnitDefinition(_context->UnitId);
    const Gamedata::UnitAbility* ability =
        definition != nullptr ? GamedataExtensions::GetAbilityById(definition, _context->AbilityId) : nullptr;

    model.UnitId = _context->UnitId;
    model.AbilityId = _context->AbilityId;
    model.TitleLocKey = std::string(GamedataExtensions::GetNameKey(definition, unit.Get()));
    model.CurrentAbilityLevel = unit ? static_cast<int>(Serverproto::GetAbilityLevel(*unit, ability)) : 0;

    if (const Gamedata::UnitCategory* origin = _gamedataDC->GetUnitOriginCategory(definition)) {
        model.OriginCategoryName = _lm->Localize(Str(origin->NameKey()));
        model.OriginCategoryIcon = std::string(Str(origin->Icon()));
    } else {
        model.OriginCategoryName.reset();
        model.OriginCategoryIcon.reset();
    }

    model.AbilityLevels.clear();
    for (const Gamedata::UnitAbilityLevel* level : List(OrEmpty(ability).Levels())) {
        AAbilityUpgradeViewModel::Level entry;
        entry.Requirements = OrEmpty(level).Requirements();
        entry.UpgradeIcon = std::string(Str(OrEmpty(level).UpgradeIcon()));
        const std::string_view previewKey = Str(OrEmpty(level).PreviewUpgradeDescription());
        const auto vars = List(OrEmpty(level).PreviewUpgradeVars());
        const std::vector<float> values(vars.begin(), vars.end());
        const std::optional<std::string> preview =
            _abilityDescriptionFormatUtil->FormatPreviewUpgradeDescription(previewKey, values);
        if (!preview) {
            LogError(
                Format("Invalid unit ability preview upgrade description [{0}], unit [{1}] ability [{2}]",
                       previewKey, _context->UnitId, _context->AbilityId));
        }
        entry.PreviewDescriptionText = preview.value_or("");
        if (const Gamedata::UnitAbilityRecipe* recipe = OrEmpty(level).Recipe()) {
            for (const Gamedata::UnitAbilityRecipeIngredient* ingredient : List(recipe->Ingredients())) {
                entry.Ingredients.push_back({OrEmpty(ingredient).ItemId(), OrEmpty(ingredient).Count()});
            }
        }
        model.AbilityLevels.push_back(std::move(entry));
    }
    model.UnitAbilityDef = ability;
    model.CurrentAbilityLevelDescriptionLocKey = DescriptionKeyOfLevel(model.CurrentAbilityLevel);
    model.UnitIsOwned = static_cast<bool>(unit);
    model.UnitLevel = unit ? unit->level() : 0;
    model.UnitGearTier = unit ? unit->gear_tier() : 0;
}

// --- Upgrading

void UnitAbilityUpgradeController::HandleDispatchAction(DAbilityUpgradeViewAction) {
    if (!_guard->IsSure()) {
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get());
    auto request = NewMessage<Serverproto::AbilityUpgradeRequest>();
    request->set_unit_id(_context->UnitId);
    request->set_ability(static_cast<uint64_t>(_context->AbilityId));
    const uint64_t unitId = request->unit_id();
    const uint64_t abilityId = request->ability();
    _inventoryService->AbilityUpgrade(
        request, {.success = {this, &UnitAbilityUpgradeController::Upgraded},
                  .failure = {this,
                              [this, unitId, abilityId](int64_t code) {
                                  LogError(Format("Failed to upgrade ability.  UnitId: {0} , AbilityId : {1}",
                                                  unitId, abilityId));
                                  _guard->Failed(code);
                              }},
                  .done = {this,
                           [this] {
                               _requestScrim.Release();
                               HideAllScrims();
                           }},
                  .silence = {this, &UnitAbilityUpgradeController::IsShutdown}});
}

void UnitAbilityUpgradeController::Upgraded(const Message<Serverproto::AbilityUpgradeResponse>& response) {
    SendUpgradeTelemetry(response);
    _viewModel->CurrentAbilityLevel += 1;
    _viewModel->CurrentAbilityLevelDescriptionLocKey = DescriptionKeyOfLevel(_viewModel->CurrentAbilityLevel);
    if (_view) {
        _view->AbilityUpgraded(_viewModel);
    }
}

void UnitAbilityUpgradeController::SendUpgradeTelemetry(
    const Message<Serverproto::AbilityUpgradeResponse>& response) {
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    const std::string name = std::to_string(_context->UnitId);
    const Message<Serverproto::Unit> unit = _playerDC->GetUnit(_context->UnitId);
    const auto level =
        unit ? static_cast<int64_t>(Serverproto::GetAbilityLevel(*unit, _viewModel->UnitAbilityDef)) : 0;
    AnalyticsData data;
    data["ITEM"] = _context->AbilityId;
    data["ITEM_CATEGORY"] = std::string("CharacterAbility");
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                      .Name = name,
                                                      .St1 = "PROG",
                                                      .St2 = "CHAR_ABILITY_LEVEL_UP",
                                                      .St3 = "CHARACTER",
                                                      .Val = level,
                                                      .Data = std::move(data)});
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{.ReferenceId = referenceId,
                                                               .Name = name,
                                                               .St3 = "CHARACTER",
                                                               .Delta = Share(response->inventory_delta())});
}

// --- Stepping and finding

void UnitAbilityUpgradeController::HandleDispatchAction(DAbilityUpgradeViewCycleAction action) {
    if (_abilities.empty() || !_view) {
        return;
    }
    const int count = static_cast<int>(_abilities.size());
    int position = 0;
    for (int index = 0; index < count; ++index) {
        if (_abilities[index] != nullptr && _abilities[index]->Id() == _context->AbilityId) {
            position = index;
            break;
        }
    }
    position += action.CycleDirection == DAbilityUpgradeViewCycleAction::Direction::Right ? 1 : -1;
    if (position < 0) {
        position = count - 1;
    } else if (position >= count) {
        position = 0;
    }
    _context->AbilityId = OrEmpty(_abilities[position]).Id();
    PopulateViewModelData();
    _view->SetData(_viewModel, _context->SelectedAbilityLevelIndex, _context->AllowUpgrade);
}

void UnitAbilityUpgradeController::HandleDispatchAction(DAbilityUpgradeViewFindAction action) {
    if (const auto missing =
            FirstMissingIngredient(*_viewModel, action.SelectedAbilityLevelIndex, *_playerDC)) {
        EnterState<ItemFindGameState>(New<ItemFindGameState::Context>(*missing));
    }
}

}  // namespace Taviolo
