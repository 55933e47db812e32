#include "battle/cinematics/battle_cinematic_unit_animation.h"
#include "battle/cinematics/battle_cinematic_view_flags.h"
#include "battle/cinematics/battle_focus_cinematic.h"
#include "battle/cinematics/battle_intro_cinematic.h"
#include "battle/services/battle.h"
#include "battle/stage/battle_units_controller.h"
#include "engine/animation/camera/target_group.h"
#include "engine/core/lists.h"
#include "engine/scene/scene.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/time/chronos.h"
#include "gamedata/tables.h"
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
        if (const Ref<BattleIntroCinematic> shown = intro.Lock()) {
            shown->Shutdown();
            shown->GetSceneObject()->DestroyNow();
        }
        units->Shutdown();
        scope->Dispose();
        Scene::SetActive(homeScene.Lock());
        Journey::TearDown();
    }

    Ref<BattleUnit> Spawn(uint8_t id, uint8_t team, bool isSummoned = false) {
        const auto data = NewMessage<BattleBootstrap::Unit>();
        data->set_asset_id(FOX);
        if (isSummoned) {
            data->set_unit_type(static_cast<uint32_t>(Gamedata::UnitType::SpawnedAdd));
        }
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

    /// Lets the units' models come on stage.
    void Settle() {
        for (int frame = 0; frame < 3; ++frame) {
            units->TickUpdate();
            units->UnitVisualTickUpdate();
            Step();
        }
    }

    void PlayToTheEnd() {
        WaitUntil([&] { return cinematic->IsFinished(); }, "the cinematic's end");
    }

    /// An intro with two slots for friends, `enemySlots` for enemies and six for everyone.
    Ref<BattleIntroCinematic> BuildIntro(int enemySlots) {
        const std::string xml = Format(R"(
            <BattleIntroCinematic>
              <TargetGroup field="_friendliesTargetGroup"><Object copies="2" field="Targets[].Target"/></TargetGroup>
              <TargetGroup field="_enemiesTargetGroup"><Object copies="{0}" field="Targets[].Target"/></TargetGroup>
              <TargetGroup field="_allTargetGroup"><Object copies="6" field="Targets[].Target"/></TargetGroup>
              <TimelineDirector field="_director"><timeline duration="1"/></TimelineDirector>
            </BattleIntroCinematic>)",
                                       enemySlots);
        const Ref<SceneObject> object = Engine::Testing::Instantiate(xml);
        intro = object->GetComponent<BattleIntroCinematic>();
        return intro.Lock();
    }

    enum Group : size_t { FRIENDS, ENEMIES, EVERYONE };

    Ref<TargetGroup> GroupOf(Group group) const {
        return At(intro->GetSceneObject()->GetComponentsInChildren<TargetGroup>(),
                  static_cast<size_t>(group));
    }

    std::vector<float> Weights(Group group) const {
        return Lists::Transform(GroupOf(group)->Targets,
                                [](const TargetGroup::Slot& slot) { return slot.Weight; });
    }

    Weak<Container> scope;
    Weak<BattleUnitsController> units;
    Weak<Scene> scene;
    Weak<Scene> homeScene;
    Weak<BattleCinematic> cinematic;
    Weak<BattleIntroCinematic> intro;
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
    Settle();
    ASSERT_TRUE(boss->GetSceneObject()->IsActiveSelf());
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

TEST_F(BattleCinematics, AnIntroFramesWhomItHasRoomForAndHidesSummonsAndTheRestUntilItEnds) {
    const auto summon = Spawn(1, OWN_TEAM, true);
    const auto friend1 = Spawn(2, OWN_TEAM);
    const auto friend2 = Spawn(3, OWN_TEAM);
    const auto enemy1 = Spawn(7, ENEMY_TEAM);
    const auto enemy2 = Spawn(8, ENEMY_TEAM);
    const auto enemy3 = Spawn(9, ENEMY_TEAM);
    Settle();

    const struct {
        int enemySlots;
        ABattleCinematic::Units enemies;
        std::vector<float> enemyWeights;
        std::vector<float> allWeights;
        std::vector<Ref<BattleUnit>> hidden;
    } cases[] = {
        {3, {enemy1, enemy2}, {1, 1, 0}, {1, 1, 1, 1, 0, 0}, {summon}},
        {2, {enemy1, enemy2, enemy3}, {1, 1}, {1, 1, 1, 1, 0, 0}, {summon, enemy3}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.enemySlots);
        const Ref<BattleIntroCinematic> film = BuildIntro(each.enemySlots);
        film->SetUnits(ABattleCinematic::Units{summon, friend1, friend2}, each.enemies);
        film->Play();
        EXPECT_THAT(Weights(FRIENDS), ElementsAre(1, 1));
        EXPECT_EQ(Weights(ENEMIES), each.enemyWeights);
        EXPECT_EQ(Weights(EVERYONE), each.allWeights);
        for (size_t slot = each.enemies.size(); slot < each.enemyWeights.size(); ++slot) {
            EXPECT_FALSE(GroupOf(ENEMIES)->Targets[slot].Target->GetSceneObject()->IsActiveSelf());
        }
        ABattleCinematic::Units shown{friend1, friend2};
        shown.insert(shown.end(), each.enemies.begin(), each.enemies.end());
        for (const Ref<BattleUnit>& unit : shown) {
            EXPECT_EQ(unit->GetSceneObject()->IsActiveSelf(), !Lists::Contains(each.hidden, unit))
                << +unit->Id();
        }
        EXPECT_FALSE(summon->GetSceneObject()->IsActiveSelf());

        WaitUntil([&] { return film->IsFinished(); }, "the intro's end");
        for (const Ref<BattleUnit>& unit : each.hidden) {
            EXPECT_TRUE(unit->GetSceneObject()->IsActiveSelf()) << +unit->Id();
        }
        film->Shutdown();
        film->GetSceneObject()->DestroyNow();
    }
}

TEST_F(BattleCinematics, AnIntroWithNoFilmLastsItsTimeOnTheBattlesClock) {
    const Ref<SceneObject> object = Engine::Testing::Instantiate("<BattleIntroCinematicFallback/>");
    const Ref<BattleIntroCinematicFallback> fallback = object->GetComponent<BattleIntroCinematicFallback>();
    fallback->UseDefaultDuration();
    fallback->Play();
    const uint32_t halfSpeed = Chronos::BeginTimeScale(0.5f);
    Wait(2.9f);
    EXPECT_FALSE(fallback->IsFinished());
    Wait(0.2f);
    EXPECT_TRUE(fallback->IsFinished());
    Chronos::EndTimeScale(halfSpeed);
    object->DestroyNow();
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
