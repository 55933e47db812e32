#include "app/services/telemetry_translator.h"
#include "social/club_war/model/club_war_domain_controller.h"
#include "support/social_fixture.h"

namespace Taviolo {
namespace {

using NodeDetail = ClubWarDomainController::NodeDetail;

/// The map is a line: home - near - front - island - far - base. Team A is the player's.
class ClubWarTest : public SocialFixture {
protected:
    ClubWarTest() {
        _gamedata->SetGamedata(GamedataFromJson(R"({constants: [{}], club_war: [{id: 1,
            phases: [{phase_type: Battle}, {phase_type: Tally}], point_tick_frequency_s: 4, points_per_base_per_time_unit: 10,
            bases_controlled_threshold_for_additional_points: 2, additional_points_for_bases_controlled: 5,
            nodes: [{id: "home", node_type: HomeBase, initial_owner: TeamA}, {id: "near", node_type: Normal},
                    {id: "front", node_type: Normal}, {id: "island", node_type: Normal}, {id: "far", node_type: Normal},
                    {id: "base", node_type: HomeBase, initial_owner: TeamB}, {id: "lost", node_type: Normal}],
            edges: [{a: "home", b: "near"}, {a: "front", b: "near"}, {a: "front", b: "island"},
                    {a: "island", b: "far"}, {a: "far", b: "base"}]}]})"));
        SignIn("club_id: 'c1' club_role: MEMBER_ROLE");
        SetWar("player_state {}");
    }

    void SetWar(const std::string& more) {
        _war->SetWar(FromText<Serverproto::ClubWar>(more + R"( definition_id: 1 node_target: 'far'
            clubs [{club {id: 'c1'} gd_team_id: 1}, {club {id: 'c2'} gd_team_id: 2}]
            nodes [{gd_node_id: 'near' owner_team_id: 1}, {gd_node_id: 'island' owner_team_id: 1},
                   {gd_node_id: 'front' owner_team_id: 2 num_defenders: 3},
                   {gd_node_id: 'far' owner_team_id: 2 rebuild_finish_time: 1001}])"),
                     *_container->Resolve<TelemetryTranslator>());
    }

    std::string Attack(const char* node, const char* squad = "") {
        std::string key;
        return _war->CanAttack(key, node, *_defended, squad) ? "allowed" : key;
    }

    Ref<ClubWarDomainController> _war = Start<ClubWarDomainController>();
    Message<NodeDetail> _defended = FromText<NodeDetail>(
        "owner_team_id: 2 defenses [{squad {id: 'beaten'} defeated_by_team_ids: 1}, {squad {id: 'fresh'}}]");
};

TEST_F(ClubWarTest, AnAttackIsRefusedForTheFirstReasonThatApplies) {
    EXPECT_EQ(Attack("front", "fresh"), "allowed");
    EXPECT_EQ(Attack("near"), "");
    EXPECT_EQ(Attack("base"), "");
    EXPECT_EQ(Attack("lost"), "CLUB_WAR_ATTACK_NO_ADJACENT_NODE_OWNED");
    EXPECT_EQ(Attack("far", "beaten"), "CLUB_WAR_ATTACK_ALREADY_DEFEATED");
    EXPECT_EQ(Attack("far"), "CLUB_WAR_ATTACK_REBUILDING_NODE");
    EXPECT_FALSE(_war->CanCapture("front", *_defended));
    EXPECT_TRUE(_war->CanCapture("front", *FromText<NodeDetail>("owner_team_id: 2")));
    EXPECT_FALSE(_war->CanCapture("front", *FromText<NodeDetail>("owner_team_id: 3")));

    SetWar("");
    EXPECT_EQ(Attack("front"), "CLUB_WAR_PLAYER_NOT_PARTICIPATING");
    SetWar("phase: 1");
    EXPECT_EQ(Attack("front"), "");
    EXPECT_EQ(_war->GetNodeTarget(), "");
}

TEST_F(ClubWarTest, OnlyConnectedNodesScoreButAllCountForTheBonus) {
    bool hasBonus = false;
    EXPECT_EQ(_war->PointsPerSecond(Gamedata::ClubWarTeam::TeamA, hasBonus), (10 + 5) / 4.0f);
    EXPECT_TRUE(hasBonus);

    _war->LocallyModifyNodeSummary(
        FromText<ClubWarDomainController::NodeSummary>("gd_node_id: 'front' owner_team_id: 1"));
    EXPECT_EQ(_war->GetNodeSummary("front")->num_defenders(), 3u);
    EXPECT_EQ(_war->PointsPerSecond(Gamedata::ClubWarTeam::TeamA, hasBonus), (30 + 5) / 4.0f);

    _war->LocallyModifyNodeSummaryFromNodeDetail("front", *_defended);
    EXPECT_EQ(_war->GetNodeSummary("front")->num_defenders_defeated(), 1u);
    _war->ReleaseWarData();
    EXPECT_EQ(_war->PointsPerSecond(Gamedata::ClubWarTeam::TeamA, hasBonus), 0.0f);
    EXPECT_FALSE(_war->GetNodeSummary("front"));
}

}  // namespace
}  // namespace Taviolo
