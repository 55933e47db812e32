/*
 * Runs the popup of one war node: taps and war events arrive as dispatched actions, become server
 * calls, and their answers reach the view through PopulateView. _context->Node is the node on show
 * and _nodeDetail the last details accepted. Cycling and refreshing share FetchNodeDetail, where a
 * ticket of _nodeChoice decides whether an answer still counts. Requests that the player waits for
 * hold one shared scrim, and setting the target, capturing and removing a squad ask the guard
 * first. Attacks and new squads leave for the squad selection state.
 */
#include "social/club_war/node/club_war_node_popup_controller.h"

#include <memory>

#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/resync/refusal_alert.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/telemetry_translator.h"
#include "battle/squad/squad_select_game_state.h"
#include "engine/core/lists.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/owned_records.h"
#include "gamedata/server_enums.h"
#include "home/model/alert_text_actions.h"
#include "net/rpc_extensions.h"
#include "net/services/club_service.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/club/model/club_extensions.h"
#include "social/club_war/model/club_war_domain_controller.h"
#include "social/club_war/node/club_war_node_popup_rules.h"
#include "social/club_war/node/club_war_node_popup_view.h"
#include "social/club_war/roster/club_war_squad_roster_popup_controller.h"
#include "social/club_war/roster/club_war_squad_telemetry.h"

namespace Taviolo {

REGISTER_TYPE(ClubWarNodePopupController);

using NodeDetail = Serverproto::ClubWarNodeDetailResponse;

void ClubWarNodePopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    AClubWarPopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    // A context of another type casts to null and ends here like one without a node. Even then
    // completed is called before the popup closes, so whoever waits for the opening is not left
    // hanging.
    if (!_context || _context->Node == nullptr) {
        LogError("node data was null");
        completed();
        Close();
        return;
    }
    UpdateCycleNodeList();
    Open<ClubWarNodePopupView>(completed, "Failed to get node detail data");
}

void ClubWarNodePopupController::Fetch(Action finished) {
    // The outcome is dropped: finished runs after a failure too, and HasData tells whether there
    // is anything to show. The current ticket is used instead of a new choice because the node
    // stays the same.
    FetchNodeDetail(_nodeChoice.Current(), {this, [finished](bool) { finished(); }});
}

bool ClubWarNodePopupController::HasData() const {
    return static_cast<bool>(_nodeDetail);
}

Ref<ClubWarNodePopupView> ClubWarNodePopupController::NodeView() const {
    return GetView<ClubWarNodePopupView>();
}

void ClubWarNodePopupController::Shutdown() {
    // Without a context NodeId gives an empty string, and cycling, filling the view and entering a
    // battle return at once.
    _context = nullptr;
    _nodeDetail = nullptr;
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    AClubWarPopupController::Shutdown();
}

void ClubWarNodePopupController::TickUpdate() {
    AClubWarPopupController::TickUpdate();
    if (const auto view = NodeView()) {
        view->TickUpdate();
    }
}

// The id is empty when there is no node, so code that compares or sends it has to check the node
// where an empty id would mislead.
std::string ClubWarNodePopupController::NodeId() const {
    return _context && _context->Node != nullptr ? std::string(Str(_context->Node->Id())) : std::string();
}

void ClubWarNodePopupController::ShowScrim() {
    _requestScrim.Take(_dispatchSystem.Get());
}

void ClubWarNodePopupController::HideScrims() {
    _requestScrim.Release();
}

// --- Actions

void ClubWarNodePopupController::HandleDispatchAction(DClubWarNodePopupViewAction action) {
    using Type = DClubWarNodePopupViewAction::Type;
    switch (action.ActionType) {
        case Type::CycleLeft:
            CycleNodeDetail(-1);
            break;
        case Type::CycleRight:
            CycleNodeDetail(1);
            break;
        case Type::SetTarget:
            SetTarget();
            break;
        case Type::Capture:
            Capture();
            break;
        case Type::RebuildTimerExpired:
            // The player waits for this refresh behind the scrim, unlike the refreshes for the two
            // war events below, which run unnoticed.
            RefreshNodeDetails(true);
            break;
    }
}

void ClubWarNodePopupController::HandleDispatchAction(DClubWarSquadListItemAction action) {
    // The action names the view that its list item belongs to. Only items of this popup's own view
    // are served, and none while there is no view, so the same action from another list changes
    // nothing here.
    if (!_view || action.OwnerIdentifier.Get() != _view.Get()) {
        return;
    }
    using Type = DClubWarSquadListItemAction::ActionType;
    switch (action.Type) {
        case Type::Remove:
            UnassignSquadFromNode(action.SquadId);
            break;
        case Type::NewForRebuild:
            MakeRebuildDefenseSquad();
            break;
        case Type::Assign:
            AssignSquadToNode();
            break;
        case Type::Battle:
            EnterBattle(action.SquadId);
            break;
        default:
            break;
    }
}

void ClubWarNodePopupController::HandleDispatchAction(DClubWarNodeDirtyAction action) {
    // The node is checked before the ids are compared, since NodeId is empty without one and would
    // match an action that carries an empty id.
    if (_context && _context->Node != nullptr && action.NodeId == NodeId()) {
        RefreshNodeDetails(false);
    }
}

void ClubWarNodePopupController::HandleDispatchAction(DClubWarRefreshing) {
    RefreshNodeDetails(false);
}

// --- The node on show

void ClubWarNodePopupController::UpdateCycleNodeList() {
    // This is called from Initialize alone, so the list and its order stay fixed while the popup
    // is open.
    _cycleNodes = ClubWarNodePopupRules::CycleNodes(*_clubWarDc, _playerDc->Record().club_id());
}

void ClubWarNodePopupController::CycleNodeDetail(int offset) {
    if (!_context) {
        return;
    }
    const Gamedata::ClubWarNode* previous = _context->Node;
    // The place in the list is found from the id of the node on show. A negative index means there
    // is nowhere to step to, and the popup stays as it is, with no scrim and no request.
    const int index = ClubWarNodePopupRules::CycleIndex(_cycleNodes, NodeId(), offset);
    if (index < 0) {
        return;
    }
    // The node changes before the request because FetchNodeDetail builds it from NodeId. Until the
    // answer comes, _nodeDetail still describes the node shown before, while the scrim holds the
    // player's taps.
    _context->Node = _cycleNodes[static_cast<size_t>(index)];
    ShowScrim();
    // A node cycled to since takes the popup and the scrim: this one's answer changes neither.
    const LatestChoice::Ticket ticket = _nodeChoice.Choose();
    FetchNodeDetail(ticket, {this, [this, previous, ticket](bool success) {
                                 // Stepping from A to B and on to C before B has answered leaves
                                 // B's ticket behind: B's answer returns here, and C's alone fills
                                 // the view and lifts the scrim.
                                 if (ticket.IsLeft()) {
                                     return;
                                 }
                                 if (success) {
                                     PopulateView();
                                 } else if (_context) {
                                     _context->Node = previous;
                                 }
                                 HideScrims();
                             }});
}

void ClubWarNodePopupController::FetchNodeDetail(const LatestChoice::Ticket& ticket,
                                                 Callback<void(bool)> finished) {
    // Here finished runs before this method returns, so callers must have their own state set up
    // before they call.
    if (!_context || _context->Node == nullptr) {
        finished(false);
        return;
    }
    const auto request = NewMessage<Serverproto::ClubWarNodeDetailRequest>();
    request->set_node_id(NodeId());
    const auto received = [this, request, ticket, finished](const Message<NodeDetail>& reply) {
        // Units and spells are bound before the reply is passed on or kept, so that neither the
        // domain controller nor the view meets an unbound one.
        for (const Serverproto::ClubWarDefense& defense : reply->defenses()) {
            for (const Serverproto::Unit& unit : defense.squad().units()) {
                Serverproto::BindPartialFields(unit);
            }
            for (const Serverproto::Spell& spell : defense.squad().spells()) {
                Serverproto::BindPartialFields(spell);
            }
        }
        // The map's summary is the asked node's, whichever node shows now.
        _clubWarDc->LocallyModifyNodeSummaryFromNodeDetail(request->node_id(), *reply);
        // The call itself succeeded, but false is reported so that the caller does not fill the
        // view from details that were not kept.
        if (ticket.IsLeft()) {
            finished(false);
            return;
        }
        _nodeDetail = reply;
        finished(true);
    };
    // The popup keeps what it showed, and says that the node could not be read.
    const auto failed = [this, finished](int64_t code) {
        LogError("Failed to get node data, error code: {0}", code);
        AlertFailure(*_dispatchSystem, *_lm, code, "CLUB_WAR_READ_FAILED");
        finished(false);
    };
    // Once IsShutdown is true the answers are silenced, so none of them works on the members that
    // Shutdown has cleared.
    _clubService->ClubWarNodeDetail(request, {.success = {this, received},
                                              .failure = {this, failed},
                                              .silence = {this, &ClubWarNodePopupController::IsShutdown}});
}

void ClubWarNodePopupController::RefreshNodeDetails(bool showScrim) {
    // A refresh asked for while another is running is dropped, not queued, and takes no scrim.
    if (_isRefreshing) {
        return;
    }
    // The flag is set before the fetch, which may finish at once when there is no node. Set
    // afterwards, it would stay true and block every later refresh.
    _isRefreshing = true;
    if (showScrim) {
        ShowScrim();
    }
    // A refresh is for the node on show; cycled away from, it shows nothing, and leaves the scrim to the
    // node cycled to.
    const LatestChoice::Ticket ticket = _nodeChoice.Current();
    FetchNodeDetail(ticket, {this, [this, showScrim, ticket](bool success) {
                                 if (success) {
                                     PopulateView();
                                 }
                                 if (showScrim && !ticket.IsLeft()) {
                                     HideScrims();
                                 }
                                 // The flag is cleared after a failure and for a node cycled away
                                 // from as well. Tied to success, it would let one lost read stop
                                 // all further refreshes.
                                 _isRefreshing = false;
                             }});
}

void ClubWarNodePopupController::FetchAgain(const Callback<void(bool)>& finished) {
    // The flag is shared because the handlers run after this method has returned: the success
    // handler sets it and the done handler reads it.
    const auto targetRead = std::make_shared<bool>(false);
    _clubService->ClubWar(
        NewMessage<Serverproto::ClubWarRequest>(),
        {.success = {this,
                     [this, targetRead](const Message<Serverproto::ClubWarResponse>& reply) {
                         // A reply without a war leaves targetRead false, so the whole read counts
                         // as failed although the call was answered.
                         if (!reply->has_war()) {
                             LogError("club war reply carried no war");
                             return;
                         }
                         *targetRead = true;
                         _dispatchSystem->Dispatch(
                             DClubWarNodeTargetChangedAction{reply->war().node_target()});
                     }},
         .failure = {this,
                     [this](int64_t code) {
                         LogError("failed to read the club's target again, code: {0}", code);
                     }},
         .done = {this,
                  [this, finished, targetRead] {
                      // The base is read whether or not the target was, and finished hears true
                      // only when both reads worked: a target read with a failed base gives false,
                      // and so does the reverse.
                      AClubWarPopupController::FetchAgain(
                          {this, [finished, targetRead](bool isRead) { finished(isRead && *targetRead); }});
                  }},
         .silence = {this, &ClubWarNodePopupController::IsShutdown}});
}

void ClubWarNodePopupController::PopulateView() {
    const auto view = NodeView();
    // Refreshes and action answers all end here, so the view, the details or the node may be
    // absent; the view is then left untouched.
    if (!view || !_nodeDetail || !_context || _context->Node == nullptr) {
        return;
    }
    const Serverproto::Player& player = _playerDc->Record();
    // Ownership is compared by team, not by club: the player's club id is mapped to its team in
    // this war and widened to the type of the server's owner id.
    const bool ownedByPlayersClub = _nodeDetail->owner_team_id() ==
                                    static_cast<uint64_t>(_clubWarDc->GetTeamFromClubId(player.club_id()));
    const bool allowSetTarget = ClubExtensions::AllowsSetClubWarNodeTarget(player.club_role());
    view->SetNodeData(_context->Node, _nodeDetail, ownedByPlayersClub, allowSetTarget);
}

// --- The club's target and captures

void ClubWarNodePopupController::SetTarget() {
    if (!Guard().IsSure()) {
        return;
    }
    const std::string nodeId = NodeId();
    // The same tap sets and clears. With node A as the target, a tap on A sends an empty id, while
    // a tap on B sends B and replaces A.
    const std::string target = _clubWarDc->GetNodeTarget() == nodeId ? std::string() : nodeId;
    ShowScrim();
    const auto request = NewMessage<Serverproto::ClubWarSetNodeTargetRequest>();
    request->set_gd_node_id(target);
    const auto targeted = [this, target](const Message<Serverproto::ClubWarSetNodeTargetResponse>&) {
        SendTelemetry("FOCUS_BASE", target, std::nullopt);
        _dispatchSystem->Dispatch(DClubWarNodeTargetChangedAction{target});
        PopulateView();
    };
    // The done handler lifts the scrim after success and failure alike. Capture and the removal of
    // a squad lift it in each handler instead, because their failure path may take it again for a
    // refresh.
    _clubService->ClubWarSetNodeTarget(request, {.success = {this, targeted},
                                                 .failure = {this,
                                                             [this](int64_t code) {
                                                                 LogError("failed to set node target");
                                                                 Guard().Refused(code);
                                                             }},
                                                 .done = {this, &ClubWarNodePopupController::HideScrims},
                                                 .silence = {this, &ClubWarNodePopupController::IsShutdown}});
}

void ClubWarNodePopupController::Capture() {
    if (!Guard().IsSure()) {
        return;
    }
    const std::string nodeId = NodeId();
    // The button's state dates from the last time the view was filled. The rules are asked again
    // with the details held now, and a tap they refuse sends nothing.
    if (!_nodeDetail || !_clubWarDc->CanCapture(nodeId, *_nodeDetail)) {
        LogError("capture button should not have been enabled");
        return;
    }
    ShowScrim();
    const auto request = NewMessage<Serverproto::ClubWarCaptureUndefendedNodeRequest>();
    request->set_gd_node_id(nodeId);
    const auto captured = [this,
                           nodeId](const Message<Serverproto::ClubWarCaptureUndefendedNodeResponse>& reply) {
        HideScrims();
        // The answer brings the node's new details, so no second read is needed. The map's summary
        // is built from them, with both defender counts at zero because only an undefended node
        // can be captured.
        _nodeDetail = Share(reply->node_detail());
        const auto summary = NewMessage<ClubWarDomainController::NodeSummary>();
        summary->set_gd_node_id(nodeId);
        summary->set_owner_team_id(_nodeDetail->owner_team_id());
        summary->set_num_defenders(0);
        summary->set_num_defenders_defeated(0);
        summary->set_rebuild_finish_time(_nodeDetail->rebuild_finish_time());
        _clubWarDc->LocallyModifyNodeSummary(summary);
        PopulateView();
    };
    const auto failed = [this](int64_t code) {
        // The scrim is let go first, since the refresh at the end takes the same hold again;
        // released after that call, it would uncover the popup while the refresh still runs.
        HideScrims();
        LogError("Failed to capture node");
        // A capture whose answer never came may have been made: the guard reads the base again.
        if (Guard().Failed(code)) {
            return;
        }
        // The guard did not take this code over, so the player is told of the refusal and the node
        // is read again to show its present state.
        AlertRefusal(*_dispatchSystem, *_lm, code);
        RefreshNodeDetails(true);
    };
    _clubService->ClubWarCaptureUndefendedNode(request,
                                               {.success = {this, captured},
                                                .failure = {this, failed},
                                                .silence = {this, &ClubWarNodePopupController::IsShutdown}});
}

// --- Defences

void ClubWarNodePopupController::UnassignSquadFromNode(const std::string& squadId) {
    if (!Guard().IsSure()) {
        return;
    }
    ShowScrim();
    const auto request = NewMessage<Serverproto::ClubWarUnsetDefenseRequest>();
    request->set_squad_id(squadId);
    const auto removed = [this, squadId](const Message<Serverproto::ClubWarUnsetDefenseResponse>&) {
        HideScrims();
        const std::string nodeId = NodeId();
        const int64_t defenses = _nodeDetail ? _nodeDetail->defenses_size() : 0;
        // The details still list the removed squad, so one is taken off for the count that
        // remains: three listed squads report 2.
        const int64_t referenceId = SendTelemetry("DEFENSE_REMOVE", nodeId, defenses - 1);
        if (_nodeDetail) {
            // The squad is looked up in the old details, which is why its telemetry goes out
            // before the refresh that would drop it. It shares the reference id of the removal
            // event.
            if (const auto* defense = Lists::FindOrNull(
                    _nodeDetail->defenses(),
                    [&squadId](const auto& entry) { return entry.squad().id() == squadId; })) {
                SendClubWarSquadTelemetry(*_dispatchSystem, *_gamedataDc, _clubWarDc->TelemetryInfo(),
                                          referenceId, defense->squad());
            }
        }
        // This popup handles the action too: the id matches the node on show, and the details are
        // read again without a scrim.
        _dispatchSystem->Dispatch(DClubWarNodeDirtyAction{nodeId});
    };
    const auto failed = [this](int64_t code) {
        HideScrims();
        // A removal whose answer never came may have been made: the guard reads the base again.
        if (Guard().Failed(code)) {
            return;
        }
        // A code that the protocol knows ends in an alert and leaves the details as they are. Any
        // other code is logged, and the node is read again.
        if (Serverproto::ResponseCode_IsValid(static_cast<int>(code))) {
            // Codes such as a wrong phase have no text of their own; the alert must still say something.
            const std::string key = RpcExtensions::GetLocalizationKey(code);
            _dialogManager->Alert(
                _lm->Localize(key.empty() ? "CLUB_WAR_GENERIC_EDIT_DEFENSE_ERROR_DIALOG" : key));
            return;
        }
        LogError("Failed to unassign squad, error: {0}", code);
        RefreshNodeDetails(true);
    };
    _clubService->ClubWarUnsetDefense(request, {.success = {this, removed},
                                                .failure = {this, failed},
                                                .silence = {this, &ClubWarNodePopupController::IsShutdown}});
}

void ClubWarNodePopupController::AssignSquadToNode() {
    using Roster = ClubWarSquadRosterPopupController;
    // The role decides what the roster offers: every squad of the club to those who may move any,
    // otherwise the player's own. The number of defences goes along, as 0 when no details are
    // held.
    const bool mayMoveAny = ClubExtensions::AllowsMoveClubWarSquad(_playerDc->Record().club_role());
    _dispatchSystem->Dispatch(DPopupRequestAction{
        .PopupControllerType = TypeOf<Roster>(),
        .Context = New<Roster::Context>(
            mayMoveAny ? Roster::Filter::AllClubSquads : Roster::Filter::LocalPlayerOnly,
            Roster::ActionMode::Assign, NodeId(), _nodeDetail ? _nodeDetail->defenses_size() : 0)});
}

void ClubWarNodePopupController::MakeRebuildDefenseSquad() {
    // Squad selection is given the units and spells already used in defence, so the club's
    // defences have to be loaded first. Once they are, later calls go straight on without a
    // request.
    if (_clubWarDc->UsedDefenseUnitsPopulated()) {
        EnterRebuildSquadSelect();
        return;
    }
    ShowScrim();
    const auto received = [this](const Message<Serverproto::ClubWarClubDefensesResponse>& reply) {
        std::vector<Message<Serverproto::ClubWarSquad>> squads;
        for (const Serverproto::ClubWarSquad& squad : reply->defenses()) {
            squads.push_back(Share(squad));
        }
        // The used units must be in place before the state is entered, because
        // EnterRebuildSquadSelect reads their ids while it builds the context.
        _clubWarDc->PopulateUsedDefenseUnits(squads);
        EnterRebuildSquadSelect();
        // The change of state covers the screen from here, and its end lifts the cover.
        _requestScrim.Release();
    };
    const auto failed = [this](int64_t code) {
        LogError("Failed to get roster before making new defense, code: {0}", code);
        HideScrims();
        AlertFailure(*_dispatchSystem, *_lm, code, "CLUB_WAR_READ_FAILED");
    };
    _clubService->ClubWarClubDefenses(NewMessage<Serverproto::ClubWarClubDefensesRequest>(),
                                      {.success = {this, received},
                                       .failure = {this, failed},
                                       .silence = {this, &ClubWarNodePopupController::IsShutdown}});
}

void ClubWarNodePopupController::EnterRebuildSquadSelect() {
    const int defenses = _nodeDetail ? _nodeDetail->defenses_size() : 0;
    // The last argument counts the new squad in: a node with two defences passes 3, and one
    // without details passes 1.
    EnterState<SquadSelectGameState>(New<SquadSelectGameState::ClubWarDefenseContext>(
        _clubWarDc->TelemetryInfo(), NodeId(), std::string(), true, SquadSelectGameState::Ids{},
        SquadSelectGameState::Ids{}, 0, _clubWarDc->UsedDefenseUnitIds(), _clubWarDc->UsedDefenseSpellIds(),
        defenses + 1));
}

// --- Attacks

void ClubWarNodePopupController::EnterBattle(const std::string& defenseId) {
    if (!_context || _context->Node == nullptr || !_nodeDetail) {
        return;
    }
    const std::string nodeId = NodeId();
    std::string refusalKey;
    // CanAttack fills refusalKey when it has a reason to show. The checks run from the war's rules
    // to the single squad, so the player hears the more general refusal first.
    if (!_clubWarDc->CanAttack(refusalKey, nodeId, *_nodeDetail, defenseId)) {
        // The rules give no key for a phase without fighting, as a war that its goal has ended while the
        // base stood open: its greyed Attack says so, as the battle's start would.
        if (refusalKey.empty() && _clubWarDc->CurrentPhaseType() != Gamedata::ClubWarPhaseType::Battle) {
            refusalKey = "CLUB_WAR_INVALID_PHASE_FOR_BATTLE";
        }
        // Localize is called only for a key that exists; without one the alert's text is empty.
        _dispatchSystem->Dispatch(
            DAlertTextAction{.Text = refusalKey.empty() ? std::string() : _lm->Localize(refusalKey)});
        return;
    }
    const auto* defense = Lists::FindOrNull(
        _nodeDetail->defenses(), [&defenseId](const auto& entry) { return entry.squad().id() == defenseId; });
    if (defense == nullptr) {
        LogError("Couldn't find defense on node");
        return;
    }
    // This looks at the details held by the popup, so it spares the player the squad selection
    // only when the attack was already known at the last read.
    if (defense->under_attack_by_players_club()) {
        _dispatchSystem->Dispatch(
            DAlertTextAction{.Text = _lm->Localize("RPC_ERROR_CLUB_WAR_DEFENSE_ALREADY_UNDER_ATTACK")});
        return;
    }
    const auto state = _clubWarDc->PlayerState();
    const Gamedata::ClubWar* definition = _clubWarDc->Definition();
    const auto ownerTeam = EnumFromServer<Gamedata::ClubWarTeam>(_nodeDetail->owner_team_id());
    // The context takes the player's used attack units and spells, the defending squad and the
    // owner's club for telemetry. Without a war definition the limit on attack units is 0.
    EnterState<SquadSelectGameState>(New<SquadSelectGameState::ClubWarContext>(
        nodeId, defenseId, Lists::ToVector(state->used_attack_unit_ids()),
        Lists::ToVector(state->used_attack_spell_ids()),
        definition != nullptr ? definition->MaxAttackUnits() : 0, Share(defense->squad()),
        _clubWarDc->TelemetryInfo(),
        _telemetryTranslator->TelemtryClubWarId(_clubWarDc->GetClubIdForTeam(ownerTeam),
                                                _clubWarDc->WarStartTime())));
}

// --- Analytics

int64_t ClubWarNodePopupController::SendTelemetry(const char* event, const std::string& item,
                                                  std::optional<int64_t> value) {
    // The war's common data is copied before the event's own entries are added, so one event's
    // item does not remain in the data of the next. An ITEM already there is replaced.
    const DClubWarTelemetryInfo& info = _clubWarDc->TelemetryInfo();
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    AnalyticsData data = info.Data;
    data.insert_or_assign("ITEM", Any(item));
    data.insert_or_assign("ITEM_CATEGORY", Any(std::string("ClubWarsBase")));
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                      .Name = info.ClubWarId,
                                                      .St1 = "PROG",
                                                      .St2 = event,
                                                      .St3 = "CLUB_WARS",
                                                      .Val = value,
                                                      .Data = std::move(data)});
    // The id goes back to the caller so that follow-up events can be tied to this one, as the
    // removal of a squad does.
    return referenceId;
}

}  // namespace Taviolo
