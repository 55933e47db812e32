// The end of a battle of every kind on a slow network: from the last card played until the screen after the
// battle has started, while each answer comes late, the way stays covered, the back key takes the player
// nowhere else and a tap beneath sends nothing; the end is reported once and the player arrives. An end asked
// for again, or through another mode's call, gives nothing.

#include "battle/results/battle_results_game_state.h"
#include "engine/core/lists.h"
#include "engine/render/screen.h"
#include "events/arena/results/lta_pvp_battle_results_game_state.h"
#include "events/raid/progress/raid_battle_progress_game_state.h"
#include "journeys/coop_journey.h"
#include "social/pvp/arena/pvp_battle_results_game_state.h"
#include "social/pvp/friendly/social_pvp_battle_results_game_state.h"
#include "social/pvp/koth/koth_battle_results_game_state.h"
#include "support/battle_end_asks.h"
#include "support/battle_ways.h"

namespace Taviolo {
namespace {

class BattleEnds;

/// A kind of battle: the way to its start, the call that reports its end, and the screen that follows.
struct EndedBattle {
    std::string Name;
    /// Gives the path of the button that starts the battle.
    std::function<std::string(BattleEnds&)> OpenSquad;
    std::string EndCall;
    Type After;
};

class BattleEnds : public CoopJourney, public testing::WithParamInterface<EndedBattle> {
public:
    static std::vector<EndedBattle> Kinds() {
        return {
            {"Tower", &BattleEnds::OpenTowerFloorSquad, "tower_battle_end", TypeOf<BattleResultsGameState>()},
            {"ClubDungeon", &BattleEnds::OpenClubDungeonSquad, "club_dungeon_battle_end",
             TypeOf<BattleResultsGameState>()},
            {"Raid", &BattleEnds::OpenRaidSquad, "raid_battle_end", TypeOf<RaidBattleProgressGameState>()},
            {"Expedition", &BattleEnds::OpenExpeditionSquad, "club_expedition_battle_end",
             TypeOf<BattleResultsGameState>()},
            {"Hill", &BattleEnds::OpenKothSquad, "koth_battle_result", TypeOf<KothBattleResultsGameState>()},
            {"Arena", &BattleEnds::OpenArenaSquad, "multiplayer_battle_result",
             TypeOf<PvpBattleResultsGameState>()},
            {"LimitedTimeArena", &BattleEnds::OpenLimitedTimeArenaSquad, "limited_time_arena_battle_result",
             TypeOf<LtaPvpBattleResultsGameState>()},
            {"Friendly", &BattleEnds::OpenFriendlyChallengeSquad, "multiplayer_battle_result",
             TypeOf<SocialPvpBattleResultsGameState>()},
            {"Coop", &BattleEnds::OpenCoopSquadButton, "multiplayer_battle_result",
             TypeOf<BattleResultsGameState>()},
        };
    }

protected:
    std::string OpenCoopSquadButton() {
        OpenCoopSquad();
        return "SquadSelectView.BattleButton";
    }
};

TEST_P(BattleEnds, OnASlowNetworkTheWayToWhatFollowsStaysCovered) {
    const EndedBattle& kind = GetParam();
    Tap(kind.OpenSquad(*this));
    WaitUntil([this] { return IsFighting(); }, "the battle");
    ASSERT_TRUE(WaitForTurn());
    const auto playToTheEnd = [this, &kind] {
        while (!Lists::Contains(Server().Calls(), kind.EndCall) && WaitForTurn()) {
            PlayCard(0);
        }
    };
    Server().ClearCalls();
    ChangeScreenOnASlowNetwork({.What = "what follows the battle", .Into = kind.After, .Call = kind.EndCall},
                               playToTheEnd, Screen::Size() / 2.0f);
}

TEST_P(BattleEnds, AnEndAskedAgainOrThroughAnotherModeGivesNothing) {
    const EndedBattle& kind = GetParam();
    Tap(kind.OpenSquad(*this));
    WaitUntil([this] { return IsFighting(); }, "the battle");
    Server().ClearCalls();
    while (!Lists::Contains(Server().Calls(), kind.EndCall) && WaitForTurn()) {
        PlayCard(0);
    }
    WaitUntil([this, &kind] { return Server().Unanswered(kind.EndCall) == 0; }, "the end's answer");
    Settle();
    EXPECT_THAT(AskForTheEndAgain(Server(), kind.EndCall), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Each, BattleEnds, testing::ValuesIn(BattleEnds::Kinds()),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace Taviolo
