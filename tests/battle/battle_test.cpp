// The engine facade and the controllers of battle time, over an engine that the test plays itself.

#include "app/services/feature_lock_controller.h"
#include "battle/flow/battle_catchup.h"
#include "battle/model/battle_math_util.h"
#include "battle/services/battle_auto_battle_controller.h"
#include "events/arena/battle/lta_pvp_battle_end_handler.h"
#include "events/raid/battle/raid_battle_end_handler.h"
#include "events/raid/model/raid_battle_progress_report.h"
#include "framework/prefs/account_prefs.h"
#include "gamedata/owned_records.h"
#include "support/aliased_ids.h"
#include "support/battle_fixture.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// An engine that simulates nothing: Begin is empty, so the results a test sees are those it
// delivers itself. The using declarations in the public part let tests hand in result bytes and
// take out the player's message directly.
class ScriptedBattle final : public BattleLib::ABattle {
public:
    ScriptedBattle(uint8_t playerId, std::string bytes) : ABattle(playerId, std::move(bytes)) {}

    using ABattle::BuildPlayerMessageBuffer;
    using ABattle::HandleResultBuffer;
    using ABattle::WaitingToProcessResults;

    void Begin() override {}
    // Calls back before it returns, so a start needs no frames to pass.
    void InternalInit(Finished finished) override { finished(ReadBattleData()); }
    bool AllowCatchupTimeScale() const override { return true; }
    void HandleBattleCatchupTimeout() override { HasTimedOut = true; }

    // Set in place of any real handling of the time-out, so that a test can tell it was asked for.
    bool HasTimedOut = false;
};

class BattleTest : public BattleFixture {
protected:
    // The setup is appended to the text of the same message, so it can add more players,
    // environments or overrides behind the local player, who is player 1 on team 1. A test may
    // call this again: the new engine takes the place of the old one in both the field and the
    // container. A failed start leaves this function but not the calling test, as gtest assertions
    // return from the function they stand in.
    void Load(const std::string& setup = "") {
        const auto bootstrap = FromText<BattleBootstrap>("players {player_id: 1 team_id: 1} " + setup);
        _engine = New<ScriptedBattle>(uint8_t{1}, bootstrap->SerializeAsString());
        _container->BindInstance<BattleLib::ABattle>(_engine);
        ASSERT_TRUE(Start(_engine));
    }

    // Turns the text into the bytes of a result list and hands them over. This plays nothing by
    // itself; the results wait for Step.
    void Deliver(const std::string& results) {
        _engine->HandleResultBuffer(
            FromText<Serverproto::BattleLib_UpdateResultList>(results)->SerializeAsString());
    }

    Ref<ScriptedBattle> _engine;
};

// Results with the same clock still take a frame each, while the deaths of the whole batch are
// announced on the first frame.
TEST_F(BattleTest, ReplaysOneDueResultAFrameAfterAnnouncingItsDeaths) {
    Load();
    // Catch gives a reference to a list that goes on filling, so it is taken before the results
    // that should appear in it.
    const auto& busy = Catch<DBattleBusyAction>();
    Deliver(
        R"(results {clock_s: 1 deaths: 3 battle_busy: true} results {clock_s: 1 deaths: 4 battle_busy: true}
               results {clock_s: 1.5 damage {unit_id: 3} battle_skip_exit_cinematic: true}
               results {clock_s: 2 damage {unit_id: 3}})");
    EXPECT_THAT(_watcher->Seen, IsEmpty());
    Step();
    // Unit 3 dies in a result of clock 1 but is still hit at 1.5 and 2, so its doom is told for 2,
    // the last result that names it. Unit 4 has no later hits and keeps 1. Its death belongs to
    // the second result and is not seen yet.
    EXPECT_THAT(_watcher->Seen, ElementsAre("doom 3 at 2", "doom 4 at 1", "death 3"));
    Step(5);
    EXPECT_EQ(_watcher->Seen.back(), "death 4");
    EXPECT_TRUE(_engine->WaitingToProcessResults());
    Step(16);
    EXPECT_FALSE(_engine->WaitingToProcessResults());
    // The flag came with the result at 1.5 and holds although the one at 2 does not repeat it.
    EXPECT_TRUE(_battle->IsSkippingExitCinematic());
    // Four results give two actions, as only a change is told: busy with the first result, and
    // free again with the one at 1.5.
    ASSERT_EQ(busy.size(), 2u);
    EXPECT_FALSE(busy[1].IsBusy);
}

// Input is collected between two builds and leaves as a single message. Casts pile up, while the
// other kinds have one slot each.
TEST_F(BattleTest, GathersInputIntoOneMessage) {
    Load();
    _battle->PlayerCast(AbilitySourceType::Unit, 2, 1, 7, 0, 3);
    _battle->PlayerCast(AbilitySourceType::Player, 1, 0, 8, 0, 4);
    _battle->PlayerAutoBattle(true);
    // The target is chosen after auto battle was switched on and still reaches the same message.
    // The invalid id that follows does not displace the 7.
    _battle->SetPreferredTargetId(7);
    _battle->SetPreferredTargetId(INVALID_BYTE_ID);
    _battle->PlayerCinematicDone(3);
    _battle->PlayerCinematicDone(2);
    // Index 0 must count as a filled slot, or the 2 after it would get in. In the message a zero
    // is not written out, so it shows as an event_cinematic_done that is present but empty.
    _battle->EventCinematicDone(0);
    _battle->EventCinematicDone(2);
    // The comparison is on serialized bytes, so a stray extra field fails it too.
    EXPECT_EQ(*_engine->BuildPlayerMessageBuffer(), FromText<Serverproto::BattleLib_PlayerMessage>(R"(
        casts {source_type: 1 source_id: 2 ability_id: 1 target_unit: 7} casts {source_type: 2 source_id: 1 target_unit: 8}
        auto_battle {enabled: true preferred_target: 7} cinematic_done {encounterIndex: 3} event_cinematic_done {})")
                                                        ->SerializeAsString());
    // With nothing collected there is no message at all, rather than an empty one.
    EXPECT_EQ(_engine->BuildPlayerMessageBuffer(), nullptr);
    // Sending the cast does not take its ability off the pending list; that is done here.
    // Afterwards source 2 has nothing left to remove.
    EXPECT_TRUE(_battle->RemovePendingAbility(AbilitySourceType::Unit, 2, 1));
    EXPECT_FALSE(_battle->RemovePendingAbilities(2));

    // The slots are empty again: the last auto battle wins, and the first of the others.
    _battle->PlayerAutoBattle(true);
    _battle->PlayerAutoBattle(false);
    _battle->EncounterExitCinematicFinished(1);
    _battle->EncounterExitCinematicFinished(2);
    _battle->BattleChoiceDecided(77, true);
    _battle->BattleChoiceDecided(78, false);
    _battle->PlayerCinematicDone(0);
    // Encounter 1 and choice 77 came first and are kept over 2 and 78. The preferred target was
    // not set again, yet it is still 7: unlike the slots, it outlives the message.
    EXPECT_EQ(*_engine->BuildPlayerMessageBuffer(), FromText<Serverproto::BattleLib_PlayerMessage>(R"(
        auto_battle {enabled: false preferred_target: 7} cinematic_done {}
        encounter_end_cinematic_done {encounter_index: 1} battle_choice_decided {id: 77 accepted: true})")
                                                        ->SerializeAsString());
}

TEST_F(BattleTest, ACastIsOwedAnAnswerUntilTheNextBatch) {
    Load();
    _battle->PlayerAutoBattle(true);
    ASSERT_NE(_engine->BuildPlayerMessageBuffer(), nullptr);
    // Auto battle went out in a message of its own and owes no answer; it takes a cast to start
    // the wait.
    EXPECT_FALSE(_battle->IsWaitingForAnswer());
    _battle->PlayerCast(AbilitySourceType::Unit, 2, 1, 7, 0, 3);
    ASSERT_NE(_engine->BuildPlayerMessageBuffer(), nullptr);
    EXPECT_TRUE(_battle->IsWaitingForAnswer());
    // Any batch answers it, even one that the replay has not got to yet.
    Deliver("results {clock_s: 1} results {clock_s: 2}");
    // The wait ends on delivery, before any Step. Playing the two results later must not bring it
    // back, which the last line checks.
    EXPECT_FALSE(_battle->IsWaitingForAnswer());
    Step(30);
    EXPECT_FALSE(_engine->WaitingToProcessResults());
    EXPECT_FALSE(_battle->IsWaitingForAnswer());
}

TEST_F(BattleTest, AutoBattleWithoutAChosenTargetNamesNone) {
    Load();
    _battle->PlayerAutoBattle(true);
    // The field is written out as 255. Were it left unset, a reader would get the protobuf default
    // of 0, which looks like a unit's id.
    EXPECT_EQ(*_engine->BuildPlayerMessageBuffer(), FromText<Serverproto::BattleLib_PlayerMessage>(
                                                        "auto_battle {enabled: true preferred_target: 255}")
                                                        ->SerializeAsString());
}

TEST_F(BattleTest, EachBatchThatIsNotEmptyReportsItsCostOnce) {
    Load();
    const auto& metrics = Catch<BattleLib::DBattleLibMetrics>();
    // An empty result list is a batch too, but it has no cost to report, even after frames have
    // passed.
    Deliver("");
    Step(2);
    EXPECT_THAT(metrics, IsEmpty());
    Deliver("results {clock_s: 1}");
    // Three frames for one result show that the report belongs to the batch and not to the frame.
    Step(3);
    ASSERT_EQ(metrics.size(), 1u);
    EXPECT_GT(metrics[0].PayloadSize, 0);
    EXPECT_FALSE(metrics[0].Dispatched);
}

// The local player is on team 1, so with the option on the field is turned round: x changes its
// sign and y is kept.
TEST_F(BattleTest, MirrorsTheFieldForTheSecondTeam) {
    _config->AllowReversedPositions = true;
    Load(
        "environments {map {} spawn_points {x: -1} spawn_points {team_id: 1 x: 1} spawn_points {team_id: 1 "
        "x: 2 y: 3}}");
    Deliver("results {spawns {unit_id: 1 x: 2.5} visuals_at_position {target_pos {x: 2 y: 1}}}");
    Step();
    EXPECT_EQ(_watcher->Living.at(1).x(), -2.5f);
    // Only the points that came are turned round; none is made up.
    ASSERT_EQ(_watcher->PositionVisuals.size(), 1u);
    EXPECT_FALSE(_watcher->PositionVisuals[0].has_origin_pos());
    EXPECT_EQ(_watcher->PositionVisuals[0].target_pos().x(), -2.0f);
    EXPECT_EQ(_watcher->PositionVisuals[0].target_pos().y(), 1.0f);
    // Index 1 counts among team 1's own points, so it means the one at x 2, y 3. The mirrored x is
    // -2, and the flat y becomes the world's z. Index 2 is past the team's two points and gives
    // the zero vector.
    EXPECT_EQ(_battle->GetSpawnPos(1, 1, 0), Vector3(-2, 0, 3));
    EXPECT_EQ(_battle->GetSpawnPos(1, 2, 0), Vector3());
}

TEST_F(BattleTest, AnswersQuestionsAboutTheSetUp) {
    Load(R"(players {player_id: 2 squads {encounter: "a"}
                     squads {encounter: "b" units {bootstrap_unique_id: 1 abilities {add_unit {bootstrap_unique_id: 2}}}}
                     spells {ability {add_unit {bootstrap_unique_id: 3}}}}
            environments {templates: "field" templates: "" vfxTemplate: "mist"
                          map {encounters {id: "a" entry_cinematic: "walk" exit_cinematic: "walk"} encounters {id: "b"}}}
            environments {} environments {templates: "cave" map {}}
            intro_cinematic_override: "dawn" event_cinematics: "walk" event_cinematics: "quake")");
    // Encounter "a" has index 0, but its squad holds no units. "b", at index 1, is the first that
    // has any.
    EXPECT_EQ(_battle->GetFirstEncounterIndex(), 1);
    // The three are the squad's unit, the one its ability adds and the one the spell adds. With
    // true, the added ones are left out and unit 1 remains.
    EXPECT_EQ(_battle->GetAllUnits().size(), 3u);
    EXPECT_EQ(_battle->GetAllUnits({}, true).size(), 1u);
    // Unit 3 is found under player 2, whose spell adds it, and not under player 1.
    EXPECT_TRUE(_battle->GetUnitData(3, 2));
    EXPECT_FALSE(_battle->GetUnitData(3, 1));
    // Environment 1 is empty, so the answer comes from the one before it, with the blank template
    // skipped. Index 9 is past the end and gets the last environment.
    EXPECT_THAT(_battle->GetEnvironmentAssets(1), ElementsAre("field", "mist"));
    EXPECT_THAT(_battle->GetEnvironmentAssets(9), ElementsAre("cave"));
    // The entry and exit of encounter "a" both name "walk" and both are listed. The event
    // cinematic "walk" is not added a third time, but "quake" is new and is.
    EXPECT_THAT(_battle->GetCinematicAssets(), ElementsAre("walk", "walk", "dawn", "quake"));
    EXPECT_EQ(_battle->GetEntryCinematicForEncounter(0), "dawn");
    EXPECT_FALSE(_battle->GetEncounter(-1));
}

TEST_F(BattleTest, TheOverridesReplaceOnlyTheFirstEntryAndTheLastExit) {
    // Kept as a string because the second row puts the same map in both the environments list and
    // the single environment field.
    const std::string encounters = R"(map {encounters {entry_cinematic: "in0" exit_cinematic: "out0"}
                                           encounters {entry_cinematic: "in1" exit_cinematic: "out1"}})";
    // The lastExit of the second row is empty, not "dusk": with the override in force the last
    // encounter has no exit cinematic of its own to give.
    const struct {
        const char* what;
        std::string setup;
        const char* firstEntry;
        const char* lastExit;
    } cases[] = {
        {"no overrides", "environments {" + encounters + "}", "in0", "out1"},
        {"overrides, with the single environment's map",
         "environments {" + encounters + "} environment {" + encounters +
             R"(} intro_cinematic_override: "dawn" exit_cinematic_override: "dusk")",
         "dawn", ""},
        // Without the single environment the last encounter is not known as such, and keeps its own.
        {"overrides, without the single environment",
         "environments {" + encounters +
             R"(} intro_cinematic_override: "dawn" exit_cinematic_override: "dusk")",
         "dawn", "out1"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        Load(test.setup);
        // The outer two of these four answers vary by row; the middle two must stay the same,
        // since the overrides may not reach the second entry or the first exit.
        EXPECT_EQ(_battle->GetEntryCinematicForEncounter(0), test.firstEntry);
        EXPECT_EQ(_battle->GetEntryCinematicForEncounter(1), "in1");
        EXPECT_EQ(_battle->GetExitCinematicForEncounter(0), "out0");
        EXPECT_EQ(_battle->GetExitCinematicForEncounter(1), test.lastExit);
    }
}

TEST_F(BattleTest, UnitsArePlacedAmongThePointsOfTheirOwnTeam) {
    // The points of the two teams alternate, so an index into the whole list would give wrong
    // places. Team 1 has (2, 0) and (4, 5), team 0 has x 1 and x 3. Nothing is mirrored here, as
    // the option is not set.
    Load(
        "environments {map {} spawn_points {x: 1} spawn_points {team_id: 1 x: 2} spawn_points {x: 3} "
        "spawn_points {team_id: 1 x: 4 y: 5}}");
    EXPECT_EQ(_battle->GetSpawnPos(1, 1, 0), Vector3(4, 0, 5));
    EXPECT_EQ(_battle->GetSpawnPos(0, 1, 0), Vector3(3, 0, 0));
    EXPECT_EQ(_battle->GetSpawnPos(1, 2, 0), Vector3());
    // A later encounter without a stage of its own takes the one before it.
    EXPECT_EQ(_battle->GetSpawnPos(1, 0, 3), Vector3(2, 0, 0));
}

TEST_F(BattleTest, ModelsIconsAndEffectsComeFromEveryUnitOnce) {
    // Repeats and blanks are planted throughout: the knight is in both players' squads, ability 1
    // has three icons, effect 900006 is named three times, one alternative model is blank, and
    // unit 9 has no model.
    Load(R"(players {player_id: 1 team_id: 1
                     squads {units {definition_id: 7 asset_id: "knight" effect_def_ids: [900005, 900006]
                                    alt_templates {id: 0 asset_id: ""} alt_templates {id: 2 asset_id: "ghost"}
                                    abilities {id: 1 icon: "slash"} abilities {id: 1 icon: "later"}
                                    abilities {id: 2 add_unit {definition_id: 8 asset_id: "wolf"}}}}
                     spells {effect_def_ids: 900006 ability {id: 4 icon: "storm" add_unit {definition_id: 9}}}}
            players {player_id: 2 squads {units {definition_id: 7 asset_id: "knight" abilities {id: 1 icon: "other"}}}}
            visual_effect_ids: [900006, 900011])");
    EXPECT_THAT(_battle->GetUnitAssets(),
                testing::ElementsAre("knight", "ghost", "wolf", std::string(Serverproto::FALLBACK_TEMPLATE)));
    // The unit that no model names is shown as the fallback, once, and said so.
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("UnitId=[9]")));
    // The first icon found for a unit and ability is kept, so neither "later" nor the other
    // player's "other" replaces it. An unknown ability or unit gives an empty string.
    EXPECT_EQ(_battle->GetAbilityIcon(7, 1), "slash");
    EXPECT_EQ(_battle->GetAbilityIcon(7, 3), "");
    EXPECT_EQ(_battle->GetAbilityIcon(10, 1), "");
    const std::vector<uint64_t> effects = _battle->GetEffectVisualIds();
    // Other effects may come before these, so just the last three are compared. The size check
    // must stop the test first, since end() - 3 needs that many elements.
    ASSERT_GE(effects.size(), 3u);
    EXPECT_THAT(std::vector(effects.end() - 3, effects.end()), ElementsAre(900005, 900006, 900011));
}

TEST_F(BattleTest, ASecondLateResumeBeginsNoSecondCatchUp) {
    Load();
    New<BattleCatchup>()->Initialize();
    // Plays a whole trip to the background: pause, time passing, resume. The length of the pause
    // is what decides the outcome.
    const auto pause = [&](double seconds) {
        _dispatch->Dispatch(DApplicationPauseAction{true});
        _clock.Advance(TimeSpan::FromSeconds(seconds));
        _dispatch->Dispatch(DApplicationPauseAction{false});
    };
    // Two seconds are too short to catch up on, five are enough. The second pause of five comes
    // while the battle already runs at 4 and must leave that speed as it is.
    pause(2);
    EXPECT_EQ(Chronos::BattleTimeScale(), 1);
    pause(5);
    pause(5);
    EXPECT_EQ(Chronos::BattleTimeScale(), 4);
    // The heartbeat ends the catch-up and brings the speed back to 1, so the long pause below
    // starts from normal speed.
    _dispatch->Dispatch(DPlayerThinkingHeartbeatAction{});
    EXPECT_EQ(Chronos::BattleTimeScale(), 1);
    // After two minutes the battle is handed to the time-out and not sped up.
    pause(120);
    EXPECT_TRUE(_engine->HasTimedOut);
    EXPECT_EQ(Chronos::BattleTimeScale(), 1);
}

// A pause lasts as long as the time that passed in it, the device's sleep with it: a phone put away for two
// minutes in a battle comes back to the battle's time-out.
TEST_F(BattleTest, APauseCountsTheTimeTheDeviceSlept) {
    Load();
    New<BattleCatchup>()->Initialize();
    _dispatch->Dispatch(DApplicationPauseAction{true});
    _clock.Advance(TimeSpan::FromSeconds(1));
    // One second awake would not even begin a catch-up, so the time-out below can come only from
    // counting the 120 seconds of sleep.
    _clock.Suspend(TimeSpan::FromSeconds(120));
    _dispatch->Dispatch(DApplicationPauseAction{false});
    EXPECT_TRUE(_engine->HasTimedOut);
}

// A downloaded speed that is not a number is not above 1: the battle does not catch up at it.
TEST_F(BattleTest, ACatchUpSpeedThatIsNotANumberBeginsNoCatchUp) {
    Load();
    // Comparisons with a NaN are false, so "speed > 1" turns it away while "speed <= 1" would let
    // it through. The pause of five seconds is long enough to catch up at the sample speed, which
    // leaves the speed as the reason that nothing starts.
    _gamedata->SetGamedata(
        GamedataFromJson("{constants: [{battle_catchup_speed: nan, battle_catchup_duration_s: 3}]}"));
    New<BattleCatchup>()->Initialize();
    _dispatch->Dispatch(DApplicationPauseAction{true});
    _clock.Advance(TimeSpan::FromSeconds(5));
    _dispatch->Dispatch(DApplicationPauseAction{false});
    EXPECT_EQ(Chronos::BattleTimeScale(), 1);
}

TEST_F(BattleTest, AutoBattleEasesIntoTheStoredSpeedAndStoresTheNewChoices) {
    using Changed = DBattleAutoBattleStateChangedAction;
    Load();
    _container->Bind<FeatureLockController>();
    _config->AutoBattleEnabled = _config->BattleSpeedToggleEnabled = true;
    const auto prefs = _container->Resolve<AccountPrefs>();
    // The stored choices are written before the controller is initialized, so that it finds them
    // there.
    prefs->SetPlayerBool("autobattle-enabled", true);
    prefs->SetPlayerInt("autobattle-speed", 2);
    const auto controller = New<BattleAutoBattleController>();
    controller->Initialize();
    _dispatch->Dispatch(Changed{Changed::LocalPlayerSpeedChanged | Changed::Ramp, true, controller->Speed()});
    // The controller is ticked by hand after each frame. The scale is not reset between calls, so
    // the two calls below make one run of 40 and then 81 frames.
    const auto scaleAfter = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            controller->TickUpdate();
        }
        return Chronos::BattleTimeScale();
    };
    // The speed creeps at first, about 1.13 after 40 frames, and has arrived at exactly 2 by frame
    // 81.
    EXPECT_NEAR(scaleAfter(40), 1.13f, 0.01f);
    EXPECT_EQ(scaleAfter(41), 2);

    _dispatch->Dispatch(DBattleAutoBattleAction{DBattleAutoBattleAction::Type::ToggleSpeed});
    // Toggling goes round from stored choice 2 to 0, and this time the speed changes at once,
    // without easing.
    EXPECT_EQ(Chronos::BattleTimeScale(), 1);
    _dispatch->Dispatch(DBattleAbilityCardWidgetAction{});
    controller->Shutdown();
    EXPECT_TRUE(controller->AutoBattleEverEnabled());
    // The defaults passed here are the opposite of what is expected, so a choice that was not
    // stored would fail the check. Auto battle ends as off, yet the controller still knows that it
    // was on.
    EXPECT_FALSE(prefs->GetPlayerBool("autobattle-enabled", true));
    EXPECT_EQ(prefs->GetPlayerInt("autobattle-speed", -1), 0);
}

TEST(BattleValues, CombinedAbilitiesMatchByEitherPart) {
    using Mode = DBattleAbilityId::MatchMode;
    // The player's ability is the primary part and unit 4's the secondary, so a cast by unit 4
    // matches only when the secondary part may be compared as well.
    const DBattleAbilityId combined({AbilitySourceType::Player, 1, 0}, AbilitySourceType::Unit, 4, 2);
    const DCastAttemptAction cast{.SourceId = 4, .AbilityId = 2, .SourceType = AbilitySourceType::Unit};
    EXPECT_TRUE(combined.Matches(cast, Mode::PrimaryOrSecondaryMatchesPrimary));
    EXPECT_FALSE(combined.Matches(cast, Mode::PrimaryOnly));
    EXPECT_TRUE(combined.IsAssociatedWith(4));
    // The 1 is the player's id in the primary part, and it must not be taken for a unit's.
    EXPECT_FALSE(combined.IsAssociatedWith(1));
    EXPECT_EQ(combined.ToString(), "ST:[Player] SId:[1] AId:[0] SST:[Unit] SSId:[4] SAId:[2]");
}

TEST(BattleValues, CellsRoundDownAndLanesAreCentred) {
    // Rounding toward zero would put -0.1 in cell 0, together with 0.1; rounding down gives -1.
    EXPECT_EQ(BattleMathUtil::GridToWorld(BattleMathUtil::WorldToGrid(Vector2(-0.1f, 3.9f))), Vector2(-1, 3));
    BattleBootstrap::Encounter encounter;
    encounter.set_num_lanes(2);
    encounter.set_grid_gap(1);
    EXPECT_EQ(BattleMathUtil::GetEncounterLaneWorldYOffset(encounter, 0), -4);
    EXPECT_EQ(BattleMathUtil::GetEncounterLaneWorldYOffset(encounter, 1), 4);
}

TEST(BattleValues, AnEncountersDepthHoldsItsLanesAndTheGapsBetweenThem) {
    // The rows agree with lanes of depth 6 and a gap that counts double: three lanes with gap 1
    // make 18 + 4 = 22, and their centres are 6 + 2 = 8 apart. A single lane ignores its gap. With
    // no lanes the same sum would give 0 - 8, so that row holds the depth at 0.
    const struct {
        uint32_t lanes;
        uint32_t gap;
        float depth;
        std::vector<float> laneDepths;
    } cases[] = {
        {1, 5, 6, {0}},
        {3, 1, 22, {-8, 0, 8}},
        {2, 0, 12, {-3, 3}},
        {0, 4, 0, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(Format("{0} lanes, gap {1}", test.lanes, test.gap));
        BattleBootstrap::Encounter encounter;
        encounter.set_num_lanes(test.lanes);
        encounter.set_grid_gap(test.gap);
        EXPECT_EQ(BattleMathUtil::GetEncounterWorldSize(encounter), Vector2(20, test.depth));
        for (int lane = 0; lane < static_cast<int>(test.laneDepths.size()); ++lane) {
            EXPECT_EQ(BattleMathUtil::GetEncounterLaneWorldYOffset(encounter, lane), test.laneDepths[lane]);
        }
    }
}

// A raid's spell damage names its caster by the engine's player id. One that no byte holds names no player,
// and is not counted for the player whose id is its low byte.
TEST_F(BattleTest, ARaidSpellReportOfAPlayerBeyondAByteCountsForNoOne) {
    constexpr uint64_t SPELL = 3001;
    // Load is not used, since its player 1 is written without spells and the spell has to be in
    // that player's own entry. Format turns each doubled brace into a single one.
    _engine = New<ScriptedBattle>(
        uint8_t{1},
        FromText<BattleBootstrap>(Format("players {{player_id: 1 team_id: 1 spells {{definition_id: {0} "
                                         "ability {{id: 4}}}}}}",
                                         SPELL))
            ->SerializeAsString());
    _container->BindInstance<BattleLib::ABattle>(_engine);
    ASSERT_TRUE(Start(_engine));
    SignIn(Format("spell_inventory {{definition_id: {0} level: 1}}", SPELL));
    // 257 is 256 + 1, so cut to a byte it would be player 1, and the damage would come to 85
    // instead of 25. Entity 4 is the id of the spell's ability in the set-up above.
    const auto ended = FromText<BattleUpdate::BattleEnded>(
        "spell_damage_reports {entity_id: 4 player_id: 1 team_id: 1 damage: 25} "
        "spell_damage_reports {entity_id: 4 player_id: 257 team_id: 1 damage: 60}");

    const auto report = RaidBattleEndHandler::BuildProgressReport(*ended, *_engine, *_playerDC);

    EXPECT_EQ(report->GetSpells(), (std::vector<uint32_t>{4}));
    EXPECT_EQ(report->GetSpellDamage(4), 25u);
}

// The arena's results show the opponent's units, found by the engine's player id. One that no byte holds
// names no player's units, not those of the player whose id is its low byte; one that fits names its own.
TEST_F(BattleTest, AnArenaOpponentBeyondAByteBringsNoOtherPlayersUnits) {
    struct Case {
        uint32_t OpponentId;
        std::vector<uint32_t> Units;
    };
    const Case cases[] = {{AliasOf(3), {}}, {2, {21, 22}}};
    for (const Case& c : cases) {
        // The opponent under test comes first and player 3 shares its team. The units of player 3
        // are thus there to be picked up by mistake when the id is cut to its low byte.
        Load(
            Format("players {{player_id: {0} team_id: 2 squads {{units {{bootstrap_unique_id: 21}} "
                   "units {{bootstrap_unique_id: 22}}}}}} "
                   "players {{player_id: 3 team_id: 2 squads {{units {{bootstrap_unique_id: 31}}}}}}",
                   c.OpponentId));

        const auto opponent = LtaPvpBattleEndHandler::OpponentOf(*_engine);

        // The full id is kept even when no units are found for it.
        EXPECT_EQ(opponent.PlayerId, c.OpponentId);
        std::vector<uint32_t> units;
        for (const auto& unit : opponent.Units) {
            units.push_back(unit->bootstrap_unique_id());
        }
        EXPECT_EQ(units, c.Units) << c.OpponentId;
    }
}

}  // namespace
}  // namespace Taviolo
