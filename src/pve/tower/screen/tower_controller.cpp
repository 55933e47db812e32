/*
 * Runs the screen of one tower map, from loading through floor taps to restarts, automatic wins
 * and the loot claim. Initialization gathers the views, the map with its scene and the player's
 * status, and shows the screen once they have been checked together. From then on input arrives as
 * dispatched actions, whose handlers read the shared `_towerMap` and `_towerStatus` and open a
 * popup, enter another state or send a request. Requests that change progress ask `_guard` first
 * and hold `_requestScrim` until they are answered.
 */
#include "pve/tower/screen/tower_controller.h"

#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/feature_lock_controller.h"
#include "app/services/telemetry_translator.h"
#include "battle/squad/squad_select_game_state.h"
#include "engine/core/format.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "events/model/event_contexts.h"
#include "events/screen/scheduled_event_game_state.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/prefs/account_prefs.h"
#include "framework/rpc/service_actions.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "framework/time/procrastinator.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/model/hud_config.h"
#include "home/services/contextual_message_controller.h"
#include "net/services/battle_service.h"
#include "net/services/tower_service.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/player_actions.h"
#include "player/model/player_prefs_keys.h"
#include "player/services/cost_controller.h"
#include "pve/campaign/widgets/campaign_node_details_view.h"
#include "pve/instant_battle/instant_battle_controller.h"
#include "pve/instant_battle/instant_battle_rewards_controller.h"
#include "pve/mini_details/mini_unit_details_controller.h"
#include "pve/tower/model/tower_actions.h"
#include "pve/tower/model/tower_identifiers.h"
#include "pve/tower/model/tower_rules.h"
#include "pve/tower/screen/tower_scene.h"
#include "pve/tower/screen/tower_view.h"
#include "sdk/kelvo_sdk_actions.h"
#include "sdk/kelvo_sdk_controller.h"
#include "store/pack_opening/pack_opening_game_state.h"
#include "store/screen/store_game_state.h"
#include "units/model/persisted_player_battle_units.h"

namespace Taviolo {

REGISTER_TYPE(TowerGameState);

void TowerGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<TowerController>(context);
}

namespace {

using NodeDetails = CampaignNodeDetailsView;

// "True" means that the value is missing, as an answer to the "Null?:" in the failure message:
// `_towerScene=True` says that no scene arrived.
const char* TrueFalse(bool missing) {
    return missing ? "True" : "False";
}

}  // namespace

// --- Initialization

void TowerController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // A claim of the loot, a new run or a win at once whose answer never came may have gone through: once the
    // record has been read again, the map opens afresh on the tower's status as the server has it.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         EnterState<TowerGameState>(MakeContextForTowerType(_context->TowerId));
                         finished(true);
                     }});
    // One object serves the whole screen: `ParseUnitBattleStates` fills it, and the node details
    // and squad select receive it, so the health that units have left goes along into the next
    // battle's setup.
    _playerUnitStates = New<PersistedPlayerBattleUnits>();
    _context = Cast<TowerGameState::AContext>(context);
    // A context of another type and one without a tower id both fail here, before any job starts,
    // because the requests below dereference `_context->TowerId`.
    if (!_context || !_context->TowerId) {
        _context = nullptr;
        FeatureInitializeFailed("No context given to TowerController");
        return;
    }
    // A request that fails still calls its `finished`, so a bad answer does not leave the executor
    // waiting, and `FinishInitialization` finds out what is missing. An answer silenced by a
    // shutdown ends no job, so the last step does not run on a screen that has been left.
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({Weak{this}, &TowerController::LoadTowerView});
    jobs->Add({Weak{this}, &TowerController::LoadNodeDetailsView});
    jobs->Add({Weak{this}, &TowerController::RequestTower});
    jobs->Add({Weak{this}, &TowerController::RequestTowerStatus});
    jobs->Add({Weak{this}, [this](Action finished) { _miniUnitDetailsController->Initialize(finished); }});
    jobs->Add({Weak{this}, [this](Action finished) { _dialogManager->Initialize(finished); }});
    jobs->Execute({Weak{this}, &TowerController::FinishInitialization});
}

void TowerController::LoadTowerView(Action finished) {
    LoadAndRegisterView<TowerView>({this,
                                    [this, finished](const Ref<TowerView>& view) {
                                        _towerView = view;
                                        finished();
                                    }},
                                   false);
}

void TowerController::LoadNodeDetailsView(Action finished) {
    LoadAndRegisterView<CampaignNodeDetailsView>({this,
                                                  [this, finished](const Ref<CampaignNodeDetailsView>& view) {
                                                      _nodeDetailsView = view;
                                                      view->Initialize(NodeDetails::WindowSize::Regular);
                                                      finished();
                                                  }},
                                                 false);
}

void TowerController::RequestTower(Action finished) {
    const auto request = NewMessage<Serverproto::TowerRequest>();
    request->add_towers_def_ids(_context->TowerId->tower_id());
    const auto received = [this, finished](const Message<Serverproto::TowerResponse>& response) {
        const uint64_t mapId = _context->TowerId->map_id();
        for (const Serverproto::Tower& tower : response->towers()) {
            if (tower.def_id() != _context->TowerId->tower_id()) {
                continue;
            }
            // The whole id is compared: one from a link may be any number.
            if (mapId < static_cast<uint64_t>(tower.maps_size())) {
                _tower = Share(tower);
                _towerMap = Share(tower.maps(static_cast<int>(mapId)));
                // Done before the scene loads and before anything asks for the map's kind:
                // `IsEvent` would answer false for an unknown kind, while `EnterSquadSelect` would
                // find no branch for it.
                KeepToAKnownType(*_towerMap);
            }
            break;
        }
        // Loading the scene is part of this job, since its name is known only from the map.
        // `finished` is handed on and must not be called here as well.
        LoadScene(finished);
    };
    const auto failed = [this, finished](int64_t code) {
        LogError("request tower failed, code: {0}", code);
        finished();
    };
    _towerService->Tower(request, {.success = {this, received},
                                   .failure = {this, failed},
                                   .silence = {this, &TowerController::IsShutdown}});
}

void TowerController::LoadScene(Action finished) {
    // Without a map, or with a scene that will not load, the job still ends, and the initialization fails.
    if (!_towerMap || _towerMap->scene().empty()) {
        finished();
        return;
    }
    LoadAndRegisterScene<TowerScene>(
        _towerMap->scene(),
        {this,
         [this, finished](const Ref<TowerScene>& scene) {
             _towerScene = scene;
             // The callback may bring a null scene. The job ends all the same, and
             // `FinishInitialization` reports the gap.
             if (_towerScene) {
                 _towerScene->SetDependencies(New<WidgetDependencyContainer>(
                     Ref<Container>(&Scope()), _dispatchSystem.Get(), _locManager.Get()));
             }
             finished();
         }},
        finished, false);
}

void TowerController::RequestTowerStatus(Action finished) {
    const auto request = NewMessage<Serverproto::TowerStatusRequest>();
    *request->add_towers() = *_context->TowerId;
    const auto received = [this, finished](const Message<Serverproto::TowerStatusResponse>& response) {
        for (const Serverproto::TowerStatus& status : response->statuses()) {
            // Both the tower and the map must match. A reply without such an entry leaves
            // `_towerStatus` null, which fails the initialization just as a refused request does.
            if (TowerIdentifiers::Equal(status.id(), *_context->TowerId)) {
                _towerStatus = Share(status);
                break;
            }
        }
        finished();
    };
    const auto failed = [this, finished](int64_t code) {
        LogError("request tower status failed, code: {0}", code);
        finished();
    };
    _towerService->TowerStatus(request, {.success = {this, received},
                                         .failure = {this, failed},
                                         .silence = {this, &TowerController::IsShutdown}});
}

void TowerController::FinishInitialization() {
    // The one place where the results of the jobs are judged. Code after this point may
    // dereference the map, the status and the scene; `_tower` needs no check of its own, because
    // it is set together with `_towerMap`.
    if (!_towerView || !_towerMap || !_towerStatus || !_towerScene) {
        FeatureInitializeFailed(Format(
            "Tower Initialize failed.  Null?: _towerView={0} _towerMap={1} _towerStatus={2} _towerScene={3}",
            TrueFalse(!_towerView), TrueFalse(!_towerMap), TrueFalse(!_towerStatus),
            TrueFalse(!_towerScene)));
        return;
    }
    // The view keeps these callbacks, so they hold the scene weakly: they do not keep it alive,
    // and a call after it has gone does nothing.
    const Weak<TowerScene> scene = _towerScene;
    _towerView->SetTutorialPointAtWorldData(
        [scene](int index) {
            if (const Ref<TowerScene> self = scene.Lock()) {
                self->GoToNodeIndex(index);
            }
        },
        [scene] {
            if (const Ref<TowerScene> self = scene.Lock()) {
                self->GoToProgressionLootChest();
            }
        },
        _towerScene->ProgressionRewardPointAt(), _towerScene->SceneCamera());
    // Must come before a floor is selected further down, because the details of the current floor
    // are filled from the enemy previews and unit states collected here.
    ParseUnitBattleStates();

    // Goes by the map's place in the tower: of 5 maps, map 4 is the final one, and
    // `IsNextMapAvailable` then stays false even when its run is finished and its loot taken.
    const bool finalMap = TowerRules::IsFinalMap(*_tower, *_towerMap);
    _towerView->SetTowerData(_towerMap, _towerStatus, _towerScene->TowerNodeMarkers(), finalMap);
    // The claim shows only where its tap would send it: loot earned in a run begun again waits for the run's
    // end, which the server would refuse before.
    _towerView->ShowProgressionLootClaimable(TowerRules::MayClaimLoot(*_towerMap, *_towerStatus));
    _towerView->ShowNextTowerButton(IsNextMapAvailable());
    _towerScene->ShowVictoryBanner(ShowsVictoryBanner());
    // A chest already claimed starts open. The opening animation belongs to the moment of the
    // claim in `ClaimProgressionLoot`.
    _towerScene->SetProgressionCompleteLootState(_towerStatus->claimed_progression_loot()
                                                     ? TowerScene::ProgressionChestLootState::Open
                                                     : TowerScene::ProgressionChestLootState::Closed);
    _towerView->Show(true);
    _towerScene->Show(true);

    DHudConfig hud = DHudConfig::NoCurrencyAndEnergy();
    // An event shows the premium currency, the energy it is entered with and the map's own
    // currency if it names one. A standard tower shows just the tower currency on top of the basic
    // bar.
    if (IsEvent()) {
        hud.PremiumCurrency = true;
        // An item that the game data lacks has been logged by its lookup and is left out of the top bar.
        const auto append = [this, &hud](uint64_t itemId) {
            if (const Gamedata::InventoryItem* item = _gamedataDc->GetInventoryItem(itemId)) {
                hud.AppendCustomData(item);
            }
        };
        if (const Gamedata::EnergyIdMapping* energy = _gamedataDc->EnergyIds().TowerEvent()) {
            append(energy->ItemId());
        }
        // An id of 0 means that the map names no currency, so it is not looked up.
        if (_towerMap->hud_currency() != 0) {
            append(_towerMap->hud_currency());
        }
    } else {
        hud.TowerCurrency = true;
    }
    ShowHud(hud);
    // The shipments button of an event opens the map's override id, so with 0 there would be
    // nothing to open. A standard tower takes its shipment from the game constants and keeps the
    // button.
    if (IsEvent() && _towerMap->shipment_def_id_override() == 0) {
        _towerView->ShowShipmentsButton(false);
    }
    // Has to precede the selection of a floor below, whose handler ignores the action as long as
    // `_featureInitialized` is false.
    FeatureInitializeFinish(_context);
    _dispatchSystem->Dispatch(DKelvoSdkShowVgp{.Placement = "tower", .AllowGameStateRedirection = true});

    // The chest is the place to look at when loot has been earned but not taken, or when the run
    // is finished, the loot taken and another map follows.
    const bool toChest = IsLootClaimable() || IsNextMapAvailable();
    // While a contextual message shows, no floor opens and no intro plays. The viewed key is left
    // alone too, so a first visit under a message still has its intro to come.
    if (_contextualMessageController->IsCurrentMessageShowing()) {
        if (toChest) {
            _towerScene->GoToProgressionLootChest();
        }
        return;
    }
    const std::string viewedKey =
        PlayerPrefsKeys::GetTowerSceneViewedKey(_towerMap->id().tower_id(), _towerMap->id().map_id());
    // The key is kept per tower and map, so each map plays its intro once for a player. On later
    // visits the camera goes straight to the chest or to the current floor.
    if (_accountPrefs->GetPlayerBool(viewedKey)) {
        if (toChest) {
            _towerScene->GoToProgressionLootChest();
        } else {
            _towerScene->GoToNodeIndex(CurrentNode());
        }
        // Under the victory banner the run is over and no floor is current, so no details open.
        if (!ShowsVictoryBanner()) {
            _dispatchSystem->Dispatch(DTowerNodeSelectedAction{CurrentNode()});
        }
    } else {
        // No floor is selected here: the handler of the intro's end does that. The key is saved as
        // the intro begins, so leaving halfway does not bring it back next time.
        _towerScene->BeginIntroAnimation();
        _accountPrefs->SetPlayerBool(viewedKey, true);
        _accountPrefs->Save();
    }
}

void TowerController::ParseUnitBattleStates() {
    const Serverproto::TowerNode* current = nullptr;
    // The full 64-bit value is compared before it is cut to an index. In a finished run, such as
    // node 10 of 10, `current` stays null and the states of enemies are passed over.
    if (_towerStatus->current_node() < TowerRules::NodeCount(*_towerMap)) {
        current = &_towerMap->nodes(static_cast<int>(_towerStatus->current_node()));
    }
    for (const Serverproto::UnitBattleState& state : _towerStatus->unit_states()) {
        // The player's units are kept whichever floor is current, since their state belongs to the
        // run and not to one floor.
        if (!state.is_enemy()) {
            _playerUnitStates->Add(Share(state));
            continue;
        }
        if (current == nullptr) {
            continue;
        }
        // Enemy states say only which definition they belong to, so they are matched with the
        // floor's possible enemies to get something to display. The first match is taken, and a
        // state without a match adds no preview.
        for (const Serverproto::EnemyUnitPreview& enemy : current->battledata().possible_enemies()) {
            if (enemy.content_id() == state.definition_id()) {
                Serverproto::EnemyPreview preview{.Record = Share(enemy)};
                preview.EnableHealthPreview(state.is_alive(), state.health_percent());
                _currentNodeEnemyPreviews.push_back(preview);
                break;
            }
        }
    }
}

void TowerController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    _guard->Shutdown();
    _dialogManager->Shutdown();
    _miniUnitDetailsController->Shutdown();
    _towerMap = nullptr;
    _towerStatus = nullptr;
    // Points into the nodes of `_towerMap`, so it must be cleared along with the map.
    _selectedNode = nullptr;
    AFeatureController::Shutdown();
}

void TowerController::TickUpdate() {
    AFeatureController::TickUpdate();
    // Until the initialization has finished, the views, the scene and the dialogs are not ticked;
    // only the base class is.
    if (!_featureInitialized) {
        return;
    }
    if (_towerView) {
        _towerView->TickUpdate();
    }
    _miniUnitDetailsController->TickUpdate();
    _dialogManager->TickUpdate();
    if (_towerScene) {
        _towerScene->TickUpdate();
    }
}

// --- Terms

void TowerController::KeepToAKnownType(Serverproto::TowerMap& map) const {
    // A map of a kind that a newer server may send is played as the kind of tower that the screen was entered
    // for: its battles, its shipments and its floors' signs each go by one of the two, and would otherwise
    // take no tap.
    if (!Serverproto::TowerType_IsValid(map.tower_type())) {
        map.set_tower_type(Is<TowerGameState::TowerEventContext>(_context) ? Serverproto::TOWER_EVENT
                                                                           : Serverproto::STANDARD_TOWER);
    }
}

bool TowerController::IsEvent() const {
    // Decided by the map and not by the context, and false as long as no map has arrived.
    return _towerMap && _towerMap->tower_type() == Serverproto::TOWER_EVENT;
}

int TowerController::CurrentNode() const {
    // Capped before the cast, because cutting to 32 bits would turn 4294967296 into 0 and make the
    // first floor current again. Capped, it becomes 2147483647, which lies past any node index, so
    // the run counts as finished.
    return static_cast<int>(std::min<uint64_t>(_towerStatus->current_node(), INT32_MAX));
}

bool TowerController::IsRunFinished() const {
    // Like the three rules that follow, this dereferences the map and the status, so it may be
    // asked only between a successful initialization and the shutdown.
    return TowerRules::IsRunFinished(*_towerMap, *_towerStatus);
}

bool TowerController::IsLootClaimable() const {
    return TowerRules::IsLootClaimable(*_towerMap, *_towerStatus);
}

bool TowerController::IsNextMapAvailable() const {
    // Also needs `_tower`, as the number of maps in it decides whether another one follows.
    return TowerRules::IsNextMapAvailable(*_tower, *_towerMap, *_towerStatus);
}

bool TowerController::ShowsVictoryBanner() const {
    return TowerRules::ShowsVictoryBanner(*_towerMap, *_towerStatus);
}

int TowerController::NodeIndexOf(const Serverproto::TowerNode* node) const {
    if (node == nullptr || !_towerMap) {
        return -1;
    }
    for (int i = 0; i < _towerMap->nodes_size(); ++i) {
        // Compares addresses, not contents, since two floors may hold equal data. The node must
        // therefore come from `_towerMap` itself; a copy of it gives -1.
        if (&_towerMap->nodes(i) == node) {
            return i;
        }
    }
    return -1;
}

Ref<TowerGameState::AContext> TowerController::MakeContextForTowerType(
    Message<Serverproto::TowerIdentifier> towerId) const {
    // Keeps the kind of context that the screen was entered with, while the id may be that of
    // another map. The kind matters at the next entry, where it decides how a map of unknown type
    // is played.
    if (Is<TowerGameState::TowerContext>(_context)) {
        return New<TowerGameState::TowerContext>(std::move(towerId));
    }
    if (Is<TowerGameState::TowerEventContext>(_context)) {
        return New<TowerGameState::TowerEventContext>(std::move(towerId));
    }
    return nullptr;
}

void TowerController::Alert(std::string_view key, bool negative) {
    _dispatchSystem->Dispatch(
        DAlertTextAction{_locManager->Localize(key),
                         negative ? DAlertTextViewConfig::Negative : DAlertTextViewConfig::Default});
}

void TowerController::Confirm(const std::string& text, const std::string& button, Action confirmed) {
    _dialogManager->Confirm(text, button, confirmed);
}

// --- Nodes

void TowerController::HandleDispatchAction(DTowerNodeSelectedAction action) {
    // The action can also arrive before the screen is ready or after the shutdown has dropped the
    // map.
    if (!_featureInitialized || !_towerMap) {
        return;
    }
    const int index = action.NodeIndex;
    // An index outside the map closes the details. This is a normal case: in a finished run of 10
    // floors, `CurrentNode` gives 10, which no floor has.
    if (index < 0 || index >= _towerMap->nodes_size()) {
        ToggleNodeDetails(nullptr);
    } else if (index < CurrentNode() && !IsEvent()) {
        Alert("TOWER_NODE_COMPLETED_ALERT");
        ToggleNodeDetails(nullptr);
    } else {
        ToggleNodeDetails(&_towerMap->nodes(index));
    }
}

void TowerController::ToggleNodeDetails(const Serverproto::TowerNode* node) {
    // A second selection of the open floor closes it, so selecting is a toggle: dispatching the
    // same index twice leaves nothing selected.
    if (node == nullptr || node == _selectedNode) {
        _selectedNode = nullptr;
        _nodeDetailsView->Show(false);
        return;
    }
    _selectedNode = node;
    const int index = NodeIndexOf(node);
    const int current = CurrentNode();
    // Goes by the best run and not by the current one. With a highest node of 5, floors 0 to 4
    // show repeat rewards even after a restart, and floor 5 is the first to show first-time
    // rewards.
    const bool firstTimeRewards = static_cast<uint64_t>(index) >= _towerStatus->highest_node_reached();
    // An event shows the instant win greyed out on floors that are not beaten yet, whereas a
    // standard tower does not show it.
    const auto simStyle = IsEvent() ? NodeDetails::SimStyle::Disabled : NodeDetails::SimStyle::Hidden;
    const auto battleData = Share(node->battledata());
    // The current floor shows the health its enemies have left, provided that the status held any.
    // Without such states it falls through to the last branch, which shows the floor's plain data
    // with the battle button enabled.
    if (index == current && !_currentNodeEnemyPreviews.empty()) {
        _nodeDetailsView->SetNodeInfoWithEnemies(battleData, _currentNodeEnemyPreviews, firstTimeRewards,
                                                 NodeDetails::BattleButtonStyle::Enabled, simStyle, true,
                                                 _playerUnitStates, _towerStatus->auto_win_used());
    } else if (index < current && IsEvent()) {
        _nodeDetailsView->SetNodeInfo(battleData, firstTimeRewards, NodeDetails::BattleButtonStyle::Hidden,
                                      NodeDetails::SimStyle::ForceActive, true);
    } else {
        _nodeDetailsView->SetNodeInfo(battleData, firstTimeRewards,
                                      index == current ? NodeDetails::BattleButtonStyle::Enabled
                                                       : NodeDetails::BattleButtonStyle::Disabled,
                                      simStyle, true);
    }
    _nodeDetailsView->Show(true);
}

void TowerController::HandleDispatchAction(DCampaignNodeDetailsViewAction action) {
    switch (action.ActionType) {
        case DCampaignNodeDetailsViewAction::Type::SelectHeroesClicked:
            EnterSquadSelect();
            break;
        case DCampaignNodeDetailsViewAction::Type::SimClicked: {
            // Standard towers hide this button, so reaching this point with one is logged as an
            // error and not explained to the player.
            if (!IsEvent()) {
                LogError("Sim not enabled for regular tower");
                return;
            }
            // Instant wins switched off say so, as on the campaign's map, rather than open nothing.
            if (!_featureLockController->IsUnlockedOrExplain(Gamedata::LockableFeature::InstantBattle)) {
                return;
            }
            const int index = NodeIndexOf(_selectedNode);
            // Only beaten floors can be won instantly: with floor 4 current, 0 to 3 pass. With
            // nothing selected the index is -1, which gets the same alert.
            if (index < 0 || index >= CurrentNode()) {
                Alert("TOWER_EVENT_SIM_DISABLED_ALERT", true);
                return;
            }
            _dispatchSystem->Dispatch(DPopupRequestAction{
                TypeOf<InstantBattleController>(),
                New<InstantBattleController::TowerEventContext>(_towerMap->id(), *_selectedNode)});
            break;
        }
        default:
            break;
    }
}

void TowerController::EnterSquadSelect() {
    if (_selectedNode == nullptr) {
        return;
    }
    const int index = NodeIndexOf(_selectedNode);
    const int current = CurrentNode();
    // Only the current floor can be fought. A later one answers with an alert, and an earlier one
    // is passed over in silence.
    if (index == current) {
        // The two kinds need different contexts: a standard tower hands over just the floor's
        // battle restriction, an event the whole battle data.
        if (_towerMap->tower_type() == Serverproto::STANDARD_TOWER) {
            EnterState<SquadSelectGameState>(
                New<SquadSelectGameState::TowerContext>(_playerUnitStates, _context->TowerId, index,
                                                        _selectedNode->battledata().battle_restriction()));
        } else if (_towerMap->tower_type() == Serverproto::TOWER_EVENT) {
            EnterState<SquadSelectGameState>(New<SquadSelectGameState::TowerEventContext>(
                _playerUnitStates, _context->TowerId, index, _selectedNode->battledata()));
        }
    } else if (index > current) {
        Alert("TOWER_NODE_LOCKED_ALERT", true);
    }
}

// --- View actions

void TowerController::HandleDispatchAction(DTowerViewAction action) {
    // Most of the cases below read the map or the status, both of which are null before loading
    // and after the shutdown.
    if (!_featureInitialized || !_towerMap || !_towerStatus) {
        return;
    }
    using Type = DTowerViewAction::Type;
    switch (action.ActionType) {
        case Type::ShowShipments: {
            // A store or shipments switched off say so, rather than refuse the screen in silence.
            if (!_featureLockController->IsUnlockedOrExplain(Gamedata::LockableFeature::Store) ||
                !_featureLockController->IsUnlockedOrExplain(Gamedata::LockableFeature::Shipments)) {
                return;
            }
            uint64_t shipment = 0;
            if (IsEvent()) {
                shipment = _towerMap->shipment_def_id_override();
            } else if (_towerMap->tower_type() == Serverproto::STANDARD_TOWER) {
                shipment = OrEmpty(_gamedataDc->Constants().ShipmentIds()).Tower();
            } else {
                return;
            }
            EnterState<StoreGameState>(New<StoreGameState::ShipmentContext>(shipment, 0, std::string{}));
            break;
        }
        case Type::RefreshTower:
            // The kind of tower selects both the wording and, once confirmed, the kind of restart:
            // one map for a standard tower, the whole event otherwise.
            Confirm(
                _locManager->Localize(IsEvent() ? "TOWER_EVENT_REFRESH_CONFIRM" : "TOWER_REFRESH_CONFIRM"),
                _locManager->Localize("TOWER_REFRESH_BUTTON"), {this, [this] {
                                                                    if (IsEvent()) {
                                                                        RefreshTowerEvent();
                                                                    } else {
                                                                        RefreshTower();
                                                                    }
                                                                }});
            break;
        case Type::AutoWinTower:
            Confirm(_locManager->Localize("TOWER_AUTO_WIN_ALERT", _towerStatus->highest_node_reached()),
                    _locManager->Localize("TOWER_AUTO_WIN_ALERT_CONFIRM"),
                    {this, &TowerController::AutoWinTower});
            break;
        case Type::ClaimProgressionLoot:
            // The rule that shows the button is checked again at the tap. After a successful claim
            // the status is marked as claimed, so a late second tap sends nothing.
            if (TowerRules::MayClaimLoot(*_towerMap, *_towerStatus)) {
                ClaimProgressionLoot();
            }
            break;
        case Type::NextTower:
            if (_tower) {
                const auto next = NewMessage<Serverproto::TowerIdentifier>();
                next->set_tower_id(_towerMap->id().tower_id());
                // Map ids are places in the tower's list, so the next map is the current id plus
                // 1. The button is hidden on the final map, which keeps the new id within the
                // list.
                next->set_map_id(_towerMap->id().map_id() + 1);
                EnterState<TowerGameState>(MakeContextForTowerType(next));
            }
            break;
        case Type::AutoWinCheckpointInfo:
            _dialogManager->Alert(_locManager->Localize("TOWER_CHECKPOINT_INFO"));
            break;
        case Type::MilestoneReward:
            EnterState<EventMilestoneRewardGameState>(New<EventMilestoneRewardGameState::Context>(
                _towerMap->milestone_reward_table_id(), EventMilestoneRewardType::Personal,
                MilestoneTypes::EventTower));
            break;
        case Type::AutoWinEventTower: {
            // A map price of 12 costs 12. With a map price of 0 and floors that cost 5, 5 and 10,
            // the cost is 20, floors already beaten included.
            const uint64_t cost = TowerRules::AutoCompleteCost(*_towerMap);
            // Checked before the dialog opens, so the player is not asked to confirm something
            // that cannot be paid for.
            if (_costController->ShowInsufficientFundsMessage(_towerMap->auto_complete_cost_id(), cost)) {
                return;
            }
            Confirm(_locManager->Localize("TOWER_EVENT_AUTO_WIN_ALERT", cost),
                    _locManager->Localize("TOWER_AUTO_WIN_ALERT_CONFIRM"),
                    {this, &TowerController::AutoWinEventTower});
            break;
        }
        case Type::ShowVip:
            if (!_featureLockController->IsUnlockedOrExplain(Gamedata::LockableFeature::Store)) {
                return;
            }
            EnterState<StoreGameState>(New<StoreGameState::DeepLinkToItemContext>(
                OrEmpty(_gamedataDc->GetVipPerks()).UpgradePreviewDeepLinkStoreDefId()));
            break;
    }
}

// --- Restarts

void TowerController::SendRefreshTower(Action done) {
    // Nothing is sent while the outcome of an earlier call is in doubt, since repeating it could
    // apply it twice.
    if (!_guard->IsSure()) {
        return;
    }
    // Taken before sending and released by success and failure alike. If the screen shuts down
    // first, neither of them runs, and `Shutdown` releases it.
    _requestScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::RefreshTowerRequest>();
    *request->mutable_id() = *_context->TowerId;
    // `done` comes last because it leaves this screen; the event, the attribute and the scrim have
    // to be dealt with before that.
    const auto refreshed = [this, done](const Message<Serverproto::RefreshTowerResponse>&) {
        SendEvent("PROG", "RESTART", "TOWER", std::nullopt, nullptr);
        _kelvoSdk->SetUserAttribute("TOWER_PROG", int32_t{0});
        _requestScrim.Release();
        done();
    };
    const auto failed = [this](int64_t code) {
        _requestScrim.Release();
        LogError("request tower refresh failed, code: {0}", code);
        // The guard gets the code of the failure, so that it can tell a refusal from a call whose
        // outcome is unknown.
        _guard->Refused(code);
    };
    _towerService->RefreshTower(request, {.success = {this, refreshed},
                                          .failure = {this, failed},
                                          .silence = {this, &TowerController::IsShutdown}});
}

void TowerController::RefreshTower() {
    // The stored status of this map is dropped before the screen is entered again, so that no one
    // reads the progress of the old run in between.
    SendRefreshTower({this, [this] {
                          _dispatchSystem->Dispatch(DTowerMapRefreshedAction{_context->TowerId});
                          EnterState<TowerGameState>(MakeContextForTowerType(_context->TowerId));
                      }});
}

void TowerController::RefreshTowerEvent() {
    // A restart covers all maps of the event. Their stored statuses and the cached list of
    // scheduled events go first, then the player is taken back to the event's screen, which would
    // otherwise be served the old list.
    SendRefreshTower({this, [this] {
                          _dispatchSystem->Dispatch(DTowerEventMapRefreshedAction{_context->TowerId});
                          _dispatchSystem->Dispatch(DExpireRpcCacheAction{"get_scheduled_events"});
                          _stateNavigationTracker->NavigateBackTo<ScheduledEventGameState>(
                              New<EventGameStateTowerEventContext>(_context->TowerId->tower_id()), false);
                      }});
}

// --- Automatic wins

void TowerController::AutoWon(const Message<Serverproto::InventoryDelta>& delta, const std::string& st2,
                              const std::string& st3) {
    // Expects the status from before the win, as the reply brings no newer one.
    _requestScrim.Release();
    _towerScene->GoToNodeIndex(
        static_cast<int>(std::min<uint64_t>(_towerStatus->highest_node_reached(), INT32_MAX)));
    Alert("TOWER_AUTO_WIN_CELEBRATION");
    // The number of floors that the win skipped: 10 floors with node 4 current give 6. Both sides
    // are made signed first, so a node past the end gives a negative number and not a huge one.
    const auto remaining = static_cast<int64_t>(TowerRules::NodeCount(*_towerMap)) -
                           static_cast<int64_t>(_towerStatus->current_node());
    SendEvent("PROG", st2, st3, remaining, delta);
}

void TowerController::ShowAutoWinRewards(const Message<Serverproto::InventoryDelta>& delta) {
    // The reply carries no status, so the screen reloads once the rewards close: else it would go on
    // offering the floors and the win that the server has just closed. The rewards popup belongs to instant
    // wins, and with them switched off it is refused: then the screen reloads at once.
    if (!_featureLockController->IsUnlocked(TypeOf<InstantBattleRewardsController>(), false)) {
        EnterState<TowerGameState>(MakeContextForTowerType(_context->TowerId));
        return;
    }
    // Set before the popup is requested, so that its closing finds the flag in place and reloads
    // the screen.
    _refreshStateOnInstantBattleRewardsClose = true;
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<InstantBattleRewardsController>(),
                            New<InstantBattleRewardsController::TowerAutoWinContext>(delta)});
}

void TowerController::AutoWinTower() {
    // Follows the same steps as a restart: ask the guard, take the scrim, send, and release on
    // either answer.
    if (!_guard->IsSure()) {
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::TowerAutoWinRequest>();
    *request->mutable_id() = *_context->TowerId;
    const auto won = [this](const Message<Serverproto::TowerAutoWinResponse>& response) {
        const auto delta = Share(response->inventory_delta());
        // `AutoWon` comes first because it still moves this screen's scene, while
        // `ShowAutoWinRewards` may leave the screen at once.
        AutoWon(delta, "VIP_COMPLETE_ALL", "TOWER");
        ShowAutoWinRewards(delta);
    };
    const auto failed = [this](int64_t code) {
        _requestScrim.Release();
        LogError("request tower autowin failed, code: {0}", code);
        _guard->Refused(code);
    };
    _battleService->TowerAutoWin(
        request,
        {.success = {this, won}, .failure = {this, failed}, .silence = {this, &TowerController::IsShutdown}});
}

void TowerController::AutoWinEventTower() {
    if (!_guard->IsSure()) {
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::TowerEventAutoWinRequest>();
    *request->mutable_id() = *_context->TowerId;
    const auto won = [this](const Message<Serverproto::TowerEventAutoWinResponse>& response) {
        const auto delta = Share(response->inventory_delta());
        // The event is logged under the map's name key, where a standard tower uses a fixed word.
        AutoWon(delta, "EVENT_TOWER_AUTO_WIN", _towerMap->name_key());
        ShowAutoWinRewards(delta);
        // This reply has no hook of its own: what it holds is given once its rewards are on their way.
        if (delta) {
            _dispatchSystem->Dispatch(DInventoryDeltaAction{delta, DInventoryDeltaAction::Type::None});
        }
    };
    const auto failed = [this](int64_t code) {
        _requestScrim.Release();
        LogError("request tower autowin failed, code: {0}", code);
        _guard->Refused(code);
    };
    _battleService->TowerEventAutoWin(
        request,
        {.success = {this, won}, .failure = {this, failed}, .silence = {this, &TowerController::IsShutdown}});
}

void TowerController::HandleDispatchAction(DPopupControllerAction action) {
    // Other popup actions, such as opening, and those that carry no controller are of no interest
    // here.
    if (action.Action != DPopupControllerAction::ActionType::Close || !action.PopupController) {
        return;
    }
    const Type closed = action.PopupController->GetType();
    // Closing either instant win popup counts, but only with the flag set by an automatic win.
    // After an ordinary instant win on a beaten floor the flag is false, and the screen stays as
    // it is.
    if ((closed == TypeOf<InstantBattleController>() || closed == TypeOf<InstantBattleRewardsController>()) &&
        _refreshStateOnInstantBattleRewardsClose) {
        // Cleared before the state is entered, so one automatic win causes one reload.
        _refreshStateOnInstantBattleRewardsClose = false;
        EnterState<TowerGameState>(MakeContextForTowerType(_context->TowerId));
    }
}

// --- Progression loot

void TowerController::ClaimProgressionLoot() {
    // While an earlier claim is in doubt no second one goes out. The status cannot prevent that by
    // itself, as it is marked as claimed only when a reply arrives.
    if (!_guard->IsSure()) {
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::ClaimTowerProgressionLootRequest>();
    *request->mutable_id() = *_context->TowerId;
    const auto claimed = [this](const Message<Serverproto::ClaimTowerProgressionLootResponse>& response) {
        // Captured by the delayed call below, so the rewards outlive both the response and this
        // callback.
        const auto delta = Share(response->inventory_delta());
        SendEvent("PROG", "REWARD_CLAIMED", "TOWER", std::nullopt, delta);
        _requestScrim.Release();
        // The record is the one that the status cache holds, so it learns of the claim too.
        _towerStatus->set_claimed_progression_loot(true);
        // Claimed, it is no longer offered while the chest opens.
        _towerView->ShowProgressionLootClaimable(false);
        _towerScene->SetProgressionCompleteLootState(TowerScene::ProgressionChestLootState::Opening);
        // The wait gives the chest time to open before the pack screen takes over.
        _procrastinator->Delay({this,
                                [this, delta] {
                                    // A screen left during the wait opens nothing.
                                    if (IsShutdown()) {
                                        return;
                                    }
                                    const auto context = New<PackOpeningGameState::Context>(delta, "TOWER");
                                    EnterState<PackOpeningGameState>(context);
                                }},
                               CHEST_OPEN_DELAY_S);
    };
    const auto failed = [this](int64_t code) {
        LogError("Failed to claim progression loot");
        // A refusal leaves the status and the chest untouched, so the loot stays on offer.
        _requestScrim.Release();
        _guard->Refused(code);
    };
    _towerService->ClaimTowerProgressionLoot(request, {.success = {this, claimed},
                                                       .failure = {this, failed},
                                                       .silence = {this, &TowerController::IsShutdown}});
}

// --- Other taps

void TowerController::HandleDispatchAction(DTowerSceneProgressionChestAction) {
    // A tap on the chest only tells how the loot stands. The claim itself comes from the view,
    // through `DTowerViewAction`.
    if (_towerStatus) {
        Alert(_towerStatus->claimed_progression_loot() ? "TOWER_PROGRESSION_LOOT_ALERT_CLAIMED"
                                                       : "TOWER_PROGRESSION_LOOT_ALERT_UNCLAIMED");
    }
}

void TowerController::HandleDispatchAction(DTowerSceneIntroAnimationAction action) {
    // On the first visit this opens the current floor, a step that `FinishInitialization` leaves
    // to the end of the intro.
    if (action.PlayState == DTowerSceneIntroAnimationAction::State::Ended && _towerStatus) {
        _dispatchSystem->Dispatch(DTowerNodeSelectedAction{CurrentNode()});
    }
}

void TowerController::HandleDispatchAction(DCampaignNodeDetailsBattleRestrictionAction action) {
    // Leads to the details of the unit's promotion material rather than of the unit itself. An
    // unknown definition opens nothing.
    const Gamedata::Unit* unit = _gamedataDc->GetUnitDefinition(action.DefinitionId);
    if (unit != nullptr) {
        _dispatchSystem->Dispatch(InventoryItemDetailsController::Request(unit->PromotionMaterial(), true));
    }
}

void TowerController::HandleDispatchAction(DClubInventoryItemDailyLimitMaxedAction) {
    // A limit can be reached before the details view has loaded; there is then nothing to refresh.
    if (_nodeDetailsView) {
        _nodeDetailsView->RefreshItemRewardPreview();
    }
}

// --- Analytics

void TowerController::SendEvent(const std::string& st1, const std::string& st2, const std::string& st3,
                                std::optional<int64_t> value,
                                const Message<Serverproto::InventoryDelta>& delta) {
    // The same reference id goes into both events, so that the inventory change can be matched
    // with the event that caused it.
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    const std::string name = _telemetryTranslator->TelemetryBattleId(*_context->TowerId);
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{
        .ReferenceId = referenceId, .Name = name, .St1 = st1, .St2 = st2, .St3 = st3, .Val = value});
    // Events without rewards, such as a restart, pass a null delta and log no inventory change.
    if (delta) {
        _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
            .ReferenceId = referenceId, .Name = name, .St3 = "TOWER", .Delta = delta});
    }
}

}  // namespace Taviolo
