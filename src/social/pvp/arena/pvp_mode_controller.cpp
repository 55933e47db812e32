/*
 * Runs the arena hub, from loading its data to leaving for the chosen mode. The opening jobs fetch
 * the limited-time arenas if unlocked, load the view and start the phase controller, after which
 * ShowData hands the lists to the view. When a phase elapses, the same fetch and ShowData run
 * again under a scrim. Taps arrive as dispatched actions and become state changes or a popup
 * request.
 */
#include "social/pvp/arena/pvp_mode_controller.h"

#include "app/services/feature_lock_controller.h"
#include "battle/squad/squad_select_game_state.h"
#include "events/arena/model/lta_phase_controller.h"
#include "events/arena/model/lta_state_utils.h"
#include "events/daily/widgets/daily_pvp_reward_helper.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "events/model/event_domain_controller.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "home/model/hud_config.h"
#include "net/services/leaderboard_challenge_service.h"
#include "net/services/lta_service.h"
#include "player/inventory/inventory_game_state.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/chat/popup/chat_popup_controller.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"
#include "social/pvp/arena/pvp_mode_view.h"

namespace Taviolo {

REGISTER_TYPE(PvpModeController);

using Feature = Gamedata::LockableFeature;

void PvpModeController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _context = Cast<PvpModeGameState::TransitionContext>(context);
    // With a context of another type the opening ends here, with no view, reward helper or phase
    // controller. TickUpdate and Shutdown check for null for this reason too.
    if (!_context) {
        FeatureInitializeFinish(nullptr);
        return;
    }
    // Created before the jobs run, because the view's load callback initializes it with the view's
    // reward widget.
    _dailyPvpRewardHelper = Scope().Instantiate<DailyPvpRewardHelper>();

    const auto jobs = New<SyncJobExecutor>();
    // Only the player's own list counts here: the server's disabled features do not stop the fetch.
    if (_featureLockController->IsUnlocked(Feature::LimitedTimeArena)) {
        jobs->Add({Weak{this}, [this](Action done) { GetLimitedTimeArenaData(done); }});
    }
    jobs->Add({Weak{this}, [this](Action loaded) {
                   // The job reports itself loaded last, once _view is stored and the reward
                   // helper is bound to its widget.
                   const auto keep = [this, loaded](const Ref<PvpModeView>& view) {
                       _view = view;
                       _dailyPvpRewardHelper->Initialize(view->PvpRewardWidget());
                       // The modes stay open past the day's end; the day's stars then are the new day's.
                       _dailyPvpRewardHelper->FollowTheDay();
                       ShowHud(DHudConfig::NoCurrencyAndEnergy());
                       loaded();
                   };
                   LoadAndRegisterView<PvpModeView>({this, keep});
               }});
    jobs->Add({Weak{this}, [this](Action done) {
                   _ltaPhaseController = Scope().Instantiate<LtaPhaseController>();
                   _ltaPhaseController->Initialize();
                   done();
               }});
    // The view gets its data only after the jobs, when the arena lists are filled. If limited-time
    // arenas are locked, the three lists are empty here.
    jobs->Execute({this, [this] {
                       ShowData();
                       FeatureInitializeFinish(_context);
                   }});
}

void PvpModeController::ShowData() {
    if (_view) {
        _view->SetData(_activeArenas, _celebrationArenas, _previewArenas, _context->HomePvpResponse,
                       _context->HomeBattleSelectResponse);
    }
}

void PvpModeController::GetLimitedTimeArenaData(Action finished) {
    // The order matters: the refill reads the arenas from the event domain controller, so it has
    // to follow the request. The request takes no success callback, and its failure is only
    // logged; the refill then works with what the domain controller holds.
    const auto jobs = New<SyncJobExecutor>();
    jobs->Add({Weak{this}, [this](Action done) {
                   const auto failed = [](int64_t code) {
                       Log::Warning(LogCategory::Service, "GetCurrentLimitedTimeArenas rpc failed: {0}",
                                    code);
                   };
                   _ltaService->GetCurrentLimitedTimeArenas(
                       NewMessage<Serverproto::GetCurrentLimitedTimeArenasRequest>(),
                       {.failure = {this, failed},
                        .done = done,
                        .silence = {this, &PvpModeController::IsShutdown}});
               }});
    jobs->Add({Weak{this}, [this](Action done) { RefillArenaLists(done); }});
    jobs->Execute(finished);
}

/// The lists are refilled in place, so that the view's rows keep pointing at the current arenas.
void PvpModeController::RefillArenaLists(Action finished) {
    _activeArenas = _eventDc->GetActiveLtas(false);
    _celebrationArenas = _eventDc->GetCelebrationLtas();
    _previewArenas = _eventDc->GetPreviewLtas();
    // One missing definition in any of the three lists is enough to request the challenges, and a
    // single request serves them all. With two active arenas known and one preview arena unknown,
    // the request is sent once. When nothing is missing, the refill finishes without a call.
    if (GetAreAllLeaderboardsAvailable(_activeArenas) && GetAreAllLeaderboardsAvailable(_celebrationArenas) &&
        GetAreAllLeaderboardsAvailable(_previewArenas)) {
        finished();
        return;
    }
    const auto failed = [](int64_t code) {
        Log::Error(LogCategory::Service,
                   "Error getting current leaderboard challenge definitions, err code {0}", code);
    };
    _leaderboardChallengeService->GetCurrentLeaderboardChallenges(
        NewMessage<Serverproto::GetCurrentLeaderboardChallengesRequest>(),
        {.failure = {this, failed}, .done = finished, .silence = {this, &PvpModeController::IsShutdown}});
}

bool PvpModeController::GetAreAllLeaderboardsAvailable(const Arenas& arenas) const {
    // An empty list counts as available, so having no arenas triggers no request. The start time
    // is part of the lookup: knowing definition 7 for one start is not enough for an arena that
    // uses definition 7 with another start.
    return std::ranges::all_of(arenas, [this](const Message<Serverproto::LimitedTimeArena>& arena) {
        return static_cast<bool>(_leaderboardChallengeDc->GetLeaderboardChallengeDefinition(
            arena->leaderboard_challenge_definition(), arena->start_time()));
    });
}

Ref<GameStateTransitionContext> PvpModeController::CreateContext() {
    // This is the object Initialize stored, so it carries the same two home replies; it is null if
    // the cast failed there.
    return _context;
}

void PvpModeController::TickUpdate() {
    AFeatureController::TickUpdate();
    // The parts are created at different points of the opening, so each is ticked only once it
    // exists.
    if (_ltaPhaseController) {
        _ltaPhaseController->TickUpdate();
    }
    if (_view) {
        _view->TickUpdate();
    }
    if (_dailyPvpRewardHelper) {
        _dailyPvpRewardHelper->TickUpdate();
    }
}

void PvpModeController::Shutdown() {
    // A read that answers after the screen has gone never lifts the scrim.
    _phaseScrim.Release();
    AFeatureController::Shutdown();
    // With the view cleared, later calls of ShowData and EnterLta do nothing.
    _view = nullptr;
    if (_ltaPhaseController) {
        _ltaPhaseController->Shutdown();
    }
    if (_dailyPvpRewardHelper) {
        _dailyPvpRewardHelper->Shutdown();
    }
}

void PvpModeController::EnterPvpArena() {
    // The season id becomes the event's name as text, for example 12 as "12"; without an active
    // season the name is empty. The event is dispatched before the state change.
    const std::optional<uint64_t> season = _passportSeasonUtility->GetCurrentActivePassportSeasonId();
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{
        .ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
        .Name = season ? std::to_string(*season) : std::string{},
        .St1 = "PROG",
        .St2 = "BTN_ARENA",
        .St3 = "UI",
    });
    EnterState<SquadSelectGameState>(New<SquadSelectGameState::PvpContext>());
}

void PvpModeController::EnterLta(const Message<Serverproto::LimitedTimeArena>& arena) {
    // The view is needed as well as the arena, because entering uses the view's widget
    // dependencies.
    if (_view && arena) {
        LtaStateUtils::Enter(_view->WidgetDependencies(), arena);
    }
}

void PvpModeController::HandleDispatchAction(DPvpModeViewAction action) {
    switch (action.ActionType) {
        using enum DPvpModeViewAction::Type;
        case EnterPvpArena:
            // The using enum above brings in enumerators called EnterPvpArena and EnterLta, which
            // hide the methods of the same names inside this switch; this-> reaches the methods.
            return this->EnterPvpArena();
        case EnterLta:
            return this->EnterLta(action.LtaData);
        case Emotes:
            return EnterState<InventoryGameState>(
                New<InventoryGameState::Context>(InventoryGameState::Tab::Emotes, -1, -1, -1));
        case ChatWidget:
            return _dispatchSystem->Dispatch(
                DPopupRequestAction{TypeOf<ChatPopupController>(),
                                    New<ChatPopupController::Context>(Serverproto::ClubChannel, true)});
    }
}

void PvpModeController::HandleDispatchAction(DLtaLeaderboardProgressWidgetAction action) {
    // Only a click leads to the milestone rewards; the widget's other action types are ignored.
    if (action.ActionType != DLtaLeaderboardProgressWidgetAction::Type::Clicked) {
        return;
    }
    EnterState<EventMilestoneRewardGameState>(New<EventMilestoneRewardGameState::Context>(
        action.MilestoneRewardsTableId, EventMilestoneRewardType::Personal,
        MilestoneTypes::LeaderboardChallenge));
}

void PvpModeController::HandleDispatchAction(DLtaPhaseElapsedAction) {
    _phaseScrim.Take(_dispatchSystem.Get());
    // Runs the same fetch as the opening. ShowData comes before the release, so taps are held
    // until the view has been given the refilled lists.
    GetLimitedTimeArenaData({this, [this] {
                                 ShowData();
                                 _phaseScrim.Release();
                                 HideAllScrims();
                             }});
}

}  // namespace Taviolo
