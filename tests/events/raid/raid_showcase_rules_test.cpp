/*
 * Checks three parts of the raid showcase: which animator state each card state maps to, how a
 * scene paces queued deaths against instant actions, and how a battle report becomes a damage
 * list. The mapping and the list are called directly on tables of cases. The pacing test needs
 * more: actions go in through a DispatchSystem, the scene hears them after Initialize and calls
 * their start callbacks, and stepping the runtime lets the pauses run out.
 */
#include <gtest/gtest.h>

#include <google/protobuf/text_format.h>
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "events/raid/model/raid_battle_progress_report.h"
#include "events/raid/progress/raid_battle_progress_view.h"
#include "events/raid/showcase/raid_showcase_scene_non_sequential.h"

namespace Taviolo {

namespace {

using State = DRaidEnemySelectAction::State;

// Two states, DeselectAliveIdle and Alive, share lobby_idle, so an animator state does not lead
// back to one card state.
TEST(RaidShowcaseRules, EachCardStatePlaysItsOwnAnimatorState) {
    const std::pair<State, const char*> cases[] = {
        {State::Dead, "lobby_defeated"},
        {State::SelectAlive, "lobby_select"},
        {State::DeselectAlive, "lobby_deselect"},
        {State::FirstTimeDeath, "lobby_death"},
        {State::SelectAliveIdle, "lobby_select_idle"},
        {State::DeselectAliveIdle, "lobby_idle"},
        {State::Alive, "lobby_idle"},
    };
    for (const auto& [state, animatorState] : cases) {
        EXPECT_EQ(RaidShowCaseSceneNonSequential::AnimStateFor(state).id, AnimatorKey(animatorState).id)
            << animatorState;
    }
}

/// Deaths seen for the first time play in turn, a pause apart, even for an enemy that the scene lacks; an
/// action played at once neither waits nor holds the others up.
TEST(RaidShowcaseRules, QueuedDeathsStartOneAfterAnotherAndInstantOnesAtOnce) {
    // Declared first and so destroyed last, after the references to the scene and the dispatch
    // system below are released.
    Runtime runtime;
    const auto dispatch = New<DispatchSystem>();
    const Ref<SceneObject> object = SceneObject::Create("Showcase");
    const auto scene = object->AddComponent<RaidShowCaseSceneNonSequential>();
    scene->Initialize(dispatch);
    std::vector<uint64_t> started;
    // The enemy is captured by value because its callback may run long after this lambda has
    // returned; the list is captured by reference so that each start shows up in it.
    const auto queue = [&](uint64_t enemy) {
        dispatch->Dispatch(
            DRaidEnemySelectAction(State::FirstTimeDeath, enemy, DRaidEnemySelectAction::Type::Queued,
                                   {Unowned, [&started, enemy] { started.push_back(enemy); }}));
    };
    queue(1);
    queue(2);
    queue(3);
    // The first death starts within its own dispatch, as nothing plays yet. The count covers the
    // waiting ones alone: three queued less one playing is two.
    EXPECT_EQ(started, (std::vector<uint64_t>{1}));
    EXPECT_EQ(scene->QueuedAnimCount(), 2u);
    dispatch->Dispatch(DRaidEnemySelectAction(State::SelectAlive, 4, DRaidEnemySelectAction::Type::Instant,
                                              {Unowned, [&started] { started.push_back(4); }}));
    EXPECT_EQ(scene->QueuedAnimCount(), 2u) << "Played at once, without its start being called";
    EXPECT_EQ(started, (std::vector<uint64_t>{1}));

    // The default pause is one second.
    for (int frame = 0; frame < 40; ++frame) {
        // 40 frames of 1/30 s make about 1.33 s, which is more than one pause and less than two,
        // so each loop has room for exactly one more start.
        runtime.Step(1.0f / 30.0f);
    }
    EXPECT_EQ(started, (std::vector<uint64_t>{1, 2}));
    for (int frame = 0; frame < 40; ++frame) {
        runtime.Step(1.0f / 30.0f);
    }
    EXPECT_EQ(started, (std::vector<uint64_t>{1, 2, 3}));
    for (int frame = 0; frame < 40; ++frame) {
        runtime.Step(1.0f / 30.0f);
    }
    // About 4 s have passed by now, so the pause that follows the third death is over as well.
    EXPECT_FALSE(scene->IsQueuedAnimPlaying());
    scene->Shutdown();
    // Once shut down, the scene hears no more.
    queue(5);
    EXPECT_EQ(started.size(), 3u);
}

TEST(RaidShowcaseRules, TheReportListsByDamageWithItsTotal) {
    struct Case {
        std::vector<uint32_t> Units;
        std::vector<uint32_t> Spells;
        std::vector<uint32_t> Listed;
        uint32_t Total;
    };
    // The last pair differs by 2'999'999'995, which a signed 32-bit difference cannot hold, while
    // its sum still fits the unsigned total.
    const Case cases[] = {
        {{}, {}, {}, 0},
        {{10, 30, 20}, {25}, {30, 25, 20, 10}, 85},
        // Far apart, as a difference of the two would not tell.
        {{5, 3'000'000'000u}, {}, {3'000'000'000u, 5}, 3'000'000'005u},
    };
    for (const Case& test : cases) {
        const auto report = New<RaidBattleProgressReport>();
        for (size_t index = 0; index < test.Units.size(); ++index) {
            // Units and spells are both numbered from 0, so the second case has a unit 0 and a
            // spell 0 whose damage must stay apart.
            report->AddUnit(static_cast<uint32_t>(index), NewMessage<BattleBootstrap::Unit>());
            report->AddUnitDamage(static_cast<uint32_t>(index), test.Units[index]);
        }
        for (size_t index = 0; index < test.Spells.size(); ++index) {
            report->AddSpell(static_cast<uint32_t>(index), NewMessage<BattleBootstrap::Spell>());
            report->AddSpellDamage(static_cast<uint32_t>(index), test.Spells[index]);
        }
        // Starts at a wrong value so that the empty case, which expects 0, shows that the total is
        // set and not merely left alone or added to.
        uint32_t total = 1;
        std::vector<uint32_t> listed;
        for (const auto& entry : RaidBattleProgressView::DamageList(*report, total)) {
            listed.push_back(entry.Damage);
            // An id of -1 means that the entry is not of that kind; comparing the two tests with
            // != demands exactly one of them.
            EXPECT_TRUE((entry.UnitId == -1) != (entry.SpellId == -1)) << "Each entry is a unit or a spell";
        }
        EXPECT_EQ(listed, test.Listed);
        EXPECT_EQ(total, test.Total);
    }
}

}  // namespace

}  // namespace Taviolo
