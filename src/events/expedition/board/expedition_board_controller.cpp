/*
 * Runs the board of one expedition floor: it reads the layout, the progress and, where the context
 * asks, the status, then loads the view and after it the scene, on which the rooms appear with the
 * states the player last saw. Taps arrive as dispatched actions and lead to room popups, chest
 * claims or marks for the club. `_context` and `_layout` feed nearly every step, so a new layout
 * replaces the old one and refreshes the boss modifiers with it. A changing call whose answer
 * never comes is reported to `_guard`, and flags tell its read what to fetch again.
 */
#include "events/expedition/board/expedition_board_controller.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/resync/refusal_alert.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "engine/core/format.h"
#include "engine/core/json_text.h"
#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "events/expedition/board/expedition_board_scene.h"
#include "events/expedition/board/expedition_board_view.h"
#include "events/expedition/board/expedition_room_tile.h"
#include "events/expedition/floor_select/expedition_floor_select_game_state.h"
#include "events/expedition/model/expedition_domain_controller.h"
#include "events/expedition/model/expedition_extensions.h"
#include "events/expedition/rooms/deploy_room_controller.h"
#include "events/expedition/rooms/expedition_battle_room_controller.h"
#include "events/expedition/rooms/expedition_boss_room_controller.h"
#include "events/expedition/rooms/expedition_floor_room_info_controller.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "events/milestones/expired_milestone_util.h"
#include "events/raid/rewards/raid_rewards_controller.h"
#include "framework/audio/audio_actions.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/prefs/account_prefs.h"
#include "framework/states/game_state_machine.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/hud_config.h"
#include "home/screen/home_game_state.h"
#include "net/services/expedition_service.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Taviolo {

REGISTER_TYPE(ExpeditionBoardGameState);

void ExpeditionBoardGameState::Entering(const Ref<ITransitionContext>& context) {
    // The context is passed on unchecked; the controller's `Initialize` casts it and fails the
    // feature if it is of another kind or has no definition.
    CreateAndRegisterController<ExpeditionBoardController>(context);
}

namespace {

using Json = nlohmann::json;
using Visibility = Serverproto::ExpRoomVisibility;
using RoomType = Serverproto::ExpRoomTypes;

/// A stored whole number, read whole: one past 32 bits, as a damaged store leaves, would be cut to another
/// room or state that nobody stored, so it makes the record unreadable instead.
int32_t StoredInt(const Json& json) {
    // The unsigned test must come first, since `is_number_integer` is true for unsigned numbers
    // too, and 18446744073709551615 read as `int64_t` would turn into -1 and pass. So 3000000000
    // fails the range, -1 passes through the signed branch, and 1.5 fails as no integer at all.
    const bool fits = json.is_number_unsigned()
                          ? std::in_range<int32_t>(json.get<uint64_t>())
                          : json.is_number_integer() && std::in_range<int32_t>(json.get<int64_t>());
    if (!fits) {
        // Ends up in the catch of `GetRoomStates`, which then treats the whole floor as never
        // seen.
        throw std::out_of_range("a stored number that is no 32-bit integer: " + json.dump());
    }
    return json.get<int32_t>();
}

/// The floors whose seen rooms an expedition stores at the least.
constexpr uint32_t STORED_FLOOR_COUNT = 5;

/// The floors whose seen rooms may be stored: a season of deeper floors than the least stores theirs too.
uint32_t StoredFloorCount(const Serverproto::ExpeditionDefinition& definition) {
    // The largest of three counts wins, so that clearing a season misses none of its keys: with 3
    // unlock times and difficulty levels of 4 and 7 floors the result is 7, and with nothing above
    // 5 it stays 5.
    auto count = std::max(STORED_FLOOR_COUNT, static_cast<uint32_t>(definition.floor_unlock_times_size()));
    for (const Serverproto::ExpeditionDifficultyLevel& level : definition.difficulty_levels()) {
        count = std::max(count, level.num_floors());
    }
    return count;
}

// Reading, writing and deleting build the key here, one for each floor, so the three can't drift
// apart.
std::string SeenRoomsKey(uint32_t floor) {
    return Format(PlayerPrefsKeys::EXPEDITION_SEEN_ROOMS, floor);
}

}  // namespace

// --- Seen rooms as stored

ExpeditionBoardControllerTypes::SeenRoomData ExpeditionBoardControllerTypes::SeenRoomData::From(
    const ExpRoomStates& states) {
    SeenRoomData data;
    for (const auto& [position, visibility] : states) {
        // Both lists grow together in one pass, which is what lets `ToStates` pair them again by
        // index.
        data.Rooms.push_back(position);
        data.States.push_back(static_cast<int32_t>(visibility));
    }
    return data;
}

std::string ExpeditionBoardControllerTypes::SeenRoomData::ToJson() const {
    Json rooms = Json::array();
    for (const ExpGridPosition& position : Rooms) {
        rooms.push_back({{"x", position.x}, {"y", position.y}});
    }
    // One room at x 1, y 2 with state 3 is stored as {"Rooms":[{"x":1,"y":2}],"States":[3]}.
    // `FromJson` looks up these same names, so renaming one makes the records already stored
    // unreadable.
    return Json{{"Rooms", rooms}, {"States", States}}.dump();
}

ExpeditionBoardControllerTypes::SeenRoomData ExpeditionBoardControllerTypes::SeenRoomData::FromJson(
    const std::string& text) {
    const Json json = JsonText::Parse(text);
    SeenRoomData data;
    // `at` throws on a missing name, where a lenient lookup would yield a half-filled record.
    // Callers must therefore be ready to catch, as `GetRoomStates` is.
    for (const Json& room : json.at("Rooms")) {
        data.Rooms.push_back({StoredInt(room.at("x")), StoredInt(room.at("y"))});
    }
    for (const Json& state : json.at("States")) {
        data.States.push_back(StoredInt(state));
    }
    return data;
}

ExpRoomStates ExpeditionBoardControllerTypes::SeenRoomData::ToStates() const {
    ExpRoomStates states;
    const size_t count = std::min(Rooms.size(), States.size());
    for (size_t index = 0; index < count; ++index) {
        // The state is checked before the cast, because the stored number may be anything that
        // fits 32 bits. A cell stored twice keeps its last state.
        const int32_t state = States[index];
        // A stored state that no visibility has counts as a room never shown.
        states[Rooms[index]] = Serverproto::ExpRoomVisibility_IsValid(state) ? static_cast<Visibility>(state)
                                                                             : Visibility::Invisibile;
    }
    return states;
}

ExpRoomStates ExpeditionBoardController::GetRoomStates(const Serverproto::ExpeditionFloorLayout& layout) {
    ExpRoomStates states;
    for (const Serverproto::ExpRoomStub& room : layout.rooms()) {
        states[ExpGridPosition::Of(room)] = room.visibility();
    }
    return states;
}

// Counts the deploy rooms still open: on a floor with three of them, one completed, the list gets
// two entries and `ActiveMutatorCount` becomes 2. It works from the layout alone, so it has to run
// again whenever the layout changes.
ExpeditionBoardController::FloorWideBossModifiers ExpeditionBoardController::BossModifiersOf(
    const Serverproto::ExpeditionFloorLayout& layout) {
    std::vector<uint64_t> mutators;
    for (const Serverproto::ExpRoomStub& room : layout.rooms()) {
        if (room.type() == RoomType::Deploy && room.visibility() != Visibility::Completed) {
            mutators.push_back(0);
        }
    }
    return FloorWideBossModifiers(std::move(mutators));
}

// Gives the states last shown to the player on this floor; an empty map means that nothing was
// shown yet. The end time of the expedition serves as the mark of the season to which the stored
// floors belong.
ExpRoomStates ExpeditionBoardController::GetRoomStates(uint32_t floor) {
    const auto endTime = static_cast<int64_t>(_context->Definition->end_time());
    if (_accountPrefs->GetPlayerLong(PlayerPrefsKeys::EXPEDITION_TIMESTAMP) != endTime) {
        // Every floor of this season is forgotten, or a deep floor would show the rooms of an earlier run as
        // seen already.
        const uint32_t floors = StoredFloorCount(*_context->Definition);
        // Keys count from 0, so a count of 5 clears floors 0 to 4. The floor asked for is not
        // treated apart, as the others are just as stale.
        for (uint32_t stored = 0; stored < floors; ++stored) {
            _accountPrefs->DeletePlayerKey(SeenRoomsKey(stored));
        }
        // The new season's stamp is not written here but by `RecordSeenRooms`, once the board has
        // been laid out.
        _accountPrefs->DeletePlayerKey(PlayerPrefsKeys::EXPEDITION_TIMESTAMP);
        return {};
    }
    const std::string text = _accountPrefs->GetPlayerString(SeenRoomsKey(floor));
    if (text.empty()) {
        return {};
    }
    try {
        return SeenRoomData::FromJson(text).ToStates();
    } catch (const std::exception& error) {
        // Unreadable memory only costs the reveals their one showing.
        LogWarning("Stored seen rooms of floor {0} are unreadable: {1}", floor, error.what());
        return {};
    }
}

void ExpeditionBoardController::RecordSeenRooms(const Serverproto::ExpeditionFloorLayout& layout) {
    // The stamp is written along with the states: without it the next `GetRoomStates` would take
    // them for another season's and delete them.
    _accountPrefs->SetPlayerLong(PlayerPrefsKeys::EXPEDITION_TIMESTAMP,
                                 static_cast<int64_t>(_context->Definition->end_time()));
    RecordSeenRooms(GetRoomStates(layout), layout.floor_num());
}

// Writes the states only and leaves the season's stamp alone. That is enough after `SceneLoaded`
// has gone through the other overload, which sets the stamp.
void ExpeditionBoardController::RecordSeenRooms(const ExpRoomStates& states, uint32_t floor) {
    _accountPrefs->SetPlayerString(SeenRoomsKey(floor), SeenRoomData::From(states).ToJson());
}

// --- Entry

void ExpeditionBoardController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // A chest whose answer never came may have been opened, and its reward claimed, and a deploy made: the
    // record is read again, and after an opening or a deploy the board too, afresh with the floor's status.
    // Marks whose answer never came may have been saved: the club's marks are read again.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         // `std::exchange` clears the flag as it is read, so one lost answer
                         // causes one fresh entry. The layout goes first because entering the
                         // board again also loads the marks, which makes a separate read of them
                         // needless.
                         if (std::exchange(_isLayoutUnsure, false) && _context) {
                             EnterState<ExpeditionBoardGameState>(
                                 New<Context>(_context->Floor, _context->Definition, _context->Status,
                                              std::nullopt, true, false));
                         } else if (std::exchange(_areMarksUnsure, false) && _context) {
                             // `finished` travels with the read of the marks and is called when
                             // that is done; the return keeps it from being called a second time
                             // below.
                             LoadMarkedRooms({this, [finished] { finished(true); }});
                             return;
                         }
                         finished(true);
                     }});
    _context = Cast<Context>(context);
    if (!_context || !_context->Definition) {
        // A context without a definition is dropped whole. Methods that can still run, such as
        // `CreateContext` and `HandleBackButton`, test `_context` and then fall back on the base
        // class.
        _context = nullptr;
        FeatureInitializeFailed("Didn't have valid transition context");
        return;
    }
    _milestoneUtil = New<ExpiredMilestoneUtil>();
    _milestoneUtil->Initialize(_dispatchSystem.Get());
    // Watched by `TickUpdate`, which leaves the board once this moment has passed.
    _endTime = Chronos::FromServerTimestampS(_context->Definition->end_time());

    // The jobs fetch what the view needs, and `LoadView` runs when they have finished. Each job
    // has to call its `done`, or the board would never appear.
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({Weak{this}, [this](Action done) { _dialogManager->Initialize(done); }});
    const bool validate = _context->ValidateLayout;
    jobs->Add({Weak{this}, [this, validate](Action done) { LoadLayout(validate, done); }});
    jobs->Add({Weak{this}, &ExpeditionBoardController::LoadProgress});
    // Without this job the board works with the status that came in the context, which may be
    // null.
    if (_context->StatusFetchNeeded) {
        jobs->Add({Weak{this}, &ExpeditionBoardController::LoadStatus});
    }
    jobs->Execute({Weak{this}, &ExpeditionBoardController::LoadView});

    // Bound in this controller's scope, and unbound again in `Shutdown`. `UpdateBossModifierInfo`
    // changes `Current` in this same object rather than binding a new one.
    _bossModifiersProvider = New<FloorWideBossModifiersProvider>();
    Scope().BindInstance<FloorWideBossModifiersProvider>(_bossModifiersProvider);
}

// `completion` is passed as the call's `done` and not as part of its success, so a failed read
// doesn't hold up the other jobs. The failure itself is only logged: `_layout` then stays null,
// and `LoadView` turns that into a failed start. The `silence` test drops answers that arrive
// after the shutdown.
void ExpeditionBoardController::LoadLayout(bool validate, Action completion) {
    const auto request = NewMessage<Serverproto::ExpeditionFloorLayoutRequest>();
    request->set_level(static_cast<uint32_t>(_context->Floor));
    request->set_validate(validate);
    const auto loaded = [this](const Message<Serverproto::ExpeditionFloorLayoutResponse>& response) {
        _layout = Share(response->layout());
        UpdateBossModifierInfo(*_layout);
    };
    const auto failed = [](int64_t code) {
        Engine::LogInfo(Format("Unable to get floor layout, error code {0} ", code));
    };
    _expService->GetFloorLayout(request, {.success = {this, loaded},
                                          .failure = {this, failed},
                                          .done = {this, completion},
                                          .silence = {this, &ExpeditionBoardController::IsShutdown}});
}

// The answer isn't handled here, only waited for. `OpenRoomInfo` later takes the floor's progress
// from `_expeditionDc`.
void ExpeditionBoardController::LoadProgress(Action completion) {
    const auto failed = [](int64_t code) {
        Engine::LogError(Format("Error getting expedition progress, {0}", code));
    };
    _expService->GetExpeditionProgress(NewMessage<Serverproto::ExpeditionProgressRequest>(),
                                       {.failure = {this, failed},
                                        .done = {this, completion},
                                        .silence = {this, &ExpeditionBoardController::IsShutdown}});
}

void ExpeditionBoardController::LoadStatus(Action completion) {
    const auto loaded = [this](const Message<Serverproto::ExpeditionStatusResponse>& response) {
        // Put into the context itself, so that the HUD, the room popups and the way back to the
        // floors all use the fresh status. After a failure the earlier one stays, null included.
        _context->Status = Share(response->status());
    };
    const auto failed = [](int64_t code) {
        Log::Error(LogCategory::Ui, "Error getting expedition status, {0}", code);
    };
    _expService->GetExpeditionStatus(NewMessage<Serverproto::ExpeditionStatusRequest>(),
                                     {.success = {this, loaded},
                                      .failure = {this, failed},
                                      .done = {this, completion},
                                      .silence = {this, &ExpeditionBoardController::IsShutdown}});
}

void ExpeditionBoardController::LoadView() {
    // A missing layout is the one failed read that stops the board, as there would be no rooms to
    // place; progress and status may be missing.
    if (!_layout) {
        FeatureInitializeFailed("Didn't get a layout");
        return;
    }
    LoadAndRegisterView<ExpeditionBoardView>({this, [this](const Ref<ExpeditionBoardView>& view) {
                                                  FeatureInitializeFinish(_context);
                                                  // `_view` has to be set before the steps below:
                                                  // `LoadScene` asks it for its scene, and
                                                  // `SceneLoaded` gives up without it.
                                                  _view = view;
                                                  _view->SetRoomMarkingMode(false);
                                                  SetupHud();
                                                  LoadScene();
                                                  _milestoneUtil->ViewLoaded();
                                                  // Runs alongside the loading of the scene, and
                                                  // either may finish first. `SceneLoaded` shows the
                                                  // marks once more for the case that they came too
                                                  // early for the tiles.
                                                  LoadMarkedRooms();
                                                  if (_context->DeepLinkContext) {
                                                      HandleRoomDeepLink(*_context->DeepLinkContext);
                                                  }
                                              }});
}

void ExpeditionBoardController::SetupHud() {
    DHudConfig hud = DHudConfig::NoCurrencyAndEnergy();
    // Each item is added only if the game data knows it, and the milestone points only if the
    // status names a reward table. With neither, the HUD stays as `NoCurrencyAndEnergy` makes it.
    if (const auto* energy = _gamedataDc->GetInventoryItem(_gamedataDc->Constants().ExpeditionEnergy())) {
        hud.AppendCustomData(energy);
    }
    if (_context->Status && _context->Status->has_milestone_reward_table()) {
        const uint64_t points = _context->Status->milestone_reward_table().milestone_point_item_id();
        if (const auto* item = _gamedataDc->GetInventoryItem(points)) {
            hud.AppendCustomData(item);
        }
    }
    ShowHud(hud);
}

void ExpeditionBoardController::LoadScene(Action completion) {
    const auto loaded = [this, completion](const Ref<ExpeditionBoardScene>& scene,
                                           const Ref<Scene>& engineScene) {
        SceneLoaded(scene, engineScene, completion);
    };
    // The board is laid out on its scene: one that does not come is answered by the base, with the generic
    // error and the way back to the floors.
    LoadAndRegisterScene<ExpeditionBoardScene>(_view->Scene(), {this, loaded});
}

void ExpeditionBoardController::SceneLoaded(const Ref<ExpeditionBoardScene>& scene,
                                            const Ref<Scene>& engineScene, Action completion) {
    if (!scene || !_view) {
        return;
    }
    _boardScene = engineScene;
    _view->SetData(_context->Definition, _context->Status);
    // The stored states must be read before `RecordSeenRooms` overwrites them on the next line. In
    // the other order each room would count as already shown in its present state, and no unlock
    // would be revealed.
    _scrollBounds = _view->ShowLayout(_layout, scene, _boardScene, GetRoomStates(_layout->floor_num()));
    RecordSeenRooms(*_layout);
    // Needs the tiles that `ShowLayout` has just made.
    _view->ProcessPendingRoomUnlocks();
    // The camera data starts from the middle of the board unless a deep link names a room. The
    // grid's y then becomes the world's z: a room at x 3, y 2 gives (3, 0, 2), which is scaled by
    // the tile size.
    Vector3 start = _scrollBounds.Center;
    if (_context->DeepLinkContext && _context->DeepLinkContext->RoomData) {
        const auto& deepLink = *_context->DeepLinkContext;
        start = Vector3(static_cast<float>(deepLink.RoomData->x()), 0,
                        static_cast<float>(deepLink.RoomData->y())) *
                _view->RoomTileSize();
        if (deepLink.RoomCompleted) {
            _view->RoomCompleted(deepLink.RoomData->x(), deepLink.RoomData->y());
        }
    }
    scene->SetData(_scrollBounds, start, _dispatchSystem.Get());
    // Marks that arrived before the tiles existed are shown now.
    _view->UpdateMarkedRooms(_selectedMarkedRooms);
    // Kept because `StopAudio` needs the scene's sounds again at shutdown.
    _audioScene = scene;
    PlayAudio();
    if (completion) {
        completion();
    }
}

// --- Leaving

void ExpeditionBoardController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    // The guard is made before `Initialize` checks the context, so it exists even if the board
    // failed to start. The milestone util and the modifiers provider come after that check, hence
    // the null tests below.
    _guard->Shutdown();
    StopAudio();
    AFeatureController::Shutdown();
    _dialogManager->Shutdown();
    if (_milestoneUtil) {
        _milestoneUtil->Shutdown();
    }
    if (_bossModifiersProvider) {
        Scope().Unbind<FloorWideBossModifiersProvider>();
        _bossModifiersProvider = nullptr;
    }
}

void ExpeditionBoardController::TickUpdate() {
    AFeatureController::TickUpdate();
    _dialogManager->TickUpdate();
    if (_view) {
        _view->TickUpdate();
    }
    // Clearing `_endTime` before the fetch makes this happen once; otherwise each tick after the
    // end would send another request. It stays empty if the start failed, so the test also covers
    // a board without a context.
    if (_endTime && *_endTime < Chronos::SyncedRealTimeUtc()) {
        _endTime.reset();
        FetchNextExpedition();
    }
}

// Leads off a board whose expedition has ended: to the floor select with the definition just
// fetched, or home if none could be had. The floor select gets a null status, since the one held
// here belongs to the expedition that is over.
void ExpeditionBoardController::FetchNextExpedition() {
    _requestScrim.Take(_dispatchSystem.Get());
    const auto fetched = [this](const Message<Serverproto::ExpeditionDefinitionResponse>& response) {
        EnterState<ExpeditionFloorSelectGameState>(
            New<ExpeditionFloorSelectGameState::Context>(Share(response->definition()), nullptr));
    };
    _expService->GetExpeditionDefinition(NewMessage<Serverproto::ExpeditionDefinitionRequest>(),
                                         {.success = {this, fetched},
                                          .failure = {this, [this] { EnterState<HomeGameState>(); }},
                                          .done = {this, [this] { _requestScrim.Release(); }},
                                          .silence = {this, &ExpeditionBoardController::IsShutdown}});
}

// When this board fetched its own status, the floor select behind it still holds the older one in
// its context. Going back then rebuilds that context from its own definition and the status from
// here. If the state before was another one, or there was none, the base class decides.
void ExpeditionBoardController::HandleBackButton(const Ref<UI::AView>& view) {
    if (_context && _context->StatusFetchNeeded && _stateHistoryTracker->GetHasPreviousState()) {
        const DGameStateEnvelope previous = _stateHistoryTracker->GetPreviousState();
        const auto floors = Cast<ExpeditionFloorSelectGameState::Context>(previous.Context);
        // Both tests are needed: the type says where the player came from, and the cast makes sure
        // that there is a definition to carry over.
        if (previous.StateType == TypeOf<ExpeditionFloorSelectGameState>() && floors) {
            _stateHistoryTracker->NavigateBackTo<ExpeditionFloorSelectGameState>(
                New<ExpeditionFloorSelectGameState::Context>(floors->Definition, _context->Status));
            return;
        }
    }
    AFeatureController::HandleBackButton(view);
}

Ref<GameStateTransitionContext> ExpeditionBoardController::CreateContext() {
    // Hands out the live context and not the one first passed in by value, so a status replaced by
    // `LoadStatus` goes with it.
    return _context ? Ref<GameStateTransitionContext>(_context) : AFeatureController::CreateContext();
}

// --- Taps

void ExpeditionBoardController::HandleDispatchAction(DExpeditionBoardViewAction action) {
    if (!_view) {
        return;
    }
    switch (action.ActionType) {
        case DExpeditionBoardViewAction::Type::RoomClicked:
            // The same tap means two things: in marking mode it changes the selection and opens
            // nothing.
            if (_markingMode) {
                ToggleMark(action);
            } else {
                RoomClicked(action);
            }
            break;
        case DExpeditionBoardViewAction::Type::ToggleMarkingMode:
            if (_markingMode) {
                // The second tap on the button sends the selection. The mode ends without waiting
                // for the answer, and a refusal puts the confirmed marks back later.
                SubmitMarkedRooms();
                SetMarkingMode(false);
            } else {
                SetMarkingMode(true);
            }
            break;
        case DExpeditionBoardViewAction::Type::CancelMarking:
            SetMarkingMode(false);
            // `_confirmedMarkedRooms` holds the last marks known from the server, so cancelling
            // needs no request. Resetting the selection matters as much as the redraw: left as it
            // was, the next submission would send the cancelled marks after all.
            _selectedMarkedRooms = _confirmedMarkedRooms;
            _view->UpdateMarkedRooms(_confirmedMarkedRooms);
            break;
        case DExpeditionBoardViewAction::Type::RoomInfoClicked:
            OpenRoomInfo();
            break;
    }
}

void ExpeditionBoardController::RoomClicked(const DExpeditionBoardViewAction& action) {
    if (!action.Room) {
        return;
    }
    switch (action.Room->type()) {
        case RoomType::Battle:
            OpenBattleRoom(action.Room);
            break;
        case RoomType::Deploy:
            OpenDeployRoom(action.Room);
            break;
        case RoomType::Chest: {
            // A copy of its own for the callback, which runs after the opening has played, when
            // `action` is gone.
            const Message<Serverproto::ExpRoomStub> room = action.Room;
            // The guard is asked first because `BeginChestOpening` leaves a trace. The other way
            // round, a tap turned away by the guard would still enter the cell in
            // `_openingChests`, and the chest would ignore later taps.
            if (!_guard->IsSure() || !BeginChestOpening(*room)) {
                break;
            }
            // The claim is sent only when the opening has played. `OpenChestRoom` closes the chest
            // again in the view if the claim fails.
            _view->PlayRoomCompleted(ExpGridPosition::Of(*room),
                                     {this, [this, room] { OpenChestRoom(room); }});
            break;
        }
        case RoomType::Boss:
            OpenBossRoom(action.Room);
            break;
        default:
            break;
    }
}

void ExpeditionBoardController::SetMarkingMode(bool on) {
    _markingMode = on;
    _view->SetRoomMarkingMode(on);
}

// Changes only the local selection: a tap on the cell at 2, 1 adds it, and a second tap takes it
// out. Nothing reaches the server before `SubmitMarkedRooms`, and the tile may be null without
// harm to the selection.
void ExpeditionBoardController::ToggleMark(const DExpeditionBoardViewAction& action) {
    if (!action.Room) {
        return;
    }
    const ExpGridPosition position = ExpGridPosition::Of(*action.Room);
    if (Lists::Contains(_selectedMarkedRooms, position)) {
        if (action.Tile) {
            action.Tile->SetMarked(false);
        }
        Lists::Remove(_selectedMarkedRooms, position);
        return;
    }
    if (action.Tile) {
        action.Tile->SetMarked(action.Room->visibility() == Visibility::Unlocked);
    }
    _selectedMarkedRooms.push_back(position);
}

// Replaces the selection and the confirmed marks with the server's, so a selection not yet
// submitted is lost when this runs. `loaded` may be empty, as it is on the first read from
// `LoadView`.
void ExpeditionBoardController::LoadMarkedRooms(Action loaded) {
    const auto request = NewMessage<Serverproto::ExpeditionGetMarkedRoomsRequest>();
    request->set_floor(_context->Floor);
    const auto shown = [this](const Message<Serverproto::ExpeditionGetMarkedRoomsResponse>& response) {
        std::vector<ExpGridPosition> marks;
        for (int index = 0; index < response->x_size(); ++index) {
            // The lists are parallel; a mark without its y is no mark.
            if (index < response->y_size()) {
                // With x values 1 and 4 but a single y of 2, only the mark at 1, 2 is kept.
                marks.push_back({response->x(index), response->y(index)});
            }
        }
        _selectedMarkedRooms = marks;
        _confirmedMarkedRooms = marks;
        if (_view) {
            _view->UpdateMarkedRooms(marks);
        }
    };
    const auto failed = [](int64_t code) {
        Engine::LogInfo(Format("Unable to get floor layout, error code {0} ", code));
    };
    _expService->GetMarkedRooms(request, {.success = {this, shown},
                                          .failure = {this, failed},
                                          .done = {this,
                                                   [loaded] {
                                                       if (loaded) {
                                                           loaded();
                                                       }
                                                   }},
                                          .silence = {this, &ExpeditionBoardController::IsShutdown}});
}

void ExpeditionBoardController::SubmitMarkedRooms() {
    // While an earlier call is still in doubt nothing is sent. The selection is kept, so it can be
    // submitted again later.
    if (!_guard->IsSure()) {
        return;
    }
    const auto request = NewMessage<Serverproto::ExpeditionMarkRoomRequest>();
    request->set_floor(_context->Floor);
    for (const ExpGridPosition& position : _selectedMarkedRooms) {
        request->add_x(position.x);
        request->add_y(position.y);
    }
    // The player may change the selection before the answer arrives. The copy makes sure that what
    // becomes confirmed is what was sent: if A and B went out and C was tapped since, A and B are
    // confirmed.
    const std::vector<ExpGridPosition> submitted = _selectedMarkedRooms;
    const auto confirmed = [this, submitted](const auto&) { _confirmedMarkedRooms = submitted; };
    // Marks that the server did not take would show to the leader as the club's: the board shows those it
    // holds again, and says why.
    const auto refused = [this](int64_t code) {
        LogError("Unable to mark rooms, error code {0}", code);
        // No answer came, and the server may have saved them: the marks shown stay until it is read again.
        if (_guard->Failed(code)) {
            // Tells the guard's read that fetching the marks is enough, without entering the board
            // again.
            _areMarksUnsure = true;
            return;
        }
        // The selection goes back too, or the next submission would repeat the refused marks.
        _selectedMarkedRooms = _confirmedMarkedRooms;
        if (_view) {
            _view->UpdateMarkedRooms(_confirmedMarkedRooms);
        }
        AlertRefusal(*_dispatchSystem, *_lm, code);
    };
    _expService->MarkRoom(request, {.success = {this, confirmed},
                                    .failure = {this, refused},
                                    .silence = {this, &ExpeditionBoardController::IsShutdown}});
}

// --- Rooms

void ExpeditionBoardController::GetRoomData(const Serverproto::ExpRoomStub& room, RoomReply reply) {
    _requestScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::ExpeditionGetRoomInfoRequest>();
    request->set_level(static_cast<uint32_t>(_context->Floor));
    request->set_x(room.x());
    request->set_y(room.y());
    const auto failed = [this](int64_t code) {
        LogError("Error getting expedition room info, error code {0}", code);
    };
    _expService->GetRoomInfo(request, {.success = reply,
                                       .failure = {this, failed},
                                       .done = {this, [this] { _requestScrim.Release(); }},
                                       .silence = {this, &ExpeditionBoardController::IsShutdown}});
}

void ExpeditionBoardController::OpenBattleRoom(const Message<Serverproto::ExpRoomStub>& room) {
    GetRoomData(*room,
                {this, [this, room](const Message<Serverproto::ExpeditionGetRoomInfoResponse>& response) {
                     // A reply without a battle room still opens the popup, with an empty message
                     // in place of a null pointer.
                     const auto battleRoom = response->has_battle_room()
                                                 ? Share(response->battle_room())
                                                 : NewMessage<Serverproto::ExpBattleRoom>();
                     _dispatchSystem->Dispatch(DPopupRequestAction{
                         TypeOf<ExpeditionBattleRoomController>(),
                         New<ExpeditionBattleRoomController::Context>(_context->Definition, _context->Status,
                                                                      static_cast<uint32_t>(_context->Floor),
                                                                      room, battleRoom)});
                 }});
}

void ExpeditionBoardController::OpenBossRoom(const Message<Serverproto::ExpRoomStub>& room) {
    GetRoomData(*room,
                {this, [this, room](const Message<Serverproto::ExpeditionGetRoomInfoResponse>& response) {
                     _dispatchSystem->Dispatch(DPopupRequestAction{
                         TypeOf<ExpeditionBossRoomController>(),
                         New<ExpeditionBossRoomController::Context>(_context->Definition,
                                                                    static_cast<uint32_t>(_context->Floor),
                                                                    room, Share(response->boss_room()))});
                 }});
}

void ExpeditionBoardController::OpenDeployRoom(const Message<Serverproto::ExpRoomStub>& room) {
    // A deploy whose answer was lost may have been made, so the room stays shut until the guard is
    // sure again. Battle and boss rooms are opened without this test, as their opening only reads.
    if (!_guard->IsSure()) {
        return;
    }
    GetRoomData(*room,
                {this, [this, room](const Message<Serverproto::ExpeditionGetRoomInfoResponse>& response) {
                     _dispatchSystem->Dispatch(DPopupRequestAction{
                         TypeOf<DeployRoomController>(),
                         New<DeployRoomController::Context>(Share(response->deploy_room()),
                                                            _context->Definition, _context->Status, room->x(),
                                                            room->y(), _context->Floor)});
                 }});
}

// Lets each chest be claimed once. The cell stays in the list after a successful claim, so a later
// tap on it returns false; only a failed claim in `OpenChestRoom` takes it out.
bool ExpeditionBoardController::BeginChestOpening(const Serverproto::ExpRoomStub& room) {
    const ExpGridPosition position = ExpGridPosition::Of(room);
    if (Lists::Contains(_openingChests, position)) {
        return false;
    }
    _openingChests.push_back(position);
    return true;
}

// The caller must have won `BeginChestOpening` for this room, as both the tap and the deep link
// do. This call opens the chest on the server; the reward it holds is then claimed in a second
// call from `ChestRoomClaimed`.
void ExpeditionBoardController::OpenChestRoom(const Message<Serverproto::ExpRoomStub>& room) {
    _requestScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::ExpeditionClaimChestRoomRequest>();
    request->set_floor(_context->Floor);
    request->set_x(room->x());
    request->set_y(room->y());
    request->set_room_index(room->index());
    const auto claimed = [this,
                          room](const Message<Serverproto::ExpeditionClaimChestRoomResponse>& response) {
        ChestRoomClaimed(*room, response);
    };
    const auto failed = [this, room](int64_t code) {
        LogError("Error opening chest room {0}", code);
        // The room stays open to the player, who may try again once the board is sure it is.
        Lists::Remove(_openingChests, ExpGridPosition::Of(*room));
        // Its opening played before the answer: the chest shows closed again.
        if (_view) {
            _view->ChestNotOpened(ExpGridPosition::Of(*room));
        }
        // The two outcomes differ: an unanswered claim makes the guard's read enter the board
        // afresh, as the chest may be open already, while a refusal is certain and is simply
        // explained to the player.
        if (_guard->Failed(code)) {
            _isLayoutUnsure = true;
        } else {
            AlertRefusal(*_dispatchSystem, *_lm, code);
        }
    };
    _expService->ClaimChestRoom(request, {.success = {this, claimed},
                                          .failure = {this, failed},
                                          .done = {this, [this] { _requestScrim.Release(); }},
                                          .silence = {this, &ExpeditionBoardController::IsShutdown}});
}

void ExpeditionBoardController::ChestRoomClaimed(
    const Serverproto::ExpRoomStub& room,
    const Message<Serverproto::ExpeditionClaimChestRoomResponse>& response) {
    // Logged ahead of the reward test, so that a chest answered without a reward is reported as
    // well.
    LogChestRoomAnalytics(room, *response);
    // A chest answered without its reward leaves no id to claim: nothing is claimed, and the layout that came
    // with the answer shows the chest opened.
    if (!response->has_reward()) {
        return;
    }
    const auto failed = [this](int64_t code) {
        LogError("Error claiming the pending expedition reward");
        // An answer that never came may have granted the chest: the board and the record read again show it.
        if (!_guard->Failed(code)) {
            _dialogManager->Alert(_lm->Localize("RAID_CLAIM_REWARDS_ERR_RETRY"));
        }
    };
    RaidRewardsController::ClaimExpeditionReward(
        Share(response->reward()), _expService.Get(), _playerDc->Player()->club_id(), _dispatchSystem.Get(),
        {this, &ExpeditionBoardController::IsShutdown}, _gameStateMachine.Get(), {this, failed},
        {this, [] {}}, std::nullopt);
}

void ExpeditionBoardController::LogChestRoomAnalytics(
    const Serverproto::ExpRoomStub& room, const Serverproto::ExpeditionClaimChestRoomResponse& response) {
    const auto& definition = *_context->Definition;
    // An empty status stands in for a missing one. It has no floor entries, so the index test
    // below fails and the floor's progress is logged as 0.
    const Serverproto::ExpeditionStatus status =
        _context->Status ? *_context->Status : Serverproto::ExpeditionStatus{};
    // One id for all the events of this chest, which ties the currency events to the claim they
    // came from.
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    const std::string name =
        ExpeditionExtensions::expedition_room_id(definition, status, _context->Floor, room.index());
    const std::string clubId = _playerDc->Player()->club_id();
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{
        .ReferenceId = referenceId,
        .Name = name,
        .St1 = "PROG",
        .St2 = "REWARD_CLAIMED",
        .St3 = "EXPEDITION",
        .Data = {{"ITEM", std::string("ExpChestRoomData")},
                 {"ITEM_CATEGORY", std::string("ExpRoom")},
                 {"CLUB_ID", clubId},
                 {"FLOOR_PROGRESS", IsValidIndex(status.floor_progress(), _context->Floor)
                                        ? status.floor_progress(_context->Floor)
                                        : 0.0f},
                 {"EXPEDITION_PROGRESS", ExpeditionExtensions::ExpeditionProgress(status)}}});
    // Without a change to the inventory the claim event stands alone.
    if (!response.has_inventory_delta()) {
        return;
    }
    const auto& currencies = _gamedataDc->CurrencyIds();
    const auto logCurrency = [&](uint64_t currency, const char* source) {
        // A currency that is absent or comes to zero is not logged: a chest with 50 of the premium
        // currency and none of the other yields the claim event and one currency event.
        const auto count = ExpeditionExtensions::GetItemCount(response.inventory_delta(), currency);
        if (!count || *count == 0) {
            return;
        }
        _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                          .Name = name,
                                                          .St1 = "ECO",
                                                          .St2 = source,
                                                          .St3 = "EXPEDITION",
                                                          .Val = *count,
                                                          .Data = {{"ITEM", std::string("ExpChestRoomData")},
                                                                   {"ITEM_CATEGORY", std::string("Currency")},
                                                                   {"CLUB_ID", clubId}}});
    };
    logCurrency(currencies.Premium(), "HC_SOURCE");
    logCurrency(currencies.Grind(), "SC_SOURCE");
}

void ExpeditionBoardController::OpenRoomInfo() {
    // The popup is given the same set of open sections that the action below edits, so sections
    // left open are found open the next time.
    _dispatchSystem->Dispatch(DPopupRequestAction{
        TypeOf<ExpeditionFloorRoomInfoController>(),
        New<ExpeditionFloorRoomInfoController::Context>(_expeditionDc->GetExpFloorProgress(_context->Floor),
                                                        _currentExpandedRoomTypes)});
}

void ExpeditionBoardController::HandleDispatchAction(DExpeditionFloorRoomInfoViewAction action) {
    if (!action.ExpandedOrCollapsedRoomType) {
        return;
    }
    const RoomType type = *action.ExpandedOrCollapsedRoomType;
    // The set makes repeats harmless: opening a section twice stores it once, and closing one that
    // isn't there changes nothing.
    if (action.ActionType == DExpeditionFloorRoomInfoViewAction::Type::RoomTypeCollapsed) {
        _currentExpandedRoomTypes->Types.erase(type);
    } else {
        _currentExpandedRoomTypes->Types.insert(type);
    }
}

void ExpeditionBoardController::HandleRoomDeepLink(const Context::RoomDeepLinkContext& deepLink) {
    if (!deepLink.RoomData) {
        return;
    }
    const auto& link = *deepLink.RoomData;
    // The link may be older than the board, so the room must still be there with the same type and
    // cell. A link to a battle at 3, 2 does nothing if that cell now holds a chest. `_layout` is
    // not null here, as `LoadView` has checked it.
    const bool onBoard = std::ranges::any_of(_layout->rooms(), [&](const Serverproto::ExpRoomStub& room) {
        return room.type() == link.type() && room.x() == link.x() && room.y() == link.y();
    });
    if (!onBoard) {
        return;
    }
    switch (link.type()) {
        case RoomType::Battle:
            // A battle just won is not offered again; `SceneLoaded` shows it as completed instead.
            if (!deepLink.RoomCompleted) {
                OpenBattleRoom(deepLink.RoomData);
            }
            break;
        case RoomType::Deploy:
            OpenDeployRoom(deepLink.RoomData);
            break;
        case RoomType::Chest:
            // Shares the once-only rule with the tap but skips the opening in the view, since the
            // scene may still be loading. The claim goes out at once.
            if (BeginChestOpening(*deepLink.RoomData)) {
                OpenChestRoom(deepLink.RoomData);
            }
            break;
        case RoomType::Boss:
            OpenBossRoom(deepLink.RoomData);
            break;
        default:
            break;
    }
}

// --- Layout changes

void ExpeditionBoardController::UpdateBossModifierInfo(const Serverproto::ExpeditionFloorLayout& layout) {
    _bossModifiers = BossModifiersOf(layout);
    if (_bossModifiersProvider) {
        _bossModifiersProvider->Current = _bossModifiers;
    }
    _dispatchSystem->Dispatch(DBossModifiersChangedAction{_bossModifiers});
}

void ExpeditionBoardController::HandleDispatchAction(DExpeditionBoardLayoutChangedAction action) {
    if (!action.Layout) {
        return;
    }
    // Before the view is loaded the new layout is merely kept, and `SceneLoaded` builds the board
    // from it.
    if (_view) {
        _view->UpdateLayout(action.Layout, GetRoomStates(*action.Layout));
    }
    // The new states are not recorded as seen at this point. That waits for the closing of the
    // popup or for a `DSetSeenRoomsAction`; recorded now, an unlock behind the popup would lose
    // its reveal if the player left first.
    _layout = action.Layout;
    UpdateBossModifierInfo(*_layout);
    // A room cleared on this board counts in the room info, which reads the floors' progress.
    LoadProgress({this, [] {}});
}

void ExpeditionBoardController::HandleDispatchAction(DExpeditionDeployFailedAction action) {
    // After a lost answer the room's score and the units that rest come back with the board and the floor's
    // status.
    if (_guard->Failed(action.Code)) {
        // Set only when no answer came. It makes the guard's read enter the whole board again and
        // not just fetch the marks.
        _isLayoutUnsure = true;
        return;
    }
    // A refusal, as of a room that a club mate filled first or a unit that another device sent, says why.
    // The popup's own rules leave it as it was, so that without a word each tap on Deploy would fail again
    // as if nothing had happened.
    AlertRefusal(*_dispatchSystem, *_lm, action.Code);
}

void ExpeditionBoardController::HandleDispatchAction(DExpeditionBoardRoomInfoPopupClosedAction) {
    if (!_view || !_layout) {
        return;
    }
    // The reveals go before the record, so that rooms are stored as seen once they have had their
    // showing.
    _view->ProcessPendingRoomUnlocks();
    RecordSeenRooms(*_layout);
}

void ExpeditionBoardController::HandleDispatchAction(DSetSeenRoomsAction action) {
    if (_layout) {
        // The states come from the view, but the floor comes from the layout, as the action
        // carries none. Without a layout there is no key to write to, and the action is dropped.
        RecordSeenRooms(action.SeenRooms, _layout->floor_num());
    }
}

void ExpeditionBoardController::HandleDispatchAction(DMilestoneWidgetClickedAction action) {
    // Season and bonus type joined by a colon: for season 7 the id starts with "7:", followed by
    // the name of the milestone rewards type.
    const std::string bonusId = Format(
        "{0}:{1}", _context->Definition->season_id(),
        Gamedata::EnumNameExpeditionBonusLootType(Gamedata::ExpeditionBonusLootType::MilestoneRewards));
    EnterState<EventMilestoneRewardGameState>(New<EventMilestoneRewardGameState::Context>(
        action.MilestoneRewardsTableId, EventMilestoneRewardType::Personal, MilestoneTypes::Expeditions,
        std::nullopt, std::nullopt, static_cast<uint64_t>(Gamedata::BonusLootGameMode::Expedition), bonusId));
}

// --- Sound

void ExpeditionBoardController::PlayAudio() {
    // The scene may lack ambience, music or both, and each is started only if it is there.
    if (!_audioScene) {
        return;
    }
    if (_audioScene->Ambience()) {
        _dispatchSystem->Dispatch(DAudioEventPlayAction{_audioScene->Ambience()});
    }
    if (_audioScene->Music()) {
        _dispatchSystem->Dispatch(DAudioMusicEventPlayAction{_audioScene->Music()});
    }
}

void ExpeditionBoardController::StopAudio() {
    // `Shutdown` calls this even if the scene never loaded, and then there is nothing to stop.
    if (!_audioScene) {
        return;
    }
    // The stop action names no track, so it is sent only if this scene had music of its own to
    // start.
    if (_audioScene->Music()) {
        _dispatchSystem->Dispatch(DAudioMusicEventStopAction{});
    }
    _dispatchSystem->Dispatch(DAudioEventStopAction{_audioScene->Ambience()});
}

}  // namespace Taviolo
