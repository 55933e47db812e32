// The unit screens on game data damaged in one way throughout: a recipe tree whose ingredients lead back to
// the item itself or to each other without end, ingredients and gear that name no item, units without their
// tiers, abilities without their levels. Every button of a unit's details and of its gear screen is tapped,
// twice 0.1 s apart as a careless player does, while the answers come a second late. What the data misses is
// logged and the screens go on: nothing throws, each change goes once, and the screen can still be used. The
// sandbox rules by its own data, not the damaged file, so its refusals say nothing here.
//
// CI plays the file whose references lead back to their own rows, as a recipe that needs its own item does,
// and those whose numbers are the ends of their types, as a stat past every cap; `scripts/soak` plays every
// file: HOSTILE_UNIT_SCREENS=all. Where the data leaves no such screen to open, as a unit or a slot's gear
// that it lacks, the screen's own failure takes the player home, and the case has nothing to play.

#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "framework/states/game_state_machine.h"
#include "home/screen/home_game_state.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/units/sample_collection.h"
#include "sandbox/units/sample_upgrades.h"
#include "support/double_tap.h"
#include "support/hostile_gamedata.h"
#include "units/details/unit_details_game_state.h"
#include "units/gear/unit_gear_game_state.h"

namespace Taviolo {
namespace {

/// Geared at its second tier but for its charm, which is crafted from two parts.
constexpr uint64_t GEARED_UNIT = 1001;
constexpr int CHARM_SLOT = 5;

bool IsSampled(std::string_view name) {
    const char* all = std::getenv("HOSTILE_UNIT_SCREENS");
    return (all != nullptr && std::string_view(all) == "all") ||
           name == "every reference names its own row" || name == "every number is the largest of its type" ||
           name == "every number is the smallest of its type";
}

class HostileUnitScreens : public DoubleTap,
                           public testing::WithParamInterface<std::tuple<HostileGamedataKind, bool>> {};

TEST_P(HostileUnitScreens, TakeEveryButtonTwice) {
    const auto [kind, isGear] = GetParam();
    if (!IsSampled(kind.Name)) {
        GTEST_SKIP() << "soak plays this file: HOSTILE_UNIT_SCREENS=all";
    }
    Server().Edit(&Sandbox::GiveSampleCollection);
    Server().Edit(&Sandbox::GiveSampleUpgrades);
    StartTourOn(kind);
    const std::string view = isGear ? "UnitGearView" : "UnitDetailsView";
    const auto open = [this, isGear, view] {
        ComeHome(BattleButton());
        const std::string playerId = Get<PlayerDomainController>()->Record().id();
        Get<GameStateMachine>()->EnterState(
            isGear ? TypeOf<UnitGearGameState>() : TypeOf<UnitDetailsGameState>(),
            isGear ? Ref<GameStateTransitionContext>(New<UnitGearGameState::Context>(GEARED_UNIT, CHARM_SLOT))
                   : New<UnitDetailsGameState::Context>(playerId, GEARED_UNIT));
        WaitUntil([this, view] { return IsShowing(view) || IsIn<HomeGameState>(); }, view + " or home");
        Settle();
    };
    open();
    if (!IsShowing(view)) {
        GTEST_SKIP() << "the data leaves no " << view << " to open";
    }
    PlayScreen(isGear ? "the gear screen" : "the unit's details", open, Way::TwiceQuickly);
    EXPECT_THAT(Exceptions(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Gamedata, HostileUnitScreens,
                         testing::Combine(testing::ValuesIn(HostileGamedataKinds()), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<HostileGamedataKind, bool>>& info) {
                             return CaseNameOf(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "_Gear" : "_Details");
                         });

}  // namespace
}  // namespace Taviolo
