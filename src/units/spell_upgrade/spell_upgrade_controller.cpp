#include "units/spell_upgrade/spell_upgrade_controller.h"

#include <algorithm>

#include "app/kit/resync/unanswered_call_guard.h"
#include "battle/services/battle_buff_icon_pressed_popup_controller.h"
#include "engine/core/lists.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/logging/log_metadata_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/hud_config.h"
#include "net/services/inventory_service.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "store/item_find/item_find_game_state.h"
#include "units/services/ability_description_format_util.h"
#include "units/spell_upgrade/spell_upgrade_view.h"

namespace Taviolo {

REGISTER_TYPE(SpellUpgradeController);

// --- Set-up

void SpellUpgradeController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // The screen shows the player's record; after an upgrade whose answer never came it is read again and the
    // screen opened afresh on it.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         EnterState<SpellUpgradeGameState>(CreateContext());
                         finished(true);
                     }});
    _context = Cast<SpellUpgradeGameState::Context>(context);
    if (!_context) {
        FeatureInitializeFailed("No context for the spell upgrade screen");
        return;
    }
    _spellCycleList = _context->SpellCycleList;
    _currentCycleIndex = std::max(Lists::IndexOf(_spellCycleList, _context->SpellDefId), 0);

    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({this, [this](Action done) { _buffIconPopupController->Initialize(done); }});
    jobs->Add({this, [this](Action done) {
                   LoadAndRegisterView<SpellUpgradeView>({this,
                                                          [this, done](const Ref<SpellUpgradeView>& view) {
                                                              _view = view;
                                                              view->Initialize(done);
                                                          }},
                                                         false);
               }});
    jobs->Execute({this, &SpellUpgradeController::FeatureInitializeReady});
}

void SpellUpgradeController::FeatureInitializeReady() {
    if (!_view) {
        FeatureInitializeFailed("Failed to load the spell upgrade view");
        return;
    }
    PopulateViewModelData();
    _view->SetData(_viewModel, _context->SelectedAbilityLevelIndex, _context->AllowUpgrade);
    _view->EnableCycleButtons(_spellCycleList.size() > 1);
    _view->Show(true);
    ShowHud(DHudConfig::Default());
    FeatureInitializeFinish(_context);
}

void SpellUpgradeController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    _guard->Shutdown();
    _buffIconPopupController->Shutdown();
    AFeatureController::Shutdown();
}

void SpellUpgradeController::TickUpdate() {
    AFeatureController::TickUpdate();
    _buffIconPopupController->TickUpdate();
    if (_view) {
        _view->TickUpdate();
    }
}

Ref<GameStateTransitionContext> SpellUpgradeController::CreateContext() {
    if (_view) {
        _context->SelectedAbilityLevelIndex = _view->SelectedAbilityLevelIndex();
    }
    return _context;
}

// --- The model

std::string SpellUpgradeController::DescriptionKeyOfLevel(int level) const {
    return LevelDescriptionKey(OrEmpty(_viewModel->SpellDef).Levels(), level);
}

void SpellUpgradeController::PopulateViewModelData() {
    const uint64_t spellId = _context->SpellDefId;
    _dispatchSystem->Dispatch(DSetLogMetadataAction{"spell_id", std::to_string(spellId), false});
    SpellUpgradeViewModel& model = *_viewModel;
    const Gamedata::Spell* definition = _gamedataDC->GetSpellDefinition(spellId);
    const Message<Serverproto::Spell> spell = _playerDC->GetSpell(spellId);
    model.TitleLocKey = std::string(Str(OrEmpty(definition).NameKey()));
    model.CurrentAbilityLevel = spell ? static_cast<int>(spell->level()) : 0;

    if (const Gamedata::SpellCategory* origin = _gamedataDC->GetSpellOriginCategory(definition)) {
        model.OriginCategoryName = _lm->Localize(Str(origin->NameKey()));
        model.OriginCategoryIcon = std::string(Str(origin->Icon()));
    } else {
        model.OriginCategoryName.reset();
        model.OriginCategoryIcon.reset();
    }

    model.AbilityLevels.clear();
    for (const Gamedata::SpellLevel* level : List(OrEmpty(definition).Levels())) {
        AAbilityUpgradeViewModel::Level entry;
        entry.UpgradeIcon = std::string(Str(OrEmpty(level).UpgradeIcon()));
        const std::string_view previewKey = Str(OrEmpty(level).PreviewUpgradeDescription());
        const auto vars = List(OrEmpty(level).PreviewUpgradeVars());
        const std::vector<float> values(vars.begin(), vars.end());
        const std::optional<std::string> preview =
            _abilityDescriptionFormatUtil->FormatPreviewUpgradeDescription(previewKey, values);
        if (!preview) {
            LogError(
                Format("Invalid spell preview upgrade description [{0}], unit [{1}]", previewKey, spellId));
        }
        entry.PreviewDescriptionText = preview.value_or("");
        if (const Gamedata::SpellLevelRecipe* recipe = OrEmpty(level).Recipe()) {
            for (const Gamedata::SpellLevelRecipeIngredient* ingredient : List(recipe->Ingredients())) {
                entry.Ingredients.push_back({OrEmpty(ingredient).ItemId(), OrEmpty(ingredient).Count()});
            }
        }
        model.AbilityLevels.push_back(std::move(entry));
    }
    model.SpellDef = definition;
    model.CurrentAbilityLevelDescriptionLocKey = DescriptionKeyOfLevel(model.CurrentAbilityLevel);
    model.SpellIsOwned = static_cast<bool>(spell);
}

// --- Unlocking and upgrading

void SpellUpgradeController::HandleDispatchAction(DAbilityUpgradeViewAction) {
    if (!_guard->IsSure()) {
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get());
    auto request = NewMessage<Serverproto::SpellUpgradeRequest>();
    request->set_spell_id(_context->SpellDefId);
    const bool isUnlock = !_playerDC->GetSpell(_context->SpellDefId);
    const uint64_t spellId = _context->SpellDefId;
    _inventoryService->SpellUpgrade(
        request,
        {.success = {this,
                     [this, isUnlock](const Message<Serverproto::SpellUpgradeResponse>& response) {
                         Upgraded(isUnlock, response);
                     }},
         .failure = {this,
                     [this, spellId](int64_t code) {
                         LogError(Format("Failed to upgrade spell {0} with failureCode {1}", spellId, code));
                         _guard->Failed(code);
                     }},
         .done = {this,
                  [this] {
                      _requestScrim.Release();
                      HideAllScrims();
                  }},
         .silence = {this, &SpellUpgradeController::IsShutdown}});
}

void SpellUpgradeController::Upgraded(bool isUnlock,
                                      const Message<Serverproto::SpellUpgradeResponse>& response) {
    if (isUnlock) {
        _viewModel->SpellIsOwned = true;
        SendUnlockTelemetry(response);
    } else {
        SendUpgradeTelemetry(response);
    }
    _viewModel->CurrentAbilityLevel += 1;
    _viewModel->CurrentAbilityLevelDescriptionLocKey = DescriptionKeyOfLevel(_viewModel->CurrentAbilityLevel);
    if (_view) {
        _view->AbilityUpgraded(_viewModel);
    }
}

namespace {

AnalyticsData SpellData(uint64_t spellId) {
    AnalyticsData data;
    data["ITEM"] = spellId;
    data["ITEM_CATEGORY"] = std::string("Spell");
    return data;
}

}  // namespace

void SpellUpgradeController::SendUnlockTelemetry(const Message<Serverproto::SpellUpgradeResponse>& response) {
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    const std::string name = std::to_string(_context->SpellDefId);
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                      .Name = name,
                                                      .St1 = "PROG",
                                                      .St2 = "UNLOCK",
                                                      .St3 = "SPELL",
                                                      .Data = SpellData(_context->SpellDefId)});
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{.ReferenceId = referenceId,
                                                               .Name = name,
                                                               .St3 = "SPELL",
                                                               .Delta = Share(response->inventory_delta())});
    _dispatchSystem->Dispatch(DKelvoSdkLogAppTrackingEventAction{KelvoSdkAppTrackingEvent::SpellUnlocked, 0});
}

void SpellUpgradeController::SendUpgradeTelemetry(
    const Message<Serverproto::SpellUpgradeResponse>& response) {
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    const std::string name = std::to_string(_context->SpellDefId);
    const Message<Serverproto::Spell> spell = _playerDC->GetSpell(_context->SpellDefId);
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                      .Name = name,
                                                      .St1 = "PROG",
                                                      .St2 = "SPELL_LEVEL_UP",
                                                      .St3 = "SPELL",
                                                      .Val = spell ? static_cast<int64_t>(spell->level()) : 0,
                                                      .Data = SpellData(_context->SpellDefId)});
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{.ReferenceId = referenceId,
                                                               .Name = name,
                                                               .St3 = "SPELL",
                                                               .Delta = Share(response->inventory_delta())});
}

// --- Stepping and finding

void SpellUpgradeController::HandleDispatchAction(DAbilityUpgradeViewCycleAction action) {
    if (_spellCycleList.size() <= 1 || !_view) {
        return;
    }
    const int count = static_cast<int>(_spellCycleList.size());
    _currentCycleIndex += action.CycleDirection == DAbilityUpgradeViewCycleAction::Direction::Right ? 1 : -1;
    if (_currentCycleIndex < 0) {
        _currentCycleIndex = count - 1;
    } else if (_currentCycleIndex >= count) {
        _currentCycleIndex = 0;
    }
    _context->SpellDefId = _spellCycleList[_currentCycleIndex];
    _context->SelectedAbilityLevelIndex = -1;
    PopulateViewModelData();
    _view->SetData(_viewModel, -1, _context->AllowUpgrade);
}

void SpellUpgradeController::HandleDispatchAction(DAbilityUpgradeViewFindAction action) {
    if (const auto missing =
            FirstMissingIngredient(*_viewModel, action.SelectedAbilityLevelIndex, *_playerDC)) {
        EnterState<ItemFindGameState>(New<ItemFindGameState::Context>(*missing));
    }
}

}  // namespace Taviolo
