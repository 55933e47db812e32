// Who may move the club war's defence squads: a member moves their own squads onto and off the club's bases,
// a co-leader or leader anybody's; a member who has not signed up for the war moves none. Which bases may be
// taken: an undefended one next to the club's, but never a home base. What a new war begins with, and how
// soon a club that a player has just joined fights.

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "gamedata/tables.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/core/refusal.h"
#include "sandbox/server.h"
#include "sandbox/social/club_war.h"
#include "sandbox/social/clubs.h"
#include "support/war_turns.h"

namespace Taviolo::Sandbox {
namespace {

constexpr int64_t PLANNING_PHASE = 2;
constexpr int64_t BATTLE_PHASE = 3;
/// An own base with a free slot, whose defenders are club mates'.
constexpr const char* OWN_BASE = "frog_hollow";

/// The war in one of its phases, with the player a member of the first sample club.
class War {
public:
    explicit War(int64_t phase = PLANNING_PHASE) { Begin(phase); }

    /// The sandbox forgets all, as a new one knows nothing, and the war stands in that phase.
    void StartAfresh(int64_t phase) {
        _server.Edit([](World& world) { world.StartAfresh(); });
        Begin(phase);
    }

    void Edit(const std::function<void(World&)>& change) { _server.Edit(change); }

    std::string Seen() {
        std::string seen;
        _server.Edit([&](World& world) { seen = WarAsTheClubSees(world); });
        return seen;
    }

    void SignUp() {
        _server.Edit([](World& world) {
            auto& war = *world.Record<ClubWarResponse>("club_war.registered").mutable_war();
            war.set_definition_id(15001);
            war.add_registered_player_ids(world.Player().id());
        });
    }

    void Begin(int64_t phase) {
        _server.Edit([phase](World& world) {
            world.Player().set_level(20);
            JoinFirstSampleClub(world);
            world.Number("club_war.phase") = phase;
        });
    }

    /// The phase number moved on, as time does: into the next war once it passes the last phase of one.
    void SetPhase(int64_t phase) {
        _server.Edit([phase](World& world) {
            world.Number("club_war.phase") = phase;
            TurnToTheWarUnderWay(world);
        });
    }

    bool IsSignedUp() {
        bool signedUp = false;
        _server.Edit([&](World& world) { signedUp = IsSignedUpForWar(world); });
        return signedUp;
    }

    /// The war's record as the club war screen fetches it.
    ClubWar Fetched() {
        ClubWarResponse response;
        _server.Edit([&](World& world) { Answer(world, "club_war", ClubWarRequest(), response); });
        return response.war();
    }

    uint64_t OwnerOf(const std::string& nodeId) {
        ClubWarNodeDetailRequest request;
        request.set_node_id(nodeId);
        ClubWarNodeDetailResponse node;
        _server.Edit([&](World& world) { Answer(world, "club_war_node_detail", request, node); });
        return node.owner_team_id();
    }

    std::optional<ResponseCode> Register() {
        return RefusalOf<ClubWarRegisterMemberResponse>("club_war_register_member",
                                                        ClubWarRegisterMemberRequest());
    }

    /// The player leaves the club, as its hub's leave button does.
    void LeaveTheClub() {
        _server.Edit([](World& world) {
            KickClubMemberRequest request;
            request.set_player_id(world.Player().id());
            KickClubMemberResponse response;
            Answer(world, "kick_club_member", request, response);
        });
    }

    void JoinTheClub() {
        _server.Edit([](World& world) { JoinFirstSampleClub(world); });
    }

    void SetRole(ClubRole role) {
        _server.Edit([role](World& world) { world.Player().set_club_role(role); });
    }

    template <class Response, class Request>
    std::optional<ResponseCode> RefusalOf(const std::string& rpc, const Request& request) {
        std::optional<ResponseCode> code;
        _server.Edit([&](World& world) {
            Response response;
            try {
                Answer(world, rpc, request, response);
            } catch (const Refusal& refused) {
                code = refused.Code;
            }
        });
        return code;
    }

    /// A squad waiting in the roster, the player's own or a club mate's.
    ClubWarSquad RosterSquad(bool own) {
        std::string self;
        _server.Edit([&](World& world) { self = world.Player().id(); });
        ClubWarClubDefensesResponse roster;
        _server.Edit([&](World& world) {
            Answer(world, "club_war_club_defenses", ClubWarClubDefensesRequest(), roster);
        });
        for (const ClubWarSquad& squad : roster.defenses()) {
            if (squad.gd_node_id().empty() && (squad.profile().id() == self) == own) {
                return squad;
            }
        }
        ADD_FAILURE() << "no " << (own ? "own" : "mate's") << " squad in the roster";
        return {};
    }

    /// A club mate's squad standing on the own base.
    std::string MatesDefence() {
        ClubWarNodeDetailRequest request;
        request.set_node_id(OWN_BASE);
        ClubWarNodeDetailResponse node;
        _server.Edit([&](World& world) { Answer(world, "club_war_node_detail", request, node); });
        EXPECT_GT(node.defenses_size(), 0);
        return node.defenses_size() > 0 ? node.defenses(0).squad().id() : std::string();
    }

    std::optional<ResponseCode> Place(const ClubWarSquad& squad) {
        ClubWarSetDefenseRequest request;
        request.set_gd_node_id(OWN_BASE);
        request.set_squad_id(squad.id());
        for (const Unit& unit : squad.units()) {
            request.add_unit_ids(unit.definition_id());
        }
        for (const Spell& spell : squad.spells()) {
            request.add_spell_ids(spell.definition_id());
        }
        request.set_leader_unit_id(squad.leader_unit_id());
        return RefusalOf<ClubWarSetDefenseResponse>("club_war_set_defense", request);
    }

    /// Whether a capture of the base is refused, and whether as a call that no correct client makes.
    std::pair<bool, bool> CaptureRefused(const std::string& nodeId) {
        ClubWarCaptureUndefendedNodeRequest request;
        request.set_gd_node_id(nodeId);
        std::pair<bool, bool> refused{false, false};
        _server.Edit([&](World& world) {
            ClubWarCaptureUndefendedNodeResponse response;
            try {
                Answer(world, "club_war_capture_undefended_node", request, response);
            } catch (const ClientFault&) {
                refused = {true, true};
            } catch (const Refusal&) {
                refused = {true, false};
            }
        });
        return refused;
    }

    /// The player's units, as many as the war's game data knows, at hand.
    std::vector<uint64_t> EveryUnit() {
        std::vector<uint64_t> units;
        _server.Edit([&](World& world) {
            for (const Gamedata::Unit* unit : List(world.Data().Unit())) {
                if (FindUnit(world, unit->Id()) == nullptr) {
                    PutUnit(world, nullptr, MakeUnit(world, unit->Id()));
                }
                units.push_back(unit->Id());
            }
        });
        return units;
    }

    /// Whether an attack with these units on the shrine's first defence is refused.
    bool AttackRefused(const std::vector<uint64_t>& units) {
        ClubWarNodeDetailRequest detail;
        detail.set_node_id("sunken_shrine");
        ClubWarNodeDetailResponse node;
        _server.Edit([&](World& world) { Answer(world, "club_war_node_detail", detail, node); });
        ClubWarBattleStartRequest request;
        request.set_gd_node_id("sunken_shrine");
        request.set_defense_id(node.defenses(0).squad().id());
        for (const uint64_t unit : units) {
            request.add_units(unit);
        }
        request.set_leader_unit(units.front());
        return RefusalOf<ClubWarBattleStartResponse>("club_war_battle_start", request).has_value();
    }

    /// Whether a squad of these units, made anew or over the squad named, is refused.
    bool MakingRefused(const std::string& squadId, const std::vector<uint64_t>& units) {
        ClubWarMakeDefenseRequest request;
        request.set_squad_id(squadId);
        for (const uint64_t unit : units) {
            request.add_unit_ids(unit);
        }
        request.set_leader_unit_id(units.front());
        return RefusalOf<ClubWarMakeDefenseResponse>("club_war_make_defense", request).has_value();
    }

    void LeaveUndefended(const std::string& nodeId) {
        _server.Edit([&](World& world) { LeaveTheBaseUndefended(world, nodeId); });
    }

    /// The base now held by the player's club, undefended.
    void Hold(const std::string& nodeId) {
        _server.Edit([&](World& world) {
            LeaveTheBaseUndefended(world, nodeId);
            world.Record<ClubWarNodeDetailResponse>("club_war.node." + nodeId).set_owner_team_id(1);
        });
    }

    std::optional<ResponseCode> TakeOff(const std::string& squadId) {
        ClubWarUnsetDefenseRequest request;
        request.set_squad_id(squadId);
        return RefusalOf<ClubWarUnsetDefenseResponse>("club_war_unset_defense", request);
    }

private:
    Server _server{Folders::Data(), TAVIOLO_BUILD_DIR};
};

TEST(ClubWarSquads, AMemberMovesOnlyTheirOwnSquadsAndALeaderAnybodys) {
    const struct {
        ClubRole role;
        bool own;
        bool taken;
    } cases[] = {
        {MEMBER_ROLE, true, true},
        {MEMBER_ROLE, false, false},
        {CO_LEADER_ROLE, false, true},
        {LEADER_ROLE, false, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << "role " << each.role << (each.own ? ", own" : ", a mate's"));
        War fresh;
        fresh.SignUp();
        fresh.SetRole(each.role);
        const ClubWarSquad squad = fresh.RosterSquad(each.own);
        const std::optional<ResponseCode> placed = fresh.Place(squad);
        EXPECT_EQ(placed.has_value(), !each.taken) << "placing";
        if (placed) {
            EXPECT_EQ(*placed, ClubWarUnableToEditDefenses);
        }
        if (each.own) {
            EXPECT_EQ(fresh.TakeOff(squad.id()), std::nullopt) << "taking the own squad off again";
            continue;
        }
        const std::optional<ResponseCode> taken = fresh.TakeOff(fresh.MatesDefence());
        EXPECT_EQ(taken.has_value(), !each.taken) << "taking a mate's defence off";
        if (taken) {
            EXPECT_EQ(*taken, ClubWarUnableToEditDefenses);
        }
    }
}

TEST(ClubWarSquads, AMemberWhoHasNotSignedUpMovesNoSquad) {
    War war;
    war.SetRole(LEADER_ROLE);
    EXPECT_NE(war.Place(war.RosterSquad(true)), std::nullopt);
    EXPECT_NE(war.TakeOff(war.MatesDefence()), std::nullopt);
}

TEST(ClubWarSquads, AnUndefendedBaseNextToTheClubsIsTakenButNeverAHomeBase) {
    War war(BATTLE_PHASE);
    war.SignUp();
    // The rival's bridge, once the club holds it, lies beside the rival's keep, which nobody defends.
    war.Hold("heron_bridge");
    EXPECT_EQ(war.CaptureRefused("saltmarsh_keep"), std::pair(true, true)) << "a home base";
    EXPECT_EQ(war.CaptureRefused("peat_cuttings"), std::pair(true, false)) << "defended";
    // The rival's pass beside the club's hollow, once its defenders are gone, is taken.
    war.LeaveUndefended("west_pass");
    EXPECT_EQ(war.CaptureRefused("west_pass"), std::pair(false, false)) << "an undefended rival base";
    EXPECT_EQ(war.CaptureRefused("west_pass"), std::pair(true, false)) << "the club's own by now";
}

// Each member attacks with so many units in a war, however they split them: squad select offers what is left.
TEST(ClubWarSquads, AnAttackTakesNoMoreUnitsThanTheWarHasLeftThePlayer) {
    War war(BATTLE_PHASE);
    war.SignUp();
    const std::vector<uint64_t> units = war.EveryUnit();
    ASSERT_GE(units.size(), 6u);
    EXPECT_FALSE(war.AttackRefused({units[0], units[1], units[2]}));
    EXPECT_TRUE(war.AttackRefused({units[3], units[4], units[5]})) << "three more of five";
    EXPECT_FALSE(war.AttackRefused({units[3], units[4]})) << "the two left";
    EXPECT_TRUE(war.AttackRefused({units[5]})) << "none left";
}

// A war's units attack once in it, and again in the next one: a new war begins with nothing attacked with,
// nobody signed up and the bases as the game data sets them out, whatever the war before left.
TEST(ClubWarSquads, ANewWarBeginsWithNothingAttackedWithNobodySignedUpAndTheBasesAsTheyStart) {
    constexpr int64_t PHASES_OF_A_WAR = 7;
    War war(BATTLE_PHASE);
    war.SignUp();
    const std::vector<uint64_t> units = war.EveryUnit();
    ASSERT_GE(units.size(), 5u);
    const std::vector<uint64_t> squad(units.begin(), units.begin() + 5);
    EXPECT_FALSE(war.AttackRefused(squad));
    EXPECT_EQ(war.Fetched().player_state().used_attack_unit_ids_size(), 5);
    war.Hold("heron_bridge");
    ASSERT_EQ(war.OwnerOf("heron_bridge"), 1u);

    war.SetPhase(PHASES_OF_A_WAR);
    EXPECT_FALSE(war.IsSignedUp()) << "signed up for the war before";
    EXPECT_EQ(war.Register(), std::nullopt);
    war.SetPhase(PHASES_OF_A_WAR + BATTLE_PHASE);
    const ClubWar next = war.Fetched();
    ASSERT_TRUE(next.has_player_state());
    EXPECT_EQ(next.player_state().used_attack_unit_ids_size(), 0);
    EXPECT_EQ(war.OwnerOf("heron_bridge"), 2u) << "a base taken in the war before";
    EXPECT_FALSE(war.AttackRefused(squad)) << "the units of the war before";
}

// Whatever a war saw, the one after it answers every read as a war begun afresh does.
TEST(ClubWarSquads, AWarAfterAnotherAnswersAsOneBegunAfresh) {
    constexpr int64_t PHASES_OF_A_WAR = 7;
    War fought(BATTLE_PHASE);
    fought.SignUp();
    const std::vector<uint64_t> units = fought.EveryUnit();
    ASSERT_GE(units.size(), 5u);
    EXPECT_FALSE(fought.AttackRefused({units[0], units[1], units[2]}));
    fought.Hold("heron_bridge");
    fought.LeaveUndefended("west_pass");
    EXPECT_EQ(fought.CaptureRefused("west_pass"), std::pair(false, false));
    EXPECT_FALSE(fought.MakingRefused("", {units[3], units[4]}));
    fought.SetPhase(PHASES_OF_A_WAR);
    EXPECT_EQ(fought.Register(), std::nullopt);
    fought.SetPhase(PHASES_OF_A_WAR + BATTLE_PHASE);
    const std::string afterAWar = fought.Seen();

    War& fresh = fought;
    fresh.StartAfresh(PHASES_OF_A_WAR);
    fresh.EveryUnit();
    EXPECT_EQ(fresh.Register(), std::nullopt);
    fresh.SetPhase(PHASES_OF_A_WAR + BATTLE_PHASE);
    EXPECT_EQ(afterAWar, fresh.Seen());
}

// However the clock turned the war over, the first read after it tells of the new war, as every read after it
// does: home names the war that the war's record has begun, and the chests that the war before left name that
// war, whichever read came first.
TEST(ClubWarSquads, TheFirstReadAfterAWarHasTurnedOverTellsOfTheNewWar) {
    constexpr int64_t PHASES_OF_A_WAR = 7;
    SteppedClock clock;
    War war;
    for (const std::string& first : WarReads()) {
        SCOPED_TRACE(first);
        war.StartAfresh(BATTLE_PHASE);
        const auto homesWarId = [&war] {
            HomeClubWarResponse home;
            war.Edit([&](World& world) { Answer(world, "home_club_war", HomeClubWarRequest(), home); });
            return home.club_war_id();
        };
        const std::string before = homesWarId();
        clock.Advance(TimeSpan::FromDays(1));
        // The next war opens; nothing has read the war since.
        war.Edit([](World& world) { world.Number("club_war.phase") = PHASES_OF_A_WAR; });
        war.Edit([&](World& world) { ReadTheWar(world, first); });
        const std::string home = homesWarId();
        EXPECT_NE(home, before) << "the war before's";
        EXPECT_EQ(home, homesWarId()) << "read again";
        std::string club;
        war.Edit([&](World& world) { club = world.Player().club_id(); });
        EXPECT_EQ(home, club + "_" + std::to_string(war.Fetched().war_start_time()));
        ClubWarRewardsResponse chests;
        war.Edit([&](World& world) { Answer(world, "club_war_rewards", ClubWarRewardsRequest(), chests); });
        EXPECT_EQ(chests.war_telemetry_id(), before) << "the chests of the war that ended";
    }
}

// Whatever the player did in their club's war, in another club the war answers every read as it does for a
// player who has only ever been in that one.
TEST(ClubWarSquads, AWarSeenFromAnotherClubAnswersAsForAPlayerOnlyEverInIt) {
    constexpr int64_t PHASES_OF_A_WAR = 7;
    const auto intoTheOtherClub = [](World& world) {
        world.Player().set_club_id("sandbox-club-2");
        world.Player().set_club_role(MEMBER_ROLE);
    };
    // The second war's battle, with the first war's chests out.
    War fought(PHASES_OF_A_WAR + BATTLE_PHASE);
    fought.SignUp();
    const std::vector<uint64_t> units = fought.EveryUnit();
    ASSERT_GE(units.size(), 5u);
    EXPECT_FALSE(fought.AttackRefused({units[0], units[1], units[2]}));
    fought.Hold("heron_bridge");
    EXPECT_FALSE(fought.MakingRefused("", {units[3], units[4]}));
    ClubWarOpenRewardRequest chest;
    chest.set_id("fenlands-chest-2");
    EXPECT_EQ(fought.RefusalOf<ClubWarOpenRewardResponse>("club_war_open_reward", chest), std::nullopt);
    fought.LeaveTheClub();
    fought.Edit(intoTheOtherClub);
    const std::string afterAnotherClub = fought.Seen();

    War& fresh = fought;
    fresh.StartAfresh(PHASES_OF_A_WAR + BATTLE_PHASE);
    fresh.EveryUnit();
    fresh.LeaveTheClub();
    fresh.Edit(intoTheOtherClub);
    EXPECT_EQ(afterAnotherClub, fresh.Seen());
}

// A member who leaves the club mid-war leaves its war: back in the club, they are no longer signed up. In
// another club they see that club's war, with none of what they did in the last one's.
TEST(ClubWarSquads, AMemberWhoLeavesTheClubMidWarLeavesItsWar) {
    War war(BATTLE_PHASE);
    war.SignUp();
    const std::vector<uint64_t> units = war.EveryUnit();
    ASSERT_GE(units.size(), 5u);
    const std::vector<uint64_t> squad(units.begin(), units.begin() + 5);
    EXPECT_FALSE(war.AttackRefused(squad));
    war.Hold("heron_bridge");
    const ClubWar first = war.Fetched();
    war.LeaveTheClub();
    war.JoinTheClub();
    EXPECT_FALSE(war.IsSignedUp());
    EXPECT_FALSE(war.Fetched().has_player_state());
    EXPECT_EQ(war.OwnerOf("heron_bridge"), 1u) << "the club's own base";

    war.LeaveTheClub();
    // The first sample club's neighbour takes the player in.
    static constexpr const char* OTHER_CLUB = "sandbox-club-2";
    war.Edit([](World& world) {
        world.Player().set_club_id(OTHER_CLUB);
        world.Player().set_club_role(MEMBER_ROLE);
    });
    const ClubWar other = war.Fetched();
    EXPECT_EQ(other.clubs(0).club().id(), OTHER_CLUB);
    for (const std::string& id : first.registered_player_ids()) {
        EXPECT_THAT(other.registered_player_ids(), testing::Not(testing::Contains(id)))
            << "a member of the club before";
    }
    EXPECT_EQ(war.OwnerOf("heron_bridge"), 2u) << "a base the club before took";
    war.SignUp();
    EXPECT_FALSE(war.AttackRefused(squad)) << "units spent for the club before";
}

// The chests are the player's club's from the last ended war: a player who opened one after a war opens one
// again after the next, and another club's list holds none of the chests of the club before.
TEST(ClubWarSquads, EachWarThatEndsLeavesChestsOfItsOwn) {
    constexpr int64_t PHASES_OF_A_WAR = 7;
    War war(PHASES_OF_A_WAR);
    const auto open = [&war] {
        ClubWarRewardsResponse rewards;
        war.Edit([&](World& world) { Answer(world, "club_war_rewards", ClubWarRewardsRequest(), rewards); });
        ClubWarOpenRewardRequest request;
        for (const ClubWarReward& chest : rewards.club_war_rewards()) {
            if (!chest.has_profile()) {
                request.set_id(chest.id());
                break;
            }
        }
        EXPECT_FALSE(request.id().empty()) << "no closed chest";
        return war.RefusalOf<ClubWarOpenRewardResponse>("club_war_open_reward", request);
    };
    EXPECT_EQ(open(), std::nullopt);
    EXPECT_EQ(open(), PlayerAlreadyClaimedClubReward) << "a second chest of the same war";
    war.SetPhase(2 * PHASES_OF_A_WAR);
    EXPECT_EQ(open(), std::nullopt) << "a chest of the war after";
    // In another club, that club's chests.
    war.LeaveTheClub();
    war.Edit([](World& world) {
        world.Player().set_club_id("sandbox-club-2");
        world.Player().set_club_role(MEMBER_ROLE);
    });
    ClubWarRewardsResponse others;
    std::string self;
    war.Edit([&](World& world) {
        self = world.Player().id();
        Answer(world, "club_war_rewards", ClubWarRewardsRequest(), others);
    });
    EXPECT_GT(others.club_war_rewards_size(), 0);
    for (const ClubWarReward& chest : others.club_war_rewards()) {
        EXPECT_NE(chest.profile().id(), self) << "a chest of the club before, in another club's list";
    }
}

// A club joined as the sandbox starts finds the war's sign-ups open and fights a battle of that war within an
// evening's play. The phases follow each other as time passes, none longer than a few hours, and the war's
// end leaves its chests and opens the next war's sign-ups.
TEST(ClubWarSquads, AClubJoinedAtTheStartFightsABattleOfItsWarWithinAnEvening) {
    constexpr int64_t EVENING_S = 3 * 3600;
    constexpr int64_t LONGEST_PHASE_S = 6 * 3600;
    using Phase = Gamedata::ClubWarPhaseType;
    SteppedClock clock;
    War war(0);
    std::vector<Phase> phases;
    int64_t now = 0;
    war.Edit([&](World& world) {
        const Gamedata::ClubWar* definition =
            List(world.Data().ClubWar()).Find(&Gamedata::ClubWar::Id, 15001);
        ASSERT_NE(definition, nullptr);
        for (const Gamedata::ClubWarPhase* phase : List(definition->Phases())) {
            phases.push_back(phase->PhaseType());
        }
        now = static_cast<int64_t>(world.Now());
    });
    ASSERT_FALSE(phases.empty());
    const auto typeOf = [&phases](const ClubWar& seen) {
        return seen.phase() < phases.size() ? phases[seen.phase()] : Phase::INVALID;
    };
    // Into the next phase: a second past the end that the war tells.
    const auto waitForTheNext = [&](const ClubWar& seen) {
        const int64_t left = static_cast<int64_t>(seen.phase_end_time()) - now;
        EXPECT_GT(left, 0) << Gamedata::EnumNameClubWarPhaseType(typeOf(seen));
        EXPECT_LE(left, LONGEST_PHASE_S) << Gamedata::EnumNameClubWarPhaseType(typeOf(seen));
        clock.Advance(TimeSpan::FromSeconds(static_cast<double>(left + 1)));
        now += left + 1;
        return left + 1;
    };
    const int64_t joined = now;
    ClubWar seen = war.Fetched();
    ASSERT_EQ(typeOf(seen), Phase::Registration);
    EXPECT_EQ(war.Register(), std::nullopt);
    std::vector<Phase> passed;
    while (typeOf(seen) != Phase::Battle && now - joined <= EVENING_S) {
        passed.push_back(typeOf(seen));
        waitForTheNext(seen);
        seen = war.Fetched();
    }
    ASSERT_EQ(typeOf(seen), Phase::Battle) << "after " << now - joined << " s";
    EXPECT_LE(now - joined, EVENING_S);
    EXPECT_EQ(passed.front(), Phase::Registration);
    EXPECT_TRUE(seen.has_player_state()) << "signed up";
    const std::vector<uint64_t> units = war.EveryUnit();
    EXPECT_FALSE(war.AttackRefused({units[0], units[1], units[2]})) << "an attack in the first battle";

    // On through the war to its end, and the next war's sign-ups.
    const uint64_t firstWar = seen.war_start_time();
    for (size_t phase = seen.phase(); phase < phases.size(); ++phase) {
        EXPECT_EQ(seen.phase(), phase);
        waitForTheNext(seen);
        seen = war.Fetched();
    }
    EXPECT_EQ(typeOf(seen), Phase::Registration);
    EXPECT_GT(seen.war_start_time(), firstWar) << "another war";
    EXPECT_EQ(war.Register(), std::nullopt);
    ClubWarRewardsResponse rewards;
    war.Edit([&](World& world) { Answer(world, "club_war_rewards", ClubWarRewardsRequest(), rewards); });
    EXPECT_GT(rewards.club_war_rewards_size(), 0) << "the chests of the war that ended";
}

// The world's first war waits near the end of its sign-ups until the war is open to the player: a club
// member below the war's level sees sign-ups that close a few minutes on, however long they play. Once the
// player reaches the level, the first look begins it, and its first battle comes within the hour.
TEST(ClubWarSquads, TheWorldsFirstWarBeginsAtTheFirstLookOpenToThePlayerAndFightsWithinTheHour) {
    constexpr int64_t HOUR_S = 3600;
    constexpr int64_t FIRST_SIGN_UPS_LEFT_S = 300;
    constexpr uint64_t BATTLE = 3;
    SteppedClock clock;
    War war(0);
    uint64_t warLevel = 0;
    int64_t now = 0;
    constexpr uint64_t HIGHEST_LEVEL = 60;
    war.Edit([&](World& world) {
        world.StartAfresh();
        for (uint64_t level = 1; level <= HIGHEST_LEVEL && warLevel == 0; ++level) {
            PutAtLevel(world, level);
            warLevel = IsOpen(world, Gamedata::LockableFeature::ClubWar) ? level : 0;
        }
        world.StartAfresh();
        PutAtLevel(world, warLevel - 1);
        JoinFirstSampleClub(world);
        now = static_cast<int64_t>(world.Now());
    });
    ASSERT_GT(warLevel, 1u);
    for (int look = 0; look < 3; ++look) {
        const ClubWar seen = war.Fetched();
        EXPECT_EQ(seen.phase(), 0u) << "look " << look;
        EXPECT_EQ(static_cast<int64_t>(seen.phase_end_time()), now + FIRST_SIGN_UPS_LEFT_S)
            << "look " << look;
        clock.Advance(TimeSpan::FromMinutes(20));
        now += 20 * 60;
    }
    war.Edit([&](World& world) { PutAtLevel(world, warLevel); });
    const int64_t opened = now;
    ClubWar seen = war.Fetched();
    ASSERT_EQ(seen.phase(), 0u);
    EXPECT_EQ(static_cast<int64_t>(seen.phase_end_time()), now + FIRST_SIGN_UPS_LEFT_S);
    EXPECT_EQ(war.Register(), std::nullopt);
    while (seen.phase() < BATTLE && now - opened < HOUR_S) {
        const int64_t left = static_cast<int64_t>(seen.phase_end_time()) - now + 1;
        clock.Advance(TimeSpan::FromSeconds(static_cast<double>(left)));
        now += left;
        seen = war.Fetched();
    }
    EXPECT_EQ(seen.phase(), BATTLE) << "after " << now - opened << " s";
    EXPECT_LT(now - opened, HOUR_S);
    EXPECT_TRUE(seen.has_player_state()) << "signed up";
}

// Squad select leaves out the units that defend in another of the player's squads, but not the squad's own.
TEST(ClubWarSquads, AUnitDefendsInOneOfThePlayersSquadsAtATime) {
    War war;
    war.SignUp();
    const std::vector<uint64_t> units = war.EveryUnit();
    const ClubWarSquad first = war.RosterSquad(true);
    ASSERT_GT(first.units_size(), 0);
    std::vector<uint64_t> firstUnits;
    for (const Unit& unit : first.units()) {
        firstUnits.push_back(unit.definition_id());
    }
    std::vector<uint64_t> others;
    for (const uint64_t unit : units) {
        if (std::ranges::find(firstUnits, unit) == firstUnits.end() && others.size() < 3) {
            others.push_back(unit);
        }
    }
    ASSERT_EQ(others.size(), 3u);
    EXPECT_TRUE(war.MakingRefused("", {others[0], firstUnits[0]})) << "a new squad with a unit of the first";
    EXPECT_FALSE(war.MakingRefused(first.id(), {firstUnits[0], others[0]})) << "the first made over";
    EXPECT_TRUE(war.MakingRefused("", {others[0]})) << "a unit the first took in";
    EXPECT_FALSE(war.MakingRefused("", {others[1], others[2]})) << "free units";
}

}  // namespace
}  // namespace Taviolo::Sandbox
