/*
 * Runs the upgrade screen for one ability of a unit: it loads the view and its scene, fills the
 * view model from the game data and the player's unit, and sends the purchase. Initialize collects
 * and sorts the unit's abilities, and FeatureInitializeReady fills the model before the view is
 * shown. Later, stepping refills the same model object for another ability, while a successful
 * upgrade advances just its level and description. The context carries the ability id throughout
 * and is what CreateContext returns.
 */
#include "units/ability_upgrade/unit_ability_upgrade_controller.h"

#include <algorithm>

#include "engine/core/saturating.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "gamedata/owned_records.h"
#include "net/services/inventory_service.h"
#include "player/model/player_domain_controller.h"
#include "units/ability_upgrade/unit_ability_upgrade_view.h"
#include "units/details/unit_details_scene.h"

namespace Taviolo {

REGISTER_TYPE(UnitAbilityUpgradeController);

namespace {

constexpr std::string_view SCENE = "env_ability_upgrade_view/ability_upgrade_view";

}  // namespace

// --- Set-up

void UnitAbilityUpgradeController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    InitializeGuard({this, [this] { EnterState<UnitAbilityUpgradeGameState>(CreateContext()); }});
    _context = Cast<UnitAbilityUpgradeGameState::Context>(context);
    // A context of another type ends the set-up here, before the unit id is read from it.
    if (!_context) {
        FeatureInitializeFailed("No context for the ability upgrade screen");
        return;
    }
    // OrEmpty turns a missing unit definition into an empty record, so an unknown unit yields no
    // abilities and the arrows later do nothing.
    for (const Gamedata::UnitAbility* ability :
         List(OrEmpty(_gamedataDC->GetUnitDefinition(_context->UnitId)).Abilities())) {
        _abilities.push_back(ability);
    }
    // Stable, so abilities with equal DetailsSortOrder keep their order from the game data.
    std::stable_sort(_abilities.begin(), _abilities.end(), [](const auto* left, const auto* right) {
        return left->DetailsSortOrder() < right->DetailsSortOrder();
    });

    const auto jobs = LoadingJobs<UnitAbilityUpgradeView>();
    jobs->Add({this, [this](Action done) {
                   LoadAndRegisterScene<UnitDetailsScene>(
                       SCENE, {this, [done](const Ref<UnitDetailsScene>&) { done(); }}, done);
               }});
    jobs->Execute({this, &UnitAbilityUpgradeController::FeatureInitializeReady});
}

void UnitAbilityUpgradeController::FeatureInitializeReady() {
    // The loading can end without a view, so this is tested before anything is shown.
    if (!_view) {
        FeatureInitializeFailed("Failed to load the ability upgrade view");
        return;
    }
    // The model has to be filled first, since the view presents what it holds.
    PopulateViewModelData();
    ShowView(_context->SelectedAbilityLevelIndex, _context->AllowUpgrade);
    FeatureInitializeFinish(_context);
}

Ref<GameStateTransitionContext> UnitAbilityUpgradeController::CreateContext() {
    if (_view) {
        // -1 drops the selection when IsReopeningUnsure says so. Without a view, the index from
        // the incoming context stays as it was.
        _context->SelectedAbilityLevelIndex = IsReopeningUnsure() ? -1 : _view->SelectedAbilityLevelIndex();
    }
    return _context;
}

// --- The model

std::string UnitAbilityUpgradeController::DescriptionKeyOfLevel(int level) const {
    // Reads the definition from the model, so UnitAbilityDef must already belong to the wanted
    // ability.
    return LevelDescriptionKey(OrEmpty(_viewModel->UnitAbilityDef).Levels(), level);
}

// Serves both the first display and stepping. A unit the player does not own gives ability level
// 0, unit level 0 and gear tier 0, and a missing ability definition leaves the level list empty.
void UnitAbilityUpgradeController::PopulateViewModelData() {
    UnitAbilityUpgradeViewModel& model = *_viewModel;
    const Message<Serverproto::Unit> unit = _playerDC->GetUnit(_context->UnitId);
    const Gamedata::Unit* definition = _gamedataDC->GetUnitDefinition(_context->UnitId);
    const Gamedata::UnitAbility* ability =
        definition != nullptr ? GamedataExtensions::GetAbilityById(definition, _context->AbilityId) : nullptr;

    model.UnitId = _context->UnitId;
    model.AbilityId = _context->AbilityId;
    model.TitleLocKey = std::string(GamedataExtensions::GetNameKey(definition, unit.Get()));
    // Clamps a stored level that is too large for int instead of letting it wrap.
    model.CurrentAbilityLevel =
        unit ? Engine::Saturating::Cast<int>(Serverproto::GetAbilityLevel(*unit, ability)) : 0;
    SetOrigin(_gamedataDC->GetUnitOriginCategory(definition));

    // Without this, stepping would append the next ability's levels behind the previous ones.
    model.AbilityLevels.clear();
    for (const Gamedata::UnitAbilityLevel* level : List(OrEmpty(ability).Levels())) {
        AAbilityUpgradeViewModel::Level entry = LevelOf(OrEmpty(level), [this](std::string_view key) {
            return Format("Invalid unit ability preview upgrade description [{0}], unit [{1}] ability [{2}]",
                          key, _context->UnitId, _context->AbilityId);
        });
        // Null for a level without requirements, so readers test it first.
        entry.Requirements = OrEmpty(level).Requirements();
        model.AbilityLevels.push_back(std::move(entry));
    }
    // Must come before the next line, where DescriptionKeyOfLevel goes through this field; the
    // other way round it would search the previous ability's levels.
    model.UnitAbilityDef = ability;
    model.CurrentAbilityLevelDescriptionLocKey = DescriptionKeyOfLevel(model.CurrentAbilityLevel);
    model.UnitIsOwned = static_cast<bool>(unit);
    model.UnitLevel = unit ? unit->level() : 0;
    model.UnitGearTier = unit ? unit->gear_tier() : 0;
}

// --- Upgrading

void UnitAbilityUpgradeController::HandleDispatchAction(DAbilityUpgradeViewAction) {
    if (!BeginPurchase()) {
        return;
    }
    auto request = NewMessage<Serverproto::AbilityUpgradeRequest>();
    request->set_unit_id(_context->UnitId);
    request->set_ability(static_cast<uint64_t>(_context->AbilityId));
    // Copied out so that the failure message can be built later from plain values, without the
    // lambda holding the request or this controller.
    const uint64_t unitId = request->unit_id();
    const uint64_t abilityId = request->ability();
    _inventoryService->AbilityUpgrade(
        request, PurchaseCallbacks<Serverproto::AbilityUpgradeResponse>(
                     {this, &UnitAbilityUpgradeController::Upgraded}, [unitId, abilityId](int64_t) {
                         return Format("Failed to upgrade ability.  UnitId: {0} , AbilityId : {1}", unitId,
                                       abilityId);
                     }));
}

void UnitAbilityUpgradeController::Upgraded(const Message<Serverproto::AbilityUpgradeResponse>& response) {
    // The telemetry level comes from the player's unit, or is 0 without one. It does not come from
    // the model, which is advanced further down.
    const Message<Serverproto::Unit> unit = _playerDC->GetUnit(_context->UnitId);
    AnalyticsData data;
    data["ITEM"] = _context->AbilityId;
    data["ITEM_CATEGORY"] = std::string("CharacterAbility");
    SendLevelTelemetry(std::to_string(_context->UnitId), "CHAR_ABILITY_LEVEL_UP", "CHARACTER",
                       unit ? Engine::Saturating::Cast<int64_t>(
                                  Serverproto::GetAbilityLevel(*unit, _viewModel->UnitAbilityDef))
                            : 0,
                       std::move(data), response->inventory_delta());
    // Saturating, so the largest int stays as it is instead of overflowing. The key is looked up
    // again afterwards because it depends on the level: going from 3 to 4 needs the key of level
    // 4.
    _viewModel->CurrentAbilityLevel = Engine::Saturating::Add<int>(_viewModel->CurrentAbilityLevel, 1);
    _viewModel->CurrentAbilityLevelDescriptionLocKey = DescriptionKeyOfLevel(_viewModel->CurrentAbilityLevel);
    // The model is advanced even if the view is gone by the time the response arrives.
    if (_view) {
        _view->AbilityUpgraded(_viewModel);
    }
}

// --- Stepping

void UnitAbilityUpgradeController::HandleDispatchAction(DAbilityUpgradeViewCycleAction action) {
    if (_abilities.empty() || !_view) {
        return;
    }
    const int count = static_cast<int>(_abilities.size());
    // Stays 0 if the current ability is not in the list, so stepping then starts from the first
    // one.
    int position = 0;
    for (int index = 0; index < count; ++index) {
        if (_abilities[index] != nullptr && _abilities[index]->Id() == _context->AbilityId) {
            position = index;
            break;
        }
    }
    // Storing the id in the context makes the change last: PopulateViewModelData and the purchase
    // request both read it from there.
    _context->AbilityId = OrEmpty(_abilities[Stepped(position, count, action.CycleDirection)]).Id();
    PopulateViewModelData();
    // The index comes from the context and not from the view, so a level picked in the meantime is
    // not carried over to the next ability.
    _view->SetData(_viewModel, _context->SelectedAbilityLevelIndex, _context->AllowUpgrade);
}

}  // namespace Taviolo
