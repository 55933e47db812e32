// Battles against other players whose battle socket drops in the middle, or whose app is put away for a
// while: the battle is joined again from its kept start and played to its results, and one that cannot be
// joined again leads home.

#include <filesystem>

#include "battle/model/battle_actions.h"
#include "battle/services/battle.h"
#include "engine/core/files.h"
#include "engine/core/lists.h"
#include "engine/device/application.h"
#include "engine/scene/time.h"
#include "events/arena/results/lta_pvp_battle_results_game_state.h"
#include "framework/prefs/account_prefs.h"
#include "journeys/coop_journey.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "sandbox/battle/battle_server.h"
#include "social/pvp/arena/pvp_battle_results_game_state.h"
#include "social/pvp/friendly/social_pvp_battle_results_game_state.h"
#include "social/pvp/koth/koth_battle_results_game_state.h"
#include "support/action_log.h"
#include "support/battle_ways.h"
#include "support/kept_battle_files.h"

namespace Taviolo {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using Catchup = DBattleCatchupAction::Type;

/// The sample game data's catch-up: four times as fast.
constexpr float CATCHUP_SPEED = 4.0f;

class BattleRejoin;

/// A mode whose battles are kept for joining again: how to reach its start, and where its results show.
struct RejoinedMode {
    std::string Name;
    /// Gives the path of the button that starts the battle.
    std::function<std::string(BattleRejoin&)> OpenSquad;
    std::function<bool(const BattleRejoin&)> ShowsResults;
};

class BattleRejoin : public BattleWays, public testing::WithParamInterface<RejoinedMode> {
public:
    template <class TResults>
    static std::function<bool(const BattleRejoin&)> ShowsResultsOf() {
        return [](const BattleRejoin& journey) { return journey.IsIn<TResults>(); };
    }

    static std::vector<RejoinedMode> Modes() {
        return {
            {"Arena", &BattleRejoin::OpenArenaSquad, ShowsResultsOf<PvpBattleResultsGameState>()},
            {"Hill", &BattleRejoin::OpenKothSquad, ShowsResultsOf<KothBattleResultsGameState>()},
            {"LimitedTimeArena", &BattleRejoin::OpenLimitedTimeArenaSquad,
             ShowsResultsOf<LtaPvpBattleResultsGameState>()},
            {"Friendly", &BattleRejoin::OpenFriendlyChallengeSquad,
             ShowsResultsOf<SocialPvpBattleResultsGameState>()},
        };
    }

protected:
    /// From the mode's squad screen into its battle, up to the player's first turn, with a card played.
    void FightAWhile() {
        const std::string button = GetParam().OpenSquad(*this);
        Tap(button);
        WaitUntil([this] { return IsFighting(); }, "the battle");
        ASSERT_TRUE(WaitForTurn());
        PlayCard(0);
        Wait(1);
    }

    void DropTheSocket() {
        ExpectError("Network error");
        Server().ClearCalls();
        Server().Edit(&Sandbox::DropBattleSockets);
        WaitUntil([this] { return Server().CallCount() > 0 && IsFighting(); }, "the battle again");
    }

    /// The app goes to the background for that long, as the battle server, which has nobody to play against,
    /// waits meanwhile.
    void PutAway(float awayS) {
        Server().Edit([](Sandbox::World& world) { Sandbox::PauseBattles(world, true); });
        Engine::Application::SetPaused(true);
        Wait(awayS);
        Engine::Application::SetPaused(false);
        Server().Edit([](Sandbox::World& world) { Sandbox::PauseBattles(world, false); });
        Wait(0.5f);
    }

    /// Once the deletion has been heard of: neither the kept battle's files nor its notes are left, and the
    /// same player is signed in.
    void ExpectForgotten(const std::string& player) {
        WaitUntil([] { return KeptBattleFiles().empty(); }, "the kept battle's files gone");
        EXPECT_EQ(Get<PlayerDomainController>()->PlayerId(), player);
        for (const char* key :
             {PlayerPrefsKeys::LAST_MP_START_TIMESTAMP, PlayerPrefsKeys::LAST_MP_TYPE,
              PlayerPrefsKeys::LAST_MP_GAMEDATA_VERSION, PlayerPrefsKeys::LAST_MP_BUNDLE_VERSION}) {
            EXPECT_FALSE(Get<AccountPrefs>()->HasPlayerKey(key)) << key;
        }
    }

    /// `befall` makes the kept battle one that cannot be joined again; then the app is ended in the battle
    /// and started twice.
    void EndAndStartRefused(const std::function<void()>& befall) {
        const std::string player = Get<PlayerDomainController>()->PlayerId();
        ASSERT_FALSE(KeptBattleFiles().empty());
        befall();
        Kill();
        Launch();
        WaitForHome();
        EXPECT_FALSE(IsFighting());
        ExpectForgotten(player);
        Quit();

        const size_t errors = Errors().size();
        LaunchToHome();
        EXPECT_EQ(Errors().size(), errors) << "tried again";
        ExpectForgotten(player);
    }

    void ExpectResults() {
        FightToTheEnd();
        WaitUntil([this] { return GetParam().ShowsResults(*this); }, "the results");
        EXPECT_THAT(Server().Calls(), Contains("player"));
    }
};

TEST_P(BattleRejoin, ADroppedSocketJoinsTheBattleAgainAndPlaysItToItsResults) {
    FightAWhile();
    DropTheSocket();
    ExpectResults();
}

TEST_P(BattleRejoin, ASocketThatDropsTwiceIsJoinedTwice) {
    FightAWhile();
    DropTheSocket();
    ASSERT_TRUE(WaitForTurn());
    PlayCard(0);
    Wait(1);
    DropTheSocket();
    ExpectResults();
}

class CoopSocketDrop : public CoopJourney {};

TEST_P(BattleRejoin, ASocketThatDropsAsTheBattleEndsIsJoinedAgainForItsEnd) {
    FightAWhile();
    // The server has played the last blow and sent its end, which the client has yet to show.
    const auto hasEnded = [this] {
        bool ended = false;
        Server().Edit([&ended](Sandbox::World& world) { ended = Sandbox::HasAnyBattleEnded(world); });
        return ended;
    };
    constexpr int STEADY_FRAMES = 12;
    while (!hasEnded()) {
        int frames = 0;
        PlayUntil([&] {
            const bool isDealt = !Cards().empty() && !InBattle<BattleLib::ABattle>()->IsBattleBusy();
            frames = isDealt ? frames + 1 : 0;
            return hasEnded() || frames >= STEADY_FRAMES;
        });
        if (!hasEnded()) {
            PlayCard(0);
        }
    }
    ASSERT_TRUE(IsFighting());
    ExpectError("Network error");
    Server().ClearCalls();
    Server().Edit(&Sandbox::DropBattleSockets);
    ExpectResults();
}

// The player puts the app away in the middle of a battle. Back within the catch-up's time-out, the battle
// runs fast, with its sign, until their next cast; back after it, the battle is joined again.
TEST_P(BattleRejoin, AnAppPutAwayCatchesUpOrJoinsTheBattleAgain) {
    constexpr float SHORT_AWAY_S = 5.0f;
    constexpr float LONG_AWAY_S = 125.0f;
    FightAWhile();
    const auto catchups = Watch<DBattleCatchupAction>();
    const auto kinds = [&catchups] {
        return Lists::Transform(catchups->All<DBattleCatchupAction>(), &DBattleCatchupAction::ActionType);
    };
    PutAway(SHORT_AWAY_S);
    // The menu opens as the app goes, and the battle goes on behind it once it has come back.
    EXPECT_TRUE(IsShowing("BattleMenuView"));
    EXPECT_THAT(kinds(), ElementsAre(Catchup::Start));
    EXPECT_TRUE(Shows("Catching up…"));
    EXPECT_FLOAT_EQ(Time::Scale(), CATCHUP_SPEED);
    Tap("BattleMenuView.ResumeButton");
    ASSERT_TRUE(WaitForTurn());
    PlayCard(0);
    Wait(1);
    EXPECT_THAT(kinds(), ElementsAre(Catchup::Start, Catchup::End));
    EXPECT_NE(Time::Scale(), CATCHUP_SPEED);

    Server().ClearCalls();
    PutAway(LONG_AWAY_S);
    WaitUntil([this] { return Server().CallCount() > 0 && IsFighting(); }, "the battle again");
    EXPECT_THAT(kinds(), ElementsAre(Catchup::Start, Catchup::End));
    ExpectResults();
}

// The app is ended in the middle of a battle and started again: past the title, the battle is joined again
// instead of home, and plays to its results. Five minutes after the battle began, the start goes home.
TEST_P(BattleRejoin, AnAppEndedInTheBattleJoinsItAgainAtTheNextStartWithinFiveMinutes) {
    FightAWhile();
    Kill();
    Server().ClearCalls();
    Launch();
    WaitUntil([this] { return IsFighting(); }, "the battle again");
    ExpectResults();
}

TEST_P(BattleRejoin, AnAppEndedInTheBattleAndStartedFiveMinutesLaterGoesHome) {
    FightAWhile();
    // The clocks move on as the app ends, with no frame of the battle between.
    EndAndStartRefused([this] { Skip(TimeSpan::FromMinutes(5)); });
}

// Refused once, a kept battle is forgotten at once, its files (which hold the player's token for it) and its
// notes alike: the start goes home on the same account, and the next start tries nothing again.
TEST_P(BattleRejoin, AKeptBattleThatIsDamagedIsForgottenAtOnce) {
    FightAWhile();
    AllowErrors();
    EndAndStartRefused([] {
        for (const fs::path& file : KeptBattleFiles()) {
            Files::Write(file, "\xff\xff");
        }
    });
}

TEST_P(BattleRejoin, AKeptBattleOfOtherGameDataIsForgottenAtOnce) {
    FightAWhile();
    EndAndStartRefused([this] { Server().Republish(); });
}

// The battle socket drops in a battle that can no longer be joined: home, and nothing is kept of it.
TEST_P(BattleRejoin, ASocketThatDropsInABattleThatCannotBeJoinedAgainLeadsHomeAndForgetsIt) {
    FightAWhile();
    const std::string player = Get<PlayerDomainController>()->PlayerId();
    Skip(TimeSpan::FromMinutes(5));
    ExpectError("Network error");
    Server().Edit(&Sandbox::DropBattleSockets);
    WaitForHome();
    EXPECT_FALSE(BattleLib::ABattle::Active());
    ExpectForgotten(player);
    Quit();
    LaunchToHome();
    ExpectForgotten(player);
}

/// Co-op battles are not kept: a partner's battle goes on without the player.
TEST_F(CoopSocketDrop, ACoopBattleWhoseSocketDropsLeadsHome) {
    OpenCoopSquad();
    Tap("SquadSelectView.BattleButton");
    WaitForCoopBattle();
    ASSERT_TRUE(WaitForTurn());
    PlayCard(0);
    Wait(1);
    ExpectError("Network error");
    Server().Edit(&Sandbox::DropBattleSockets);
    WaitForHome();
    EXPECT_FALSE(BattleLib::ABattle::Active());
}

INSTANTIATE_TEST_SUITE_P(Each, BattleRejoin, testing::ValuesIn(BattleRejoin::Modes()),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace Taviolo
