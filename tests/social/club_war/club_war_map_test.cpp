// The pieces of the war map that draw a node's state: the scene node's marks, the health bar's fill and pips,
// and an edge's two lines.

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "framework/time/chronos.h"
#include "proto/serverproto.h"
#include "social/club_war/map/club_war_scene_edge.h"
#include "social/club_war/map/club_war_scene_node.h"
#include "social/club_war/widgets/club_war_health_bar.h"
#include "support/engine/test_content.h"
#include "support/framework/screen_fixture.h"

namespace Taviolo {
namespace {

using NodeSummary = Serverproto::ClubWar::NodeSummary;

// Keeps each tree it instantiates in _roots and destroys them all when the fixture goes, so a test
// can build as many as it needs without cleaning up.
class ClubWarMapTest : public ScreenFixture {
protected:
    ClubWarMapTest() { Testing::UseTheme(); }

    // This destructor runs before ScreenFixture's, so the trees are destroyed while the base
    // fixture still stands.
    ~ClubWarMapTest() override {
        for (const Ref<SceneObject>& root : _roots) {
            root->Destroy();
        }
    }

    Ref<SceneObject> Make(std::string_view xml) {
        _roots.push_back(Testing::Instantiate(xml));
        return _roots.back();
    }

    // Reads the object's own active flag and not that of its parents, so a mark inside a hidden
    // node can still count as shown. The path must name an existing child, as the result of Find
    // is used directly.
    static bool IsShown(const Ref<SceneObject>& root, std::string_view name) {
        return root->GetTransform()->Find(name)->GetSceneObject()->IsActiveSelf();
    }

    // The arguments go owner, total, defeated. All three are integers, so a swapped pair would
    // still compile.
    static NodeSummary Summary(uint64_t owner, uint64_t total, uint64_t defeated) {
        NodeSummary summary;
        summary.set_owner_team_id(owner);
        summary.set_num_defenders(total);
        summary.set_num_defenders_defeated(defeated);
        return summary;
    }

    std::vector<Ref<SceneObject>> _roots;
};

constexpr std::string_view SCENE_NODE = R"(
<Object>
  <ClubWarSceneNode name="Node" tintable-renderers="#Base" team-a-color="#f00" team-b-color="#0f0" team-c-color="#00f"
                    built-root="#Built" rebuilding-root="#Rebuilding" mid-health-root="#Mid" low-health-root="#Low"
                    target-root="#Target">
    <Model name="Base" mesh="box"/>
    <Object name="Built"/>
    <Object name="Rebuilding"/>
    <Object name="Mid"/>
    <Object name="Low"/>
    <Object name="Target"/>
  </ClubWarSceneNode>
</Object>)";

// Five defenders with four defeated leave one, so low shows and mid does not; with two defeated
// three stand, and mid shows instead. The two marks exclude each other: no case expects both.
TEST_F(ClubWarMapTest, ANodesDamageMarksFollowItsDefeatedDefenders) {
    struct Case {
        uint64_t Total;
        uint64_t Defeated;
        bool Mid;
        bool Low;
    };
    // Low once at most two stand; mid from the first defeat; neither without a defeat or without defenders.
    // More defeated than there are counts as none standing.
    for (const Case& test : {Case{5, 4, false, true}, Case{5, 2, true, false}, Case{5, 1, true, false},
                             Case{6, 3, true, false}, Case{5, 0, false, false}, Case{0, 0, false, false},
                             Case{0, 3, false, false}, Case{3, 7, false, true}, Case{2, 1, false, true}}) {
        // A new tree for each case keeps the marks of one from carrying over into the next.
        const Ref<SceneObject> root = Make(SCENE_NODE);
        const auto node = root->GetTransform()->Find("Node")->GetComponent<ClubWarSceneNode>();
        // Three defenders with seven defeated would wrap round in a plain unsigned subtraction and
        // look like a huge garrison; the low mark expected for that case rules this out.
        node->SetData(Summary(1, test.Total, test.Defeated), false);
        EXPECT_EQ(IsShown(root, "Node/Mid"), test.Mid)
            << test.Total << " defenders, " << test.Defeated << " defeated";
        EXPECT_EQ(IsShown(root, "Node/Low"), test.Low)
            << test.Total << " defenders, " << test.Defeated << " defeated";
    }
}

TEST_F(ClubWarMapTest, ANodeOfNoTeamIsHiddenAndAnOwnedOneShowsItsTargetAndRebuilding) {
    const Ref<SceneObject> root = Make(SCENE_NODE);
    const auto node = root->GetTransform()->Find("Node")->GetComponent<ClubWarSceneNode>();
    // Owner 0 means no team. The node hides its whole object, even though it is passed as the
    // target here.
    node->SetData(Summary(0, 5, 1), true);
    EXPECT_FALSE(node->GetSceneObject()->IsActiveSelf());

    NodeSummary rebuilding = Summary(2, 5, 0);
    // Ten minutes are added to the synced clock, so the end of the rebuilding lies ahead whatever
    // the date of the run.
    rebuilding.set_rebuild_finish_time(
        static_cast<uint64_t>(Chronos::SyncedRealTimeUtc().ToUnixSeconds() + 600));
    node->SetData(rebuilding, true);
    EXPECT_TRUE(node->GetSceneObject()->IsActiveSelf());
    EXPECT_TRUE(IsShown(root, "Node/Target"));
    EXPECT_TRUE(IsShown(root, "Node/Rebuilding"));
    EXPECT_FALSE(IsShown(root, "Node/Built"));
    // TeamB reads the markup's team-b-color, #0f0, while a team without a colour falls back to
    // white.
    EXPECT_EQ(node->GetColorForTeam(Gamedata::ClubWarTeam::TeamB), Color(0, 1, 0));
    EXPECT_EQ(node->GetColorForTeam(Gamedata::ClubWarTeam::INVALID), Color::White());

    // The same node is filled again, so this also proves that a later summary clears the marks
    // instead of just adding to them.
    node->SetData(Summary(2, 5, 0), false);
    EXPECT_FALSE(IsShown(root, "Node/Target"));
    EXPECT_FALSE(IsShown(root, "Node/Rebuilding"));
    EXPECT_TRUE(IsShown(root, "Node/Built"));
}

// The markup holds a single pip and the bar makes the others from it, which is why the test asks
// bar->Pips() rather than searching the tree by name.
constexpr std::string_view HEALTH_BAR = R"(
<Screen>
  <Object name="Bar" with="ClubWarHealthBar" id-label="#Name" id-label-home="#HomeName" health-bar-fill="#Fill" pip="#Pip"
                    home-base-root="#Home" normal-node-root="#Normal" unused="_colorPalette">
    <Label name="Name"/>
    <Label name="HomeName"/>
    <Image name="Fill" image-type="filled"/>
    <Object name="Home"/>
    <Row name="Normal"><Image name="Pip"/></Row>
  </Object>
</Screen>)";

TEST_F(ClubWarMapTest, TheHealthBarFillsWithTheStandingDefendersAndShowsAtMostTenPips) {
    const Ref<SceneObject> root = Make(HEALTH_BAR);
    const auto bar = root->GetTransform()->Find("Bar")->GetComponent<ClubWarHealthBar>();
    const auto fill = root->GetTransform()->Find("Bar/Fill")->GetComponent<Image>();
    const auto shownPips = [&bar] {
        return std::ranges::count_if(bar->Pips(),
                                     [](const auto& pip) { return pip->GetSceneObject()->IsActiveSelf(); });
    };

    // Defeated comes first, then the total: (4 - 1) / 4 = 0.75. The pips follow the total, so four
    // stay on show although one defender is beaten.
    bar->SetDefenderCounts(1, 4);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.75f);
    EXPECT_EQ(shownPips(), 4);

    bar->SetDefenderCounts(0, 14);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
    EXPECT_EQ(bar->Pips().size(), 10u);
    EXPECT_EQ(shownPips(), 10);

    // The copies stay for later, hidden.
    bar->SetDefenderCounts(0, 2);
    EXPECT_EQ(bar->Pips().size(), 10u);
    EXPECT_EQ(shownPips(), 2);

    // With no defenders at all the fill is a plain 0 and not the result of a division by zero.
    bar->SetDefenderCounts(0, 0);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
    EXPECT_EQ(shownPips(), 0);

    // A server that counts more defeats than defenders empties the bar rather than overflowing it.
    bar->SetDefenderCounts(6, 5);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);

    bar->SetNodeType(Gamedata::ClubWarNodeType::HomeBase);
    EXPECT_TRUE(IsShown(root, "Bar/Home"));
    EXPECT_FALSE(IsShown(root, "Bar/Normal"));
    bar->SetNodeType(Gamedata::ClubWarNodeType::Normal);
    EXPECT_FALSE(IsShown(root, "Bar/Home"));
    EXPECT_TRUE(IsShown(root, "Bar/Normal"));
}

TEST_F(ClubWarMapTest, AnEdgeStartsDisconnectedBetweenItsTwoNodes) {
    const Ref<SceneObject> root = Make(R"(
<Object>
  <ClubWarSceneEdge name="Edge" connected-line="#On" disconnected-line="#Off">
    <LineRenderer name="On"/>
    <LineRenderer name="Off"/>
  </ClubWarSceneEdge>
</Object>)");
    const auto edge = root->GetTransform()->Find("Edge")->GetComponent<ClubWarSceneEdge>();
    // Connecting first gives the next step something to undo: SetNodeData has to put the edge back
    // to disconnected.
    edge->SetConnected(true);
    edge->SetNodeData("ford", {1, 0, 2}, "mill", {4, 0, 6});
    EXPECT_FALSE(edge->IsConnected());
    EXPECT_EQ(edge->NodeAId(), "ford");
    EXPECT_EQ(edge->NodeBId(), "mill");
    EXPECT_TRUE(IsShown(root, "Edge/Off"));
    // The connected line has its end points before the edge is connected, so connecting it later
    // needs no positions.
    const auto line = root->GetTransform()->Find("Edge/On")->GetComponent<LineRenderer>();
    EXPECT_EQ(line->Positions, (std::vector<Vector3>{{1, 0, 2}, {4, 0, 6}}));
    edge->SetConnected(true);
    EXPECT_TRUE(edge->IsConnected());
    EXPECT_FALSE(IsShown(root, "Edge/Off"));
}

}  // namespace
}  // namespace Taviolo
