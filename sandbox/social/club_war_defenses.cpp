// The bases of the war of the fenlands and their defence squads: each base's owner, its squads and which
// teams have beaten them, the club's roster of squads, captures, the club's target, attacks on the rivals'
// defences on the battle server, and the points that the bases bring each tick of the battle. The player's
// club is team 1; the rivals' squads are their members'.

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "gamedata/tables.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/battle_setup.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/player/squads.h"
#include "sandbox/social/club_war.h"
#include "sandbox/social/clubs.h"
#include "sandbox/social/rivals.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t WAR_ID = 15001;
const std::string NODE_RECORD = "club_war.node.";
const std::string ROSTER_RECORD = "club_war.roster";
const std::string TARGET_RECORD = "club_war.target";
const std::string BATTLE_RECORD = "club_war.battle.";
const std::string SEEDED_KEY = "club_war.seeded";
const std::string NEXT_SQUAD_KEY = "club_war.next_squad";
const std::string CLAIMED_KEY = "club_war.claimed.";
const std::string SCORE_KEY = "club_war.score_gained.";
/// Up to when the battle's ticks have been counted, and in which phase (its index and one).
const std::string TICKS_AT_KEY = "club_war.ticks_at";
const std::string TICKS_PHASE_KEY = "club_war.ticks_phase";
constexpr std::array<uint64_t, 3> TEAMS{1, 2, 3};

constexpr uint64_t OWN_TEAM = 1;
constexpr uint64_t DEFENDER_LEVEL = 4;
/// Tests set this number to field the defenders of an attack at another level, as one that the player loses.
const std::string DEFENDER_LEVEL_KEY = "club_war.defender_level";
/// Of the player's units, how many the first squad of their own takes.
constexpr size_t FIRST_SQUAD_SIZE = 3;

struct NodeState {
    std::string_view Id;
    uint64_t Owner;
    uint64_t Defenders;
    /// By the player's team on a rival's base, and by the strongest rival on one of the club's own.
    uint64_t Defeated;
    bool Mutator;
};

/// How the bases stand once the clubs fight; those not listed are as the game data starts them.
constexpr std::array FIGHTING_NODES{
    NodeState{"reedhold", 1, 0, 0, false},     NodeState{"eel_ford", 1, 5, 0, false},
    NodeState{"willow_mill", 1, 5, 2, false},  NodeState{"lantern_isle", 1, 8, 7, true},
    NodeState{"frog_hollow", 1, 4, 0, false},  NodeState{"saltmarsh_keep", 2, 0, 0, false},
    NodeState{"heron_bridge", 2, 5, 4, false}, NodeState{"peat_cuttings", 2, 5, 1, false},
    NodeState{"sunken_shrine", 2, 3, 0, true}, NodeState{"cragnest", 3, 0, 0, false},
    NodeState{"west_pass", 3, 5, 0, false},    NodeState{"east_pass", 3, 5, 3, false},
    NodeState{"mossy_barrow", 3, 2, 0, false}};

/// The sample units that the defenders field, in turn.
constexpr std::array<uint64_t, 12> DEFENDER_UNITS{1001, 1002, 1003, 1004, 1005, 1006,
                                                  1007, 1008, 1009, 1010, 1011, 1012};
constexpr std::array<uint64_t, 4> DEFENDER_SPELLS{3001, 3002, 3003, 3004};
/// The rivals' clubs, as the war's record names them, by team.
constexpr std::array<std::string_view, 3> TEAM_CLUBS{"", "sandbox-club-3", "sandbox-club-4"};

const Gamedata::ClubWar& Definition(World& world) {
    return Found(List(world.Data().ClubWar()).Find(&Gamedata::ClubWar::Id, WAR_ID));
}

const Gamedata::ClubWarNode* NodeDefinition(World& world, const std::string& nodeId) {
    return List(Definition(world).Nodes()).FindIf([&](const auto* node) {
        return Str(node->Id()) == nodeId;
    });
}

Gamedata::ClubWarPhaseType PhaseType(World& world) {
    const auto phases = List(Definition(world).Phases());
    const uint64_t phase = WarPhase(world);
    return phase < phases.size() ? phases[phase]->PhaseType() : Gamedata::ClubWarPhaseType::INVALID;
}

ClubWarPlayerProfileSimple Profile(const PlayerProfileSimple& player) {
    ClubWarPlayerProfileSimple profile;
    profile.set_id(player.id());
    profile.set_username(player.username());
    profile.set_level(player.level());
    profile.set_avatar_id(player.avatar_id());
    profile.set_frame_id(player.frame_id());
    return profile;
}

std::string NewSquadId(World& world) {
    return "war-squad-" + std::to_string(++world.Number(NEXT_SQUAD_KEY));
}

/// A member's squad of sample units, by the member's place among the squads.
ClubWarSquad MemberSquad(World& world, const ClubWarPlayerProfileSimple& owner, size_t seed) {
    ClubWarSquad squad;
    squad.set_id(NewSquadId(world));
    *squad.mutable_profile() = owner;
    uint64_t power = 0;
    for (size_t slot = 0; slot < 3; ++slot) {
        Unit& unit = *squad.add_units() =
            MakeUnit(world, DEFENDER_UNITS[(seed * 3 + slot) % DEFENDER_UNITS.size()], DEFENDER_LEVEL);
        power += unit.power_rating();
    }
    Spell& spell = *squad.add_spells() = MakeSpell(world, DEFENDER_SPELLS[seed % DEFENDER_SPELLS.size()]);
    power += spell.power_rating();
    squad.set_leader_unit_id(squad.units(0).definition_id());
    squad.set_power_rating(power);
    return squad;
}

/// A squad of the player's own units.
ClubWarSquad OwnSquad(World& world, const std::string& squadId, const std::vector<uint64_t>& units,
                      const std::vector<uint64_t>& spells, uint64_t leader) {
    CheckLeader(units, leader);
    ClubWarSquad squad;
    squad.set_id(squadId);
    *squad.mutable_profile() = Profile(SelfProfile(world));
    uint64_t power = 0;
    for (const uint64_t id : units) {
        const Unit& unit = Given(FindUnit(world, id), "unit");
        *squad.add_units() = unit;
        power += unit.power_rating();
    }
    for (const uint64_t id : spells) {
        const Spell& spell = Given(FindSpell(world, id), "spell");
        *squad.add_spells() = spell;
        power += spell.power_rating();
    }
    squad.set_leader_unit_id(leader);
    squad.set_power_rating(power);
    return squad;
}

/// The members of a team's club, for the names on its squads.
std::vector<ClubWarPlayerProfileSimple> Members(World& world, uint64_t team) {
    std::vector<ClubWarPlayerProfileSimple> members;
    const std::string clubId =
        team == OWN_TEAM ? world.Player().club_id() : std::string(TEAM_CLUBS.at(team - 1));
    if (const std::optional<Club> club = ClubShown(world, clubId)) {
        for (const ClubRosterEntry& member : club->roster()) {
            if (member.player().id() != world.Player().id()) {
                members.push_back(Profile(member.player()));
            }
        }
    }
    if (members.empty()) {
        members.push_back(ClubWarPlayerProfileSimple{});
    }
    return members;
}

ClubWarNodeDetailResponse& Node(World& world, const std::string& nodeId) {
    return world.Record<ClubWarNodeDetailResponse>(NODE_RECORD + nodeId);
}

auto& Roster(World& world) {
    return *world.Record<ClubWarClubDefensesResponse>(ROSTER_RECORD).mutable_defenses();
}

/// The bases as the fight finds them, the first time that anybody looks.
void Seed(World& world) {
    TurnToTheWarUnderWay(world);
    if (world.Number(SEEDED_KEY) != 0) {
        return;
    }
    const World::Beforehand beforehand(world);
    world.Number(SEEDED_KEY) = 1;
    for (const Gamedata::ClubWarNode* node : List(Definition(world).Nodes())) {
        Node(world, std::string(Str(node->Id())))
            .set_owner_team_id(static_cast<uint64_t>(node->InitialOwner()));
    }
    size_t seed = 0;
    for (const NodeState& state : FIGHTING_NODES) {
        ClubWarNodeDetailResponse& node = Node(world, std::string(state.Id));
        node.set_owner_team_id(state.Owner);
        const std::vector<ClubWarPlayerProfileSimple> members = Members(world, state.Owner);
        // On the club's own bases the rival that has done best is the next team round.
        const uint64_t beatenBy = state.Owner == OWN_TEAM ? 2 : OWN_TEAM;
        for (uint64_t index = 0; index < state.Defenders; ++index) {
            ClubWarDefense& defense = *node.add_defenses();
            *defense.mutable_squad() = MemberSquad(world, members[index % members.size()], seed++);
            defense.mutable_squad()->set_gd_node_id(std::string(state.Id));
            if (index < state.Defeated) {
                defense.add_defeated_by_team_ids(beatenBy);
            }
        }
        if (state.Mutator) {
            node.add_mutator_desc_keys("CLUB_WAR_MUTATOR_MIRE");
            node.add_mutator_icons("");
        }
    }
    // The player has one squad of their own waiting in the roster, beside a club mate's, unless they made
    // their own before the clubs were matched.
    const bool madeOwn = std::ranges::any_of(Roster(world), [&](const ClubWarSquad& squad) {
        return squad.profile().id() == world.Player().id();
    });
    std::vector<uint64_t> units;
    for (const Unit& unit : world.Player().unit_inventory()) {
        if (units.size() < FIRST_SQUAD_SIZE) {
            units.push_back(unit.definition_id());
        }
    }
    if (!units.empty() && !madeOwn) {
        *Roster(world).Add() = OwnSquad(world, NewSquadId(world), units, {}, units.front());
    }
    *Roster(world).Add() = MemberSquad(world, Members(world, OWN_TEAM).front(), seed);
    world.Record<ClubWarSetNodeTargetRequest>(TARGET_RECORD).set_gd_node_id("lantern_isle");
}

std::string HomeBase(World& world, uint64_t team) {
    for (const Gamedata::ClubWarNode* node : List(Definition(world).Nodes())) {
        if (static_cast<uint64_t>(node->InitialOwner()) == team &&
            node->NodeType() == Gamedata::ClubWarNodeType::HomeBase) {
            return std::string(Str(node->Id()));
        }
    }
    return {};
}

/// What a tick of the battle gives a team: a share for each base that its home base reaches through bases of
/// its own, and a bonus once it holds enough bases, joined or not (its home base counts for neither).
uint64_t PointsPerTick(World& world, uint64_t team) {
    const Gamedata::ClubWar& definition = Definition(world);
    const std::string home = HomeBase(world, team);
    std::set<std::string> reached{home};
    std::vector<std::string> next{home};
    while (!home.empty() && !next.empty()) {
        const std::string from = next.back();
        next.pop_back();
        for (const Gamedata::ClubWarEdge* edge : List(definition.Edges())) {
            const std::string a(Str(edge->A()));
            const std::string b(Str(edge->B()));
            const std::string other = a == from ? b : (b == from ? a : std::string());
            if (!other.empty() && Node(world, other).owner_team_id() == team &&
                reached.insert(other).second) {
                next.push_back(other);
            }
        }
    }
    const auto joined = static_cast<uint64_t>(reached.size() - 1);
    const auto held = static_cast<uint64_t>(
        std::ranges::count_if(List(definition.Nodes()), [&](const Gamedata::ClubWarNode* node) {
            const std::string id(Str(node->Id()));
            return id != home && Node(world, id).owner_team_id() == team;
        }));
    int64_t points = int64_t{definition.PointsPerBasePerTimeUnit()} * static_cast<int64_t>(joined);
    if (static_cast<int64_t>(held) >= int64_t{definition.BasesControlledThresholdForAdditionalPoints()}) {
        points += definition.AdditionalPointsForBasesControlled();
    }
    return static_cast<uint64_t>(std::max<int64_t>(0, points));
}

/// The points that time brings while the clubs fight: each tick of the battle since the last count gives
/// every team the points of the bases it holds now. Counted before a base changes hands, so that each tick
/// counts the bases as they stood then; the first look in a battle starts the count.
void CountTicks(World& world) {
    const World::Beforehand timeBrings(world);
    const uint64_t tick = Definition(world).PointTickFrequencyS();
    if (PhaseType(world) != Gamedata::ClubWarPhaseType::Battle || tick == 0) {
        return;
    }
    const auto now = static_cast<int64_t>(world.Now());
    const auto phase = static_cast<int64_t>(WarPhase(world)) + 1;
    int64_t& at = world.Number(TICKS_AT_KEY);
    int64_t& countedPhase = world.Number(TICKS_PHASE_KEY);
    if (countedPhase != phase || at == 0 || at > now) {
        countedPhase = phase;
        at = now;
        return;
    }
    const int64_t ticks = (now - at) / static_cast<int64_t>(tick);
    if (ticks == 0) {
        return;
    }
    for (const uint64_t team : TEAMS) {
        world.Number(SCORE_KEY + std::to_string(team)) +=
            ticks * static_cast<int64_t>(PointsPerTick(world, team));
    }
    at += ticks * static_cast<int64_t>(tick);
}

uint64_t DefeatedBy(const ClubWarNodeDetailResponse& node, uint64_t team) {
    return static_cast<uint64_t>(
        std::ranges::count_if(node.defenses(), [team](const ClubWarDefense& defense) {
            return std::ranges::find(defense.defeated_by_team_ids(), team) !=
                   defense.defeated_by_team_ids().end();
        }));
}

bool IsAdjacentToOwn(World& world, const std::string& nodeId) {
    for (const Gamedata::ClubWarEdge* edge : List(Definition(world).Edges())) {
        const std::string a(Str(edge->A()));
        const std::string b(Str(edge->B()));
        const std::string other = a == nodeId ? b : (b == nodeId ? a : std::string());
        if (!other.empty() && Node(world, other).owner_team_id() == OWN_TEAM) {
            return true;
        }
    }
    return false;
}

/// The war can be fought on: the clubs are matched.
bool IsFighting(World& world) {
    const Gamedata::ClubWarPhaseType phase = PhaseType(world);
    return phase != Gamedata::ClubWarPhaseType::INVALID &&
           phase != Gamedata::ClubWarPhaseType::Registration &&
           phase != Gamedata::ClubWarPhaseType::Matchmaking;
}

void RequireFighting(World& world) {
    RefuseUnless(world.Player().club_role() != INVALID_ROLE, NoClub);
    RefuseUnless(IsFighting(world), ClubWarInvalidPhase);
    Seed(world);
}

/// Members keep their squads from the time that the war opens for sign-ups; the bases are set out only once
/// the clubs are matched.
void RequireWarOpen(World& world) {
    RefuseUnless(world.Player().club_role() != INVALID_ROLE, NoClub);
    RefuseUnless(PhaseType(world) != Gamedata::ClubWarPhaseType::INVALID, ClubWarInvalidPhase);
    if (IsFighting(world)) {
        Seed(world);
    }
}

/// Squads are made and taken apart at any time but while the clubs are being matched.
void RequireSquadsEditable(World& world) {
    RequireWarOpen(world);
    RefuseUnless(PhaseType(world) != Gamedata::ClubWarPhaseType::Matchmaking, ClubWarUnableToEditDefenses);
}

ClubWarNodeDetailResponse& KnownNode(World& world, const std::string& nodeId) {
    RequireFighting(world);
    CallOutUnless(NodeDefinition(world, nodeId) != nullptr, NotFound, "no such node");
    return Node(world, nodeId);
}

/// A home base is never attacked nor taken, whoever holds what lies around it.
void RequireAttackable(World& world, const std::string& nodeId) {
    CallOutUnless(NodeDefinition(world, nodeId)->NodeType() == Gamedata::ClubWarNodeType::Normal, BadRequest,
                  "a home base cannot be attacked");
}

void NodeDetail(World& world, const ClubWarNodeDetailRequest& request, ClubWarNodeDetailResponse& response) {
    response = KnownNode(world, request.node_id());
}
SANDBOX_READ("club_war_node_detail", NodeDetail);

void SetNodeTarget(World& world, const ClubWarSetNodeTargetRequest& request, ClubWarSetNodeTargetResponse&) {
    RequireFighting(world);
    RefuseUnless(world.Player().club_role() >= CO_LEADER_ROLE, BadRequest, "only leaders mark the target");
    CallOutUnless(request.gd_node_id().empty() || NodeDefinition(world, request.gd_node_id()) != nullptr,
                  NotFound, "no such node");
    world.Record<ClubWarSetNodeTargetRequest>(TARGET_RECORD) = request;
}
SANDBOX_CHANGE("club_war_set_node_target", SetNodeTarget);

void CaptureNode(World& world, const ClubWarCaptureUndefendedNodeRequest& request,
                 ClubWarCaptureUndefendedNodeResponse& response) {
    ClubWarNodeDetailResponse& node = KnownNode(world, request.gd_node_id());
    RequireAttackable(world, request.gd_node_id());
    RefuseUnless(PhaseType(world) == Gamedata::ClubWarPhaseType::Battle, ClubWarInvalidPhase);
    RefuseUnless(IsSignedUpForWar(world), BadRequest, "not signed up");
    RefuseUnless(node.owner_team_id() != OWN_TEAM && node.owner_team_id() != 0, ClubWarNodeOwnerChanged);
    RefuseUnless(node.defenses().empty() && IsAdjacentToOwn(world, request.gd_node_id()), BadRequest);
    CountTicks(world);
    node.set_owner_team_id(OWN_TEAM);
    node.set_rebuild_finish_time(world.Now() + Definition(world).NodeRebuildDurationS());
    *response.mutable_node_detail() = node;
}
SANDBOX_CHANGE("club_war_capture_undefended_node", CaptureNode);

// --- The club's squads

void ClubDefenses(World& world, const ClubWarClubDefensesRequest&, ClubWarClubDefensesResponse& response) {
    RequireWarOpen(world);
    for (const ClubWarSquad& squad : Roster(world)) {
        *response.add_defenses() = squad;
    }
    if (!IsFighting(world)) {
        return;
    }
    for (const Gamedata::ClubWarNode* definition : List(Definition(world).Nodes())) {
        const ClubWarNodeDetailResponse& node = Node(world, std::string(Str(definition->Id())));
        if (node.owner_team_id() == OWN_TEAM) {
            for (const ClubWarDefense& defense : node.defenses()) {
                *response.add_defenses() = defense.squad();
            }
        }
    }
}
SANDBOX_READ("club_war_club_defenses", ClubDefenses);

int OwnSquadCount(World& world) {
    ClubWarClubDefensesResponse all;
    ClubDefenses(world, {}, all);
    return static_cast<int>(std::ranges::count_if(all.defenses(), [&](const ClubWarSquad& squad) {
        return squad.profile().id() == world.Player().id() && !squad.rebuilding_defense_squad();
    }));
}

google::protobuf::RepeatedPtrField<ClubWarSquad>::iterator OwnRosterSquad(World& world,
                                                                          const std::string& squadId) {
    auto& roster = Roster(world);
    const auto found = std::ranges::find_if(roster, [&](const ClubWarSquad& squad) {
        return squad.id() == squadId && squad.profile().id() == world.Player().id();
    });
    RefuseUnless(found != roster.end(), ClubWarUnableToEditDefenses);
    return found;
}

/// A unit or spell defends in one of the player's squads at a time; `squadId` names the squad being made
/// over, whose own stay free for it.
void RequireFreeForDefense(World& world, const std::string& squadId, const std::vector<uint64_t>& units,
                           const std::vector<uint64_t>& spells) {
    ClubWarClubDefensesResponse all;
    ClubDefenses(world, {}, all);
    for (const ClubWarSquad& squad : all.defenses()) {
        if (squad.profile().id() != world.Player().id() || (!squadId.empty() && squad.id() == squadId)) {
            continue;
        }
        for (const Unit& unit : squad.units()) {
            RefuseUnless(std::ranges::find(units, unit.definition_id()) == units.end(), BadRequest,
                         "a unit defends in another squad");
        }
        for (const Spell& spell : squad.spells()) {
            RefuseUnless(std::ranges::find(spells, spell.definition_id()) == spells.end(), BadRequest,
                         "a spell defends in another squad");
        }
    }
}

void MakeDefense(World& world, const ClubWarMakeDefenseRequest& request, ClubWarMakeDefenseResponse&) {
    RequireSquadsEditable(world);
    CallOutUnless(!request.unit_ids().empty(), BadRequest, "no units");
    const std::vector<uint64_t> units = Lists::ToVector(request.unit_ids());
    const std::vector<uint64_t> spells = Lists::ToVector(request.spell_ids());
    RequireFreeForDefense(world, request.squad_id(), units, spells);
    if (request.squad_id().empty()) {
        RefuseUnless(OwnSquadCount(world) < Definition(world).MaxDefensesCommitted(),
                     ClubWarUnableToEditDefenses);
        *Roster(world).Add() = OwnSquad(world, NewSquadId(world), units, spells, request.leader_unit_id());
        return;
    }
    *OwnRosterSquad(world, request.squad_id()) =
        OwnSquad(world, request.squad_id(), units, spells, request.leader_unit_id());
}
SANDBOX_CHANGE("club_war_make_defense", MakeDefense);

void DeleteDefense(World& world, const ClubWarDeleteDefenseRequest& request, ClubWarDeleteDefenseResponse&) {
    RequireSquadsEditable(world);
    Roster(world).erase(OwnRosterSquad(world, request.squad_id()));
}
SANDBOX_CHANGE("club_war_delete_defense", DeleteDefense);

/// A member moves their own squads onto and off the club's bases, a co-leader or leader anybody's. A role
/// taken away on another device leaves a screen that still offers the move, so the refusal is an ordinary
/// one.
void RequireMayMove(World& world, const ClubWarSquad& squad) {
    RefuseUnless(world.Player().club_role() >= CO_LEADER_ROLE || squad.profile().id() == world.Player().id(),
                 ClubWarUnableToEditDefenses, "the squad is a club mate's");
}

/// A squad goes onto one of the club's bases in the quiet phases, or onto a rebuilding one at any time;
/// without a squad id a new squad is made onto the rebuilding base.
void SetDefense(World& world, const ClubWarSetDefenseRequest& request, ClubWarSetDefenseResponse&) {
    ClubWarNodeDetailResponse& node = KnownNode(world, request.gd_node_id());
    RefuseUnless(IsSignedUpForWar(world), BadRequest, "not signed up");
    RefuseUnless(node.owner_team_id() == OWN_TEAM, ClubWarNodeOwnerChanged);
    const Gamedata::ClubWarPhaseType phase = PhaseType(world);
    const bool rebuilding = node.rebuild_finish_time() > world.Now();
    RefuseUnless(rebuilding || phase == Gamedata::ClubWarPhaseType::Downtime ||
                     phase == Gamedata::ClubWarPhaseType::Planning,
                 ClubWarInvalidPhase);
    RefuseUnless(node.defenses_size() < NodeDefinition(world, request.gd_node_id())->MaxDefenders(),
                 ClubWarDefenseNotAvailable);
    ClubWarSquad squad;
    if (request.squad_id().empty()) {
        RefuseUnless(rebuilding, ClubWarDefenseNotAvailable);
        RequireFreeForDefense(world, {}, Lists::ToVector(request.unit_ids()),
                              Lists::ToVector(request.spell_ids()));
        squad = OwnSquad(world, NewSquadId(world), Lists::ToVector(request.unit_ids()),
                         Lists::ToVector(request.spell_ids()), request.leader_unit_id());
        squad.set_rebuilding_defense_squad(true);
    } else {
        auto& roster = Roster(world);
        const auto found = std::ranges::find_if(
            roster, [&](const ClubWarSquad& entry) { return entry.id() == request.squad_id(); });
        RefuseUnless(found != roster.end(), ClubWarDefenseNotAvailable);
        RequireMayMove(world, *found);
        squad = *found;
        roster.erase(found);
    }
    squad.set_gd_node_id(request.gd_node_id());
    *node.add_defenses()->mutable_squad() = std::move(squad);
}
SANDBOX_CHANGE("club_war_set_defense", SetDefense);

void UnsetDefense(World& world, const ClubWarUnsetDefenseRequest& request, ClubWarUnsetDefenseResponse&) {
    RequireFighting(world);
    RefuseUnless(PhaseType(world) == Gamedata::ClubWarPhaseType::Planning, ClubWarInvalidPhase);
    RefuseUnless(IsSignedUpForWar(world), BadRequest, "not signed up");
    for (const Gamedata::ClubWarNode* definition : List(Definition(world).Nodes())) {
        ClubWarNodeDetailResponse& node = Node(world, std::string(Str(definition->Id())));
        if (node.owner_team_id() != OWN_TEAM) {
            continue;
        }
        auto& defenses = *node.mutable_defenses();
        const auto found = std::ranges::find_if(defenses, [&](const ClubWarDefense& defense) {
            return defense.squad().id() == request.squad_id();
        });
        if (found != defenses.end()) {
            RequireMayMove(world, found->squad());
            ClubWarSquad squad = found->squad();
            squad.clear_gd_node_id();
            *Roster(world).Add() = std::move(squad);
            defenses.erase(found);
            return;
        }
    }
    RefuseUnless(false, ClubWarDefenseNotAvailable);
}
SANDBOX_CHANGE("club_war_unset_defense", UnsetDefense);

// --- Attacks

const std::string USED_UNITS_RECORD = "club_war.used_attack";
/// The last attack that was started, and its answer.
const std::string LAST_START_RECORD = "club_war.last_start";
const std::string LAST_ANSWER_RECORD = "club_war.last_start.answer";

/// The base's owner as a battle notes it at its start, one up, so that 0 stays "not noted".
int64_t OwnerMark(uint64_t owner) {
    return Saturating::Cast<int64_t>(Saturating::Add<uint64_t>(owner, 1));
}

/// Whether the battle was started in the phase that stands now: one that outlasts its phase counts for
/// nothing, as the clubs fight on in another phase, or in another war. A battle whose phase was not noted
/// counts.
bool IsOfThisPhase(World& world, const std::string& battleId) {
    const int64_t startedIn = world.Number(BATTLE_RECORD + "phase." + battleId);
    return startedIn == 0 || static_cast<uint64_t>(startedIn) == WarPhaseNumber(world) + 1;
}

/// Whether the request asks again for the last attack started, whose battle has told no result yet: a start
/// whose answer was lost, which goes into the battle that it opened.
bool IsAskedAgain(World& world, const ClubWarBattleStartRequest& request) {
    if (!world.HasRecord(LAST_START_RECORD) || !world.HasRecord(LAST_ANSWER_RECORD)) {
        return false;
    }
    const auto& answer = world.Record<ClubWarBattleStartResponse>(LAST_ANSWER_RECORD);
    return world.Record<ClubWarBattleStartRequest>(LAST_START_RECORD).SerializeAsString() ==
               request.SerializeAsString() &&
           world.Number(CLAIMED_KEY + answer.battle_id()) == 0 && IsOfThisPhase(world, answer.battle_id());
}

void BattleStart(World& world, const ClubWarBattleStartRequest& request,
                 ClubWarBattleStartResponse& response) {
    const ClubWarNodeDetailResponse& node = KnownNode(world, request.gd_node_id());
    RequireAttackable(world, request.gd_node_id());
    RefuseUnless(PhaseType(world) == Gamedata::ClubWarPhaseType::Battle, ClubWarInvalidPhase);
    RefuseUnless(IsSignedUpForWar(world), BadRequest, "not signed up");
    if (IsAskedAgain(world, request)) {
        response = world.Record<ClubWarBattleStartResponse>(LAST_ANSWER_RECORD);
        return;
    }
    // Each unit and spell attacks once in a war, and a squad holds no more than the war lets attack.
    const ClubWarPlayerState& spent = world.Record<ClubWarPlayerState>(USED_UNITS_RECORD);
    for (const uint64_t unit : request.units()) {
        RefuseUnless(!Lists::Contains(spent.used_attack_unit_ids(), unit), BadRequest,
                     "a unit has attacked already");
    }
    for (const uint64_t spell : request.spells()) {
        RefuseUnless(!Lists::Contains(spent.used_attack_spell_ids(), spell), BadRequest,
                     "a spell has attacked already");
    }
    // The war's units are a member's for all their attacks together, so an attack takes no more than are
    // left; a screen that had not heard of an earlier attack may offer more.
    const uint64_t mostUnits = Definition(world).MaxAttackUnits();
    CallOutUnless(mostUnits == 0 || static_cast<uint64_t>(request.units_size()) <= mostUnits, BadRequest,
                  "more units than an attack takes");
    RefuseUnless(mostUnits == 0 || static_cast<uint64_t>(spent.used_attack_unit_ids_size()) +
                                           static_cast<uint64_t>(request.units_size()) <=
                                       mostUnits,
                 BadRequest, "more units than are left to attack with");
    RefuseUnless(node.owner_team_id() != OWN_TEAM, ClubWarNodeOwnerChanged);
    RefuseUnless(IsAdjacentToOwn(world, request.gd_node_id()) && node.rebuild_finish_time() <= world.Now(),
                 BadRequest, "the base cannot be reached");
    const ClubWarDefense* defense = Lists::FindOrNull(node.defenses(), [&](const ClubWarDefense& entry) {
        return entry.squad().id() == request.defense_id();
    });
    RefuseUnless(defense != nullptr, ClubWarDefenseNotAvailable);
    const auto& beaten = defense->defeated_by_team_ids();
    RefuseUnless(std::ranges::find(beaten, OWN_TEAM) == beaten.end(), ClubWarDefenseAlreadyDefeated);
    std::vector<uint64_t> defenders;
    for (const Unit& unit : defense->squad().units()) {
        defenders.push_back(unit.definition_id());
    }
    const int64_t level = world.Number(DEFENDER_LEVEL_KEY);
    Lineup defence = EnemyLineup(world, defenders, level > 0 ? static_cast<uint64_t>(level) : DEFENDER_LEVEL);
    defence.Leader = defense->squad().leader_unit_id();
    const BattlePlan plan{.Own = OwnLineup(world, request),
                          .Waves = {defence},
                          .Ruleset = Gamedata::BattleRuleset::StandardPvp,
                          .Mode = Gamedata::GameMode::GAME_MODE_CLUB_WAR};
    const BattleTicket ticket = HostBattle(world, MakeBootstrap(world, plan));
    ticket.WriteTo(response);
    response.set_player_id(OWN_PLAYER_ID);
    response.set_match_id("war-" + ticket.BattleId);
    world.Keep<ClubWarBattleStartRequest>(BATTLE_RECORD + ticket.BattleId) = request;
    world.Number(BATTLE_RECORD + "phase." + ticket.BattleId) =
        static_cast<int64_t>(WarPhaseNumber(world)) + 1;
    world.Number(BATTLE_RECORD + "owner." + ticket.BattleId) = OwnerMark(node.owner_team_id());
    ClubWarPlayerState& used = world.Record<ClubWarPlayerState>(USED_UNITS_RECORD);
    for (const uint64_t unit : request.units()) {
        used.add_used_attack_unit_ids(unit);
    }
    for (const uint64_t spell : request.spells()) {
        used.add_used_attack_spell_ids(spell);
    }
    world.Keep<ClubWarBattleStartRequest>(LAST_START_RECORD) = request;
    world.Keep<ClubWarBattleStartResponse>(LAST_ANSWER_RECORD) = response;
}
SANDBOX_CHANGE("club_war_battle_start", BattleStart);

ClubWarClubScoreDelta ScoreDelta(const ClubWarClub& club, uint64_t gained) {
    ClubWarClubScoreDelta delta;
    delta.mutable_club()->set_id(club.club().id());
    delta.mutable_club()->set_name(club.club().name());
    delta.mutable_club()->set_avatar_id(club.club().settings().avatar_id());
    delta.set_gd_team_id(club.gd_team_id());
    delta.set_old_score(club.score() - gained);
    delta.set_new_score(club.score());
    return delta;
}

/// A win marks the defence beaten by the player's club, and the last one standing gives the base over; the
/// winner's club scores. Asking again tells the same. A battle counts for nothing once its phase is over, the
/// base has changed hands or its defence has been beaten by another of the club meanwhile.
void BattleResult(World& world, const ClubWarBattleResultRequest& request,
                  ClubWarBattleResultResponse& response) {
    const BattleLib_UpdateResult::BattleEnded& outcome =
        BattleOutcome(world, request.battle_id(), {Gamedata::GameMode::GAME_MODE_CLUB_WAR});
    CallOutUnless(world.HasRecord(BATTLE_RECORD + request.battle_id()), NotFound, "not a battle of the war");
    const ClubWarBattleStartRequest start =
        world.Record<ClubWarBattleStartRequest>(BATTLE_RECORD + request.battle_id());
    ClubWarNodeDetailResponse& node = KnownNode(world, start.gd_node_id());
    const Gamedata::ClubWar& definition = Definition(world);
    const std::string battle = request.battle_id();
    int64_t& defender = world.Number(BATTLE_RECORD + "defender." + battle);
    int64_t& points = world.Number(BATTLE_RECORD + "points." + battle);
    int64_t& captured = world.Number(BATTLE_RECORD + "captured." + battle);
    const bool won = outcome.winning_team() == 0;
    const bool told = world.Number(CLAIMED_KEY + battle) != 0;
    RefuseUnless(told || IsOfThisPhase(world, battle), ClubWarInvalidPhase, "the battle's phase is over");
    if (!told) {
        // What others did while the battle was fought: the base taken, by a club mate or a rival, or the
        // defence beaten by a club mate.
        const int64_t ownerAtStart = world.Number(BATTLE_RECORD + "owner." + battle);
        RefuseUnless(node.owner_team_id() != OWN_TEAM &&
                         (ownerAtStart == 0 || ownerAtStart == OwnerMark(node.owner_team_id())),
                     ClubWarNodeOwnerChanged, "the base has changed hands");
        const ClubWarDefense* defense = Lists::FindOrNull(node.defenses(), [&](const ClubWarDefense& entry) {
            return entry.squad().id() == start.defense_id();
        });
        RefuseUnless(defense != nullptr && !Lists::Contains(defense->defeated_by_team_ids(), OWN_TEAM),
                     ClubWarDefenseAlreadyDefeated, "the defence has been beaten meanwhile");
    }
    CountTicks(world);
    if (world.Number(CLAIMED_KEY + battle)++ == 0) {
        defender = Saturating::Cast<int64_t>(node.owner_team_id());
        points = won ? definition.PointsForSuccessfulAttack() : definition.PointsForSuccessfulDefense();
        world.Number(SCORE_KEY + std::to_string(won ? OWN_TEAM : defender)) += points;
        if (won) {
            for (ClubWarDefense& defense : *node.mutable_defenses()) {
                const auto& beaten = defense.defeated_by_team_ids();
                if (defense.squad().id() == start.defense_id() &&
                    std::ranges::find(beaten, OWN_TEAM) == beaten.end()) {
                    defense.add_defeated_by_team_ids(OWN_TEAM);
                }
            }
            if (DefeatedBy(node, OWN_TEAM) == static_cast<uint64_t>(node.defenses_size())) {
                node.clear_defenses();
                node.set_owner_team_id(OWN_TEAM);
                node.set_rebuild_finish_time(world.Now() + definition.NodeRebuildDurationS());
                captured = 1;
            }
        }
    }
    const ClubWar war = CurrentWar(world);
    for (const uint64_t team : {OWN_TEAM, static_cast<uint64_t>(defender)}) {
        const ClubWarClub* club = Lists::FindOrNull(
            war.clubs(), [team](const ClubWarClub& entry) { return entry.gd_team_id() == team; });
        if (club != nullptr) {
            const bool scored = (team == OWN_TEAM) == won;
            *response.add_scoredeltas() = ScoreDelta(*club, scored ? static_cast<uint64_t>(points) : 0);
        }
    }
    response.set_captured_node(captured != 0);
    response.set_num_defenses_remaining(static_cast<uint64_t>(node.defenses_size()) -
                                        DefeatedBy(node, OWN_TEAM));
}
SANDBOX_CHANGE("club_war_battle_result", BattleResult);

}  // namespace

void ForgetTheWarBefore(World& world) {
    for (const Gamedata::ClubWarNode* node : List(Definition(world).Nodes())) {
        world.Forget(NODE_RECORD + std::string(Str(node->Id())));
    }
    for (const uint64_t team : TEAMS) {
        world.Forget(SCORE_KEY + std::to_string(team));
    }
    for (const std::string& key : {ROSTER_RECORD, TARGET_RECORD, SEEDED_KEY, TICKS_AT_KEY, TICKS_PHASE_KEY,
                                   USED_UNITS_RECORD, LAST_START_RECORD, LAST_ANSWER_RECORD}) {
        world.Forget(key);
    }
}

void LeaveTheBaseUndefended(World& world, const std::string& nodeId) {
    Seed(world);
    Node(world, nodeId).clear_defenses();
}

void LeaveNoBaseMarked(World& world) {
    Seed(world);
    world.Record<ClubWarSetNodeTargetRequest>(TARGET_RECORD).clear_gd_node_id();
}

void ShowWarNodes(World& world, ClubWar& war) {
    Seed(world);
    CountTicks(world);
    for (const Gamedata::ClubWarNode* definition : List(Definition(world).Nodes())) {
        const std::string id(Str(definition->Id()));
        const ClubWarNodeDetailResponse& node = Node(world, id);
        ClubWar::NodeSummary& summary = *war.add_nodes();
        summary.set_gd_node_id(id);
        summary.set_owner_team_id(node.owner_team_id());
        summary.set_num_defenders(static_cast<uint64_t>(node.defenses_size()));
        uint64_t defeated = DefeatedBy(node, OWN_TEAM);
        if (node.owner_team_id() == OWN_TEAM) {
            defeated = std::max(DefeatedBy(node, 2), DefeatedBy(node, 3));
        }
        summary.set_num_defenders_defeated(defeated);
        summary.set_rebuild_finish_time(node.rebuild_finish_time());
        summary.set_has_mutator(!node.mutator_desc_keys().empty());
    }
    war.set_node_target(world.Record<ClubWarSetNodeTargetRequest>(TARGET_RECORD).gd_node_id());
    if (war.has_player_state()) {
        *war.mutable_player_state() = world.Record<ClubWarPlayerState>(USED_UNITS_RECORD);
    }
    for (ClubWarClub& club : *war.mutable_clubs()) {
        club.set_score(club.score() +
                       static_cast<uint64_t>(world.Number(SCORE_KEY + std::to_string(club.gd_team_id()))));
    }
}

SANDBOX_FEATURE(ClubWar, "club_war_node_detail", "club_war_set_node_target",
                "club_war_capture_undefended_node", "club_war_club_defenses", "club_war_make_defense",
                "club_war_delete_defense", "club_war_set_defense", "club_war_unset_defense",
                "club_war_battle_start");

}  // namespace Taviolo::Sandbox
