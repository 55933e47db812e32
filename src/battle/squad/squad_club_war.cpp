// The club war's attack on a defence squad, and the making of the player's own defence squads.

#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/telemetry_utility.h"
#include "battle/services/remote_battle_state_transition_controller.h"
#include "battle/squad/squad_select_controller.h"
#include "engine/core/lists.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/localization/localization_manager.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "framework/time/procrastinator.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/owned_records.h"
#include "net/proto_util.h"
#include "net/services/battle_service.h"
#include "net/services/club_service.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/club_war/battle/club_war_battle_game_state.h"
#include "social/club_war/map/club_war_game_state.h"

namespace Taviolo {

// Sends the squad composed on the squad screen to the server, either to attack a defence in the
// club war or to be kept as a defence of the player's own. Both paths fill a request, take the
// start scrim and give the service handlers that run later, so these capture the request and a
// counted reference to the context. Every outcome passes through StartAnswered before it does
// anything else. An attack ends in the battle state, on an alert or, when its battle data can't be
// read, back on the squad screen; a defence ends by navigating back.
class HomeGameState;

using State = SquadSelectGameState;

// --- The attack

void SquadSelectController::StartClubWarBattle(const State::ClubWarContext& context) {
    // Captured by the success handler as well, which reads units, leader and spells back from it.
    // Telemetry so reports the squad that was sent, not whatever the slots hold when the answer
    // arrives.
    const auto request = NewMessage<Serverproto::ClubWarBattleStartRequest>();
    PopulateBattleRequestSquad(*request->mutable_units(), *request->mutable_spells());
    request->set_leader_unit(SquadLeaderUnitId());
    request->set_gd_node_id(context.GdNodeId);
    request->set_defense_id(context.DefenseId);
    // The handlers run after this call has returned, so they hold this reference and not the
    // parameter, whose lifetime is the caller's. It relies on _context being the war context that
    // the caller passes in.
    const Ref<State::ClubWarContext> war = Cast<State::ClubWarContext>(_context);
    const auto backToWar = [this] { _stateHistoryTracker->NavigateBackTo<ClubWarGameState>(); };
    const auto started = [this, request, war,
                          backToWar](const Message<Serverproto::ClubWarBattleStartResponse>& reply) {
        // Named so that it lasts until the handler returns, through each early return as well; an
        // unnamed temporary would end at the semicolon.
        const ScrimHold answered = StartAnswered();
        // An answered call can still be a refusal: the result field decides, not the fact that the
        // success handler ran. The start is ended first, and the alert's action then leads back to
        // the war.
        if (reply->result() != Serverproto::MATCHMAKER_RESULT_SUCCESS) {
            StartEnded();
            _dialogManager->Alert(_lm->Localize("KOTH_INVALID_OPPONENT"), {this, backToWar});
            return;
        }
        // The battle data travels as bytes inside the reply and has to be parsed apart from it. A
        // null result is caught before any context is built or telemetry sent.
        const Message<Serverproto::BattleLib_Bootstrap> bootstrap =
            ProtoUtil::TryParseBattleData(reply->bootstrap_bytes());
        if (!bootstrap) {
            LogError("Failed to parse club war battledata");
            StartEnded();
            return;
        }
        const auto battle = New<ClubWarBattleGameState::TransitionContext>();
        battle->StartBattleResponse = reply;
        battle->BattleData = bootstrap;
        battle->IsReconnect = false;
        battle->GdNodeId = war->GdNodeId;
        battle->OpponentClubWarTelemetryId = war->OpponentClubWarTelemetryId;
        // Has to come before the opponent's telemetry, which is sent under the RefId produced
        // here, so that both squads of one battle can be matched.
        battle->TelemetryInfo = _telemetryUtility->SendBattlePrepareTelemetry(
            war->TelemetryInfo.ClubWarId, "CLUB_WARS", Lists::ToVector(request->units()),
            request->leader_unit(), Lists::ToVector(request->spells()), nullptr, std::nullopt,
            "BATTLE_PREPARE", war->TelemetryInfo.Data);
        // The opponent's squad is optional in the context. Without it only its telemetry is left
        // out; the battle starts all the same.
        if (war->OpponentSquad) {
            const Serverproto::ClubWarSquad& opponent = *war->OpponentSquad;
            SendOpponentTelemetry(battle->TelemetryInfo->RefId, war->TelemetryInfo.ClubWarId, "CLUB_WARS",
                                  opponent.profile().id(), opponent.leader_unit_id(), opponent.units(),
                                  opponent.spells());
        }
        // Started last, directly before the state change, so the work on context and telemetry
        // above is not counted as loading.
        battle->LoadingTimer.Start();
        _remoteBattleStateTransitionController->EnterState<ClubWarBattleGameState>(
            RemoteBattleStateTransitionController::Context(*reply, bootstrap), battle);
    };
    const auto refused = [this, backToWar](int64_t code) {
        const ScrimHold answered = StartAnswered();
        LogInfo("Failure response in club war battle start, code: {0}", code);
        StartEnded();
        // The guard's answer is not used here, unlike in MakeClubWarDefense: the alert below is
        // shown whichever way it decides.
        _startGuard->Failed(code);
        const std::string text = code == Serverproto::ClubWarInvalidPhase
                                     ? _lm->Localize("CLUB_WAR_INVALID_PHASE_FOR_BATTLE")
                                     : ReplyCodeText(code);
        // Without a club there is no war to go back to, so this code alone leads home; all others
        // return to the war.
        if (code == Serverproto::NoClub) {
            _dialogManager->Alert(text, {this, [this] { EnterState<HomeGameState>(); }});
        } else {
            _dialogManager->Alert(text, {this, backToWar});
        }
    };
    // Taken before the request goes out, so that the scrim is in place whenever a handler runs.
    _startScrim.Take(_dispatchSystem.Get());
    _battleService->ClubWarBattleStart(request, {.success = {this, started},
                                                 .failure = {this, refused},
                                                 .silence = {this, &SquadSelectController::IsShutdown}});
}

// --- Defence squads

void SquadSelectController::MakeClubWarDefense(const State::ClubWarDefenseContext& context) {
    _startScrim.Take(_dispatchSystem.Get());
    const Ref<State::ClubWarDefenseContext> defense = Cast<State::ClubWarDefenseContext>(_context);
    const auto navigateBack = [this] { _stateHistoryTracker->NavigateBack(); };
    // The common end of both successful saves: it reports the event, then the squad, and leaves
    // the screen. It makes the StartAnswered hold itself, so the success handlers that call it
    // need none of their own.
    const auto reportSquad = [this, defense](const char* event, std::optional<int64_t> value,
                                             AnalyticsData data, const std::vector<uint64_t>& unitIds,
                                             uint64_t leaderUnitId, const std::vector<uint64_t>& spellIds) {
        const ScrimHold answered = StartAnswered();
        // One id goes into both the event and the squad telemetry, which ties the two together.
        const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
        const DClubWarTelemetryInfo& info = defense->TelemetryInfo;
        _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                          .Name = info.ClubWarId,
                                                          .St1 = "PROG",
                                                          .St2 = event,
                                                          .St3 = "CLUB_WARS",
                                                          .Val = value,
                                                          .Data = std::move(data)});
        // Takes the context's own data, not the data parameter, which has been moved from by now.
        // Fields that a caller added, such as ITEM, therefore reach only the event above.
        SendSquadTelemetry(referenceId, info.ClubWarId, "CLUB_WARS", unitIds, leaderUnitId, spellIds,
                           info.Data);
        _stateHistoryTracker->NavigateBack();
    };
    // Two ways to save: an immediate set puts the squad on a map node, named by GdNodeId, while
    // the other stores it under SquadId. The return at the end of this branch keeps the second
    // request from being sent too.
    if (context.ImmediateSet) {
        const auto request = NewMessage<Serverproto::ClubWarSetDefenseRequest>();
        request->set_gd_node_id(context.GdNodeId);
        PopulateBattleRequestSquad(*request->mutable_unit_ids(), *request->mutable_spell_ids());
        request->set_leader_unit_id(SquadLeaderUnitId());
        const auto set = [request, defense,
                          reportSquad](const Message<Serverproto::ClubWarSetDefenseResponse>&) {
            // A copy, since the two entries added below belong to this event alone and the
            // context's data is still read by reportSquad.
            AnalyticsData data = defense->TelemetryInfo.Data;
            data["ITEM"] = request->gd_node_id();
            data["ITEM_CATEGORY"] = std::string("ClubWarsBase");
            reportSquad("DEFENSE_ASSIGN", defense->NumDefensesOnNode, std::move(data),
                        Lists::ToVector(request->unit_ids()), request->leader_unit_id(),
                        Lists::ToVector(request->spell_ids()));
        };
        const auto failed = [this, navigateBack](int64_t code) {
            const ScrimHold answered = StartAnswered();
            LogError("Failed to set club war squad, code: {0}", code);
            _dialogManager->Alert(_lm->Localize("CLUB_WAR_GENERIC_EDIT_DEFENSE_ERROR_DIALOG"),
                                  {this, navigateBack});
            HideAllScrims();
        };
        _clubService->ClubWarSetDefense(request, {.success = {this, set},
                                                  .failure = {this, failed},
                                                  .silence = {this, &SquadSelectController::IsShutdown}});
        return;
    }
    // From here on the squad is stored under its SquadId, with no node involved, which is why the
    // event below carries no value and no ITEM.
    const auto request = NewMessage<Serverproto::ClubWarMakeDefenseRequest>();
    request->set_squad_id(context.SquadId);
    PopulateBattleRequestSquad(*request->mutable_unit_ids(), *request->mutable_spell_ids());
    request->set_leader_unit_id(SquadLeaderUnitId());
    const auto made = [request, defense,
                       reportSquad](const Message<Serverproto::ClubWarMakeDefenseResponse>&) {
        reportSquad("DEFENSE_SET", std::nullopt, defense->TelemetryInfo.Data,
                    Lists::ToVector(request->unit_ids()), request->leader_unit_id(),
                    Lists::ToVector(request->spell_ids()));
    };
    const auto failed = [this, navigateBack](int64_t code) {
        const ScrimHold answered = StartAnswered();
        LogError("Failed to make club war squad, code: {0}", code);
        // The server may have kept the squad and lost only its answer: once the record has been read again
        // the roster, opened again, shows the squads as the server has them, with no word of a failure.
        if (_startGuard->Failed(code)) {
            HideAllScrims();
            // After the guard has begun its read, which it does once the failure is over.
            _procrastinator->Delay(
                {this, [this, navigateBack] { _startGuard->WhenCurrent({this, navigateBack}); }});
            // The guard has taken the failure over, so the alert below must not appear as well.
            return;
        }
        // One code has a text of its own; every other failure gets the general one.
        _dialogManager->Alert(_lm->Localize(code == Serverproto::ClubWarUnableToEditDefenses
                                                ? "CLUB_WAR_UNABLE_TO_EDIT_SQUADS"
                                                : "CLUB_WAR_GENERIC_EDIT_DEFENSE_ERROR_DIALOG"),
                              {this, navigateBack});
        HideAllScrims();
    };
    _clubService->ClubWarMakeDefense(request, {.success = {this, made},
                                               .failure = {this, failed},
                                               .silence = {this, &SquadSelectController::IsShutdown}});
}

}  // namespace Taviolo
