/*
 * Runs the door choice from loading to leaving. The view and the list of tried doors must both be
 * there before the screen opens, and the view then loads the map before initialization counts as
 * finished. A pick starts the trying animation and the server request side by side. The two meet
 * in _doorState: the response writes it, and the end of a trying animation reads it to choose
 * between another round and the result. _hasSelectedDoor lets one pick through and also changes
 * what the back button does.
 */
#include "social/club/dungeon/club_dungeon_door_select_controller.h"

#include <algorithm>

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/kit/sequences/di_container_sequence_action.h"
#include "app/services/localization_extensions.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/rpc/internal_service_error.h"
#include "framework/sequencer/sequence_action.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "home/model/alert_text_actions.h"
#include "net/services/club_service.h"
#include "social/club/dungeon/club_dungeon_door_select_game_state.h"
#include "social/club/dungeon/club_dungeon_door_select_view.h"
#include "social/club/dungeon/club_dungeon_game_state.h"

namespace Taviolo {

class HomeGameState;

REGISTER_TYPE(ClubDungeonDoorSelectGameState);
REGISTER_TYPE(ClubDungeonDoorSelectController);

void ClubDungeonDoorSelectGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<ClubDungeonDoorSelectController>(context);
}

void ClubDungeonDoorSelectController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({Weak{this}, &ClubDungeonDoorSelectController::LoadView});
    jobs->Add({Weak{this}, &ClubDungeonDoorSelectController::RequestDoors});
    jobs->Execute({Weak{this}, [this, context] { Loaded(context); }});
}

void ClubDungeonDoorSelectController::LoadView(Action finished) {
    LoadAndRegisterView<ClubDungeonDoorSelectView>(
        {this,
         [this, finished](const Ref<ClubDungeonDoorSelectView>& view) {
             _doorSelectView = view;
             finished();
         }},
        false);
}

void ClubDungeonDoorSelectController::RequestDoors(Action finished) {
    _clubService->ClubDungeonDoors(
        NewMessage<Serverproto::ClubDungeonDoorsRequest>(),
        {.success = {this,
                     [this, finished](const Message<Serverproto::ClubDungeonDoorsResponse>& response) {
                         // An empty list still fills the optional and means that no door was tried
                         // yet, while an empty optional means that no successful answer came.
                         _failedDoors.emplace(response->failed_doors().begin(),
                                              response->failed_doors().end());
                         _mapTemplate = response->map_template();
                         finished();
                     }},
         .failure = {this,
                     [finished](int64_t code) {
                         Log::Error(LogCategory::Service, "request dungeon doors failed, code: {0}", code);
                         // finished has to run on failure as well, so that Loaded gets to see the
                         // empty _failedDoors and reports the feature as failed.
                         finished();
                     }},
         .silence = {this, &ClubDungeonDoorSelectController::IsShutdown}});
}

void ClubDungeonDoorSelectController::Loaded(const Ref<GameStateTransitionContext>& context) {
    if (!_doorSelectView || !_failedDoors) {
        FeatureInitializeFailed("Club Dungeon Door Select Initialize Failed");
        return;
    }
    // The view calls back even when the map could not be loaded, so the screen can open without
    // doors; HandleBackButton covers that case.
    _doorSelectView->Initialize(*_failedDoors, _mapTemplate, {this, [this, context] {
                                                                  _doorSelectView->Show(true);
                                                                  FeatureInitializeFinish(context);
                                                              }});
}

void ClubDungeonDoorSelectController::HandleDispatchAction(DClubDungeonDoorSelected action) {
    if (!_featureInitialized || _hasSelectedDoor || !_failedDoors) {
        return;
    }
    // With tried doors 0 and 2, a tap on 2 shows the alert and leaves the choice open, while a tap
    // on 1 goes on to be sent.
    if (std::ranges::find(*_failedDoors, static_cast<uint64_t>(action.DoorIndex)) != _failedDoors->end()) {
        _dispatchSystem->Dispatch(DAlertTextAction{
            _locManager->Localize("CLUB_DUNGEON_DOOR_ALREADY_TRIED_ALERT"), DAlertTextViewConfig::Negative});
        return;
    }
    _hasSelectedDoor = true;
    // The view has to know the door before the animation starts, because the sequencer's overrides
    // take the door and its position from the view.
    _doorSelectView->SetSelectedDoor(action.Door, action.DoorIndex);
    PlayDoorVisual(_doorSelectView->TrySequencer());
    SelectDoor(action.DoorIndex);
}

void ClubDungeonDoorSelectController::SelectDoor(int32_t doorIndex) {
    auto request = NewMessage<Serverproto::SelectClubDungeonDoorRequest>();
    request->set_selected_door(static_cast<uint64_t>(doorIndex));
    _clubService->SelectClubDungeonDoor(
        request, {.success = {this,
                              [this](const Message<Serverproto::SelectClubDungeonDoorResponse>& response) {
                                  // The answer is just stored here. The running animation plays
                                  // out, and its end action picks the result up.
                                  _doorState =
                                      response->correct_door() ? DoorState::Success : DoorState::Fail;
                              }},
                  .failure = {this,
                              [this](int64_t code) {
                                  Log::Error(LogCategory::Service,
                                             "request select dungeon door failed, code: {0}", code);
                                  // _doorState stays Unknown after a failure, so the trying
                                  // animation would go on repeating; leaving the screen is what
                                  // ends the wait.
                                  if (InternalServiceError::IsUnanswered(code)) {
                                      ReturnToDungeon();
                                      return;
                                  }
                                  // Led back to the dungeon at once, the player would not hear why the
                                  // door picked came to nothing: the refusal is acknowledged first.
                                  _systemDialogManager->Alert(
                                      LocalizationExtensions::LocalizeErrorOrCode(*_locManager, code),
                                      {this, [this] {
                                           // The player may have left with the back button while
                                           // the alert was open, and a second navigation would
                                           // then disturb whatever screen came next.
                                           if (!IsShutdown()) {
                                               ReturnToDungeon();
                                           }
                                       }});
                              }},
                  .silence = {this, &ClubDungeonDoorSelectController::IsShutdown}});
}

void ClubDungeonDoorSelectController::PlayDoorVisual(
    const Ref<ClubDungeonDoorSelectViewSequencer>& sequencer) {
    _activeSequencer = sequencer;
    // Without a sequencer no end action would follow and nothing would reveal the continue button,
    // so the player is taken back instead of being left waiting.
    if (!sequencer) {
        LogWarning("No sequencer found. Exiting to ClubDungeonGameState");
        ReturnToDungeon();
        return;
    }
    // Counts starts, not ends, and leaves the result animations out.
    if (sequencer == _doorSelectView->TrySequencer()) {
        ++_numDoorTrys;
    }
    const Ref<Container> container = _diContainer;
    _sequencerController->Play(
        sequencer, _doorSelectView,
        {this, [container](const Ref<Sequencer::ASequenceAction>& action) {
             if (auto* needy = dynamic_cast<IDiContainerSequenceAction*>(action.Get())) {
                 needy->SetDiContainer(container);
             }
         }});
}

void ClubDungeonDoorSelectController::HandleDispatchAction(DViewSequencerEndAction action) {
    // The end of a result animation stops here, so the result stays on screen until the player
    // continues or goes back.
    if (!_doorSelectView || action.Sequencer != Ref<ViewSequencer>(_doorSelectView->TrySequencer())) {
        return;
    }
    // With a minimum of 3, the pick starts play 1, its end starts play 2, and the end of that
    // starts play 3. When play 3 ends, the count is 3: a known answer leads to the result, an
    // Unknown one to play 4, and so on until the response is in.
    if (_numDoorTrys >= MIN_NUM_DOOR_TRYS && _doorState != DoorState::Unknown) {
        // A door that grows or shrinks says little by itself: the answer is told in words as it plays.
        _doorSelectView->ShowResult(_doorState == DoorState::Success);
        PlayDoorVisual(_doorState == DoorState::Success ? _doorSelectView->SuccessSequencer()
                                                        : _doorSelectView->FailSequencer());
        return;
    }
    PlayDoorVisual(_doorSelectView->TrySequencer());
}

void ClubDungeonDoorSelectController::HandleDispatchAction(DClubDungeonDoorSelectViewAction action) {
    switch (action.ActionType) {
        case DClubDungeonDoorSelectViewAction::Type::SkipAnimation:
            if (_activeSequencer) {
                _activeSequencer->EndImmediately();
            }
            // Skipping waives the remaining compulsory plays, not the answer: if _doorState is
            // still Unknown at the next end, the trying animation runs once more.
            _numDoorTrys = MIN_NUM_DOOR_TRYS;
            break;
        case DClubDungeonDoorSelectViewAction::Type::Continue:
            ReturnToDungeon();
            break;
    }
}

// After a pick, back leaves for the dungeon even if the answer is still out. With the doors on
// screen and none picked yet, it does nothing.
void ClubDungeonDoorSelectController::HandleBackButton(const Ref<AView>&) {
    if (_hasSelectedDoor) {
        ReturnToDungeon();
        return;
    }
    // Without its map there is no door to pick, and the dungeon would only hand the player back here while
    // the choice is pending: the way out is home.
    if (_featureInitialized && _doorSelectView && !_doorSelectView->MapWidget()) {
        EnterState<HomeGameState>();
    }
}

void ClubDungeonDoorSelectController::ReturnToDungeon() {
    // Back where the battle was started from, so that the dungeon's own way back still leads to the club.
    _stateHistoryTracker->NavigateBackTo<ClubDungeonGameState>();
}

void ClubDungeonDoorSelectController::TickUpdate() {
    AFeatureController::TickUpdate();
    _sequencerController->TickUpdate();
}

void ClubDungeonDoorSelectController::Shutdown() {
    AFeatureController::Shutdown();
    // With the view gone, an end action that still arrives is dropped by the null check in its
    // handler instead of starting another animation.
    _doorSelectView = nullptr;
    _sequencerController->Shutdown();
}

}  // namespace Taviolo
