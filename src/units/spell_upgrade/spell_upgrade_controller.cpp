/*
 * Runs the screen that unlocks or levels one spell. Set-up reads the context, loads the view and
 * then fills one view model from the game data and the player's record. A purchase goes to the
 * inventory service, and its success moves the model on by one level and hands it back to the
 * view. Stepping through the list rewrites the spell in the context and fills the same model
 * again, so the context names the spell on screen when the state is reopened.
 */
#include "units/spell_upgrade/spell_upgrade_controller.h"

#include <algorithm>

#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "framework/logging/log_metadata_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/services/inventory_service.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "units/spell_upgrade/spell_upgrade_view.h"

namespace Taviolo {

REGISTER_TYPE(SpellUpgradeController);

// --- Set-up

void SpellUpgradeController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // The guard is given a way to enter this state anew; CreateContext supplies the spell and
    // level to come back to.
    InitializeGuard({this, [this] { EnterState<SpellUpgradeGameState>(CreateContext()); }});
    _context = Cast<SpellUpgradeGameState::Context>(context);
    if (!_context) {
        FeatureInitializeFailed("No context for the spell upgrade screen");
        return;
    }
    _spellCycleList = _context->SpellCycleList;
    // A spell that is not in the list gives -1, which is raised to 0, so stepping starts from the
    // first entry.
    _currentCycleIndex = std::max(Lists::IndexOf(_spellCycleList, _context->SpellDefId), 0);
    LoadingJobs<SpellUpgradeView>()->Execute({this, &SpellUpgradeController::FeatureInitializeReady});
}

void SpellUpgradeController::FeatureInitializeReady() {
    if (!_view) {
        FeatureInitializeFailed("Failed to load the spell upgrade view");
        return;
    }
    PopulateViewModelData();
    _view->EnableCycleButtons(_spellCycleList.size() > 1);
    ShowView(_context->SelectedAbilityLevelIndex, _context->AllowUpgrade);
    FeatureInitializeFinish(_context);
}

Ref<GameStateTransitionContext> SpellUpgradeController::CreateContext() {
    if (_view) {
        // Where the reopening is unsure, -1 is stored in place of the level the player had
        // selected.
        _context->SelectedAbilityLevelIndex = IsReopeningUnsure() ? -1 : _view->SelectedAbilityLevelIndex();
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
    // A level past an int's range is past every level, never the early one that its low bits would name.
    model.CurrentAbilityLevel = spell ? Engine::Saturating::Cast<int>(spell->level()) : 0;
    SetOrigin(_gamedataDC->GetSpellOriginCategory(definition));

    // The model is reused while stepping, so the levels of the spell shown before have to go
    // first.
    model.AbilityLevels.clear();
    for (const Gamedata::SpellLevel* level : List(OrEmpty(definition).Levels())) {
        model.AbilityLevels.push_back(LevelOf(OrEmpty(level), [spellId](std::string_view key) {
            return Format("Invalid spell preview upgrade description [{0}], unit [{1}]", key, spellId);
        }));
    }
    // Set ahead of the description key, which DescriptionKeyOfLevel looks up through this
    // definition.
    model.SpellDef = definition;
    model.CurrentAbilityLevelDescriptionLocKey = DescriptionKeyOfLevel(model.CurrentAbilityLevel);
    model.SpellIsOwned = static_cast<bool>(spell);
}

// --- Unlocking and upgrading

void SpellUpgradeController::HandleDispatchAction(DAbilityUpgradeViewAction) {
    if (!BeginPurchase()) {
        return;
    }
    auto request = NewMessage<Serverproto::SpellUpgradeRequest>();
    request->set_spell_id(_context->SpellDefId);
    // Decided before the request goes out: once the answer is in, the player's data may already
    // hold the spell and could no longer tell an unlock from an upgrade.
    const bool isUnlock = !_playerDC->GetSpell(_context->SpellDefId);
    const uint64_t spellId = _context->SpellDefId;
    _inventoryService->SpellUpgrade(
        request, PurchaseCallbacks<Serverproto::SpellUpgradeResponse>(
                     {this,
                      [this, isUnlock](const Message<Serverproto::SpellUpgradeResponse>& response) {
                          Upgraded(isUnlock, response);
                      }},
                     [spellId](int64_t code) {
                         return Format("Failed to upgrade spell {0} with failureCode {1}", spellId, code);
                     }));
}

namespace {

AnalyticsData SpellData(uint64_t spellId) {
    AnalyticsData data;
    data["ITEM"] = spellId;
    data["ITEM_CATEGORY"] = std::string("Spell");
    return data;
}

}  // namespace

void SpellUpgradeController::Upgraded(bool isUnlock,
                                      const Message<Serverproto::SpellUpgradeResponse>& response) {
    if (isUnlock) {
        _viewModel->SpellIsOwned = true;
        SendLevelTelemetry(std::to_string(_context->SpellDefId), "UNLOCK", "SPELL", std::nullopt,
                           SpellData(_context->SpellDefId), response->inventory_delta());
        _dispatchSystem->Dispatch(
            DKelvoSdkLogAppTrackingEventAction{KelvoSdkAppTrackingEvent::SpellUnlocked, 0});
    } else {
        const Message<Serverproto::Spell> spell = _playerDC->GetSpell(_context->SpellDefId);
        SendLevelTelemetry(std::to_string(_context->SpellDefId), "SPELL_LEVEL_UP", "SPELL",
                           spell ? Engine::Saturating::Cast<int64_t>(spell->level()) : 0,
                           SpellData(_context->SpellDefId), response->inventory_delta());
    }
    // The model is raised by one here, not filled again: 0 becomes 1 on an unlock, 3 becomes 4 on
    // an upgrade. The description key depends on the level, so it follows.
    _viewModel->CurrentAbilityLevel = Engine::Saturating::Add<int>(_viewModel->CurrentAbilityLevel, 1);
    _viewModel->CurrentAbilityLevelDescriptionLocKey = DescriptionKeyOfLevel(_viewModel->CurrentAbilityLevel);
    if (_view) {
        _view->AbilityUpgraded(_viewModel);
    }
}

// --- Stepping

void SpellUpgradeController::HandleDispatchAction(DAbilityUpgradeViewCycleAction action) {
    if (_spellCycleList.size() <= 1 || !_view) {
        return;
    }
    // A spell that the game data no longer has, as one a list kept from before an update of it may name, is
    // stepped over, as far as round to the spell shown.
    const int count = static_cast<int>(_spellCycleList.size());
    int index = _currentCycleIndex;
    for (int step = 0; step < count; ++step) {
        index = Stepped(index, count, action.CycleDirection);
        // Back at the start with the same spell, there is nothing to switch to. The id is compared
        // too because index 0 may be the fallback for a spell outside the list; its entry is then
        // a different spell and may be shown.
        if (index == _currentCycleIndex && _spellCycleList[index] == _context->SpellDefId) {
            return;
        }
        if (_gamedataDC->GetSpellDefinition(_spellCycleList[index]) != nullptr) {
            _currentCycleIndex = index;
            // PopulateViewModelData reads the id from the context, so it changes first; the -1
            // drops the level selected on the previous spell.
            _context->SpellDefId = _spellCycleList[index];
            _context->SelectedAbilityLevelIndex = -1;
            PopulateViewModelData();
            _view->SetData(_viewModel, -1, _context->AllowUpgrade);
            return;
        }
    }
}

}  // namespace Taviolo
