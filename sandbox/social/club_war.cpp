// The war of the fenlands: the player's club against two sample clubs over the map of war 15001. The war
// stands in one phase, "club_war.phase" (an index into the war's phases, registration by default), which
// lasts two days from the first look and starts over when it ends. Tests set the number to see another phase.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/social/clubs.h"

namespace Taviolo::Sandbox {
namespace {

const std::string PHASE_KEY = "club_war.phase";
const std::string PHASE_END_KEY = "club_war.phase_end";
const std::string START_KEY = "club_war.start";
const std::string REGISTERED_RECORD = "club_war.registered";
const std::string REWARDS_RECORD = "club_war.rewards";

constexpr uint64_t WAR_DEFINITION_ID = 15001;
constexpr uint64_t PHASE_DURATION_S = 2 * 86400;
constexpr uint64_t PHASE_COUNT = 7;
/// The phases before the clubs are matched: no club and no fighting on the map yet.
constexpr uint64_t FIRST_MATCHED_PHASE = 2;
constexpr uint32_t TOTAL_CLUB_POWER = 18450;
/// Members of the player's club who have signed up already.
constexpr int SIGNED_UP_MATES = 5;

struct Rival {
    std::string_view Id;
    std::string_view Name;
    uint64_t Crest;
    uint64_t Team;
    uint64_t Score;
};

constexpr std::array RIVALS{Rival{"sandbox-club-3", "Ember Vanguard", 14103, 2, 7450},
                            Rival{"sandbox-club-4", "Tidecallers", 14104, 3, 5120}};

struct NodeState {
    std::string_view Id;
    uint64_t Owner;
    uint64_t Defenders;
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

Club PlayersClub(World& world) {
    RefuseUnless(world.Player().club_role() != INVALID_ROLE, NoClub);
    std::optional<Club> club = ClubShown(world, world.Player().club_id());
    RefuseUnless(club.has_value(), NotFound);
    return *std::move(club);
}

bool Contains(const google::protobuf::RepeatedPtrField<std::string>& ids, const std::string& id) {
    return std::ranges::find(ids, id) != ids.end();
}

uint64_t PhaseEnd(World& world) {
    int64_t& end = world.Number(PHASE_END_KEY);
    const auto now = static_cast<int64_t>(world.Now());
    if (end <= now) {
        end = now + static_cast<int64_t>(PHASE_DURATION_S);
    }
    if (world.Number(START_KEY) == 0) {
        world.Number(START_KEY) = now;
    }
    return static_cast<uint64_t>(end);
}

google::protobuf::RepeatedPtrField<std::string>& Registered(World& world, const Club& club) {
    auto& registered = *world.Record<ClubWarResponse>(REGISTERED_RECORD).mutable_war();
    if (registered.definition_id() == 0) {
        registered.set_definition_id(WAR_DEFINITION_ID);
        for (int index = 0; index < club.roster_size() && index < SIGNED_UP_MATES; ++index) {
            if (club.roster(index).player().id() != world.Player().id()) {
                registered.add_registered_player_ids(club.roster(index).player().id());
            }
        }
    }
    return *registered.mutable_registered_player_ids();
}

void AddClub(ClubWar& war, Club club, uint64_t team, uint64_t score) {
    ClubWarClub& entry = *war.add_clubs();
    *entry.mutable_club() = std::move(club);
    entry.set_gd_team_id(team);
    entry.set_score(score);
}

void ClubWarStatus(World& world, const ClubWarRequest&, ClubWarResponse& response) {
    const Club club = PlayersClub(world);
    ClubWar& war = *response.mutable_war();
    const auto phase = static_cast<uint64_t>(world.Number(PHASE_KEY)) % PHASE_COUNT;
    war.set_definition_id(WAR_DEFINITION_ID);
    war.set_phase(phase);
    war.set_phase_end_time(PhaseEnd(world));
    war.set_war_start_time(static_cast<uint64_t>(world.Number(START_KEY)));
    war.set_total_club_power_score(TOTAL_CLUB_POWER);
    for (const std::string& id : Registered(world, club)) {
        war.add_registered_player_ids(id);
    }
    if (phase < FIRST_MATCHED_PHASE) {
        return;
    }
    const bool signedUp = Contains(war.registered_player_ids(), world.Player().id());
    AddClub(war, club, 1, 6980);
    for (const Rival& rival : RIVALS) {
        Club rivalClub;
        rivalClub.set_id(std::string(rival.Id));
        rivalClub.set_name(std::string(rival.Name));
        rivalClub.mutable_settings()->set_avatar_id(rival.Crest);
        AddClub(war, std::move(rivalClub), rival.Team, rival.Score);
    }
    for (const NodeState& state : FIGHTING_NODES) {
        ClubWar::NodeSummary& node = *war.add_nodes();
        node.set_gd_node_id(std::string(state.Id));
        node.set_owner_team_id(state.Owner);
        node.set_num_defenders(state.Defenders);
        node.set_num_defenders_defeated(state.Defeated);
        node.set_has_mutator(state.Mutator);
    }
    war.set_node_target("lantern_isle");
    if (signedUp) {
        war.mutable_player_state();
    }
}
SANDBOX_RPC("club_war", ClubWarStatus);

void RegisterMember(World& world, const ClubWarRegisterMemberRequest&, ClubWarRegisterMemberResponse&) {
    const Club club = PlayersClub(world);
    RefuseUnless(world.Number(PHASE_KEY) % PHASE_COUNT == 0, BadRequest, "registration is closed");
    auto& registered = Registered(world, club);
    if (!Contains(registered, world.Player().id())) {
        registered.Add(std::string(world.Player().id()));
    }
}
SANDBOX_RPC("club_war_register_member", RegisterMember);

void UnregisterMember(World& world, const ClubWarUnregisterMemberRequest&, ClubWarUnregisterMemberResponse&) {
    const Club club = PlayersClub(world);
    RefuseUnless(world.Number(PHASE_KEY) % PHASE_COUNT == 0, BadRequest, "registration is closed");
    auto& registered = Registered(world, club);
    const auto found = std::ranges::find(registered, world.Player().id());
    if (found != registered.end()) {
        registered.erase(found);
    }
}
SANDBOX_RPC("club_war_unregister_member", UnregisterMember);

}  // namespace
}  // namespace Taviolo::Sandbox
