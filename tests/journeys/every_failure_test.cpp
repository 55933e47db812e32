// Every request that the client's stubs can send, failed at every place that sends it: refused, dropped, or
// stalled until the client gives up. Within a second the player must see a dialog, an alert or the screen's
// own words for it, a refusal whose code has words of its own told by them; once the dialogs are answered no
// scrim may stay, something must take taps, and the player must have a way on (`support/every_failure.h`).
//
// A place is a screen as a journey reaches it, and each case plays that journey in a process of its own up to
// the call, which it fails, and on no further. The table names, for every request of the stubs, its places
// (scripts/failure-census writes them from what the journeys send) or why nothing sends it, and fails on a
// request with none.
//
// CI plays a sample. `scripts/soak` plays every request at every place in every way: FAILURE_CASES=all.
// FAILURE_CASE=request:place:kind plays one again, and its journey alone repeats it:
// FAILURE_CASE=deploy_units:ExpeditionBoardGameState/DeployRoomView:Refused game_tests
// --gtest_filter=<journey>.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "fuzz/targets/running_game.h"
#include "support/every_failure.h"

namespace Taviolo {
namespace {

using Case = EveryFailure::Case;
using Kind = EveryFailure::Kind;

/// The cases that CI plays: a request of each kind of screen, one way each, whose places stand still.
constexpr std::array<std::string_view, 16> SAMPLE{
    "deploy_units:ExpeditionBoardGameState/DeployRoomView:Refused",
    "club_war_tiered_rewards:ClubWarGameState/ClubWarView:Dropped",
    "get_expedition_boss_leaderboard:ExpeditionBoardGameState/ExpeditionBossRoomView:Stalled",
    "claim_daily_login:HomeGameState/DailyLoginView:Refused",
    "train_unit:UnitDetailsGameState/UnitTrainingView:Refused",
    "limited_time_arena_battle_result:LtaPvpBattleGameState/BattleEmoteView:Refused",
    "get_club:SocialGameState/ClubAutoJoinPopupView:Refused",
    "store_item:ItemFindGameState/ItemFindView:Refused",
    "player_profile:SocialGameState/FriendsGiftCelebrationView:Refused",
    "get_event_status:ScheduledEventGameState/InstantBattleView:Refused",
    "get_expedition_status:HomeGameState/HomeBattleSelectionView:Refused",
    "friends_list:SocialGameState/ClubItemDonateView:Refused",
    "player:HomeGameState/SettingsView:Dropped",
    "player:ClubWarGameState/ClubWarView:Refused",
    "player:InventoryGameState/EmoteInventoryView:Stalled",
    "player:KothBattleGameState/none:Refused",
};

std::set<std::string> StubRequests() {
    std::set<std::string> names;
    for (const Serverproto::RpcCall& call : Serverproto::RPC_CALLS) {
        names.emplace(call.Name);
    }
    return names;
}

std::set<std::string> TestsOfThisProgram() {
    std::set<std::string> names;
    const testing::UnitTest& program = *testing::UnitTest::GetInstance();
    for (int suite = 0; suite < program.total_test_suite_count(); ++suite) {
        const testing::TestSuite& each = *program.GetTestSuite(suite);
        for (int test = 0; test < each.total_test_count(); ++test) {
            names.insert(Format("{0}.{1}", each.name(), each.GetTestInfo(test)->name()));
        }
    }
    return names;
}

TEST(EveryFailureTable, HoldsEveryRequestOfTheStubsEachWithItsPlacesOrWhyNoneSendsIt) {
    const std::set<std::string> stubs = StubRequests();
    const std::set<std::string> tests = TestsOfThisProgram();
    std::vector<std::string> noRow;
    for (const std::string& request : stubs) {
        if (!EveryFailure::Requests().contains(request)) {
            noRow.push_back(request);
        }
    }
    EXPECT_THAT(noRow, testing::IsEmpty())
        << "These requests of the stubs have no row: play scripts/failure-census, or say in "
           "tests/support/every_failure_never_sent.cpp why nothing sends them";
    size_t places = 0;
    for (const auto& [request, row] : EveryFailure::Requests()) {
        places += row.Places.size();
        EXPECT_TRUE(stubs.contains(request)) << "The stubs send no " << request;
        EXPECT_FALSE(row.Places.empty() && row.NeverSent.empty())
            << request << " has neither places nor a reason";
        EXPECT_TRUE(!EveryFailure::Unasked().contains(request) || !row.Places.empty())
            << request << " is said to go unasked, and yet nothing sends it";
        EXPECT_FALSE(!row.Places.empty() && !row.NeverSent.empty())
            << request << " is sent, and yet said never to be: " << row.NeverSent;
        for (const EveryFailure::Place& place : row.Places) {
            EXPECT_TRUE(tests.contains(place.Journey))
                << request << " from " << place.Screen << ": no journey is named " << place.Journey;
            EXPECT_GE(place.Send, 1) << request << " from " << place.Screen;
        }
    }
    std::cout << EveryFailure::Requests().size() << " requests, " << EveryFailure::NeverSent().size()
              << " never sent, " << places << " places\n";
}

std::vector<Case> Cases() {
    if (const char* one = std::getenv("FAILURE_CASE")) {
        return {EveryFailure::CaseNamed(one)};
    }
    std::vector<Case> cases;
    const char* all = std::getenv("FAILURE_CASES");
    if (all != nullptr && std::string_view(all) == "all") {
        for (const auto& [request, row] : EveryFailure::Requests()) {
            for (const EveryFailure::Place& place : row.Places) {
                for (const Kind kind : EveryFailure::KINDS) {
                    cases.push_back({.Request = request, .Screen = place.Screen, .How = kind});
                }
            }
        }
        return cases;
    }
    for (const std::string_view name : SAMPLE) {
        cases.push_back(EveryFailure::CaseNamed(std::string(name)));
    }
    return cases;
}

/// Plays the case's journey in a process of its own, and gives all that it printed.
std::string PlayInItsJourney(const Case& played) {
    const EveryFailure::Place& place = EveryFailure::PlaceOf(played);
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    const std::string command = Format(
        "env -u FAILURE_CENSUS -u FAILURE_CASES -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX "
        "FAILURE_CASE='{0}' '{1}' --gtest_filter='{2}' "
        "--gtest_brief=1 2>&1",
        EveryFailure::NameOf(played), program.string(), place.Journey);
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        throw std::runtime_error("Cannot start " + command);
    }
    std::array<char, 4096> buffer{};
    while (const size_t read = fread(buffer.data(), 1, buffer.size(), pipe)) {
        output.append(buffer.data(), read);
    }
    pclose(pipe);
    return output;
}

class EveryFailureAt : public testing::TestWithParam<Case> {};

TEST_P(EveryFailureAt, ThePlayerIsToldAndCanGoOn) {
    const Case& played = GetParam();
    std::cout << "Case: " << EveryFailure::NameOf(played) << "\n";
    const std::string output = PlayInItsJourney(played);
    const size_t verdict = output.rfind(EveryFailure::VERDICT);
    ASSERT_NE(verdict, std::string::npos) << "The journey gave no verdict:\n" << output;
    const size_t end = output.find('\n', verdict);
    const std::string said = output.substr(
        verdict + EveryFailure::VERDICT.size(),
        end == std::string::npos ? std::string::npos : end - verdict - EveryFailure::VERDICT.size());
    EXPECT_EQ(said, EveryFailure::TOLD)
        << EveryFailure::NameOf(played) << " at " << EveryFailure::PlaceOf(played).Journey << ":\n"
        << output;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    std::string name = EveryFailure::NameOf(info.param);
    for (char& each : name) {
        const bool isWordy =
            (each >= 'a' && each <= 'z') || (each >= 'A' && each <= 'Z') || (each >= '0' && each <= '9');
        each = isWordy ? each : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Request, EveryFailureAt, testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace Taviolo
