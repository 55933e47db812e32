// The films that a battle plays around its fights.

#include "battle/services/battle.h"
#include "battle/stage/battle_unit.h"
#include "engine/animation/animator.h"
#include "support/action_log.h"
#include "support/battle_journey.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::Field;

constexpr const char* TRIUMPH = "battle_stage/SquadTriumph";

class BattleFilms : public BattleJourney {
protected:
    template <class... TActions>
    Ref<ActionLog<TActions...>> Watch() {
        const auto log = New<ActionLog<TActions...>>();
        Get<DispatchSystem>()->Register(log.Get());
        return log;
    }

    static bool Roars(const Ref<BattleUnit>& unit) {
        const Ref<Animator> animator = unit->GetSceneObject()->GetComponentInChildren<Animator>();
        return animator->CurrentState().Is("roar") || animator->NextState().Is("roar");
    }
};

// The victory film has a part for each of five friends; two of them are here, and the other parts are left
// out.
TEST_F(BattleFilms, AVictoryFilmMadeForAFullSquadIsPlayedByASmallOneAndTheResultsFollow) {
    StartBattle({.Squad = {1001, 1002}, .Waves = {{MUDLING}}, .Edit = [](BattleBootstrap& setup) {
                     setup.set_exit_cinematic_override(TRIUMPH);
                 }});
    const auto log = Watch<DBattleCinematicAction>();
    const auto hasStarted = [&log] {
        return Lists::Any(log->All<DBattleCinematicAction>(), [](const DBattleCinematicAction& action) {
            return action.ActionType == DBattleCinematicAction::Type::Started &&
                   action.CinematicType == CinematicType::BattleEnded;
        });
    };
    // The battle stays on through the film, so a turn is awaited until the film begins.
    constexpr int STEADY_FRAMES = 12;
    while (!hasStarted()) {
        int frames = 0;
        PlayUntil([&] {
            const bool isDealt = !Cards().empty() && !InBattle<BattleLib::ABattle>()->IsBattleBusy();
            frames = isDealt ? frames + 1 : 0;
            return hasStarted() || frames >= STEADY_FRAMES;
        });
        if (!hasStarted()) {
            PlayCard(0);
        }
    }
    const std::vector<Ref<BattleUnit>> squad = Allies();
    ASSERT_EQ(squad.size(), 2u);

    Wait(1.1f);
    EXPECT_TRUE(Roars(squad[0]));
    EXPECT_TRUE(Roars(squad[1]));
    PhotographAtEveryShape("battle_triumph");

    WaitForTheEnd();
    EXPECT_TRUE(View("BattleVictoryView"));
    EXPECT_THAT(log->All<DBattleCinematicAction>(),
                Contains(Field(&DBattleCinematicAction::ActionType, DBattleCinematicAction::Type::Ended)));
    Tap("BattleVictoryView.ContinueButton");
    WaitForHome();
}

}  // namespace
}  // namespace Taviolo
