/*
 * Plays the client's reads of a club war against a sandbox world and turns each answer, or its
 * refusal, into text. All of them go through one helper, which asks, lets its caller strip the
 * answer, and prints what remains. One public function strings the reads together with the parts
 * that differ between sandboxes removed, for comparing two worlds; the other makes a single read
 * by name and strips nothing.
 */
#include "support/war_turns.h"

#include <stdexcept>

#include "gamedata/tables.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/refusal.h"

namespace Taviolo {
namespace {

using namespace Sandbox;

/// What the read answers, or the code it was refused with.
std::string Read(World& world, const std::string& rpc, const ProtoMessage& request, ProtoMessage& response,
                 const std::function<void()>& leaveOut) {
    // Only a refusal becomes text; any other exception passes on to the test.
    try {
        Answer(world, rpc, request, response);
    } catch (const Refusal& refused) {
        return rpc + ": refused " + std::to_string(refused.Code) + "\n";
    }
    // Runs after the answer has filled the response and before it is printed, so the callbacks can
    // capture a response that is still empty when they are made. After a refusal it does not run.
    leaveOut();
    return rpc + ":\n" + response.DebugString();
}

void LeaveOutIds(serverproto::ClubWarSquad& squad) {
    squad.clear_id();
}

}  // namespace

std::string WarAsTheClubSees(World& world) {
    std::string seen;
    serverproto::ClubWarResponse war;
    seen += Read(world, "club_war", serverproto::ClubWarRequest(), war, [&war] {
        war.mutable_war()->clear_phase_end_time();
        war.mutable_war()->clear_war_start_time();
        // Of a war's club the war shows its name and crest; the rest is the club's own business, and its
        // times differ from one sandbox to another.
        for (serverproto::ClubWarClub& entry : *war.mutable_war()->mutable_clubs()) {
            // The club is built anew from the fields to keep, rather than cleared field by field,
            // so a field added to the message later stays out of the comparison without a change
            // here.
            serverproto::Club shown;
            shown.set_id(entry.club().id());
            shown.set_name(entry.club().name());
            shown.mutable_settings()->set_avatar_id(entry.club().settings().avatar_id());
            *entry.mutable_club() = shown;
        }
    });
    serverproto::ClubWarClubDefensesResponse squads;
    seen +=
        Read(world, "club_war_club_defenses", serverproto::ClubWarClubDefensesRequest(), squads, [&squads] {
            for (serverproto::ClubWarSquad& squad : *squads.mutable_defenses()) {
                LeaveOutIds(squad);
            }
        });
    // Asks for every base of every war in the game data, not only those with defenses, so a squad
    // left on any base shows up.
    for (const Gamedata::ClubWar* definition : List(world.Data().ClubWar())) {
        for (const Gamedata::ClubWarNode* node : List(definition->Nodes())) {
            serverproto::ClubWarNodeDetailRequest request;
            request.set_node_id(std::string(Str(node->Id())));
            serverproto::ClubWarNodeDetailResponse detail;
            // The answer's text starts with the RPC's name alone, so the base's id goes before it
            // to tell the many details apart.
            seen += request.node_id() + " ";
            seen += Read(world, "club_war_node_detail", request, detail, [&detail] {
                for (serverproto::ClubWarDefense& defense : *detail.mutable_defenses()) {
                    LeaveOutIds(*defense.mutable_squad());
                }
            });
        }
    }
    serverproto::ClubWarRewardsResponse chests;
    seen += Read(world, "club_war_rewards", serverproto::ClubWarRewardsRequest(), chests,
                 [&chests] { chests.clear_war_telemetry_id(); });
    serverproto::HomeClubWarResponse home;
    seen += Read(world, "home_club_war", serverproto::HomeClubWarRequest(), home, [&home] {
        home.clear_club_war_id();
        home.clear_current_phase_end_time();
    });
    // Each sandbox makes its player anew.
    const std::string& playerId = world.Player().id();
    // An empty id would be found at every position and the loop would never end, so it is ruled
    // out first. This runs over the finished text, and so catches the id in whichever field it was
    // printed.
    for (size_t at = seen.find(playerId); !playerId.empty() && at != std::string::npos;
         at = seen.find(playerId, at)) {
        seen.replace(at, playerId.size(), "<the player>");
    }
    return seen;
}

// Each name here has its branch in ReadTheWar, which throws for a name that it does not know, so a
// new read has to be added in both places.
const std::vector<std::string>& WarReads() {
    static const std::vector<std::string> READS{
        "club_war",         "club_war_club_defenses",  "club_war_node_detail",
        "club_war_rewards", "club_war_tiered_rewards", "home_club_war"};
    return READS;
}

std::string ReadTheWar(World& world, const std::string& rpc) {
    // The response is taken by rvalue reference so that the branches below can pass a temporary;
    // it lives until the call is over, by which time its text has been made. Ids and times stay in
    // that text.
    const auto read = [&](const ProtoMessage& request, ProtoMessage&& response) {
        return Read(world, rpc, request, response, [] {});
    };
    if (rpc == "club_war") {
        return read(serverproto::ClubWarRequest(), serverproto::ClubWarResponse());
    }
    if (rpc == "club_war_club_defenses") {
        return read(serverproto::ClubWarClubDefensesRequest(), serverproto::ClubWarClubDefensesResponse());
    }
    if (rpc == "club_war_node_detail") {
        serverproto::ClubWarNodeDetailRequest request;
        for (const Gamedata::ClubWar* definition : List(world.Data().ClubWar())) {
            for (const Gamedata::ClubWarNode* node : List(definition->Nodes())) {
                request.set_node_id(std::string(Str(node->Id())));
                // Returns from inside both loops, so only the first base is asked for; game data
                // without a base leads on to the throw at the end.
                return read(request, serverproto::ClubWarNodeDetailResponse());
            }
        }
    }
    if (rpc == "club_war_rewards") {
        return read(serverproto::ClubWarRewardsRequest(), serverproto::ClubWarRewardsResponse());
    }
    if (rpc == "club_war_tiered_rewards") {
        return read(serverproto::ClubWarTierRewardsRequest(), serverproto::ClubWarTierRewardsResponse());
    }
    if (rpc == "home_club_war") {
        return read(serverproto::HomeClubWarRequest(), serverproto::HomeClubWarResponse());
    }
    throw std::invalid_argument("no read of the war named " + rpc);
}

}  // namespace Taviolo
