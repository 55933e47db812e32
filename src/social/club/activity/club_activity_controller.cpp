/*
 * Brings up the club activity screen and reloads it when the activities reset. Initialize queues
 * the view load and, for a club member, requests for the club and its activities; each job reports
 * back through its finished callback. Loaded then either fills and shows the view or fails the
 * feature. Request failures are only logged, so Loaded judges success by which fields were filled.
 * After that TickUpdate drives the view and watches the reset time.
 */
#include "social/club/activity/club_activity_controller.h"

#include "framework/jobs/job_executor.h"
#include "framework/tabs/tab_actions.h"
#include "framework/time/chronos.h"
#include "home/activities/player_activity_game_state.h"
#include "net/services/club_service.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "social/club/activity/club_activity_view.h"
#include "social/club/model/club_actions.h"
#include "social/hub/social_game_state.h"

namespace Taviolo {

REGISTER_TYPE(ClubActivityController);

void ClubActivityController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // Read once and passed on to Loaded, so the jobs queued and the data expected agree even if
    // the player's record changes while they run.
    const bool isInClub = PlayerExtensions::IsInAnyClub(_playerDc->Record());
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({this, &ClubActivityController::LoadView});
    if (isInClub) {
        jobs->Add({this, &ClubActivityController::RequestClub});
        jobs->Add({this, &ClubActivityController::RequestClubActivities});
    }
    jobs->Execute({this, [this, context, isInClub] { Loaded(context, isInClub); }});
}

void ClubActivityController::Loaded(const Ref<GameStateTransitionContext>& context, bool isInClub) {
    // Checked before anything else, as both outcomes below need the view.
    if (!_view) {
        FeatureInitializeFailed("Club Activity Initialize Failed");
        return;
    }
    // Having no club is a normal outcome: the view shows its own state for it and the feature
    // finishes rather than fails.
    if (!isInClub) {
        _view->SetNoClubData();
        _view->Show(true);
        FeatureInitializeFinish(context);
        return;
    }
    // A separate flag tells an answer with no activities, which is valid, from no answer at all;
    // testing the list for emptiness would fail a club that has none.
    if (!_club || !_hasActivities) {
        FeatureInitializeFailed("Club Activity Initialize Failed");
        return;
    }
    _view->SetData(_club, _activities, _resetTime);
    _view->Show(true);
    _dispatchSystem->Dispatch(DClubActivitiesShownAction{});
    FeatureInitializeFinish(context);
}

void ClubActivityController::LoadView(Action finished) {
    LoadAndRegisterView<ClubActivityView>({this,
                                           [this, finished](const Ref<ClubActivityView>& view) {
                                               // The view must be stored before finished is called,
                                               // since Loaded reads it from the field.
                                               _view = view;
                                               finished();
                                           }},
                                          false);
}

void ClubActivityController::RequestClub(Action finished) {
    auto request = NewMessage<Serverproto::ClubRequest>();
    request->set_id(_playerDc->Record().club_id());
    _clubService->GetClub(request, {.success = {this,
                                                [this](const auto& response) {
                                                    // An answer without a club leaves _club empty, which
                                                    // Loaded treats as a failure just like a failed
                                                    // request.
                                                    if (response->has_club()) {
                                                        _club = Share(response->club());
                                                    }
                                                }},
                                    .failure = {this,
                                                [](int64_t code) {
                                                    Log::Error(LogCategory::Service,
                                                               "request club failed, code: {0}", code);
                                                }},
                                    .done = finished,
                                    .silence = {this, &ClubActivityController::IsShutdown}});
}

void ClubActivityController::RequestClubActivities(Action finished) {
    const auto received = [this](const Message<Serverproto::ClubActivitiesResponse>& response) {
        _activities = ShareAll(response->activities());
        _hasActivities = true;
        _resetTime = Chronos::FromServerTimestampS(response->reset_timestamp());
        // Reloads only if the reset was still ahead when the answer came. With a reset at 12:00,
        // an answer at 11:50 arms the reload, while one at 12:01 does not; otherwise a reset time
        // already past would start a reload on the next tick, and again after each reload that
        // brought the same time.
        _reloadsAtReset = Chronos::SyncedRealTimeUtc() < _resetTime;
    };
    _clubService->ClubActivities(NewMessage<Serverproto::ClubActivitiesRequest>(),
                                 {.success = {this, received},
                                  .failure = {this,
                                              [](int64_t code) {
                                                  Log::Error(LogCategory::Service,
                                                             "request club activities failed: {0}", code);
                                              }},
                                  .done = finished,
                                  .silence = {this, &ClubActivityController::IsShutdown}});
}

void ClubActivityController::TickUpdate() {
    AFeatureController::TickUpdate();
    // Ticks can come while the jobs are still running, so nothing below runs until the feature has
    // finished initializing and has a view.
    if (!_featureInitialized || !_view) {
        return;
    }
    if (_club && _reloadsAtReset && _resetTime < Chronos::SyncedRealTimeUtc()) {
        // Once: the reload replaces this controller.
        _reloadsAtReset = false;
        // Selecting the club tab again is what makes the reload happen, with fresh requests from a
        // new controller.
        _dispatchSystem->Dispatch(
            DTabViewIndexSelectedAction{static_cast<int>(PlayerActivityGameState::Tab::Club)});
        // The view is not ticked in this pass, as its data has just expired.
        return;
    }
    _view->TickUpdate();
}

Ref<GameStateTransitionContext> ClubActivityController::CreateContext() {
    return New<PlayerActivityGameState::ClubContext>();
}

// Only FindClub leads anywhere, to the social screen opened with its club context; other action
// types are ignored here.
void ClubActivityController::HandleDispatchAction(DClubActivityViewAction action) {
    if (action.ActionType == DClubActivityViewAction::Type::FindClub) {
        EnterState<SocialGameState>(New<SocialGameState::ClubContext>());
    }
}

}  // namespace Taviolo
