/*
 * Runs the popup of the club's defence squads: reads them from the server, lists them and carries
 * out what the rows ask for. Fetch hands the answer to SetSquadLists, the one place where the
 * three lists and the used units of the war's domain controller are filled together; PopulateView
 * then shows the list that the context's filter selects. Making and editing a squad move on to the
 * squad selection, while deleting and assigning are calls made here under a scrim. Both calls ask
 * the guard first and leave an unanswered call to it, as its outcome is not known.
 */
#include "social/club_war/roster/club_war_squad_roster_popup_controller.h"

#include <memory>

#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/resync/refusal_alert.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/localization_extensions.h"
#include "battle/squad/squad_select_game_state.h"
#include "engine/core/lists.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/procrastinator.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/owned_records.h"
#include "home/model/alert_text_actions.h"
#include "net/services/club_service.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/club_war/model/club_war_domain_controller.h"
#include "social/club_war/roster/club_war_roster_rules.h"
#include "social/club_war/roster/club_war_squad_roster_popup_view.h"
#include "social/club_war/roster/club_war_squad_telemetry.h"

namespace Taviolo {

REGISTER_TYPE(ClubWarSquadRosterPopupController);

namespace {

using Squad = Message<Serverproto::ClubWarSquad>;

// Ids come in the squad's order with repeats kept, which matters to WithoutOneOfEach: it takes one
// used id away for each entry.
std::vector<uint64_t> UnitIds(const Serverproto::ClubWarSquad& squad) {
    std::vector<uint64_t> ids;
    for (const Serverproto::Unit& unit : squad.units()) {
        ids.push_back(unit.definition_id());
    }
    return ids;
}

std::vector<uint64_t> SpellIds(const Serverproto::ClubWarSquad& squad) {
    std::vector<uint64_t> ids;
    for (const Serverproto::Spell& spell : squad.spells()) {
        ids.push_back(spell.definition_id());
    }
    return ids;
}

}  // namespace

// The filter is settled before Open, so that the first listing already respects what the player
// may see. It is written into the context object itself, where ToggleFilter changes it later.
void ClubWarSquadRosterPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    AClubWarPopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    // A context of another type ends here as null. Completed is called by hand because Open, which
    // otherwise receives it, is not reached, and the opener would be left waiting.
    if (!_context) {
        LogError("context was null");
        completed();
        Close();
        return;
    }
    if (!_clubWarDc->AllowViewAllClubSquads()) {
        _context->Filter = Filter::LocalPlayerOnly;
    }
    Open<ClubWarSquadRosterPopupView>(completed, "Failed to get club defense squads");
}

// With the context and the lists gone, PopulateView and ToggleFilter return early if something
// still calls them.
void ClubWarSquadRosterPopupController::Shutdown() {
    _context = nullptr;
    _fetchedSquads.clear();
    _allSquads.reset();
    _localPlayerSquads.clear();
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    AClubWarPopupController::Shutdown();
}

// The optional tells "not fetched" from "fetched and empty": a club without a single squad still
// has data.
bool ClubWarSquadRosterPopupController::HasData() const {
    return _allSquads.has_value();
}

Ref<ClubWarSquadRosterPopupView> ClubWarSquadRosterPopupController::RosterView() const {
    return GetView<ClubWarSquadRosterPopupView>();
}

void ClubWarSquadRosterPopupController::HandleDispatchAction(DClubWarSquadRosterPopupViewAction action) {
    if (action.ActionType == DClubWarSquadRosterPopupViewAction::Type::ToggleFilter) {
        ToggleFilter();
    }
}

// The action names the list that owns the row, and rows of another list send the same action, so
// anything not owned by this view is passed over. Without the check a tap elsewhere could delete
// or assign a squad here.
void ClubWarSquadRosterPopupController::HandleDispatchAction(DClubWarSquadListItemAction action) {
    if (!_view || action.OwnerIdentifier.Get() != _view.Get()) {
        return;
    }
    using Type = DClubWarSquadListItemAction::ActionType;
    switch (action.Type) {
        case Type::Remove:
            DeleteSquad(action.SquadId);
            break;
        case Type::Edit:
            // An empty row has no squad id, so its Edit button means a new squad.
            if (action.SquadId.empty()) {
                AddSquad();
            } else {
                EditSquad(action.SquadId);
            }
            break;
        case Type::Assign:
            // Without a context the node id is empty, and AssignSquadToNode then returns without
            // sending anything.
            AssignSquadToNode(action.SquadId, _context ? _context->OpenedFromNodeId : std::string());
            break;
        default:
            break;
    }
}

// --- The lists

void ClubWarSquadRosterPopupController::Fetch(Action finished) {
    // Emptying the lists first makes HasData false until the answer is in, and PopulateView shows
    // nothing from an older read. After a failure they stay that way.
    _fetchedSquads.clear();
    _allSquads.reset();
    _localPlayerSquads.clear();
    const auto received = [this](const Message<Serverproto::ClubWarClubDefensesResponse>& reply) {
        std::vector<Squad> squads;
        for (const Serverproto::ClubWarSquad& squad : reply->defenses()) {
            // Units and spells are bound before the squad is shared into the lists, so that
            // whatever reads them later, such as the rows or the telemetry, finds them bound.
            for (const Serverproto::Unit& unit : squad.units()) {
                Serverproto::BindPartialFields(unit);
            }
            for (const Serverproto::Spell& spell : squad.spells()) {
                Serverproto::BindPartialFields(spell);
            }
            squads.push_back(Share(squad));
        }
        SetSquadLists(squads);
    };
    // Without the club's squads the lists stand empty: the popup says why.
    const auto failed = [this](int64_t code) {
        LogError("Failed to get the club's defence squads, code: {0}", code);
        AlertFailure(*_dispatchSystem, *_lm, code, "CLUB_WAR_READ_FAILED");
    };
    // The silence condition keeps an answer that arrives after Shutdown away from these handlers,
    // which would otherwise fill lists that were already dropped.
    _clubService->ClubWarClubDefenses(NewMessage<Serverproto::ClubWarClubDefensesRequest>(),
                                      {.success = {this, received},
                                       .failure = {this, failed},
                                       .done = finished,
                                       .silence = {this, &ClubWarSquadRosterPopupController::IsShutdown}});
}

// The order of the steps counts: the player's squads are picked from the sorted list and so keep
// its order, while the used units are taken from everything fetched. With ten squads fetched, one
// of them made for a rebuilding node, nine are listed, but the units of all ten count as used.
void ClubWarSquadRosterPopupController::SetSquadLists(const std::vector<Squad>& squads) {
    _fetchedSquads = squads;
    _allSquads = ClubWarRosterRules::RosterOrder(squads, *_clubWarDc);
    _localPlayerSquads = ClubWarRosterRules::OwnSquads(*_allSquads, _playerDc->Record().id());
    _clubWarDc->PopulateUsedDefenseUnits(squads);
}

void ClubWarSquadRosterPopupController::PopulateView() {
    const auto view = RosterView();
    if (!view || !_allSquads || !_context) {
        return;
    }
    const bool allClub = _context->Filter == Filter::AllClubSquads;
    std::string reasonKey;
    // Only the yes or no is needed for the view. The reason is dropped here and asked for again in
    // AddSquad, where it is shown.
    view->SetAllowCreateSquad(CreateSquadAllowed(reasonKey));
    view->SetSquadRoster(allClub, allClub ? *_allSquads : _localPlayerSquads, _context->ActionMode);
    view->SetHeader(GetHeaderText());
}

// Both headers get the same two figures, the player's own squads and the limit, even while the
// whole club is listed: with three own squads among twenty and a limit of five they are 3 and 5.
std::string ClubWarSquadRosterPopupController::GetHeaderText() const {
    const bool allClub = _context && _context->Filter == Filter::AllClubSquads;
    return _lm->Localize(allClub ? "CLUB_WAR_ROSTER_CLUB_HEADER" : "CLUB_WAR_ROSTER_LOCAL_PLAYER_HEADER",
                         _localPlayerSquads.size(), _clubWarDc->MaxDefenseCommited());
}

// Needs no new read, since both lists are kept from the last one.
void ClubWarSquadRosterPopupController::ToggleFilter() {
    if (!_context) {
        return;
    }
    _context->Filter =
        _context->Filter == Filter::AllClubSquads ? Filter::LocalPlayerOnly : Filter::AllClubSquads;
    PopulateView();
}

// With a limit of five, four own squads leave room and five do not. The count is that of the
// listed squads: dead ones are included, those made for a rebuilding node are not, as RosterOrder
// leaves them out.
bool ClubWarSquadRosterPopupController::UnderCommitMax() const {
    return static_cast<int>(_localPlayerSquads.size()) < _clubWarDc->MaxDefenseCommited();
}

// The node from which the popup was opened matters because a rebuilding one allows a squad beyond
// the limit. Without a context it is passed as empty.
bool ClubWarSquadRosterPopupController::CreateSquadAllowed(std::string& reasonKey) const {
    return ClubWarRosterRules::CreateSquadAllowed(
        UnderCommitMax(), _context ? _context->OpenedFromNodeId : std::string(), *_clubWarDc, reasonKey);
}

// Searches the listed squads of the whole club, whatever the filter shows. A squad that
// RosterOrder left out is not found, although it is among the fetched ones.
Squad ClubWarSquadRosterPopupController::GetSquad(const std::string& squadId) const {
    if (!_allSquads) {
        return nullptr;
    }
    for (const Squad& squad : *_allSquads) {
        if (squad->id() == squadId) {
            return squad;
        }
    }
    return nullptr;
}

// --- Making, editing and deleting squads

void ClubWarSquadRosterPopupController::AddSquad() {
    // The rule is asked again at the tap, so making a squad does not depend on how the view was
    // last filled. A refusal gives the player the reason as an alert text.
    std::string reasonKey;
    if (!CreateSquadAllowed(reasonKey)) {
        _dispatchSystem->Dispatch(DAlertTextAction{.Text = _lm->Localize(reasonKey)});
        return;
    }
    // Unlike in EditSquad there is no squad id, no chosen unit or spell and a leader of 0. The
    // used ids go in whole, because a new squad has none of its own to give back.
    EnterState<SquadSelectGameState>(New<SquadSelectGameState::ClubWarDefenseContext>(
        _clubWarDc->TelemetryInfo(), std::string(), std::string(), false, SquadSelectGameState::Ids{},
        SquadSelectGameState::Ids{}, 0, _clubWarDc->UsedDefenseUnitIds(), _clubWarDc->UsedDefenseSpellIds(),
        0));
}

void ClubWarSquadRosterPopupController::EditSquad(const std::string& squadId) {
    const Squad squad = GetSquad(squadId);
    if (!squad) {
        LogError("Couldn't find squad with id: {0}", squadId);
        return;
    }
    const std::vector<uint64_t> unitIds = UnitIds(*squad);
    const std::vector<uint64_t> spellIds = SpellIds(*squad);
    // The squad's own ids are taken out of the used ones, or its own cards would count as taken
    // while it is edited. One is removed per card: used ids 7, 7, 9 and an own 7 leave 7, 9, so
    // the 7 held by another squad stays taken.
    EnterState<SquadSelectGameState>(New<SquadSelectGameState::ClubWarDefenseContext>(
        _clubWarDc->TelemetryInfo(), std::string(), squad->id(), false, unitIds, spellIds,
        squad->leader_unit_id(),
        ClubWarRosterRules::WithoutOneOfEach(_clubWarDc->UsedDefenseUnitIds(), unitIds),
        ClubWarRosterRules::WithoutOneOfEach(_clubWarDc->UsedDefenseSpellIds(), spellIds), 0));
}

void ClubWarSquadRosterPopupController::DeleteSquad(const std::string& squadId) {
    if (squadId.empty()) {
        LogError("squad id not set");
        return;
    }
    // Nothing is asked of the player while the guard is unsure how an earlier call ended, since
    // the listed squads may then differ from the server's.
    if (!Guard().IsSure()) {
        return;
    }
    // The id is copied into the handler, because the confirmation is answered later, when the row
    // that was tapped may show another squad.
    _dialogManager->Confirm(_lm->Localize("CLUB_WAR_SQUAD_REMOVE_TEXT"),
                            _lm->Localize("CLUB_WAR_SQUAD_REMOVE_CONFIRM"),
                            {this, [this, squadId] { SendDeleteSquad(squadId); }});
}

// The scrim is taken before the call and given back when the call is done, or in Shutdown if the
// answer is silenced.
void ClubWarSquadRosterPopupController::SendDeleteSquad(const std::string& squadId) {
    _requestScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::ClubWarDeleteDefenseRequest>();
    request->set_squad_id(squadId);
    const auto deleted = [this, squadId] {
        const DClubWarTelemetryInfo& info = _clubWarDc->TelemetryInfo();
        // One reference id goes into both the event and the squad's telemetry, which ties the two
        // together.
        const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
        _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                          .Name = info.ClubWarId,
                                                          .St1 = "PROG",
                                                          .St2 = "DEFENSE_CLEAR",
                                                          .St3 = "CLUB_WARS",
                                                          .Data = info.Data});
        // This has to come before the lists are rebuilt: afterwards GetSquad would no longer find
        // the deleted squad and its telemetry would be lost.
        if (const Squad squad = GetSquad(squadId)) {
            SendClubWarSquadTelemetry(*_dispatchSystem, *_gamedataDc, info, referenceId, *squad);
        }
        // The lists are rebuilt from every squad fetched, not from the listed ones: a squad rebuilding a base
        // is not listed, but its units stay taken until it falls.
        std::vector<Squad> remaining = _fetchedSquads;
        std::erase_if(remaining, [&squadId](const Squad& squad) { return squad->id() == squadId; });
        // Rebuilding also gives the deleted squad's units and spells free again and lowers the
        // player's count. At a limit of five, going from five own squads to four makes
        // PopulateView allow a new one.
        SetSquadLists(remaining);
        PopulateView();
    };
    const auto failed = [this](int64_t code) {
        LogError("squad delete failed, error code: {0}", code);
        // A deletion whose answer never came may have been made: the roster is fetched again instead.
        if (Guard().Failed(code)) {
            return;
        }
        _dialogManager->Alert(_lm->Localize(code == Serverproto::ClubWarUnableToEditDefenses
                                                ? "CLUB_WAR_UNABLE_TO_EDIT_SQUADS"
                                                : "CLUB_WAR_GENERIC_EDIT_DEFENSE_ERROR_DIALOG"));
    };
    // Nothing in the answer is read: the lists are brought up to date from the squads already
    // held, without another fetch.
    _clubService->ClubWarDeleteDefense(
        request,
        {.success = {this,
                     [deleted](const Message<Serverproto::ClubWarDeleteDefenseResponse>&) { deleted(); }},
         .failure = {this, failed},
         .done = {this, [this] { _requestScrim.Release(); }},
         .silence = {this, &ClubWarSquadRosterPopupController::IsShutdown}});
}

// --- Putting a squad on a node

void ClubWarSquadRosterPopupController::AssignSquadToNode(const std::string& squadId,
                                                          const std::string& nodeId) {
    if (!Guard().IsSure()) {
        return;
    }
    const Squad squad = GetSquad(squadId);
    // Returning before the scrim is taken matters, as no call would follow whose end lifts it.
    if (!squad || nodeId.empty()) {
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    const auto request = NewMessage<Serverproto::ClubWarSetDefenseRequest>();
    request->set_gd_node_id(nodeId);
    request->set_squad_id(squadId);
    // Besides its id the request carries the squad's whole make-up, units, spells and leader, as
    // it was last read.
    for (const uint64_t id : UnitIds(*squad)) {
        request->add_unit_ids(id);
    }
    for (const uint64_t id : SpellIds(*squad)) {
        request->add_spell_ids(id);
    }
    request->set_leader_unit_id(squad->leader_unit_id());
    // The number before this assignment, read now and carried by value so that the answer's
    // handler does not depend on the context. With two defences on the node the event reports
    // three.
    const int numDefensesOnNode = _context ? _context->NumDefensesOnNode : 0;
    const auto assigned = [this, squad, nodeId,
                           numDefensesOnNode](const Message<Serverproto::ClubWarSetDefenseResponse>&) {
        const DClubWarTelemetryInfo& info = _clubWarDc->TelemetryInfo();
        const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
        // The node is added to a copy, because info refers to data held by the domain controller.
        // The squad's telemetry below still gets info without these two entries.
        AnalyticsData data = info.Data;
        data.insert_or_assign("ITEM", Any(nodeId));
        data.insert_or_assign("ITEM_CATEGORY", Any(std::string("ClubWarsBase")));
        _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                          .Name = info.ClubWarId,
                                                          .St1 = "PROG",
                                                          .St2 = "DEFENSE_ASSIGN",
                                                          .St3 = "CLUB_WARS",
                                                          .Val = numDefensesOnNode + 1,
                                                          .Data = std::move(data)});
        SendClubWarSquadTelemetry(*_dispatchSystem, *_gamedataDc, info, referenceId, *squad);
        _dispatchSystem->Dispatch(DClubWarNodeDirtyAction{nodeId});
    };
    // The failure and done handlers are separate closures, so a plain captured bool would be a
    // copy in each. The shared one lets done see what failed has set, which relies on done running
    // after it.
    const auto isUnsure = std::make_shared<bool>(false);
    const auto failed = [this, isUnsure](int64_t code) {
        // An assignment whose answer never came may have been made: the roster is read again, and the base
        // shows what the server holds, before the popup closes.
        if (Guard().Failed(code)) {
            *isUnsure = true;
            return;
        }
        _dispatchSystem->Dispatch(
            DAlertTextAction{.Text = LocalizationExtensions::LocalizeError(
                                 *_lm, code, "RPC_ERROR_CLUB_WAR_DEFENSE_NOT_AVAILABLE")});
    };
    const auto done = [this, isUnsure, nodeId] {
        _requestScrim.Release();
        // The popup closes after a success and also after a refusal by the server, whose alert has
        // been sent by then. Just the unsure case keeps it open for the new read.
        if (!*isUnsure) {
            Close();
            return;
        }
        // Not inside the call's end, where the read would fail with the calls queued behind it.
        _procrastinator->Delay({this, [this, nodeId] {
                                    Guard().WhenCurrent({this, [this, nodeId] {
                                                             // In this case the success handler has not run, so
                                                             // the node is marked dirty here, whether or not the
                                                             // assignment was made.
                                                             _dispatchSystem->Dispatch(
                                                                 DClubWarNodeDirtyAction{nodeId});
                                                             Close();
                                                         }});
                                }});
    };
    _clubService->ClubWarSetDefense(request,
                                    {.success = {this, assigned},
                                     .failure = {this, failed},
                                     .done = {this, done},
                                     .silence = {this, &ClubWarSquadRosterPopupController::IsShutdown}});
}

}  // namespace Taviolo
