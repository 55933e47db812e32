/*
 * Holds the state of one club war and answers the screens' questions about phases, teams, nodes,
 * scoring and permitted moves. SetWar indexes the server's record by node and by club, next to the
 * rules looked up in the game data, and the queries read those indexes. Many of them go through
 * War() and OrEmpty, which stand in with empty records while there is no war. Local patches change
 * the held records first and then dispatch DClubWarRefreshedAction, so listeners read the new
 * state. Initialize has to run before target changes can arrive, and Shutdown ends that.
 */
#include "social/club_war/model/club_war_domain_controller.h"

#include "app/services/telemetry_translator.h"
#include "engine/core/lists.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "gamedata/server_enums.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "player/model/record_search.h"
#include "proto/club_records.h"
#include "social/club/model/club_extensions.h"

namespace Taviolo {
namespace {

using Phase = Gamedata::ClubWarPhaseType;
using Team = Gamedata::ClubWarTeam;

/// How long a phase is said to last while there is no war.
constexpr double UNKNOWN_PHASE_DURATION_S = 30;

uint64_t ToId(Team team) {
    return static_cast<uint64_t>(team);
}

}  // namespace

// Data is built from the members and not from the parameters, whose strings have been moved out by
// then. That relies on Data being declared last in the struct, since members are initialised in
// declaration order.
DClubWarTelemetryInfo::DClubWarTelemetryInfo(std::string playerClubId, std::string clubWarId,
                                             std::string matchId, uint64_t points, int32_t numNodesOwned)
    : PlayerClubId(std::move(playerClubId)),
      ClubWarId(std::move(clubWarId)),
      MatchId(std::move(matchId)),
      Points(points),
      NumNodesOwned(numNodesOwned),
      Data{{"CLUB_ID", PlayerClubId},
           {"CW_MATCH_ID", MatchId},
           {"CW_POINTS", Points},
           {"CW_BASES", NumNodesOwned}} {}

void ClubWarDomainController::Initialize() {
    _dispatchSystem->Register(this);
}

void ClubWarDomainController::Shutdown() {
    _dispatchSystem->Unregister(this);
}

// The order of the steps matters: the local team needs the club mapping, and the telemetry needs
// the war, the definition, the node map and the local team. Both maps are cleared before they are
// filled, so no entry of an earlier war stays behind.
void ClubWarDomainController::SetWar(const Message<Serverproto::ClubWar>& war,
                                     const TelemetryTranslator& telemetryTranslator) {
    _definition = _gamedataDc->GetClubWarDefinition(war->definition_id());
    _war = war;
    _nodeSummaryMap.clear();
    for (const NodeSummary& node : war->nodes()) {
        _nodeSummaryMap[node.gd_node_id()] = Share(node);
    }
    _totalClubPower = war->total_club_power_score();
    _winConditionPointThreshold = OrEmpty(_definition).WinConditionPointThreshold();
    _clubWarTeamMapping.clear();
    for (const Serverproto::ClubWarClub& club : war->clubs()) {
        _clubWarTeamMapping.try_emplace(club.club().id(), EnumFromServer<Team>(club.gd_team_id()));
    }
    _localPlayerTeam = GetTeamFromClubId(_playerDc->Record().club_id());
    _telemetryInfo = MakeTelemetryInfo(telemetryTranslator);
}

DClubWarTelemetryInfo ClubWarDomainController::MakeTelemetryInfo(
    const TelemetryTranslator& translator) const {
    const std::string& clubId = _playerDc->Record().club_id();
    const auto ownClub = GetClubForTeam(_localPlayerTeam);
    return {clubId, translator.TelemtryClubWarId(clubId, WarStartTime()),
            translator.TelemetryClubWarMatchId(GetClubIdForTeam(Team::TeamA), GetClubIdForTeam(Team::TeamB),
                                               GetClubIdForTeam(Team::TeamC), WarStartTime()),
            ownClub ? ownClub->score() : 0, NumNodesOwnedByTeam(_localPlayerTeam)};
}

void ClubWarDomainController::ReleaseWarData() {
    _war = nullptr;
    _definition = nullptr;
    _nodeSummaryMap.clear();
    _clubWarTeamMapping.clear();
    _telemetryInfo = {};
    _usedDefenseUnitsPopulated = false;
    _usedDefenseUnitIds.clear();
    _usedDefenseSpellIds.clear();
}

float ClubWarDomainController::RefreshWarRateS() const {
    // A tick of 30 s gives 60 and one of 300 s gives 300. A missing definition gives 60 too, as
    // its tick reads as 0.
    return std::max(MIN_REFRESH_WAR_RATE_S, static_cast<float>(OrEmpty(_definition).PointTickFrequencyS()));
}

const google::protobuf::RepeatedPtrField<std::string>& ClubWarDomainController::GetRegisteredPlayers() const {
    return War().registered_player_ids();
}

void ClubWarDomainController::AddRegisteredPlayer(const std::string& playerId) {
    // The write goes through _war and not War(), whose fallback is a default record shared by the
    // whole process. An id already listed is not added twice.
    if (_war && !Lists::Contains(GetRegisteredPlayers(), playerId)) {
        _war->add_registered_player_ids(playerId);
    }
}

void ClubWarDomainController::RemoveRegisteredPlayer(const std::string& playerId) {
    if (_war) {
        Lists::Remove(*_war->mutable_registered_player_ids(), playerId);
    }
}

const Gamedata::ClubWarPhase* ClubWarDomainController::GetPhase(uint64_t index) const {
    return List(OrEmpty(_definition).Phases()).AtOrDefault(static_cast<int64_t>(index));
}

Phase ClubWarDomainController::CurrentPhaseType() const {
    // A missing war, definition or phase reads as the phase type of an empty record, so callers
    // can compare without a null check.
    return OrEmpty(CurrentPhase()).PhaseType();
}

DateTime ClubWarDomainController::CurrentPhaseEndTime() const {
    // Without a war the end is worked out anew on each call, so it stays 30 seconds ahead.
    return _war ? Chronos::FromServerTimestampS(_war->phase_end_time())
                : Chronos::SyncedRealTimeUtc().AddSeconds(UNKNOWN_PHASE_DURATION_S);
}

Team ClubWarDomainController::GetTeamFromClubId(std::string_view clubId) const {
    // The early return keeps a player without a club from matching a club record whose id is
    // empty.
    if (clubId.empty()) {
        return Team::INVALID;
    }
    const auto entry = _clubWarTeamMapping.find(clubId);
    return entry != _clubWarTeamMapping.end() ? entry->second : Team::INVALID;
}

Message<Serverproto::ClubWarClub> ClubWarDomainController::GetClubForTeam(Team team) const {
    return RecordSearch::Find(War().clubs(), &Serverproto::ClubWarClub::gd_team_id, ToId(team));
}

std::string ClubWarDomainController::GetClubIdForTeam(Team team) const {
    const auto club = GetClubForTeam(team);
    return club ? club->club().id() : "";
}

Message<ClubWarDomainController::NodeSummary> ClubWarDomainController::GetNodeSummary(
    std::string_view nodeId) const {
    if (nodeId.empty()) {
        return nullptr;
    }
    if (const auto reported = _nodeSummaryMap.find(nodeId); reported != _nodeSummaryMap.end()) {
        return reported->second;
    }
    const Gamedata::ClubWarNode* node = GetNodeDefinition(nodeId);
    if (node == nullptr) {
        return nullptr;
    }
    // This record is new on each call and is not put in the map, so changing it has no effect on
    // later answers, and NumNodesOwnedByTeam does not count it.
    const auto initial = NewMessage<NodeSummary>();
    initial->set_gd_node_id(std::string(nodeId));
    initial->set_num_defenders(1);
    initial->set_owner_team_id(ToId(node->InitialOwner()));
    return initial;
}

const Gamedata::ClubWarNode* ClubWarDomainController::GetNodeDefinition(std::string_view nodeId) const {
    return GamedataExtensions::GetNode(&OrEmpty(_definition), nodeId);
}

int ClubWarDomainController::GetNodeSortOrder(std::string_view nodeId) const {
    // A node that is not found has a negative index, which max turns into 0, so it sorts level
    // with the first node.
    return std::max(0, Lists::IndexOf(List(OrEmpty(_definition).Nodes()), GetNodeDefinition(nodeId)));
}

std::string_view ClubWarDomainController::GetHomeBase(Team team) const {
    return GamedataExtensions::GetHomeBaseNodeId(&OrEmpty(_definition), team);
}

// Edges have no direction, so the node can stand at either end. With edges n1-n2 and n3-n1, the
// neighbours of n1 are n2 and n3.
std::vector<std::string_view> ClubWarDomainController::GetNeighbors(std::string_view nodeId) const {
    std::vector<std::string_view> neighbors;
    for (const Gamedata::ClubWarEdge* edge : List(OrEmpty(_definition).Edges())) {
        if (Str(edge->A()) == nodeId) {
            neighbors.push_back(Str(edge->B()));
        } else if (Str(edge->B()) == nodeId) {
            neighbors.push_back(Str(edge->A()));
        }
    }
    return neighbors;
}

bool ClubWarDomainController::IsNodeOwnedByTeam(std::string_view nodeId, Team team) const {
    const auto summary = GetNodeSummary(nodeId);
    return summary && summary->owner_team_id() == ToId(team);
}

bool ClubWarDomainController::IsNodeOwnedByClub(std::string_view nodeId, std::string_view clubId) const {
    return IsNodeOwnedByTeam(nodeId, GetTeamFromClubId(clubId));
}

bool ClubWarDomainController::IsNodeOwnedByValidTeam(const NodeDetail& nodeDetail) const {
    return GetClubForTeam(EnumFromServer<Team>(nodeDetail.owner_team_id())) != nullptr;
}

bool ClubWarDomainController::IsNodeRebuilding(std::string_view nodeId) const {
    const auto summary = GetNodeSummary(nodeId);
    return summary &&
           Chronos::SyncedRealTimeUtc() < Chronos::FromServerTimestampS(summary->rebuild_finish_time());
}

bool ClubWarDomainController::TeamOwnsAdjacentNode(Team team, std::string_view nodeId) const {
    return Lists::Any(GetNeighbors(nodeId),
                      [&](std::string_view neighbor) { return IsNodeOwnedByTeam(neighbor, team); });
}

int ClubWarDomainController::NumNodesOwnedByTeam(Team team) const {
    const std::string_view homeBase = GetHomeBase(team);
    return Lists::Count(_nodeSummaryMap, [&](const auto& entry) {
        return entry.second->owner_team_id() == ToId(team) && entry.first != homeBase;
    });
}

// Walks the territory depth first, with connectedNodes also serving as the visited mark: emplace
// reports false for a node already there, which ends loops in the map. The start is neither tested
// for ownership nor added up front, but it gets in when a neighbour leads back to it and the team
// owns it.
void ClubWarDomainController::ConnectedNodesOwnedByTeam(std::string_view nodeId, Team team,
                                                        std::set<std::string>& connectedNodes) const {
    for (const std::string_view neighbor : GetNeighbors(nodeId)) {
        if (IsNodeOwnedByTeam(neighbor, team) && connectedNodes.emplace(neighbor).second) {
            ConnectedNodesOwnedByTeam(neighbor, team, connectedNodes);
        }
    }
}

float ClubWarDomainController::PointsPerSecond(Team team, bool& bonusEnabled) const {
    bonusEnabled = false;
    const Gamedata::ClubWar& rules = OrEmpty(_definition);
    // Leaving here on a zero tick also keeps the last line from dividing by zero.
    if (rules.PointsPerBasePerTimeUnit() == 0 || rules.PointTickFrequencyS() == 0 ||
        CurrentPhaseType() != Phase::Battle) {
        return 0.0f;
    }

    const std::string homeBase(GetHomeBase(team));
    std::set<std::string> connected;
    ConnectedNodesOwnedByTeam(homeBase, team, connected);
    // The walk can come back to the home base from an owned neighbour, and the base itself must
    // not earn points.
    connected.erase(homeBase);

    // Multiplied whole: a product past 32 bits, of data that gives a base many points, would wrap below zero.
    auto points = static_cast<float>(int64_t{rules.PointsPerBasePerTimeUnit()} *
                                     static_cast<int64_t>(connected.size()));
    // The bonus counts the reported nodes that the team owns, linked to the home base or not,
    // while the points above need the link. With 10 points a base, 4 linked bases, a bonus of 20
    // that is reached and a tick of 60 s, the result is (40 + 20) / 60 = 1 point a second.
    bonusEnabled = NumNodesOwnedByTeam(team) >= rules.BasesControlledThresholdForAdditionalPoints();
    if (bonusEnabled) {
        points += static_cast<float>(rules.AdditionalPointsForBasesControlled());
    }
    return points / static_cast<float>(rules.PointTickFrequencyS());
}

// The first failed check decides the answer. The key is cleared at the start, so none from an
// earlier call survives; the first group of checks and an unknown squad id then fail without
// setting one.
bool ClubWarDomainController::CanAttack(std::string& errorLocKey, std::string_view nodeId,
                                        const NodeDetail& nodeDetail, std::string_view squadId) const {
    errorLocKey.clear();
    const auto refuse = [&](const char* key) {
        errorLocKey = key;
        return false;
    };

    const Serverproto::Player& player = _playerDc->Record();
    if (!PlayerExtensions::IsInAnyClub(player) || CurrentPhaseType() != Phase::Battle ||
        IsNodeOwnedByClub(nodeId, player.club_id()) ||
        OrEmpty(GetNodeDefinition(nodeId)).NodeType() != Gamedata::ClubWarNodeType::Normal) {
        return false;
    }
    if (!IsPlayerParticipating()) {
        return refuse("CLUB_WAR_PLAYER_NOT_PARTICIPATING");
    }
    if (!TeamOwnsAdjacentNode(GetTeamFromClubId(player.club_id()), nodeId)) {
        return refuse("CLUB_WAR_ATTACK_NO_ADJACENT_NODE_OWNED");
    }
    if (!squadId.empty()) {
        const auto* defense = Lists::FindOrNull(
            nodeDetail.defenses(), [&](const auto& each) { return each.squad().id() == squadId; });
        if (defense == nullptr) {
            LogError("failed to find squad id in can attack check");
            return false;
        }
        // Defeats are kept per team, so a defence that another team has beaten can still be
        // attacked by this one.
        if (Lists::Contains(defense->defeated_by_team_ids(), ToId(_localPlayerTeam))) {
            return refuse("CLUB_WAR_ATTACK_ALREADY_DEFEATED");
        }
    }
    if (IsNodeRebuilding(nodeId)) {
        return refuse("CLUB_WAR_ATTACK_REBUILDING_NODE");
    }
    return true;
}

// Leaves out the squad id, so CanAttack skips its check of a single defence. Capture needs a
// detail that lists no defences at all; a defeated one that is still listed blocks it.
bool ClubWarDomainController::CanCapture(std::string_view nodeId, const NodeDetail& nodeDetail) const {
    std::string unusedKey;
    return CanAttack(unusedKey, nodeId, nodeDetail) && IsNodeOwnedByValidTeam(nodeDetail) &&
           nodeDetail.defenses().empty();
}

bool ClubWarDomainController::CanMoveSquad(const Serverproto::ClubWarSquad& squad) const {
    const Serverproto::Player& player = _playerDc->Record();
    return IsPlayerParticipating() && (ClubExtensions::AllowsMoveClubWarSquad(player.club_role()) ||
                                       squad.profile().id() == player.id());
}

int ClubWarDomainController::MaxDefenseCommited() const {
    return _definition != nullptr ? _definition->MaxDefensesCommitted() : 1;
}

std::string ClubWarDomainController::GetNodeTarget() const {
    const Phase phase = CurrentPhaseType();
    return phase == Phase::Battle || phase == Phase::Downtime || phase == Phase::Planning
               ? War().node_target()
               : "";
}

bool ClubWarDomainController::IsFogEnabled() const {
    return CurrentPhaseType() == Phase::Downtime || CurrentPhaseType() == Phase::Planning;
}

bool ClubWarDomainController::AllowViewAllClubSquads() const {
    // Relies on the order of the enum's values: the phases numbered after Matchmaking qualify.
    return CurrentPhaseType() > Phase::Matchmaking;
}

void ClubWarDomainController::LocallyModifyNodeSummary(const Message<NodeSummary>& nodeSummary) {
    // When the node is new, try_emplace stores the patch itself and held is that same record. The
    // merge is then skipped, because a protobuf message must not be merged into itself.
    const auto held = _nodeSummaryMap.try_emplace(nodeSummary->gd_node_id(), nodeSummary).first->second;
    if (held != nodeSummary) {
        held->MergeFrom(*nodeSummary);
    }
    _dispatchSystem->Dispatch(DClubWarRefreshedAction{});
}

void ClubWarDomainController::LocallyModifyNodeSummaryFromNodeDetail(std::string_view nodeId,
                                                                     const NodeDetail& nodeDetail) {
    // A node missing from the map is ignored, with no refresh. The setters below write zeros too,
    // so a detail without defences brings the defender count down to 0, which a merge would leave
    // unchanged.
    const auto summary = Lists::ValueOr(_nodeSummaryMap, std::string(nodeId));
    if (!summary) {
        return;
    }
    const uint64_t ownTeam = ToId(_localPlayerTeam);
    summary->set_owner_team_id(nodeDetail.owner_team_id());
    summary->set_num_defenders(nodeDetail.defenses_size());
    summary->set_num_defenders_defeated(nodeDetail.owner_team_id() == ownTeam
                                            ? Serverproto::GetNumDefeatedSquadsMax(nodeDetail)
                                            : Serverproto::GetNumDefeatedSquadsForTeam(nodeDetail, ownTeam));
    summary->set_rebuild_finish_time(nodeDetail.rebuild_finish_time());
    _dispatchSystem->Dispatch(DClubWarRefreshedAction{});
}

void ClubWarDomainController::PopulateUsedDefenseUnits(
    const std::vector<Message<Serverproto::ClubWarSquad>>& allClubSquads) {
    _usedDefenseUnitIds.clear();
    _usedDefenseSpellIds.clear();
    for (const auto& squad : allClubSquads) {
        if (squad->profile().id() == _playerDc->PlayerId()) {
            Lists::Append(_usedDefenseUnitIds,
                          Lists::Transform(squad->units(), &Serverproto::Unit::definition_id));
            Lists::Append(_usedDefenseSpellIds,
                          Lists::Transform(squad->spells(), &Serverproto::Spell::definition_id));
        }
    }
    // Set even if none of the squads is the player's, which tells an empty result from one not yet
    // filled in.
    _usedDefenseUnitsPopulated = true;
}

void ClubWarDomainController::HandleDispatchAction(DClubWarNodeTargetChangedAction action) {
    if (_war) {
        // The mark is stored before the dispatch, so a listener that calls GetNodeTarget reads the
        // new one.
        _war->set_node_target(action.NodeId);
        _dispatchSystem->Dispatch(DClubWarRefreshedAction{});
    }
}

}  // namespace Taviolo
