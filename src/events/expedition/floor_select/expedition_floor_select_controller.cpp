/*
 * Runs the floor select of an expedition. Status, progress, leaderboard and club are fetched
 * first, then the view is loaded and after it the scene, whose floors and intro are planned from
 * the status and saved preferences. Those preferences remember across visits what the player has
 * seen, with a season recognized by its end time. Each tick watches for the end of the season and
 * for the next floor to open, and both lead to this state being entered afresh. Taps arrive as
 * dispatched actions and mostly lead to other states or popups.
 */
#include "events/expedition/floor_select/expedition_floor_select_controller.h"

#include <numeric>

#include "app/kit/dialogs/system_dialog_manager.h"
#include "battle/services/battle_state_transition_controller.h"
#include "events/expedition/board/expedition_board_game_state.h"
#include "events/expedition/difficulty_select/expedition_difficulty_select_game_state.h"
#include "events/expedition/floor_select/expedition_floor_select_scene.h"
#include "events/expedition/floor_select/expedition_floor_select_view.h"
#include "events/expedition/floor_select/expedition_info_popup_controller.h"
#include "events/expedition/model/expedition_domain_controller.h"
#include "events/expedition/model/expedition_extensions.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "events/milestones/expired_milestone_util.h"
#include "events/raid/rewards/raid_rewards_game_state.h"
#include "events/widgets/milestone_widget.h"
#include "framework/audio/audio_actions.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/prefs/account_prefs.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "framework/time/chronos.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/hud_config.h"
#include "home/screen/home_game_state.h"
#include "net/services/club_service.h"
#include "net/services/expedition_service.h"
#include "player/inventory/inventory_game_state.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "player/model/player_prefs_keys.h"
#include "social/chat/popup/chat_popup_controller.h"
#include "social/chat/widgets/chat_preview_icon_widget.h"

namespace Taviolo {

REGISTER_TYPE(ExpeditionFloorSelectGameState);
REGISTER_TYPE(ExpeditionFloorSelectController);

namespace {

using ExpeditionFloorSelectRules::Intro;

/// The bonus loot of milestone rewards is named by the season and this type of expedition loot.
constexpr const char* MILESTONE_BONUS_LOOT_TYPE = "MilestoneRewards";

}  // namespace

void ExpeditionFloorSelectGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<ExpeditionFloorSelectController>(context);
}

void ExpeditionFloorSelectController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // Kept apart from _context, which LoadStatus replaces with a new object;
    // FeatureInitializeFinish is given the context the state was entered with.
    _entryContext = context;
    _context = Cast<ExpeditionFloorSelectGameState::Context>(context);
    _milestoneUtil = New<ExpiredMilestoneUtil>();
    _milestoneUtil->Initialize(_dispatchSystem.Get());
    // Without a season nothing here can be shown.
    if (!_context || !_context->Definition) {
        _context = nullptr;
        FeatureInitializeFailed("invalid context type");
        return;
    }
    // A status handed over on entry can already hold rewards; LoadStatus makes the same check on
    // the one it fetches.
    if (_context->Status && _context->Status->pending_rewards_size() > 0) {
        ShowPendingRewards();
    }
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({Weak{this}, &ExpeditionFloorSelectController::LoadStatus});
    jobs->Add({Weak{this}, &ExpeditionFloorSelectController::LoadProgress});
    jobs->Add({Weak{this}, &ExpeditionFloorSelectController::LoadLeaderboard});
    jobs->Add({Weak{this}, &ExpeditionFloorSelectController::LoadClub});
    // LoadView waits for the four steps, so a step that lets the screen go on has to call its
    // finished callback, also when it has nothing to load.
    jobs->Execute({this, &ExpeditionFloorSelectController::LoadView});
}

// Hands out the context with the latest status fetched, not the one from entry. After a failed
// initialization there is none, and the base class supplies its own.
Ref<GameStateTransitionContext> ExpeditionFloorSelectController::CreateContext() {
    if (_context) {
        return _context;
    }
    return AFeatureController::CreateContext();
}

// --- Loading

void ExpeditionFloorSelectController::LoadStatus(Action finished) {
    const auto received = [this](const Message<Serverproto::ExpeditionStatusResponse>& response) {
        // A response without a status becomes a null Status, which ViewLoaded and LoadScene read
        // as a run that has not started.
        _context = New<ExpeditionFloorSelectGameState::Context>(
            _context->Definition,
            response->has_status() ? Share(response->status()) : Message<Serverproto::ExpeditionStatus>());
        if (_context->Status && _context->Status->pending_rewards_size() > 0) {
            ShowPendingRewards();
        }
    };
    // A failure is logged and does not stop the loading: the step still finishes, and the screen
    // goes on with the status it was entered with.
    _expService->GetExpeditionStatus(
        NewMessage<Serverproto::ExpeditionStatusRequest>(),
        {.success = {this, received},
         .failure = {this, [this](int64_t code) { LogError("Error getting expedition status, {0}", code); }},
         .done = {this, [finished] { finished(); }},
         .silence = {this, &ExpeditionFloorSelectController::IsShutdown}});
}

void ExpeditionFloorSelectController::LoadProgress(Action finished) {
    // There is no success handler because nothing in this class reads the answer; the step just
    // waits for it. A failure is logged and the loading goes on.
    _expService->GetExpeditionProgress(
        NewMessage<Serverproto::ExpeditionProgressRequest>(),
        {.failure = {this,
                     [this](int64_t code) { LogError("Error getting expedition progress, {0}", code); }},
         .done = {this, [finished] { finished(); }},
         .silence = {this, &ExpeditionFloorSelectController::IsShutdown}});
}

void ExpeditionFloorSelectController::LoadLeaderboard(Action finished) {
    // The domain hands its cached list over at once, when it holds one, and again once the fresh one has
    // come. The step ends at the first hand-over only, or the loading would end before the club has answered;
    // a later list reaches the view when it is up.
    _leaderboardHandedOver = false;
    const auto handOver = [this, finished](const ExpeditionDomainController::Leaderboard& leaderboard) {
        // This call takes no silence condition like the service requests do, so a list that comes
        // after the shutdown is turned away by hand.
        if (IsShutdown()) {
            return;
        }
        _leaderboard = leaderboard;
        // The exchange returns the old flag: false at the first list, which ends the step, and
        // true from the second on. A second list that comes before the view is up is just stored,
        // and ViewLoaded passes it on.
        if (!std::exchange(_leaderboardHandedOver, true)) {
            finished();
        } else if (_view) {
            _view->SetLeaderboard(_leaderboard);
        }
    };
    _expDC->GetLeaderboard(nullptr, {this, handOver});
}

void ExpeditionFloorSelectController::LoadClub(Action finished) {
    const Message<Serverproto::Player>& player = _playerDC->Player();
    if (!player || !PlayerExtensions::IsInAnyClub(*player)) {
        // A player without a club has nothing to fetch, but the step must still finish or the view
        // would never load.
        finished();
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::ClubRequest>();
    request->set_id(player->club_id());
    // The screen's own start covers it from here on, or the way back does.
    const auto read = [this] { _requestScrim.Release(); };
    // The system dialog stands above the loading scrims.
    const auto failed = [this, read] {
        read();
        // The finished callback is deliberately not called on this path: the loading stays where
        // it is, and closing the alert takes the player back.
        _dialogManager->Alert(_lm->Localize("RPC_ERROR_NO_CLUB"),
                              {this, [this] { _stateHistoryTracker->NavigateBack(); }});
    };
    _clubService->GetClub(request, {.success = {this,
                                                [read, finished](const auto&) {
                                                    read();
                                                    finished();
                                                }},
                                    .failure = {this, failed},
                                    .silence = {this, &ExpeditionFloorSelectController::IsShutdown}});
}

void ExpeditionFloorSelectController::LoadView() {
    LoadAndRegisterView<ExpeditionFloorSelectView>({this, &ExpeditionFloorSelectController::ViewLoaded},
                                                   false);
}

void ExpeditionFloorSelectController::ViewLoaded(const Ref<ExpeditionFloorSelectView>& view) {
    _view = view;
    ShowTopBar();
    const Message<Serverproto::ExpeditionStatus>& status = _context->Status;
    _view->SetDefinition(_context->Definition, status);
    _view->SetStarted(static_cast<bool>(status));
    _view->SetLeaderboard(_leaderboard);
    _view->Show(true);
    float progress = 0.0f;
    // Without a status no end time is set, so TickUpdate does not look for the next season and the
    // progress shown stays at 0.
    if (status) {
        _endTime = Chronos::FromServerTimestampS(_context->Definition->end_time());
        progress = ExpeditionExtensions::ExpeditionProgress(*status);
    }
    _view->SetProgress(progress);
    _milestoneUtil->ViewLoaded();
    // The scene comes after the view because LoadScene asks the view for the name of the scene to
    // load.
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({Weak{this}, &ExpeditionFloorSelectController::LoadScene});
    jobs->Execute({this, [this] { FeatureInitializeFinish(_entryContext); }});
}

void ExpeditionFloorSelectController::ShowTopBar() {
    DHudConfig config = DHudConfig::NoCurrencyAndEnergy();
    // An energy item that the game data does not know is left out, and the bar is shown without
    // it.
    if (const Gamedata::InventoryItem* energy =
            _gamedataDC->GetInventoryItem(_gamedataDC->Constants().ExpeditionEnergy())) {
        config.AppendCustomData(energy);
    }
    ShowHud(config);
}

// --- The scene

void ExpeditionFloorSelectController::LoadScene(Action finished) {
    const bool started = static_cast<bool>(_context->Status);
    // The preference holds the end time of the season whose outro was last seen. If it holds 1000
    // and this season ends at 2000, the outro counts as unseen and can play again.
    _outroSeen = static_cast<uint64_t>(_accountPrefs->GetPlayerLong(
                     PlayerPrefsKeys::EXPEDITION_LAST_SEEN_DIFFICULTY_SELECT_OUTRO_ID)) ==
                 _context->Definition->end_time();
    // The floor scene needs both a status and a seen outro. A run that has just been started still
    // gets the difficulty scene, since its door has yet to open there.
    const std::string& asset =
        started && _outroSeen ? _view->FloorSelectScene() : _view->DifficultySelectScene();
    // Read before an intro can run, because RecordFloorUnlockSeen overwrites this preference and
    // the plan needs the value from the previous visit.
    _previousHighestFloor = _accountPrefs->GetPlayerInt(PlayerPrefsKeys::EXPEDITION_HIGHEST_UNLOCKED_FLOOR);
    _highestAvailableFloor = ExpeditionFloorSelectRules::HighestAvailableFloor(*_context->Definition,
                                                                               Chronos::SyncedRealTimeUtc());
    // No failure path of its own: the screen cannot stand without its scene, so the base's own answer to a
    // scene that does not come, the generic error and the way back, is the one wanted here.
    LoadAndRegisterScene<ExpeditionFloorSelectScene>(
        asset,
        {this,
         [this, finished](const Ref<ExpeditionFloorSelectScene>& scene) { SceneLoaded(scene, finished); }},
        nullptr, true);
}

void ExpeditionFloorSelectController::SceneLoaded(const Ref<ExpeditionFloorSelectScene>& scene,
                                                  Action finished) {
    _scene = scene;
    if (!_scene) {
        LogError("the expedition's scene has no floor select");
        return;
    }
    const Message<Serverproto::ExpeditionStatus>& status = _context->Status;
    const auto floorUnlocked = Cast<ExpeditionFloorSelectGameState::FloorUnlockedContext>(_context);
    // Compared with the preference that the first-time intro writes below. The last visited floor
    // is taken over just when the two match, since a floor index from an earlier season says
    // nothing about this one.
    const bool sameSeason =
        static_cast<uint64_t>(_accountPrefs->GetPlayerLong(
            PlayerPrefsKeys::LAST_FLOOR_SELECT_EXPEDITION_ID)) == _context->Definition->end_time();
    ExpeditionFloorSelectRules::SceneInputs inputs{
        .Definition = _context->Definition.Get(),
        .Status = status.Get(),
        .OutroSeen = _outroSeen,
        .SameSeason = sameSeason,
        .PreviousHighestFloor = _previousHighestFloor,
        .HighestAvailableFloor = _highestAvailableFloor,
    };
    if (floorUnlocked) {
        inputs.NewFloorIndex = floorUnlocked->NewFloorIndex;
    } else if (sameSeason) {
        inputs.LastVisitedFloor = _accountPrefs->GetPlayerInt(PlayerPrefsKeys::EXPEDITION_LAST_VISITED_FLOOR);
    }
    const ExpeditionFloorSelectRules::ScenePlan plan = ExpeditionFloorSelectRules::PlanScene(inputs);
    if (plan.ResetLastVisitedFloor) {
        _accountPrefs->SetPlayerInt(PlayerPrefsKeys::EXPEDITION_LAST_VISITED_FLOOR, 0);
    }
    _unlockingFloor = plan.UnlockingFloor;
    _unlockType = plan.UnlockType;
    _nextFloorOpens.reset();
    if (!plan.SelectDifficulty) {
        const DateTime now = Chronos::SyncedRealTimeUtc();
        for (const uint64_t opens : _context->Definition->floor_unlock_times()) {
            const DateTime at = Chronos::FromServerTimestampS(opens);
            // Keeps the earliest opening that is not yet past. With openings at 100, 300 and 200
            // and the clock at 150, 100 is skipped, 300 is taken and 200 then replaces it. If none
            // is left, the value stays empty and TickUpdate has nothing to wait for.
            if (at >= now && (!_nextFloorOpens || at < *_nextFloorOpens)) {
                _nextFloorOpens = at;
            }
        }
    }

    _scene->SetData(
        plan.SelectDifficulty, plan.NumberOfFloors, plan.InitialFloor, plan.HighestUnlockedFloor,
        New<WidgetDependencyContainer>(Ref<Container>(&Scope()), _dispatchSystem.Get(), _lm.Get()),
        _context->Definition, status);
    if (_unlockingFloor) {
        if (_unlockType == UnlockTypes::LookAt) {
            _scene->LookAt(*_unlockingFloor);
        } else if (_unlockType == UnlockTypes::FullAnimation) {
            // For floor 3 the action makes it show closed and the camera starts at floor 2;
            // IntroDone later plays the unlock from 2 to 3. The action has to go out before the
            // intro, or the floor would be seen open too early.
            _dispatchSystem->Dispatch(DExpeditionFloorSelectPrepareForUnlockAction{*_unlockingFloor});
            _scene->LookAt(*_unlockingFloor - 1);
        }
    }
    switch (plan.Intro) {
        case Intro::ZoomIn:
            // The unlock is recorded when the intro ends, not when it starts, so a player who
            // leaves halfway still has it to see on the next visit.
            _scene->PlayIntro({this, &ExpeditionFloorSelectController::IntroDone});
            break;
        case Intro::FirstTime:
            _scene->PlayFirstTimeIntro();
            // Marks the season as visited, so the next visit finds sameSeason true and may return
            // to the last floor.
            _accountPrefs->SetPlayerLong(PlayerPrefsKeys::LAST_FLOOR_SELECT_EXPEDITION_ID,
                                         static_cast<int64_t>(_context->Definition->end_time()));
            RecordFloorUnlockSeen();
            break;
        case Intro::DoorOpening:
            // From here a chain runs without the player: the intro, the open door, the way into
            // floor 0, and OutroComplete, which enters this state again. A tap in between could
            // lead elsewhere and break it off.
            _view->DisableControls();
            _scene->PlayIntro({this, &ExpeditionFloorSelectController::DoorOpened});
            break;
    }
    PlayAmbience();
    finished();
}

// Runs at the end of the zoom-in intro. The unlock is recorded in any case, but the animation
// plays just for a floor planned with the full one; a floor of the LookAt kind has already been
// turned to.
void ExpeditionFloorSelectController::IntroDone() {
    RecordFloorUnlockSeen();
    if (_scene && _unlockingFloor && _unlockType == UnlockTypes::FullAnimation) {
        _scene->PlayFloorUnlocked(*_unlockingFloor - 1, *_unlockingFloor, nullptr);
        PlaySound(_scene->FloorUnlockSound());
    }
}

void ExpeditionFloorSelectController::DoorOpened() {
    if (!_scene) {
        return;
    }
    _scene->PlayEnterFloor(0, {this, &ExpeditionFloorSelectController::OutroComplete});
    PlaySound(_scene->DoorOpenSound());
}

void ExpeditionFloorSelectController::OutroComplete() {
    // Must be written before the state is entered again: LoadScene then finds the outro seen and
    // picks the floor scene. In the other order the door would open once more.
    _accountPrefs->SetPlayerLong(PlayerPrefsKeys::EXPEDITION_LAST_SEEN_DIFFICULTY_SELECT_OUTRO_ID,
                                 static_cast<int64_t>(_context->Definition->end_time()));
    _swipeTransitionController->EnterState<ExpeditionFloorSelectGameState>(_context);
}

// Stores what the next visit reads as the previous highest floor, and so decides which floor still
// counts as newly unlocked.
void ExpeditionFloorSelectController::RecordFloorUnlockSeen() {
    _accountPrefs->SetPlayerInt(
        PlayerPrefsKeys::EXPEDITION_HIGHEST_UNLOCKED_FLOOR,
        ExpeditionFloorSelectRules::SeenHighestFloor(_context->Status.Get(), _highestAvailableFloor));
}

// --- Sound

void ExpeditionFloorSelectController::PlayAmbience() {
    _dispatchSystem->Dispatch(DAudioMusicEventStopAction{});
    PlaySound(_scene->Ambience());
}

// A scene may lack a sound; null is skipped here, so callers pass the scene's clips on unchecked.
void ExpeditionFloorSelectController::PlaySound(const Ref<Audio::AudioClipGroup>& clips) {
    if (clips) {
        _dispatchSystem->Dispatch(DAudioEventPlayAction{clips, nullptr});
    }
}

// --- Leaving

void ExpeditionFloorSelectController::ShowPendingRewards() {
    const auto context = New<RaidRewardsGameState::TransitionContext>();
    *context->PendingRewards = ShareAll(_context->Status->pending_rewards());
    // The chests come back to the floors, which fetch the status again.
    context->NextState =
        DGameStateEnvelope{.StateType = TypeOf<ExpeditionFloorSelectGameState>(),
                           .Context = New<ExpeditionFloorSelectGameState::Context>(
                               _context->Definition, Message<Serverproto::ExpeditionStatus>())};
    context->TotalRewards = static_cast<int32_t>(context->PendingRewards->size());
    context->ConsumedRewards = 1;
    context->RaidType = Serverproto::STANDARD;
    EnterState<RaidRewardsGameState>(context);
}

void ExpeditionFloorSelectController::TickUpdate() {
    AFeatureController::TickUpdate();
    if (_endTime && *_endTime < Chronos::SyncedRealTimeUtc()) {
        // Cleared before the fetch, so a passed end time sends one request and not one on each
        // tick until the answer.
        _endTime.reset();
        FetchNextSeason();
    }
    // Re-entering does not repeat itself: SceneLoaded skips openings that are already past and
    // waits for the next one, if there is one.
    if (_nextFloorOpens && *_nextFloorOpens < Chronos::SyncedRealTimeUtc()) {
        // A floor's countdown has run out: the floors are laid out again, that one no longer waiting.
        _nextFloorOpens.reset();
        EnterState<ExpeditionFloorSelectGameState>(
            New<ExpeditionFloorSelectGameState::Context>(_context->Definition, _context->Status));
    }
    if (_scene) {
        _scene->TickUpdate();
    }
    if (_view) {
        _view->TickUpdate();
    }
}

void ExpeditionFloorSelectController::FetchNextSeason() {
    _requestScrim.Take(_dispatchSystem.Get());
    const auto fetched = [this](const Message<Serverproto::ExpeditionDefinitionResponse>& response) {
        // The old context is not reused: the new definition comes with a null status, as nobody
        // has started that season yet. If the fetch fails, the player goes home instead of staying
        // on a season that is over.
        EnterState<ExpeditionFloorSelectGameState>(
            New<ExpeditionFloorSelectGameState::Context>(Share(response->definition()), nullptr));
    };
    _expService->GetExpeditionDefinition(NewMessage<Serverproto::ExpeditionDefinitionRequest>(),
                                         {.success = {this, fetched},
                                          .failure = {this, [this] { EnterState<HomeGameState>(); }},
                                          .done = {this, [this] { _requestScrim.Release(); }},
                                          .silence = {this, &ExpeditionFloorSelectController::IsShutdown}});
}

void ExpeditionFloorSelectController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    // Both sounds may still be playing when the screen is left, and the scene is asked for them
    // before the base class shuts down. A scene that never loaded has nothing to stop.
    if (_scene) {
        if (_scene->Ambience()) {
            _dispatchSystem->Dispatch(DAudioEventStopAction{_scene->Ambience()});
        }
        if (_scene->DoorOpenSound()) {
            _dispatchSystem->Dispatch(DAudioEventStopAction{_scene->DoorOpenSound()});
        }
    }
    AFeatureController::Shutdown();
    if (_milestoneUtil) {
        _milestoneUtil->Shutdown();
    }
    _endTime.reset();
    _nextFloorOpens.reset();
}

// --- Actions

void ExpeditionFloorSelectController::HandleDispatchAction(DExpeditionFloorSelectViewAction action) {
    // Initialize drops an invalid context, so an action that arrives after a failed start finds
    // none and is ignored.
    if (!_context) {
        return;
    }
    switch (action.ActionType) {
        case DExpeditionFloorSelectViewAction::Type::SelectDifficulty:
            EnterState<ExpeditionDifficultySelectGameState>(
                New<ExpeditionDifficultySelectGameState::Context>(_context->Definition));
            return;
        case DExpeditionFloorSelectViewAction::Type::ShowInfo:
            _dispatchSystem->Dispatch(DPopupRequestAction{
                TypeOf<ExpeditionInfoPopupController>(),
                New<ExpeditionInfoPopupController::Context>("EXPEDITION_INFO_TITLE", "EXPEDITION_INFO"),
                nullptr,
                {this, [] { return true; }}});
            return;
        case DExpeditionFloorSelectViewAction::Type::ShowCollection:
            EnterState<InventoryGameState>();
            return;
    }
}

void ExpeditionFloorSelectController::HandleDispatchAction(DFloorIndexChangedAction action) {
    // An index of -1 means that no floor is near the camera; the view then keeps the last floor it
    // was told of.
    if (action.Index >= 0 && _view) {
        _view->FloorIndexChanged(action.Index);
    }
}

void ExpeditionFloorSelectController::HandleDispatchAction(DExpeditionFloorSelectedAction action) {
    if (!_scene || !_context) {
        return;
    }
    const int floor = action.Floor;
    // The animation plays first, and its callback saves the floor and opens the board. The floor
    // is thus remembered as visited once it has really been entered, and the next visit in the
    // same season can start there.
    _scene->PlayEnterFloor(
        floor, {this, [this, floor] {
                    _accountPrefs->SetPlayerInt(PlayerPrefsKeys::EXPEDITION_LAST_VISITED_FLOOR, floor);
                    _swipeTransitionController->EnterState<ExpeditionBoardGameState>(
                        New<ExpeditionBoardGameState::Context>(floor, _context->Definition, _context->Status,
                                                               std::nullopt, false, false));
                }});
}

void ExpeditionFloorSelectController::HandleDispatchAction(DMilestoneWidgetClickedAction action) {
    if (!_context) {
        return;
    }
    // The last argument names the bonus loot by season and type: a season id of 7 gives
    // 7:MilestoneRewards.
    EnterState<EventMilestoneRewardGameState>(New<EventMilestoneRewardGameState::Context>(
        action.MilestoneRewardsTableId, EventMilestoneRewardType::Personal, MilestoneTypes::Expeditions,
        std::nullopt, std::nullopt, static_cast<uint64_t>(Gamedata::BonusLootGameMode::Expedition),
        Format("{0}:{1}", _context->Definition->season_id(), MILESTONE_BONUS_LOOT_TYPE)));
}

// Needs neither context nor scene, since the chat opens as a popup over this screen and the state
// does not change.
void ExpeditionFloorSelectController::HandleDispatchAction(DChatPreviewIconWidgetAction action) {
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<ChatPopupController>(),
                                                  New<ChatPopupController::Context>(action.Channel, true)});
}

}  // namespace Taviolo
