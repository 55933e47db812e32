// Every flag that a flow sets on its entry for later, and what holds each way out of the flow to leaving
// nothing of it behind: a flow left by the back key, its close, Continue, home, a deep link, a failure or a
// new start, then used again by its main way, ends where its main way out would, with nothing that it set
// left. The flags are found by a search of the game's code, for a value that outlives the screens
// (`AppStatic`); a flag with no row fails, and so does a row whose flag or journey is gone. Kept values of
// other kinds that a flow leaves for later (a reveal's way back, a level-up waiting) have rows of their own.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/files.h"

namespace Taviolo {
namespace {

using testing::IsEmpty;

enum class Kind {
    /// A flow's flag: `Journey` plays the flow by each of its ways out and uses it again.
    Flow,
    /// A flow's flag that no journey plays by each of its ways out yet: `Why` says what it is for.
    Unplayed,
    /// Kept for the whole session on purpose, by no flow: `Why` says what for.
    Session,
};

struct Flag {
    /// The source under src that holds it, without its extension, and its name there.
    const char* Source;
    const char* Name;
    Kind What;
    /// For a flow's flag, `Suite.Case` of the journey; for the others, why it is kept.
    const char* JourneyOrWhy;
};

const std::vector<Flag>& Flags() {
    using enum Kind;
    static const std::vector<Flag> FLAGS{
        // The flows' own.
        {"store/model/store_navigation", "s_SkipStoreAfterNextPurchaseCompletion", Flow,
         "PackReveal.AStoreOpenedForWhatThePlayerLacksLeavesNothingForTheNextVisitByEveryWayOut"},
        {"store/pack_opening/pack_opening_controller", "_dailyRewardId", Flow,
         "PackReveal.TheChampionsTrackIsBoughtWhereItsOfferLeadsAndItsFirstRewardClaimed"},
        {"player/model/player_domain_controller", "SetPendingPlayerLevelUp", Flow,
         "PackReveal.TheBackKeyAtTheSummaryOpensAWaitingLevelUpAsContinueDoes"},
        {"pve/campaign/screen/campaign_controller", "_currentSelection", Flow,
         "Campaign.AChestsChoiceClosedUnclaimedLeavesNoPanelActingOnTheChest"},
        {"app/services/fetch_content_job", "s_forceFetch", Flow,
         "StartUp.AWayBackInThatMetMaintenanceLoadsItsContentAgainOnceAndLeavesNothingForced"},
        // Kept for the session.
        {"social/pvp/rewards/koth_rank_rewards_view", "_scrolledToCurrentRankThisSession", Session,
         "the hill's rewards scroll to the player's rank once a session"},
        {"social/pvp/rewards/pvp_rank_rewards_view", "_scrolledToCurrentRankThisSession", Session,
         "the arena's rewards scroll to the player's rank once a session"},
        {"social/pvp/leaderboard/pvp_leaderboard_popup_controller", "s_hasAutoScrolledThisSession", Session,
         "the arena's board scrolls to the player once a session"},
        {"social/pvp/leaderboard/koth_leaderboard_controller", "s_hasAutoScrolledThisSession", Session,
         "the hill's board scrolls to the player once a session"},
        {"home/screen/home_controller", "s_currentMarqueeEventIndex", Session,
         "home's marquee goes on turning"},
        {"home/screen/home_controller", "s_hasBuiltMarquee", Session, "home's marquee is built once"},
        {"home/screen/home_view", "s_dailyEventAvailableCount", Session, "the counts home last read"},
        {"home/screen/home_view", "s_dailyEventMaxCount", Session, "the counts home last read"},
        {"home/screen/home_view", "s_towerNodesCompletedCount", Session, "the counts home last read"},
        {"home/screen/home_view", "s_towerNodesMaxCount", Session, "the counts home last read"},
        {"home/screen/home_view", "s_countsPlayerId", Session, "whose counts they are"},
        {"home/widgets/title_view", "s_sentInitialLoadTime", Session, "the first load's time is told once"},
        {"home/widgets/home_passport_season_widget", "s_carouselIndex", Session,
         "the carousel goes on turning"},
        {"home/widgets/home_passport_season_widget", "s_carouselTimer", Session,
         "the carousel goes on turning"},
        {"home/widgets/home_passport_season_widget", "s_LoadedOnce", Session, "the widget plays in once"},
        {"events/screen/event_controller", "s_lastRefreshTime", Session, "when the events were last read"},
        {"events/arena/model/lta_phase_controller", "s_ltaPhasesCache", Session,
         "a cache of the arenas' phases"},
        {"player/model/inventory_utility", "s_useableGearIds", Session, "a cache read from the game data"},
        {"units/model/card_progress_tracker_utility", "s_randomSeed", Session,
         "the seed of the cards' order"},
        {"app/kit/resync/unanswered_call_guard", "s_readRound", Session,
         "the reads of the record again under way together, told once; afresh once the last ends"},
        {"app/services/graphics_settings", "s_current", Session, "the device's setting"},
        {"app/services/splash_screen", "s_instance", Session, "the one splash screen"},
        {"sdk/hub/kelvo_sdk", "s_instance", Session, "the one platform connection"},
        {"sdk/bridge/native_platform", "s_receivers", Session, "who hears the platform's messages"},
        {"gamedata/missing_records", "s_reported", Session, "each missing record is reported once"},
        {"gamedata/gamedata_file", "s_openFiles", Session, "the game data files in use"},
        {"battle/hud/battle_hud_sequence_actions", "s_nextBuffIconId", Session, "ids of the battle's icons"},
        {"battle/services/local_battle", "DebugScripts", Session, "a developer's switch"},
        {"battle/services/battle", "s_active", Session, "whether a battle plays, which its end clears"},
        {"battle/stage/battle_camera_shake_controller", "s_offset", Session, "the camera's shake"},
    };
    return FLAGS;
}

/// The folders of the game whose values outlive its screens: the platform layers' own are not a flow's.
bool IsTheGames(const std::filesystem::path& relative) {
    const std::string top = relative.begin()->string();
    return top != "engine" && top != "framework" && top != "tools";
}

bool IsRegistered(const std::string& suiteAndCase) {
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int suite = 0; suite < unit.total_test_suite_count(); ++suite) {
        const testing::TestSuite& each = *unit.GetTestSuite(suite);
        for (int test = 0; test < each.total_test_count(); ++test) {
            if (suiteAndCase == std::string(each.name()) + "." + each.GetTestInfo(test)->name()) {
                return true;
            }
        }
    }
    return false;
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WaysOut, EveryFlagThatAFlowSetsForLaterHasARowAndEachRowItsJourney) {
    const std::filesystem::path src = std::filesystem::path(TAVIOLO_SOURCE_DIR) / "src";
    std::map<std::string, int> rows;
    for (const Flag& flag : Flags()) {
        ++rows[std::string(flag.Source) + ":" + flag.Name];
    }
    std::vector<std::string> findings;
    static const std::regex kept(R"(AppStatic<.*>\s+(\w+)\s*[;{])");
    for (const Engine::Files::FoundFile& found : Engine::Files::Walk(src)) {
        const std::filesystem::path relative = std::filesystem::relative(found.Path, src);
        const std::string extension = found.Path.extension().string();
        if ((extension != ".h" && extension != ".cpp") || !IsTheGames(relative)) {
            continue;
        }
        std::ifstream in(found.Path);
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, match, kept)) {
                continue;
            }
            const std::string key =
                (relative.parent_path() / relative.stem()).generic_string() + ":" + match[1].str();
            if (!rows.contains(key)) {
                findings.push_back(key + " outlives the screens and has no row");
            }
        }
    }
    for (const auto& [key, count] : rows) {
        if (count > 1) {
            findings.push_back(key + " has " + std::to_string(count) + " rows");
        }
    }
    for (const Flag& flag : Flags()) {
        const std::string key = std::string(flag.Source) + ":" + flag.Name;
        const std::string header = Read(src / (std::string(flag.Source) + ".h"));
        const std::string source = Read(src / (std::string(flag.Source) + ".cpp"));
        if (header.find(flag.Name) == std::string::npos && source.find(flag.Name) == std::string::npos) {
            findings.push_back(key + " is no longer there");
        }
        if (flag.What == Kind::Flow && !IsRegistered(flag.JourneyOrWhy)) {
            findings.push_back(key + " names the journey " + flag.JourneyOrWhy + ", which is not registered");
        }
    }
    EXPECT_THAT(findings, IsEmpty());
}

}  // namespace
}  // namespace Taviolo
