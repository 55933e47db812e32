#include "battle/cinematics/battle_cinematic_unit_animation.h"
#include "battle/cinematics/battle_cinematic_view_flags.h"
#include "battle/cinematics/battle_focus_cinematic.h"
#include "battle/services/battle.h"
#include "battle/stage/battle_units_controller.h"
#include "engine/scene/scene.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/time/chronos.h"
#include "support/engine/test_content.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;

/// An engine that says nothing, on level ground.
struct QuietBattle final : BattleLib::ABattle, Tessark::Sequencer::IStageEnvironment {
    QuietBattle() : ABattle(0, "") {}
    void Begin() override {}
    void InternalInit(Finished) override {}
    float CurrentVerticality() const override { return 0.0f; }
    void CopyTransformAndLens(const Ref<VirtualCamera>&, float) override {}
};

/// A second's timeline with three tracks for friends and two for enemies, played against real figures.
class BattleCinematics : public Journey {
protected:
    static constexpr const char* FOX = "unit_brindle/brindle";
    static constexpr uint8_t OWN_TEAM = 0;
    static constexpr uint8_t ENEMY_TEAM = 1;

    void SetUp() override {
        Journey::SetUp();
        StartAtHome();
        scope = Game().CreateChild();
        scope->Bind<BattleLib::ABattle, QuietBattle>().AlsoAs<Tessark::Sequencer::IStageEnvironment>();
        InstallBattleUnits(*scope);
        units = scope->Resolve<BattleUnitsController>();
        scene = Scene::Create("Stage");
        homeScene = Scene::Active();
        Scene::SetActive(scene.Lock());
        units->Initialize(scene);
        bool isLoaded = false;
        units->LoadAssets({FOX}, {Unowned, [&] { isLoaded = true; }});
        WaitUntil([&] { return isLoaded; });
    }

    void TearDown() override {
        if (const Ref<BattleCinematic> shown = cinematic.Lock()) {
            shown->GetSceneObject()->DestroyNow();
        }
        units->Shutdown();
        scope->Dispose();
        Scene::SetActive(homeScene.Lock());
        Journey::TearDown();
    }

    Ref<BattleUnit> Spawn(uint8_t id, uint8_t team) {
        const auto data = NewMessage<BattleBootstrap::Unit>();
        data->set_asset_id(FOX);
        units->Spawn(id, data, id, 0, team, team, BattleUnitOwnership::Self, 100, id, 0);
        return units->GetUnit(id, false);
    }

    void Build(std::string_view focus = "boss") {
        const std::string xml = Format(R"(
            <BattleCinematic focus-type="{0}">
              <TimelineDirector field="_director">
                <timeline duration="1">
                  <BattleCinematicUnitAnimationTrack name="friend1" unit-type="friendly"/>
                  <BattleCinematicUnitAnimationTrack name="friend2" unit-type="friendly"/>
                  <BattleCinematicUnitAnimationTrack name="friend3" unit-type="friendly"/>
                  <BattleCinematicUnitAnimationTrack name="enemy1" unit-type="enemy"/>
                  <BattleCinematicUnitAnimationTrack name="enemy2" unit-type="enemy"/>
                </timeline>
              </TimelineDirector>
            </BattleCinematic>)",
                                       focus);
        const Ref<SceneObject> object = Engine::Testing::Instantiate(xml);
        object->InjectFrom(*scope);
        cinematic = object->GetComponent<BattleCinematic>();
        director = object->GetComponentInChildren<TimelineDirector>();
    }

    /// The unit on each track, by the unit's id; "-" for none.
    std::vector<std::string> Bindings() const {
        std::vector<std::string> bound;
        for (const Ref<TimelineTrack>& track : director->Outputs()) {
            const Ref<BattleUnit> unit =
                units->GetUnitFromSceneObject(Cast<SceneObject>(director->GetBinding(track)));
            bound.push_back(unit ? std::to_string(unit->Id()) : "-");
        }
        return bound;
    }

    void PlayToTheEnd() {
        WaitUntil([&] { return cinematic->IsFinished(); }, "the cinematic's end");
    }

    Weak<Container> scope;
    Weak<BattleUnitsController> units;
    Weak<Scene> scene;
    Weak<Scene> homeScene;
    Weak<BattleCinematic> cinematic;
    Weak<TimelineDirector> director;
};

TEST_F(BattleCinematics, TracksTakeTheUnitsInTheirOrderAndKeepThemWhenPlayedAgain) {
    Build();
    const auto friend1 = Spawn(1, OWN_TEAM);
    const auto friend2 = Spawn(2, OWN_TEAM);
    const auto enemy = Spawn(7, ENEMY_TEAM);
    cinematic->SetUnits(ABattleCinematic::Units{friend1, friend2}, ABattleCinematic::Units{enemy});
    cinematic->GetSceneObject()->SetActive(true);
    cinematic->Play();
    EXPECT_THAT(Bindings(), ElementsAre("1", "2", "-", "7", "-"));
    PlayToTheEnd();

    // The bound tracks keep their units, and the count goes on where it stopped: the third track takes the
    // third unit of the new list.
    const auto friend3 = Spawn(3, OWN_TEAM);
    cinematic->SetUnits(ABattleCinematic::Units{friend3, friend2, friend1}, ABattleCinematic::Units{enemy});
    cinematic->Play();
    EXPECT_THAT(Bindings(), ElementsAre("1", "2", "1", "7", "-"));
    PlayToTheEnd();
}

TEST_F(BattleCinematics, TracksOfASideThatWasLeftOutStayUnboundAndTheTimelineStillPlays) {
    Build();
    const auto friend1 = Spawn(1, OWN_TEAM);
    ExpectError("attempting to bind nonexistent enemy units to timeline");
    cinematic->SetUnits(ABattleCinematic::Units{friend1}, std::nullopt);
    cinematic->GetSceneObject()->SetActive(true);
    cinematic->Play();
    EXPECT_THAT(Bindings(), ElementsAre("1", "-", "-", "-", "-"));
    PlayToTheEnd();
    EXPECT_FLOAT_EQ(director->TimeS(), 1.0f);
}

TEST_F(BattleCinematics, FriendTracksWithNoFriendsToGiveSaySoAndEnemiesAreStillBound) {
    Build();
    const auto enemy = Spawn(7, ENEMY_TEAM);
    ExpectError("attempting to bind nonexistent friendly units to timeline");
    cinematic->SetUnits(std::nullopt, ABattleCinematic::Units{enemy});
    cinematic->GetSceneObject()->SetActive(true);
    cinematic->Play();
    EXPECT_THAT(Bindings(), ElementsAre("-", "-", "-", "7", "-"));
    PlayToTheEnd();
}

TEST_F(BattleCinematics, ACinematicThatWasHandedNoUnitsBindsNothingAndSaysNothing) {
    Build();
    Spawn(1, OWN_TEAM);
    cinematic->GetSceneObject()->SetActive(true);
    cinematic->Play();
    EXPECT_THAT(Bindings(), ElementsAre("-", "-", "-", "-", "-"));
    PlayToTheEnd();
}

TEST_F(BattleCinematics, HidingEveryoneHidesTheFocusUnitTooAndShowsAllAgainAtTheEnd) {
    Build("hide-everyone");
    const auto friend1 = Spawn(1, OWN_TEAM);
    const auto boss = Spawn(7, ENEMY_TEAM);
    cinematic->SetFocusUnit(*boss);
    cinematic->SetUnits(ABattleCinematic::Units{friend1}, ABattleCinematic::Units{boss});
    cinematic->GetSceneObject()->SetActive(true);
    cinematic->Play();
    EXPECT_FALSE(friend1->GetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(boss->GetSceneObject()->IsActiveSelf());
    PlayToTheEnd();
    EXPECT_TRUE(friend1->GetSceneObject()->IsActiveSelf());
    EXPECT_TRUE(boss->GetSceneObject()->IsActiveSelf());
}

TEST_F(BattleCinematics, TheViewedListGrowsByCleanNamesAndIsReadByAssetIdOrExactName) {
    const auto prefs = Get<SharedPrefs>();
    const auto viewFlags = New<BattleCinematicViewFlags>(prefs);
    BattleCinematicViewFlags& flags = *viewFlags;
    const std::string battle = "4021";
    prefs->SetString(battle, "a,b");
    flags.SetViewed(battle, "c(Clone)");
    EXPECT_EQ(prefs->GetString(battle), "a,b,c");
    flags.SetViewed(battle, "b");
    EXPECT_EQ(prefs->GetString(battle), "a,b,c");

    const struct {
        std::string_view battleId;
        std::string_view name;
        bool isViewed;
    } cases[] = {{"4021", "c", true},
                 {"4021", "c(Clone)", false},
                 {"4021", "", false},
                 {"4021", "ab", false},
                 {"4022", "a", false}};
    for (const auto& each : cases) {
        EXPECT_EQ(flags.GetHasCinematicBeenViewed(each.battleId, each.name), each.isViewed) << each.name;
    }
    EXPECT_TRUE(flags.GetHasCinematicAssetBeenViewed(battle, "battle_stage/c"));
    EXPECT_TRUE(flags.GetHasCinematicTemplateBeenViewed(battle, "c(Clone)"));
    EXPECT_FALSE(flags.GetHasCinematicAssetBeenViewed(battle, "c/d"));

    flags.ClearViews("4022");
    EXPECT_EQ(prefs->GetString(battle), "a,b,c");
    flags.ClearViews(battle);
    EXPECT_FALSE(prefs->HasKey(battle));
}

}  // namespace
}  // namespace Taviolo
