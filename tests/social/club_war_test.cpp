/*
 * Drives the club war domain controller through its public calls, from a war parsed out of
 * protobuf text to its release. The fixture loads three definitions and sets a war on the first; a
 * test then changes the phase, the player's participation or single nodes and asks about attacks,
 * points, teams and telemetry. Answers combine two sources: a reported node uses the server's
 * summary, an unreported one its initial state from the definition. Local patches raise a refresh
 * action, which a counter records, and the next SetWar drops them.
 */
#include "app/services/telemetry_translator.h"
#include "engine/core/lists.h"
#include "framework/time/chronos.h"
#include "framework/time/time_sync.h"
#include "social/club_war/model/club_war_domain_controller.h"
#include "support/social_fixture.h"

namespace Taviolo {
namespace {

using NodeDetail = ClubWarDomainController::NodeDetail;
using NodeSummary = ClubWarDomainController::NodeSummary;
using Phase = Gamedata::ClubWarPhaseType;
using Team = Gamedata::ClubWarTeam;

/// The map is a line: home - near - front - island - far - base. Team A is the player's.
class ClubWarTest : public SocialFixture {
protected:
    ClubWarTest() {
        // Definition 1 is the general case; its node lost has no edge, so nothing is adjacent to
        // it. Definition 2 gives no bonus threshold, which then reads as 0, and ticks every 120
        // seconds. Definition 3 has a rate at the signed 32-bit limit and a threshold that its few
        // nodes cannot reach.
        _gamedata->SetGamedata(GamedataFromJson(R"({constants: [{}], club_war: [{id: 1,
            phases: [{phase_type: Battle}, {phase_type: Tally}, {phase_type: Registration}, {phase_type: Matchmaking},
                     {phase_type: Downtime}, {phase_type: Planning}], point_tick_frequency_s: 4,
            points_per_base_per_time_unit: 10, max_defenses_committed: 3,
            bases_controlled_threshold_for_additional_points: 2, additional_points_for_bases_controlled: 5,
            nodes: [{id: "home", node_type: HomeBase, initial_owner: TeamA}, {id: "near", node_type: Normal},
                    {id: "front", node_type: Normal}, {id: "island", node_type: Normal}, {id: "far", node_type: Normal},
                    {id: "base", node_type: HomeBase, initial_owner: TeamB}, {id: "lost", node_type: Normal}],
            edges: [{a: "home", b: "near"}, {a: "front", b: "near"}, {a: "front", b: "island"},
                    {a: "island", b: "far"}, {a: "far", b: "base"}]},
            {id: 2, phases: [{phase_type: Battle}], point_tick_frequency_s: 120, points_per_base_per_time_unit: 6,
             additional_points_for_bases_controlled: 60,
             nodes: [{id: "home", node_type: HomeBase, initial_owner: TeamA}, {id: "near", node_type: Normal}],
             edges: [{a: "home", b: "near"}]},
            {id: 3, phases: [{phase_type: Battle}], point_tick_frequency_s: 1,
             points_per_base_per_time_unit: 2147483647, bases_controlled_threshold_for_additional_points: 9,
             nodes: [{id: "home", node_type: HomeBase, initial_owner: TeamA}, {id: "near", node_type: Normal},
                     {id: "island", node_type: Normal}],
             edges: [{a: "home", b: "near"}, {a: "near", b: "island"}]}]})"));
        SignIn("club_id: 'c1' club_role: MEMBER_ROLE");
        SetWar("player_state {}");
    }

    // The added text stands before the fixed part, so its clubs come first in the list. It must
    // not set definition_id or node_target, since protobuf text refuses a second value for a
    // singular field. With no phase given the index is 0, which is Battle in all three
    // definitions, and without player_state the player takes no part.
    void SetWar(const std::string& more, int definition = 1) {
        _war->SetWar(FromText<Serverproto::ClubWar>(more + " definition_id: " + std::to_string(definition) +
                                                    R"( node_target: 'far'
            clubs [{club {id: 'c1'} gd_team_id: 1}, {club {id: 'c2'} gd_team_id: 2}]
            nodes [{gd_node_id: 'near' owner_team_id: 1}, {gd_node_id: 'island' owner_team_id: 1},
                   {gd_node_id: 'front' owner_team_id: 2 num_defenders: 3},
                   {gd_node_id: 'far' owner_team_id: 2 rebuild_finish_time: 1001}])"),
                     *_container->Resolve<TelemetryTranslator>());
    }

    // Tells three outcomes apart: "allowed", a refusal with its text key, and an empty string for
    // a refusal without one. The same _defended detail is passed whatever node is named, so the
    // node's own state comes from the war.
    std::string Attack(const char* node, const char* squad = "") {
        std::string key;
        return _war->CanAttack(key, node, *_defended, squad) ? "allowed" : key;
    }

    Ref<ClubWarDomainController> _war = Start<ClubWarDomainController>();
    // Stays at zero through the SetWar in the constructor; patches and target changes are what
    // move it.
    Ref<ActionCounter<DClubWarRefreshedAction>> _refreshed = Count<DClubWarRefreshedAction>();
    // Owned by team 2, with one defender beaten by the player's team 1 and one still standing, so
    // the node can be attacked but not captured.
    Message<NodeDetail> _defended = FromText<NodeDetail>(
        "owner_team_id: 2 defenses [{squad {id: 'beaten'} defeated_by_team_ids: 1}, {squad {id: 'fresh'}}]");
};

TEST_F(ClubWarTest, AnAttackIsRefusedForTheFirstReasonThatApplies) {
    EXPECT_EQ(Attack("front", "fresh"), "allowed");
    // An own node and the enemy's home base are refused without a text. base has no neighbour
    // owned by team A either, yet the adjacency key does not appear, so another check comes before
    // that one.
    EXPECT_EQ(Attack("near"), "");
    EXPECT_EQ(Attack("base"), "");
    EXPECT_EQ(Attack("lost"), "CLUB_WAR_ATTACK_NO_ADJACENT_NODE_OWNED");
    // far is rebuilding in both calls, so the beaten squad is reported ahead of the rebuilding.
    // Owning island is what makes far reachable.
    EXPECT_EQ(Attack("far", "beaten"), "CLUB_WAR_ATTACK_ALREADY_DEFEATED");
    EXPECT_EQ(Attack("far"), "CLUB_WAR_ATTACK_REBUILDING_NODE");
    // One fresh defender blocks a capture. A node without defences can be taken, but not from team
    // 3, which has no club in this war.
    EXPECT_FALSE(_war->CanCapture("front", *_defended));
    EXPECT_TRUE(_war->CanCapture("front", *FromText<NodeDetail>("owner_team_id: 2")));
    EXPECT_FALSE(_war->CanCapture("front", *FromText<NodeDetail>("owner_team_id: 3")));

    SetWar("");
    EXPECT_EQ(Attack("front"), "CLUB_WAR_PLAYER_NOT_PARTICIPATING");
    // There is no player_state here either, yet the participation key is not given, so the phase
    // is tested first. The target is withheld too, although the war text still names far.
    SetWar("phase: 1");
    EXPECT_EQ(Attack("front"), "");
    EXPECT_EQ(_war->GetNodeTarget(), "");
}

TEST_F(ClubWarTest, OnlyConnectedNodesScoreButAllCountForTheBonus) {
    bool hasBonus = false;
    // near joins home and scores 10. island is cut off by front and scores nothing, but it lifts
    // the count to the threshold of 2, which adds 5: 15 / 4 = 3.75. The home base itself earns no
    // points.
    EXPECT_EQ(_war->PointsPerSecond(Gamedata::ClubWarTeam::TeamA, hasBonus), (10 + 5) / 4.0f);
    EXPECT_TRUE(hasBonus);

    _war->LocallyModifyNodeSummary(
        FromText<ClubWarDomainController::NodeSummary>("gd_node_id: 'front' owner_team_id: 1"));
    // The patch named no defenders, so the server's 3 is kept. Taking front joins all three nodes
    // to home: (30 + 5) / 4 = 8.75.
    EXPECT_EQ(_war->GetNodeSummary("front")->num_defenders(), 3u);
    EXPECT_EQ(_war->PointsPerSecond(Gamedata::ClubWarTeam::TeamA, hasBonus), (30 + 5) / 4.0f);

    _war->LocallyModifyNodeSummaryFromNodeDetail("front", *_defended);
    EXPECT_EQ(_war->GetNodeSummary("front")->num_defenders_defeated(), 1u);
    _war->ReleaseWarData();
    EXPECT_EQ(_war->PointsPerSecond(Gamedata::ClubWarTeam::TeamA, hasBonus), 0.0f);
    EXPECT_FALSE(_war->GetNodeSummary("front"));
}

TEST_F(ClubWarTest, EachPhaseAllowsItsOwnRules) {
    struct Case {
        int Index;
        Phase Type;
        const char* Target;
        bool Fog;
        bool AllSquads;
    };
    // Index 6 is one past the last of the six phases and stands for a phase the definition does
    // not know.
    for (const Case& each :
         {Case{0, Phase::Battle, "far", false, true}, Case{1, Phase::Tally, "", false, true},
          Case{2, Phase::Registration, "", false, false}, Case{3, Phase::Matchmaking, "", false, false},
          Case{4, Phase::Downtime, "far", true, true}, Case{5, Phase::Planning, "far", true, true},
          Case{6, Phase::INVALID, "", false, false}}) {
        SCOPED_TRACE(each.Index);
        SetWar("player_state {} phase: " + std::to_string(each.Index));
        EXPECT_EQ(_war->CurrentPhaseType(), each.Type);
        EXPECT_EQ(_war->GetNodeTarget(), each.Target);
        EXPECT_EQ(_war->IsFogEnabled(), each.Fog);
        EXPECT_EQ(_war->AllowViewAllClubSquads(), each.AllSquads);
        EXPECT_EQ(Attack("front", "fresh"), each.Type == Phase::Battle ? "allowed" : "");
        EXPECT_EQ(_war->CanCapture("front", *FromText<NodeDetail>("owner_team_id: 2")),
                  each.Type == Phase::Battle);
        // Set to true beforehand, so a false afterwards proves that the call also writes the flag
        // when no points are given.
        bool hasBonus = true;
        EXPECT_EQ(_war->PointsPerSecond(Team::TeamA, hasBonus) > 0, each.Type == Phase::Battle);
        EXPECT_EQ(hasBonus, each.Type == Phase::Battle);
    }
    EXPECT_FALSE(_war->CurrentPhase());
    SetWar("phase: 5");
    EXPECT_EQ(_war->CurrentPhase()->PhaseType(), Phase::Planning);
    EXPECT_FALSE(_war->NextPhase());
    SetWar("phase: 0");
    EXPECT_EQ(_war->NextPhase()->PhaseType(), Phase::Tally);
}

TEST_F(ClubWarTest, TheWarIsReadAndReleased) {
    SetWar(
        "player_state {} phase_end_time: 1300 war_start_time: 900 total_club_power_score: 77 "
        "clubs [{club {id: 'c3'} gd_team_id: 3 score: 40}] registered_player_ids: ['p1', 'p2']");
    EXPECT_EQ(_war->Definition()->Id(), 1u);
    EXPECT_EQ(_war->LocalPlayerTeam(), Team::TeamA);
    EXPECT_EQ(_war->TotalClubPower(), 77u);
    EXPECT_EQ(_war->WarStartTime(), 900u);
    EXPECT_EQ(_war->CurrentPhaseEndTime(), Chronos::FromServerTimestampS(1300));
    EXPECT_EQ(_war->MaxDefenseCommited(), 3);
    // The definition ticks every 4 seconds, but the rate comes out as 60. Definition 2's tick of
    // 120 is kept as it is, so 60 acts as a floor.
    EXPECT_EQ(_war->RefreshWarRateS(), 60.0f);
    EXPECT_TRUE(_war->IsPlayerParticipating());
    EXPECT_TRUE(_war->PlayerState());

    EXPECT_EQ(_war->GetTeamFromClubId("c2"), Team::TeamB);
    EXPECT_EQ(_war->GetTeamFromClubId("c3"), Team::TeamC);
    EXPECT_EQ(_war->GetTeamFromClubId("c9"), Team::INVALID);
    EXPECT_EQ(_war->GetTeamFromClubId(""), Team::INVALID);
    EXPECT_EQ(_war->GetClubForTeam(Team::TeamC)->score(), 40u);
    EXPECT_EQ(_war->GetClubIdForTeam(Team::TeamB), "c2");

    const DClubWarTelemetryInfo& telemetry = _war->TelemetryInfo();
    EXPECT_EQ(telemetry.PlayerClubId, "c1");
    EXPECT_EQ(telemetry.ClubWarId, "c1_900");
    // c3 comes first in the parsed list but last here, so the match id does not follow the order
    // of the reply. It ends in the war's start time, 900.
    EXPECT_EQ(telemetry.MatchId, "c1_c2_c3_900");
    EXPECT_EQ(telemetry.Points, 0u);
    EXPECT_EQ(telemetry.NumNodesOwned, 2);
    EXPECT_EQ(telemetry.Data.Keys(),
              (std::vector<std::string>{"CLUB_ID", "CW_MATCH_ID", "CW_POINTS", "CW_BASES"}));
    EXPECT_EQ(telemetry.Data.at("CW_MATCH_ID").As<std::string>(), "c1_c2_c3_900");
    EXPECT_EQ(telemetry.Data.at("CW_POINTS").As<uint64_t>(), 0u);
    EXPECT_EQ(telemetry.Data.at("CW_BASES").As<int32_t>(), 2);

    _war->AddRegisteredPlayer("p3");
    // p1 is already registered, and adding it again leaves a single entry.
    _war->AddRegisteredPlayer("p1");
    _war->RemoveRegisteredPlayer("p2");
    EXPECT_EQ(
        std::vector<std::string>(_war->GetRegisteredPlayers().begin(), _war->GetRegisteredPlayers().end()),
        (std::vector<std::string>{"p1", "p3"}));

    _war->ReleaseWarData();
    EXPECT_FALSE(_war->Definition());
    EXPECT_FALSE(_war->IsPlayerParticipating());
    EXPECT_FALSE(_war->PlayerState());
    EXPECT_EQ(_war->CurrentPhaseType(), Phase::INVALID);
    EXPECT_EQ(_war->GetTeamFromClubId("c2"), Team::INVALID);
    EXPECT_FALSE(_war->GetClubForTeam(Team::TeamB));
    EXPECT_EQ(_war->TelemetryInfo().MatchId, "");
    // Release is not a full reset: the club power and the player's team outlast it, while the
    // start time goes back to 0.
    EXPECT_EQ(_war->TotalClubPower(), 77u);
    EXPECT_EQ(_war->LocalPlayerTeam(), Team::TeamA);
    EXPECT_EQ(_war->WarStartTime(), 0u);
    EXPECT_EQ(_war->GetNodeTarget(), "");
    // By the server's clock, which the screen's countdown and its end of the phase read: a device's clock
    // set behind the server's would end the unknown phase at once, and one ahead would hold it for hours.
    for (const int64_t apartS : {-3600, 3600}) {
        // Puts the server's clock an hour behind the device's, then an hour ahead. With no war the
        // phase ends thirty seconds after the synced time, which in device time is 30 - 3600 =
        // -3570 seconds in the first round and 3630 in the second.
        Chronos::SetTimeSync(
            TimeSync(static_cast<uint64_t>(Chronos::CurrentRealTimeUtc().ToUnixSeconds() + apartS)));
        EXPECT_EQ(_war->CurrentPhaseEndTime(), Chronos::SyncedRealTimeUtc().AddSeconds(30)) << apartS;
        EXPECT_EQ(_war->CurrentPhaseEndTime(), Chronos::CurrentRealTimeUtc().AddSeconds(apartS + 30))
            << apartS;
    }
    // The time sync is static and would outlive this test, so it is put back level with the
    // device's clock.
    Chronos::SetTimeSync(TimeSync(static_cast<uint64_t>(Chronos::CurrentRealTimeUtc().ToUnixSeconds())));
    EXPECT_FALSE(_war->TeamOwnsAdjacentNode(Team::TeamA, "near"));
}

TEST_F(ClubWarTest, AWarWithoutGameDataAnswersNeutrally) {
    // No definition has the id 9. Setting the war logs one error, and the questions below then get
    // neutral defaults.
    SetWar("player_state {}", 9);
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_FALSE(_war->Definition());
    EXPECT_EQ(_war->CurrentPhaseType(), Phase::INVALID);
    EXPECT_EQ(_war->MaxDefenseCommited(), 1);
    EXPECT_EQ(_war->RefreshWarRateS(), 60.0f);
    // lost is not in the reply, and there is no definition to take an initial state from, so no
    // summary can be made.
    EXPECT_FALSE(_war->GetNodeSummary("lost"));
    EXPECT_FALSE(_war->GetNodeDefinition("near"));
    EXPECT_EQ(_war->GetNodeSortOrder("far"), 0);
    EXPECT_FALSE(_war->TeamOwnsAdjacentNode(Team::TeamA, "front"));
    bool hasBonus = true;
    EXPECT_EQ(_war->PointsPerSecond(Team::TeamA, hasBonus), 0.0f);
    EXPECT_FALSE(hasBonus);
    EXPECT_EQ(Attack("front"), "");
}

TEST_F(ClubWarTest, NodesTheServerHasNotReportedAreInTheirInitialState) {
    const auto home = _war->GetNodeSummary("home");
    EXPECT_EQ(home->gd_node_id(), "home");
    EXPECT_EQ(home->owner_team_id(), 1u);
    // The home base gets its owner from initial_owner and counts as holding one undefeated
    // defender.
    EXPECT_EQ(home->num_defenders(), 1u);
    EXPECT_EQ(home->num_defenders_defeated(), 0u);
    EXPECT_EQ(_war->GetNodeSummary("lost")->owner_team_id(), 0u);
    EXPECT_FALSE(_war->GetNodeSummary(""));
    EXPECT_FALSE(_war->GetNodeSummary("nowhere"));
    EXPECT_TRUE(_war->IsNodeOwnedByClub("home", "c1"));
    EXPECT_FALSE(_war->IsNodeOwnedByClub("home", "c9"));
    // far borders base, whose owner is known from initial_owner alone, so unreported nodes count
    // for adjacency too.
    EXPECT_TRUE(_war->TeamOwnsAdjacentNode(Team::TeamB, "far"));

    // Never stored: a detail for it changes nothing.
    _war->LocallyModifyNodeSummaryFromNodeDetail("home", *_defended);
    EXPECT_EQ(_refreshed->Take(), 0);
    EXPECT_EQ(_war->GetNodeSummary("home")->owner_team_id(), 1u);
    EXPECT_EQ(_war->NumNodesOwnedByTeam(Team::TeamA), 2);

    EXPECT_EQ(_war->GetNodeSortOrder("front"), 2);
    // front has order 2, its position in the definition counted from 0. An unknown id answers 0,
    // so the value does not tell it apart from a first node.
    EXPECT_EQ(_war->GetNodeSortOrder("nowhere"), 0);
    EXPECT_TRUE(_war->IsNodeRebuilding("far"));
    EXPECT_FALSE(_war->IsNodeRebuilding("front"));
    EXPECT_FALSE(_war->IsNodeRebuilding("nowhere"));
}

TEST_F(ClubWarTest, PointsComeFromTheTerritoryJoinedToTheHomeBase) {
    bool hasBonus = false;
    // Team B holds "far", next to its base, and "front", cut off from it: both count for the bonus.
    EXPECT_EQ(_war->PointsPerSecond(Team::TeamB, hasBonus), (10 + 5) / 4.0f);
    EXPECT_TRUE(hasBonus);
    // Team C has no home base and nothing else.
    EXPECT_EQ(_war->PointsPerSecond(Team::TeamC, hasBonus), 0.0f);
    EXPECT_FALSE(hasBonus);

    std::set<std::string> connected;
    _war->ConnectedNodesOwnedByTeam("home", Team::TeamA, connected);
    // The start node is part of the set. island is owned as well but stays out, because front
    // interrupts the way to it.
    EXPECT_EQ(connected, (std::set<std::string>{"home", "near"}));
    connected.clear();
    _war->ConnectedNodesOwnedByTeam("lost", Team::TeamA, connected);
    EXPECT_TRUE(connected.empty());

    // A threshold of 0 gives the bonus to a team whose home base has no owned neighbour.
    SetWar("", 2);
    EXPECT_EQ(_war->RefreshWarRateS(), 120.0f);
    // near scores 6 and the bonus adds 60: 66 / 120 = 0.55. Once the patch below gives near away
    // the bonus alone is left, 60 / 120 = 0.5.
    EXPECT_EQ(_war->PointsPerSecond(Team::TeamA, hasBonus), (6 + 60) / 120.0f);
    EXPECT_TRUE(hasBonus);
    _war->LocallyModifyNodeSummary(FromText<NodeSummary>("gd_node_id: 'near' owner_team_id: 2"));
    EXPECT_EQ(_war->PointsPerSecond(Team::TeamA, hasBonus), 60 / 120.0f);
    EXPECT_TRUE(hasBonus);
}

TEST_F(ClubWarTest, ARateOfBasesPast32BitsIsCountedWholeAndNotWrappedBelowZero) {
    SetWar("", 3);
    bool hasBonus = true;

    // near and island are both joined to home, which makes 2 * 2147483647 = 4294967294 points each
    // second; a signed 32-bit sum would wrap to -2. Two nodes are short of the threshold of 9, so
    // the flag turns false.
    EXPECT_EQ(_war->PointsPerSecond(Team::TeamA, hasBonus), 2.0f * 2147483647.0f);
    EXPECT_FALSE(hasBonus);
}

TEST_F(ClubWarTest, AttacksNeedAClubAndAKnownSquad) {
    EXPECT_EQ(Attack("front", "nobody"), "");
    EXPECT_EQ(TakeErrors(),
              (std::vector<std::string>{
                  "[Club|ClubWarDomainController|] failed to find squad id in can attack check"}));
    EXPECT_EQ(Attack("island"), "");
    EXPECT_TRUE(_war->IsNodeOwnedByValidTeam(*_defended));
    EXPECT_FALSE(_war->CanTarget(*FromText<NodeDetail>("owner_team_id: 3")));
    EXPECT_FALSE(_war->CanTarget(*FromText<NodeDetail>("")));
    // The same node and squad were allowed for a member, so a valid role in the club is needed as
    // well as the club id.
    SignIn("club_id: 'c1' club_role: INVALID_ROLE");
    EXPECT_EQ(Attack("front", "fresh"), "");
}

TEST_F(ClubWarTest, LeadersMoveEverySquadAndMembersTheirOwn) {
    const auto own = FromText<Serverproto::ClubWarSquad>("profile {id: 'p1'}");
    const auto other = FromText<Serverproto::ClubWarSquad>("profile {id: 'p2'}");
    EXPECT_TRUE(_war->CanMoveSquad(*own));
    EXPECT_FALSE(_war->CanMoveSquad(*other));
    for (const char* role : {"CO_LEADER_ROLE", "LEADER_ROLE"}) {
        SignIn(std::string("club_id: 'c1' club_role: ") + role);
        EXPECT_TRUE(_war->CanMoveSquad(*other)) << role;
    }
    SetWar("");
    // The last sign-in was as a leader, so it is the absent player_state that forbids the move,
    // even of an own squad.
    EXPECT_FALSE(_war->CanMoveSquad(*own));
    _war->ReleaseWarData();
    EXPECT_FALSE(_war->CanMoveSquad(*own));
}

TEST_F(ClubWarTest, LocalPatchesLastUntilTheNextRefresh) {
    _war->LocallyModifyNodeSummary(
        FromText<NodeSummary>("gd_node_id: 'far' owner_team_id: 1 rebuild_finish_time: 2000"));
    const auto far = _war->GetNodeSummary("far");
    EXPECT_EQ(far->owner_team_id(), 1u);
    EXPECT_EQ(far->rebuild_finish_time(), 2000u);
    EXPECT_EQ(far->num_defenders(), 0u);
    _war->LocallyModifyNodeSummary(FromText<NodeSummary>("gd_node_id: 'lost' owner_team_id: 2"));
    // The patch made a summary for lost, which the server had not reported, while far has gone to
    // team 1. That leaves front and lost for team B.
    EXPECT_EQ(_war->NumNodesOwnedByTeam(Team::TeamB), 2);
    EXPECT_EQ(_refreshed->Take(), 2);

    // On its own node the player's team sees the best attacker; elsewhere, its own progress.
    const auto detail = FromText<NodeDetail>(
        "owner_team_id: 1 rebuild_finish_time: 1500 defenses [{defeated_by_team_ids: [2, 3]}, "
        "{defeated_by_team_ids: 2}, {}]");
    _war->LocallyModifyNodeSummaryFromNodeDetail("near", *detail);
    EXPECT_EQ(_war->GetNodeSummary("near")->num_defenders(), 3u);
    // Team 2 has beaten two of the three defences and team 3 one, so the higher count, 2, is kept.
    EXPECT_EQ(_war->GetNodeSummary("near")->num_defenders_defeated(), 2u);
    EXPECT_EQ(_war->GetNodeSummary("near")->rebuild_finish_time(), 1500u);
    detail->set_owner_team_id(2);
    // front belongs to team 2, so the defeats by the player's team 1 are what count. This adds the
    // first one, giving 1 although other teams are listed on the remaining defences.
    detail->mutable_defenses(2)->add_defeated_by_team_ids(1);
    _war->LocallyModifyNodeSummaryFromNodeDetail("front", *detail);
    EXPECT_EQ(_war->GetNodeSummary("front")->owner_team_id(), 2u);
    EXPECT_EQ(_war->GetNodeSummary("front")->num_defenders_defeated(), 1u);
    EXPECT_EQ(_refreshed->Take(), 2);

    _dispatch->Dispatch(DClubWarNodeTargetChangedAction{.NodeId = "island"});
    EXPECT_EQ(_war->GetNodeTarget(), "island");
    EXPECT_EQ(_refreshed->Take(), 1);

    SetWar("");
    EXPECT_EQ(_war->GetNodeSummary("far")->owner_team_id(), 2u);
    EXPECT_EQ(_war->GetNodeSummary("lost")->owner_team_id(), 0u);
    EXPECT_EQ(_war->GetNodeTarget(), "far");

    _war->ReleaseWarData();
    _dispatch->Dispatch(DClubWarNodeTargetChangedAction{.NodeId = "island"});
    EXPECT_EQ(_refreshed->Take(), 0);
}

TEST_F(ClubWarTest, OnlyThePlayersOwnDefencesCountAsUsed) {
    EXPECT_FALSE(_war->UsedDefenseUnitsPopulated());
    const std::vector<Message<Serverproto::ClubWarSquad>> squads{
        FromText<Serverproto::ClubWarSquad>(
            "profile {id: 'p1'} units [{definition_id: 4}, {definition_id: 5}] spells {definition_id: 8}"),
        FromText<Serverproto::ClubWarSquad>(
            "profile {id: 'p2'} units {definition_id: 6} spells {definition_id: 9}"),
        FromText<Serverproto::ClubWarSquad>("profile {id: 'p1'} units {definition_id: 4}")};
    _war->PopulateUsedDefenseUnits(squads);
    // A second pass replaces the first, so the list is 4, 5, 4 and not those three twice. Within
    // one pass the repeated 4 is kept, as two squads of p1 use that unit, and the squad of p2 adds
    // nothing.
    _war->PopulateUsedDefenseUnits(squads);
    EXPECT_TRUE(_war->UsedDefenseUnitsPopulated());
    EXPECT_EQ(_war->UsedDefenseUnitIds(), (std::vector<uint64_t>{4, 5, 4}));
    EXPECT_EQ(_war->UsedDefenseSpellIds(), (std::vector<uint64_t>{8}));
    _war->ReleaseWarData();
    EXPECT_FALSE(_war->UsedDefenseUnitsPopulated());
    EXPECT_TRUE(_war->UsedDefenseUnitIds().empty());
    EXPECT_TRUE(_war->UsedDefenseSpellIds().empty());
}

}  // namespace
}  // namespace Taviolo
