/*
 * Runs the screen of an arena that has not started yet. Initialize queues three jobs, for the
 * scene, the view and the tabbed popup, and Ready then shows the stage and finishes the feature.
 * Afterwards the controller answers footer and progress widget taps and ticks the phase
 * controller. When the preview phase of its own arena expires, it blocks input, requests the arena
 * statuses and enters the arena anew, while the game state refuses to be navigated back into.
 */
#include "events/arena/preview/lta_preview_event_controller.h"

#include "events/arena/model/lta_phase_controller.h"
#include "events/arena/model/lta_state_utils.h"
#include "events/arena/squad/lta_squad_select_scene.h"
#include "events/arena/tabs/lta_units_rewards_tab_controller.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/popups/popup_controller_registry.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/services/lta_service.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(LtaPreviewEventController);
REGISTER_TYPE(LtaPreviewEventGameState);
REGISTER_VIEW(LtaPreviewEventView);

void LtaPreviewEventGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<LtaPreviewEventController>(context);
    // Has to follow the creation call, since it reads the controller that call registers. The
    // typed reference serves CanBeNavigatedBackInto.
    _previewEventController = Cast<LtaPreviewEventController>(_featureController);
}

bool LtaPreviewEventGameState::CanBeNavigatedBackInto() const {
    // Without a controller nothing speaks against returning. Once the preview has expired, going
    // back would show a screen whose phase is over.
    return !_previewEventController || !_previewEventController->LeavingStateFromPhaseChange();
}

void LtaPreviewEventController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _context = Cast<LtaPreviewEventGameState::Context>(context);
    // Everything below reads _context, so a context of the wrong type ends here, before the phase
    // controller exists. Shutdown and TickUpdate check that pointer for this reason.
    if (!_context) {
        FeatureInitializeFailed("Failed to initialize the context!");
        return;
    }
    _leavingStateFromPhaseChange = false;
    _ltaPhaseController = Scope().Instantiate<LtaPhaseController>();
    _ltaPhaseController->Initialize();

    // Each job ends by calling its done action; a path that forgot it would keep Ready from
    // running.
    const auto jobs = New<SyncJobExecutor>();
    // No failure path of its own: a scene that does not come is answered by the base, with the generic error
    // and the way back.
    jobs->Add({this, [this](Action done) {
                   LoadAndRegisterScene<SquadSelectScene>(SCENE_NAME,
                                                          {this,
                                                           [this, done](const Ref<SquadSelectScene>& scene) {
                                                               _scene = scene;
                                                               done();
                                                           }},
                                                          nullptr, false);
               }});
    jobs->Add({this, [this](Action done) {
                   LoadAndRegisterView<LtaPreviewEventView>(
                       {this,
                        [this, done](const Ref<LtaPreviewEventView>& view) {
                            _view = view;
                            // The view is stored and Enter announced before done, so both have
                            // happened by the time the job ends.
                            _dispatchSystem->Dispatch(DLtaPreviewEventViewAction{
                                DLtaPreviewEventViewAction::Type::Enter, _context->LimitedTimeArena});
                            done();
                        }},
                       false);
               }});
    jobs->Add({this, [this](Action done) { AutoShowTabUiForPreviewMode(done); }});
    jobs->Execute({this, &LtaPreviewEventController::Ready});
}

// The scene and view have been loaded without being shown by this class; here they appear
// together, ahead of the finish call.
void LtaPreviewEventController::Ready() {
    if (_view) {
        _view->Show(true);
    }
    if (_scene) {
        _scene->Show(true);
        _scene->WorldSlotMarkerRoot()->SetActive(false);
        // An arena scene starts on its squad side: the squad root and default camera go on, while
        // the chest markers, ranking root and chest camera go off. A scene of another type skips
        // this and keeps its slot marker root off.
        if (const auto arenaScene = Cast<LtaSquadSelectScene>(_scene)) {
            arenaScene->PvpChestMarkersRoot()->SetActive(false);
            arenaScene->WorldSlotMarkerRoot()->SetActive(true);
            arenaScene->SetSquadSelectWorldRootActive(true);
            arenaScene->SetRankingWorldRootActive(false);
            arenaScene->SetSquadSelectDefaultCameraActive(true);
            arenaScene->SetSquadSelectPvpChestCameraActive(false);
        }
    }
    FeatureInitializeFinish(_context);
}

/// A history that holds the tabbed popup reopens it by itself.
void LtaPreviewEventController::AutoShowTabUiForPreviewMode(Action completed) {
    // Asking for the popup here as well would open it twice. The early exits call completed
    // themselves, because no popup request will do it for them.
    if (_context->PopupHistory &&
        std::ranges::any_of(*_context->PopupHistory, [](const DPopupHistory& entry) {
            return entry.ControllerType == TypeOf<LtaUnitsRewardsTabController>();
        })) {
        completed();
        return;
    }
    const Message<Serverproto::LimitedTimeArena>& arena = _context->LimitedTimeArena;
    if (!arena) {
        completed();
        return;
    }
    // An id of 0 stands for no restriction and skips the lookup, so the popup context gets a null
    // pointer.
    const Gamedata::BattleRestriction* restriction =
        arena->battle_restriction() != 0 ? _gameDataDc->GetBattleRestriction(arena->battle_restriction())
                                         : nullptr;
    // A definition the game data lacks stays in the lists as an empty entry.
    LtaUnitsRewardsTabController::UnitDefs units;
    // One entry is added per whitelist id, so the list keeps the whitelist's length and order; the
    // spells below do the same. Readers must allow for empty entries.
    for (const uint64_t unitId : arena->unit_whitelist()) {
        units.push_back(_gameDataDc->GetUnitDefinition(unitId, true));
    }
    LtaUnitsRewardsTabController::SpellDefs spells;
    for (const uint64_t spellId : arena->spell_whitelist()) {
        spells.push_back(_gameDataDc->GetSpellDefinition(spellId, true));
    }
    // The popup opens on the units list with no board page stored. Completed travels with the
    // request as its initialized callback, so this job waits for the popup instead of ending at
    // the dispatch. Both lists are moved out and must not be read afterwards.
    _dispatchSystem->Dispatch(
        DPopupRequestAction{.PopupControllerType = TypeOf<LtaUnitsRewardsTabController>(),
                            .Context = New<LtaUnitsRewardsTabController::Context>(
                                LtaTabCategory::Units, LtaUnitsCategory::Units, std::nullopt, arena,
                                std::nullopt, restriction, std::move(units), std::move(spells), true, false),
                            .PopupInitializedCallback = completed});
}

void LtaPreviewEventController::RestorePopupHistory(const Ref<GameStateTransitionContext>& context,
                                                    Action completed) {
    // The history must be present, as value() throws on an empty optional.
    _popupControllerRegistry->Restore(context->PopupHistory.value(), std::move(completed), true);
}

void LtaPreviewEventController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    AFeatureController::Shutdown();
    // Null when Initialize stopped at a wrong context. The phase controller goes after the base
    // class has shut down.
    if (_ltaPhaseController) {
        _ltaPhaseController->Shutdown();
    }
}

void LtaPreviewEventController::TickUpdate() {
    AFeatureController::TickUpdate();
    if (_ltaPhaseController) {
        _ltaPhaseController->TickUpdate();
    }
}

// Enter, dispatched when the view loads, needs no answer from this controller.
void LtaPreviewEventController::HandleDispatchAction(DLtaPreviewEventViewAction) {}

void LtaPreviewEventController::HandleDispatchAction(DLtaFooterViewAction action) {
    // The cases below dereference the arena, so a tap without one is dropped, even for the chat
    // and the store.
    if (!_context || !_context->LimitedTimeArena) {
        return;
    }
    const Message<Serverproto::LimitedTimeArena>& arena = _context->LimitedTimeArena;
    switch (action.ActionType) {
        case DLtaFooterViewAction::Type::ChatWidget:
            LtaStateUtils::OpenChat(*_dispatchSystem, action.ChatChannel);
            return;
        case DLtaFooterViewAction::Type::Info:
            LtaStateUtils::OpenInfo(*_dispatchSystem, arena);
            return;
        case DLtaFooterViewAction::Type::Milestones: {
            // The definition is looked up by id together with the arena's start time. When none is
            // found the player stays on this screen and the error is logged.
            const auto definition = _leaderBoardChallengeDc->GetLeaderboardChallengeDefinition(
                arena->leaderboard_challenge_definition(), arena->start_time());
            if (definition) {
                EnterMilestones(definition->milestone_rewards().id());
            } else {
                LogError("No leaderboard challenge {0} for the arena's milestones",
                         arena->leaderboard_challenge_definition());
            }
            return;
        }
        case DLtaFooterViewAction::Type::Store:
            OpenStore(action.StoreTabs);
            return;
        default:
            return;
    }
}

// Shared by the footer, which finds the table id through the challenge definition, and the
// progress widget, which brings it in its action.
void LtaPreviewEventController::EnterMilestones(uint64_t milestoneRewardsTableId) {
    EnterState<EventMilestoneRewardGameState>(LtaStateUtils::PersonalMilestones(milestoneRewardsTableId));
}

void LtaPreviewEventController::OpenStore(const std::vector<uint64_t>& storeTabs) {
    // The last argument lets the callee ask whether this controller has since shut down.
    LtaStateUtils::OpenStore(
        New<WidgetDependencyContainer>(Ref<Container>(&Scope()), _dispatchSystem.Get(), _lm.Get()), storeTabs,
        {this, &LtaPreviewEventController::IsShutdown});
}

void LtaPreviewEventController::HandleDispatchAction(DLtaPhaseElapsedAction action) {
    // The action can report changes for other arenas or phases; only the end of this arena's
    // Preview phase goes further.
    if (!_context || !_context->LimitedTimeArena ||
        !LtaPhaseUtils::DidPhaseExpire(action.PhaseChanges, _context->LimitedTimeArena->definition_id(),
                                       LtaPhaseController::Phase::Preview)) {
        return;
    }
    // Set before anything leaves the screen, because CanBeNavigatedBackInto reads it to keep the
    // expired preview out of back navigation.
    _leavingStateFromPhaseChange = true;
    // Taken before the request goes out, so no tap gets in between the expiry and the answer.
    _requestScrim.Take(_dispatchSystem.Get());
    const auto reenter = [this] {
        // The scrim is released before the next state is entered, so that this screen's hold does
        // not carry over into it. The arena is read from the context when this runs, not when the
        // request is sent.
        _requestScrim.Release();
        LtaStateUtils::Enter(
            New<WidgetDependencyContainer>(Ref<Container>(&Scope()), _dispatchSystem.Get(), _lm.Get()),
            _context->LimitedTimeArena);
    };
    // The statuses are requested before entering, and entering is left to the done callback. The
    // failure callback only logs. The silence check ties the answer to this controller's life, as
    // the callbacks use its members.
    _ltaService->GetLimitedTimeArenaStatuses(
        NewMessage<Serverproto::GetLimitedTimeArenaStatusesRequest>(),
        {.failure = {this,
                     [this](int64_t code) { LogError("GetLimitedTimeArenaStatuses rpc failed: {0}", code); }},
         .done = {this, reenter},
         .silence = {this, &LtaPreviewEventController::IsShutdown}});
}

void LtaPreviewEventController::HandleDispatchAction(DLtaLeaderboardProgressWidgetAction action) {
    // Other action types from the widget are ignored. No arena is needed here, since the action
    // itself carries the table id.
    if (action.ActionType == DLtaLeaderboardProgressWidgetAction::Type::Clicked) {
        EnterMilestones(action.MilestoneRewardsTableId);
    }
}

}  // namespace Taviolo
