/*
 * Plays multiplayer battles whose result call goes wrong, and checks that the win is granted once,
 * or not at all when the server refuses it. A table of modes supplies what differs: how the squad
 * opens, which states and call belong to the mode, what its results must show and which number on
 * the server stands for its reward. `PlayLost` reads that number before the battle, once the
 * result is settled and after one more start, so a lost or doubled grant shows in it. In between,
 * the app may be stopped and launched again, and the mode decides whether the battle must then be
 * rejoined.
 */
#include "support/lost_results.h"

#include <algorithm>
#include <iostream>
#include <limits>
#include <stdexcept>

#include "battle/results/battle_results_game_state.h"
#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "events/arena/battle/lta_pvp_battle_game_state.h"
#include "events/arena/results/lta_pvp_battle_results_game_state.h"
#include "framework/prefs/account_prefs.h"
#include "home/screen/home_game_state.h"
#include "home/services/title_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/inventory.h"
#include "sandbox/events/event_content.h"
#include "social/club_war/battle/club_war_battle_game_state.h"
#include "social/club_war/battle/club_war_battle_results_game_state.h"
#include "social/pvp/arena/pvp_battle_game_state.h"
#include "social/pvp/arena/pvp_battle_results_game_state.h"
#include "social/pvp/coop/coop_battle_game_state.h"
#include "social/pvp/friendly/social_pvp_battle_game_state.h"
#include "social/pvp/friendly/social_pvp_battle_results_game_state.h"
#include "social/pvp/koth/koth_battle_game_state.h"
#include "social/pvp/koth/koth_battle_results_game_state.h"
#include "support/kept_gains.h"

namespace Taviolo {
namespace {

/// How long the server holds the result's answer back: well past the app's end.
constexpr TimeSpan HELD_ANSWER = TimeSpan::FromSeconds(60);
/// How long a player waits for the game to settle after a cut connection, and how often they look.
constexpr float SETTLING_S = 30.0f;
constexpr float SETTLE_STEP_S = 0.5f;
/// Longer than the results take to count up their scores.
constexpr float RESULTS_TALLY_S = 4.0f;

// Read from the sandbox's world and not from the game, so it tells what was granted even when the
// game never heard the answer.
int64_t Gold(Sandbox::World& world) {
    return Sandbox::CountOf(world, world.GoldId());
}

}  // namespace

// Gives the table one plain function type for states that are different C++ types; the state is
// looked up at each call, on the journey passed in.
template <class TState>
std::function<bool(const LostResults&)> LostResults::InStateOf() {
    return [](const LostResults& journey) { return journey.IsIn<TState>(); };
}

// Built once and kept for the program, so references to its entries stay valid. `ResultShown`
// returns an empty string when the screen is right and a description of the mismatch otherwise.
// `Granted` must grow with a win, since `PlayLost` compares its readings with a strict
// greater-than.
const std::vector<LostResults::Mode>& LostResults::Modes() {
    static const std::vector<Mode> modes{
        {.Name = "Arena",
         .OpenSquad = &LostResults::OpenArenaSquad,
         .IsInBattle = InStateOf<PvpBattleGameState>(),
         .ResultCall = "multiplayer_battle_result",
         .ShowsResults = InStateOf<PvpBattleResultsGameState>(),
         .ResultShown =
             [](LostResults& self) {
                 return self.TextIs(
                     "PvpBattleResultsVictoryView.ScoreLabel",
                     std::to_string(self.Server().Player().pvp_score().current_season_score()));
             },
         .Granted = &Gold},
        {.Name = "Hill",
         .OpenSquad = &LostResults::OpenKothSquad,
         .IsInBattle = InStateOf<KothBattleGameState>(),
         .ResultCall = "koth_battle_result",
         .ShowsResults = InStateOf<KothBattleResultsGameState>(),
         .ResultShown =
             [](LostResults& self) {
                 return self.TextIs("KothBattleResultsVictoryView.RankLabel",
                                    std::to_string(self.Server().Player().koth_rank()));
             },
         // A win pays nothing on the hill but the place taken (the hill pays by its day's band): the climb,
         // which grows as the place's number falls; no place at all lies below every place.
         .Granted =
             [](Sandbox::World& world) {
                 // Climbing from place 50 to place 40 turns -50 into -40, which counts as a gain.
                 // Place 0 stands for no place and needs its own case, as a plain minus would rank
                 // it above place 1.
                 const uint64_t place = world.Player().koth_rank();
                 return place == 0 ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(place);
             }},
        {.Name = "ClubWar",
         .OpenSquad = &LostResults::OpenClubWarSquad,
         .IsInBattle = InStateOf<ClubWarBattleGameState>(),
         .ResultCall = "club_war_battle_result",
         .ShowsResults = InStateOf<ClubWarBattleResultsGameState>(),
         .ResultShown = [](LostResults& self) { return self.ViewShows("ClubWarBattleResultsVictoryView"); },
         // The points of the player's club, the war's first team.
         .Granted = [](Sandbox::World& world) { return world.Number("club_war.score_gained.1"); }},
        {.Name = "LimitedTimeArena",
         .OpenSquad = &LostResults::OpenLimitedTimeArenaSquad,
         .IsInBattle = InStateOf<LtaPvpBattleGameState>(),
         .ResultCall = "limited_time_arena_battle_result",
         .ShowsResults = InStateOf<LtaPvpBattleResultsGameState>(),
         // The arena's points, towards its milestones, as the server holds them.
         .ResultShown =
             [](LostResults& self) {
                 int64_t points = 0;
                 self.Server().Edit([&points](Sandbox::World& world) {
                     points = Sandbox::CountOf(world, Sandbox::ARENA_POINTS_ID);
                 });
                 const std::string path = "LtaPvpBattleResultsView.LeaderBoardProgressWidget._progressLabel";
                 const std::string shown = self.IsShowing(path) ? self.Text(path) : "nothing";
                 // The " /" after the number makes the match exact: with 30 points "30 / 100"
                 // passes, while "300 / 500" does not, though it starts with the same digits.
                 return shown.starts_with(std::to_string(points) + " /")
                            ? ""
                            : Format("{0} shows {1}, not {2} points", path, shown, points);
             },
         .Granted = [](Sandbox::World& world) { return Sandbox::CountOf(world, Sandbox::ARENA_POINTS_ID); }},
        {.Name = "Friendly",
         .OpenSquad = &LostResults::OpenFriendlyChallengeSquad,
         .IsInBattle = InStateOf<SocialPvpBattleGameState>(),
         .ResultCall = "multiplayer_battle_result",
         .ShowsResults = InStateOf<SocialPvpBattleResultsGameState>(),
         .ResultShown = [](LostResults& self) { return self.ViewShows("SocialPvpBattleResultsVictoryView"); },
         .Granted = &Gold},
        {.Name = "Coop",
         .OpenSquad =
             [](LostResults& self) {
                 // This mode brings its own player and start before it opens the squad, and ends
                 // like the others with the button that starts the battle.
                 self.BecomeSeasonedPlayer();
                 self.StartAtHome();
                 return self.OpenTheLanternsCoopSquad();
             },
         .IsInBattle = InStateOf<CoopBattleGameState>(),
         .ResultCall = "multiplayer_battle_result",
         .ShowsResults = InStateOf<BattleResultsGameState>(),
         .ResultShown = [](LostResults&) { return std::string(); },
         .Granted = &Gold,
         .Rejoinable = false},
    };
    return modes;
}

// The name must match exactly. An unknown one throws, so a misspelt mode cannot pass as a case
// that played nothing.
const LostResults::Mode& LostResults::ModeNamed(std::string_view name) {
    const auto found = std::ranges::find(Modes(), name, &Mode::Name);
    if (found == Modes().end()) {
        throw std::invalid_argument(Format("No mode is named {0}", name));
    }
    return *found;
}

// A refused result takes a path of its own and returns early. The other endings meet again at the
// check of the results: either the game recovered while it ran and `isAnswered` is true, or it was
// stopped and the next start has to settle the battle.
void LostResults::PlayLost(const Mode& mode, Ending ending) {
    const std::string_view endingName = NameIn(ENDING_NAMES, ending, "");
    std::cout << "LostResults: " << mode.Name << " " << endingName << std::endl;
    const std::string where = Format("{0}, {1}: ", mode.Name, endingName);
    const auto granted = [this, &mode] {
        int64_t count = 0;
        Server().Edit([&](Sandbox::World& world) { count = mode.Granted(world); });
        return count;
    };

    const std::string button = mode.OpenSquad(*this);
    // Read once the squad is open and before the battle starts, so whatever opening it changed is
    // not taken for the battle's reward.
    const int64_t before = granted();
    Tap(button);
    WaitUntil([this, &mode] { return mode.IsInBattle(*this) && IsFighting(); }, "the battle");
    // Each failure of the call is logged, with the mode's own words.
    ExpectError("results");

    if (ending == Ending::ResultRefused) {
        // The fault has to be in place before the battle ends, as the call goes out with the end.
        Server().Inject(mode.ResultCall, Fault::Fail(Serverproto::Error));
        PlayUntilTheEndIsReportedBy(mode.ResultCall);
        // A result refused for good says so before the battle is left.
        WaitForView("SystemDialogView");
        EXPECT_THAT(Strings::Join(Texts("SystemDialogView"), " "),
                    testing::HasSubstr(Localize("BATTLE_RESULT_FAILED")))
            << where << "a refused result says nothing";
        Tap("SystemDialogView.ButtonOne");
        WaitUntil([this, &mode] { return !mode.IsInBattle(*this); }, "the battle left");
        EXPECT_FALSE(mode.ShowsResults(*this)) << where << "a refused result shows";
        EXPECT_FALSE(KeepsABattle()) << where << "a refused result is kept to be asked again";
        EXPECT_EQ(granted(), before) << where << "a refused result grants";
        // The refusal must hold across a restart as well: neither the battle nor its reward may
        // come back.
        StartAgain(mode);
        EXPECT_FALSE(mode.IsInBattle(*this)) << where << "the battle whose result was refused is rejoined";
        EXPECT_EQ(granted(), before) << where << "a refused result grants at the next start";
        return;
    }

    // Whether the results came up without a new start. If they did, the app is still running
    // below, and the rejoining part is skipped.
    bool isAnswered = false;
    if (ending == Ending::ConnectionCut || ending == Ending::AnswerLost) {
        if (ending == Ending::ConnectionCut) {
            Server().Inject(mode.ResultCall, Fault::Drop());
        } else {
            Server().LoseNextChangeOf(mode.ResultCall);
        }
        PlayUntilTheEndIsReportedBy(mode.ResultCall);
        WaitUntil([this, &mode] { return !mode.IsInBattle(*this); }, "the battle left");
        // The call is asked again at once, and answered.
        for (float waitedS = 0.0f; waitedS < SETTLING_S && !mode.ShowsResults(*this);
             waitedS += SETTLE_STEP_S) {
            // The game may put the player back into the battle instead of repeating the bare call;
            // it is then fought to its end again. Only the waits count towards the limit, 30 s in
            // steps of 0.5 s or 60 looks, and not the time spent fighting.
            if (mode.IsInBattle(*this) && IsFighting()) {
                FightToTheEnd();
            }
            Wait(SETTLE_STEP_S);
        }
        // Asked again after the loop, so results that land during the last wait still count.
        isAnswered = mode.ShowsResults(*this);
        EXPECT_TRUE(isAnswered) << where << "a result call that got no answer is not asked again";
        // The failed expectation does not end the case. What is kept is read while the app still
        // runs, and then it is quit, because the common path below begins with a launch.
        if (!isAnswered) {
            WaitForHome();
            EXPECT_EQ(KeepsABattle(), mode.Rejoinable)
                << where << "what is kept once the call's connection has been cut";
            Quit();
        }
    } else {
        Server().Inject(mode.ResultCall, Fault::Delay(HELD_ANSWER));
        PlayUntilTheResultIsAsked(mode);
        // At this moment the server has the call and the game has no answer, so a rejoinable
        // battle must already be stored: after a kill there is no later chance to store it.
        EXPECT_EQ(KeepsABattle(), mode.Rejoinable)
            << where
            << (mode.Rejoinable ? "the battle is forgotten before its result is answered"
                                : "a battle that is never rejoined is kept");
        // Cleared before the app ends, so that no injected delay is left for the calls of the next
        // start.
        Server().ClearFaults();
        if (ending == Ending::AppQuits) {
            Quit();
        } else {
            Kill();
        }
    }
    if (!isAnswered) {
        // Drops the calls of the first run, so the count below covers the new run alone and must
        // be exactly 1.
        Server().ClearCalls();
        StartAgain(mode);
        if (mode.Rejoinable) {
            // An assertion, which leaves the function at once: without the rejoined battle there
            // is nothing to fight, and the steps after it would only wait in vain.
            ASSERT_TRUE(mode.IsInBattle(*this)) << where << "the battle is not rejoined";
            FightToTheEnd();
            WaitUntil([this, &mode] { return mode.ShowsResults(*this); }, "the results");
            EXPECT_EQ(std::ranges::count(Server().Calls(), mode.ResultCall), 1)
                << where << "the result is asked for once by the rejoined battle";
        } else {
            EXPECT_FALSE(mode.IsInBattle(*this)) << where << "a battle that is never rejoined is rejoined";
        }
    }
    // A battle that is not rejoined shows no results after the restart, so this block is passed
    // over; its grant is still checked below.
    if (mode.ShowsResults(*this)) {
        // The results count up to what they show.
        Wait(RESULTS_TALLY_S);
        EXPECT_EQ(mode.ResultShown(*this), "") << where << "the results show otherwise than the server holds";
        EXPECT_FALSE(KeepsABattle()) << where << "the answered result is kept to be asked again";
        PhotographAtEveryShape(Format("lost_result_{0}_{1}", mode.Name, endingName));
    }
    // The new baseline for the last start. With 100 before the battle and 150 here, the start
    // after must still read 150; 200 would mean a second grant.
    const int64_t answered = granted();
    EXPECT_GT(answered, before) << where << "the won battle's result is never granted";
    EXPECT_THAT(ShownNotHeld(), testing::IsEmpty()) << where << "once the result is answered";

    // Answered once is answered for good: the next start goes home and grants nothing more.
    Quit();
    // Only what the last start asks is counted, so a single repeat of the result call fails the
    // check for 0.
    Server().ClearCalls();
    StartAgain(mode);
    EXPECT_FALSE(mode.IsInBattle(*this)) << where << "the battle is rejoined once its result is answered";
    EXPECT_EQ(std::ranges::count(Server().Calls(), mode.ResultCall), 0)
        << where << "the result is asked for again once answered";
    EXPECT_EQ(granted(), answered) << where << "the result is granted twice";
    EXPECT_THAT(ShownNotHeld(), testing::IsEmpty()) << where << "at the start after";
}

// Returns an empty string on a match. A label that is not showing is told as "nothing" instead of
// being read.
std::string LostResults::TextIs(const std::string& path, const std::string& expected) const {
    const std::string shown = IsShowing(path) ? Text(path) : "nothing";
    return shown == expected ? "" : Format("{0} shows {1}, not {2}", path, shown, expected);
}

// The reported end alone is not enough: the wait goes on until the server counts an unanswered
// call, so that the app is stopped with its result truly under way.
void LostResults::PlayUntilTheResultIsAsked(const Mode& mode) {
    PlayUntilTheEndIsReportedBy(mode.ResultCall);
    WaitUntil([this, &mode] { return Server().Unanswered(mode.ResultCall) > 0; }, "the result's call held");
}

// Accepts either outcome, the mode's battle being fought or home, and leaves it to the caller to
// say which was right. The app must have been stopped before.
void LostResults::StartAgain(const Mode& mode) {
    Launch();
    WaitUntil(
        [this, &mode] {
            // The home state alone does not count while the title is still active.
            return (mode.IsInBattle(*this) && IsFighting()) ||
                   (IsIn<HomeGameState>() && !Get<TitleController>()->IsActive());
        },
        "the battle again, or home");
    Settle();
}

// The stored type of the last multiplayer battle serves as the mark: an empty string means that
// none is kept. `PlayLost` asks this while the app runs, before it quits or kills it.
bool LostResults::KeepsABattle() const {
    return !Get<AccountPrefs>()->GetPlayerString(PlayerPrefsKeys::LAST_MP_TYPE).empty();
}

// Sets the server's holdings against the game's own player record, so a reward that the game shows
// without the server having granted it is found.
std::vector<std::string> LostResults::ShownNotHeld() {
    return KeptGains::ShownNotHeld(Server(), Get<PlayerDomainController>()->Record());
}

}  // namespace Taviolo
