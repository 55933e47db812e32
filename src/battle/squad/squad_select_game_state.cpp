/*
 * Opens the squad screen for the context it is entered with and runs it until it is left. Entering
 * fills the context from the saved squad where it carries none, picks a lobby by the context's
 * type and queues the controllers' initialization as asynchronous jobs; FinishControllers then
 * ends the start-up in a fixed order. The controller members are the shared state: Entering and
 * its jobs set them, the other methods test them for null, and Exiting clears them, so a later
 * entry does not meet an old lobby.
 */
#include "battle/squad/squad_select_game_state.h"

#include "battle/squad/squad_select_controller.h"
#include "engine/core/lists.h"
#include "events/arena/services/lta_pvp_lobby_controller.h"
#include "events/arena/services/lta_squad_select_controller.h"
#include "events/expedition/services/exp_squad_select_controller.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/logging/log_metadata_actions.h"
#include "framework/states/game_state_actions.h"
#include "framework/states/game_state_roles.h"
#include "player/model/player_domain_controller.h"
#include "social/pvp/services/pvp_lobby_controller.h"
#include "social/pvp/services/social_pvp_lobby_controller.h"

namespace Taviolo {

REGISTER_TYPE(SquadSelectGameState);

void SquadSelectGameState::Entering(const Ref<ITransitionContext>& transitionContext) {
    const Ref<AContext> context = Cast<AContext>(transitionContext);
    if (!context) {
        LogError("The squad screen needs a squad context");
        LeaveForHome();
        return;
    }
    _dispatch->Dispatch(DSetLogMetadataAction{"battle", context->LogMetadataBattle, false});
    // One id in either list is enough to keep the context's squad. An id of 0 counts too, since it
    // still takes a place in the list: four emptied unit slots give {0, 0, 0, 0}, which is not
    // empty.
    if (context->SquadUnitIds().empty() && context->SquadSpellIds().empty()) {
        FillFromSavedSquad(*context);
    }

    const auto jobs = New<AsyncJobExecutor>();
    if (Is<PvpContext>(context)) {
        // On false ResolveLobby has already sent the player home, so the jobs are dropped
        // unexecuted.
        if (!ResolveLobby(_pvpLobbyController)) {
            return;
        }
        jobs->Add({this, [this](Action completed) { _pvpLobbyController->Initialize(completed); }});
    } else if (const auto lta = Cast<LtaPvpContext>(context)) {
        if (!ResolveLobby(_ltaPvpLobbyController)) {
            return;
        }
        jobs->Add({this, [this, lta](Action completed) {
                       _ltaPvpLobbyController->Initialize(lta->LimitedTimeArenaData, completed);
                   }});
    } else if (const auto social = Cast<SocialPvpContext>(context)) {
        // SocialPvpContext is a base type, so this branch also takes the contexts for sending and
        // accepting a challenge.
        if (!ResolveLobby(_socialPvpLobbyController)) {
            return;
        }
        jobs->Add({this, [this, social](Action completed) {
                       _socialPvpLobbyController->Initialize(social, completed);
                   }});
    }
    jobs->Add({this, [this, context](Action completed) {
                   if (Is<LtaPvpContext>(context)) {
                       // The controller is kept a second time under its own type, because
                       // CanBeNavigatedBackInto asks it about this mode alone.
                       _ltaSquadSelectController = Scope().Resolve<LtaSquadSelectController>();
                       _squadSelectController = _ltaSquadSelectController;
                   } else if (Is<ExpBattleContext>(context)) {
                       _expSquadSelectController = Scope().Resolve<ExpSquadSelectController>();
                       _squadSelectController = _expSquadSelectController;
                   } else {
                       _squadSelectController = Scope().Instantiate<SquadSelectController>();
                   }
                   _featureController = _squadSelectController;
                   _squadSelectController->HoldUntilStarted(TakeTheCover());
                   _squadSelectController->Initialize(context, completed);
               }});
    jobs->Execute({this, &SquadSelectGameState::FinishControllers});
}

template <class TLobby>
bool SquadSelectGameState::ResolveLobby(Ref<TLobby>& lobby) {
    lobby = Scope().TryResolve<TLobby>();
    if (!lobby) {
        LogError("The squad screen has no {0} for its mode", TypeOf<TLobby>().Name());
        LeaveForHome();
    }
    return static_cast<bool>(lobby);
}

/// Without what it needs, the screen could never start: the way home takes over its cover.
void SquadSelectGameState::LeaveForHome() {
    _dispatch->Dispatch(DEnterGameStateAction{.State = Scope().Resolve<GameStateRoles>()->Home,
                                              .Cover = DShowScrimAction::ForStateChange()});
}

void SquadSelectGameState::FillFromSavedSquad(AContext& context) const {
    const auto saved = _playerDC->GetSquadSelection(context.GameMode, context.SquadSelectSlot());
    if (!saved) {
        return;
    }
    // An empty saved list leaves the context's list untouched; the leader below is taken in either
    // case.
    if (!saved->unit_ids().empty()) {
        context.UpdateUnits(Lists::ToVector(saved->unit_ids()));
    }
    if (!saved->spell_ids().empty()) {
        context.UpdateSpells(Lists::ToVector(saved->spell_ids()));
    }
    context.UpdateLeader(saved->leader_unit_id());
}

/// The arena lobbies come before the squad, the friendly one after it.
void SquadSelectGameState::FinishControllers() {
    // The jobs can end after the player has left, when Exiting has already dropped the
    // controllers.
    if (HasExited() || !_squadSelectController) {
        return;
    }
    if (_pvpLobbyController) {
        // The lobby takes the response that the squad controller holds, so this cannot run before
        // that controller exists.
        _pvpLobbyController->FinishFeatureInitialization(_squadSelectController->PvpLobbyResponse());
    }
    if (_ltaPvpLobbyController) {
        _ltaPvpLobbyController->FinishFeatureInitialization();
    }
    _squadSelectController->FinishFeatureInitialization();
    if (_socialPvpLobbyController) {
        _socialPvpLobbyController->FinishFeatureInitialization();
    }
}

void SquadSelectGameState::Exiting() {
    AGameState::Exiting();
    // The squad controllers are merely released here, while the lobbies are also shut down, which
    // has to precede clearing their pointers.
    _squadSelectController = nullptr;
    _ltaSquadSelectController = nullptr;
    _expSquadSelectController = nullptr;
    if (_pvpLobbyController) {
        _pvpLobbyController->Shutdown();
    }
    if (_ltaPvpLobbyController) {
        _ltaPvpLobbyController->Shutdown();
    }
    if (_socialPvpLobbyController) {
        _socialPvpLobbyController->Shutdown();
    }
    _pvpLobbyController = nullptr;
    _ltaPvpLobbyController = nullptr;
    _socialPvpLobbyController = nullptr;
}

void SquadSelectGameState::TickUpdate() {
    AGameState::TickUpdate();
    // Entering takes one lobby branch at most, so no more than one of the three is set. The
    // pointer is set before the jobs run, so a tick can reach a lobby that is still initializing.
    if (_pvpLobbyController) {
        _pvpLobbyController->TickUpdate();
    }
    if (_ltaPvpLobbyController) {
        _ltaPvpLobbyController->TickUpdate();
    }
    if (_socialPvpLobbyController) {
        _socialPvpLobbyController->TickUpdate();
    }
}

bool SquadSelectGameState::CanBeNavigatedBackInto() const {
    // Before a controller exists, and in the modes without one of these two, going back is
    // allowed.
    if (_ltaSquadSelectController) {
        return !_ltaSquadSelectController->IsLeavingForPhaseChange();
    }
    if (_expSquadSelectController) {
        return !_expSquadSelectController->IsLeavingForBusyBattle();
    }
    return true;
}

}  // namespace Taviolo
