/*
 * Loads the dialog manager and the list view, shows the definition's difficulties and waits for a
 * row to be chosen. A chosen index has to pass the guard and the role check before it becomes a
 * start request, and the status in the answer leads on to the floors. Each tick also compares the
 * end time with the synced clock, and once it has passed the next definition is fetched. The start
 * and that fetch share one scrim, which their answers and Shutdown release.
 */
#include "events/expedition/difficulty_select/expedition_difficulty_select_controller.h"

#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "events/expedition/difficulty_select/expedition_difficulty_select_view.h"
#include "events/expedition/floor_select/expedition_floor_select_game_state.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "home/model/hud_config.h"
#include "home/screen/home_game_state.h"
#include "net/services/expedition_service.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(ExpeditionDifficultySelectGameState);

void ExpeditionDifficultySelectGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<ExpeditionDifficultySelectController>(context);
}

void ExpeditionDifficultySelectController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _context = Cast<ExpeditionDifficultySelectGameState::Context>(context);
    // A start whose answer never came may have set the club out: a second one would start the run afresh.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    _guard->SetRead({Weak{this}, &ExpeditionDifficultySelectController::ReadRunAgain});
    if (!_context || !_context->Definition) {
        // The cast may have succeeded with an empty definition, so the context is dropped here;
        // the null then makes the handler of a chosen row return early.
        _context = nullptr;
        FeatureInitializeFailed("Didn't have valid transition context");
        return;
    }
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({Weak{this}, [this](Action done) { _dialogManager->Initialize(done); }});
    jobs->Add({Weak{this}, [this](Action loaded) {
                   LoadAndRegisterView<ExpeditionDifficultySelectView>(
                       {this, [this, loaded](const Ref<ExpeditionDifficultySelectView>& view) {
                            _view = view;
                            ShowHud(DHudConfig::NoCurrencyAndEnergy());
                            loaded();
                        }});
               }});
    // Set before the jobs run, so TickUpdate notices an expedition that ends while the view is
    // still loading.
    _endTime = Chronos::FromServerTimestampS(_context->Definition->end_time());
    jobs->Execute({this, &ExpeditionDifficultySelectController::AllLoaded});
}

void ExpeditionDifficultySelectController::AllLoaded() {
    if (!_view) {
        return;
    }
    _view->SetData(*_context->Definition);
    FeatureInitializeFinish(_context);
}

void ExpeditionDifficultySelectController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    // Initialize creates the guard ahead of its context check, so it exists here even after a
    // failed initialization.
    _guard->Shutdown();
    AFeatureController::Shutdown();
    _dialogManager->Shutdown();
    _endTime.reset();
}

void ExpeditionDifficultySelectController::TickUpdate() {
    AFeatureController::TickUpdate();
    if (_view) {
        _view->TickUpdate();
    }
    _dialogManager->TickUpdate();
    if (_endTime && *_endTime < Chronos::SyncedRealTimeUtc()) {
        // Cleared before the request goes out; otherwise each tick until the answer would send
        // another one.
        _endTime.reset();
        FetchNextExpedition();
    }
}

void ExpeditionDifficultySelectController::FetchNextExpedition() {
    _requestScrim.Take(_dispatchSystem.Get());
    const auto fetched = [this](const Message<Serverproto::ExpeditionDefinitionResponse>& response) {
        // The new run has not been started by anyone: its floors are shown without a status.
        EnterState<ExpeditionFloorSelectGameState>(
            New<ExpeditionFloorSelectGameState::Context>(Share(response->definition()), nullptr));
    };
    // Either answer leaves this screen, to the new expedition's floors or to the home screen,
    // because the definition held here has run out.
    _expService->GetExpeditionDefinition(
        NewMessage<Serverproto::ExpeditionDefinitionRequest>(),
        {.success = {this, fetched},
         .failure = {this, [this] { EnterState<HomeGameState>(); }},
         .done = {this, [this] { _requestScrim.Release(); }},
         .silence = {this, &ExpeditionDifficultySelectController::IsShutdown}});
}

void ExpeditionDifficultySelectController::HandleDispatchAction(DExpeditionDifficultySelectViewAction) {}

void ExpeditionDifficultySelectController::HandleDispatchAction(DExpeditionSelectDifficulty action) {
    if (!_context) {
        return;
    }
    if (!_guard->IsSure()) {
        return;
    }
    // Compares role numbers: MEMBER_ROLE and whatever is numbered below it get the alert and no
    // request. A new role that may start a run must be numbered above it.
    if (_playerDc->Player()->club_role() <= Serverproto::MEMBER_ROLE) {
        _dialogManager->Alert(_lm->Localize("CLUB_EXPEDITION_MUST_BE_LEADER_TO_START"));
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    const auto request = NewMessage<Serverproto::StartExpeditionRequest>();
    // The row's index is sent as the difficulty itself, so the list must keep the order of the
    // definition's levels: the first row sends 0, the third 2.
    request->set_difficulty(static_cast<uint32_t>(action.Difficulty));
    const auto started = [this](const Message<Serverproto::StartExpeditionResponse>& response) {
        ShowFloors(Share(response->status()));
    };
    const auto failed = [this](int64_t code) {
        LogError("Error code: {0}", code);
        _guard->Refused(code);
    };
    _expService->StartExpedition(request,
                                 {.success = {this, started},
                                  .failure = {this, failed},
                                  .done = {this, [this] { _requestScrim.Release(); }},
                                  .silence = {this, &ExpeditionDifficultySelectController::IsShutdown}});
}

void ExpeditionDifficultySelectController::ReadRunAgain(const Callback<void(bool)>& finished) {
    const auto read = [this, finished](const Message<Serverproto::ExpeditionStatusResponse>& response) {
        // True says that the read worked, not that a run was found. It is reported before the
        // state may change, and the failure path reports false, so the guard hears back from both
        // answers.
        finished(true);
        // A run that has not started leaves the player on this list, free to choose a row.
        if (response->has_status() && response->status().started()) {
            ShowFloors(Share(response->status()));
        }
    };
    const auto failed = [this, finished](int64_t code) {
        LogError("reading the expedition's status again failed, code: {0}", code);
        finished(false);
    };
    _expService->GetExpeditionStatus(NewMessage<Serverproto::ExpeditionStatusRequest>(),
                                     {.success = {this, read},
                                      .failure = {this, failed},
                                      .silence = {this, &ExpeditionDifficultySelectController::IsShutdown}});
}

// Needs a context with a definition. The handler of a chosen row checks for it before a start is
// sent.
void ExpeditionDifficultySelectController::ShowFloors(const Message<Serverproto::ExpeditionStatus>& status) {
    EnterState<ExpeditionFloorSelectGameState>(
        New<ExpeditionFloorSelectGameState::Context>(_context->Definition, status));
}

}  // namespace Taviolo
