// A screen that merges an answer of many sections shows, once a later answer leaves a section or an optional
// field out, what that absence means: nothing more of it (a war that no fetch tells of has ended, or is not
// the player's since they left its club), or what the earlier answer told, kept. What the player reads is
// compared with what the screen showed before (kept) or shows after a new start whose answers never held the
// part (none), or, where the screen cannot stand without it, the screen gives way to home with the error that
// its rules log; nothing else may throw or be logged as an error.
//
// Home's sections are played, and the answers that the co-op, club and arena hubs and the scheduled events
// read as the player comes to them.
//
// CI plays a sample: each kind of absence, a field within a section, and each part that was once found wrong
// (home's war, the club dungeon's status, the events' challenges). `scripts/soak` plays every part:
// LEFT_OUT_SECTIONS=all.

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/left_out_sections.h"

namespace Taviolo {
namespace {

bool IsSoaked() {
    const char* all = std::getenv("LEFT_OUT_SECTIONS");
    return all != nullptr && std::string_view(all) == "all";
}

/// Each kind of absence and each part that was found wrong once.
bool IsSampled(const LeftOutPart& part) {
    static const std::vector<std::pair<std::string, std::string>> SAMPLE{
        {"home", "home_club_war"},
        {"home", "home_koth"},
        {"home", "home_store.store"},
        {"get_expedition_definition", "definition"},
        {"club_dungeon_status", "status"},
        {"get_club", "club"},
        {"get_scheduled_events", "lc_definitions"},
    };
    return IsSoaked() || std::ranges::find(SAMPLE, std::pair(part.RpcName, part.Path)) != SAMPLE.end();
}

class HomesLeftOutSections : public LeftOutSections, public testing::WithParamInterface<LeftOutPart> {};

TEST_P(HomesLeftOutSections, HomeShowsWhatTheAbsenceMeans) {
    SeeEverySection();
    PlayWithThenWithout(Home(), GetParam());
}

/// The parts that are played: the sample, or with LEFT_OUT_SECTIONS=all every part. Only those are cases, so
/// that the rest cost CI nothing.
template <class Part>
std::vector<Part> Played(std::vector<Part> parts, const LeftOutPart& (*partOf)(const Part&)) {
    std::erase_if(parts, [&](const Part& part) { return !IsSampled(partOf(part)); });
    return parts;
}

const LeftOutPart& ItsPart(const LeftOutPart& part) {
    return part;
}

INSTANTIATE_TEST_SUITE_P(Home, HomesLeftOutSections, testing::ValuesIn(Played(HomesLeftOutParts(), &ItsPart)),
                         [](const testing::TestParamInfo<LeftOutPart>& info) { return info.param.Name(); });

/// A screen that merges the answers of its calls with what it held, with those calls.
struct MergingScreen {
    std::string Name;
    LeftOutSections::Screen (*Screen)();
    std::vector<std::string> Calls;
};

const std::vector<MergingScreen>& MergingScreens();

/// A part of one of their answers, with the screen that reads it.
struct ScreensPart {
    size_t Screen = 0;
    LeftOutPart Part;
};

void PrintTo(const ScreensPart& part, std::ostream* out) {
    *out << MergingScreens().at(part.Screen).Name << ": ";
    PrintTo(part.Part, out);
}

class ScreensLeftOutParts : public LeftOutSections, public testing::WithParamInterface<ScreensPart> {
public:
    static const std::vector<MergingScreen>& Screens() {
        static const std::vector<MergingScreen> screens{
            {"CoopHub",
             &CoopHub,
             {"get_raid_status", "get_club_raid_leaderboard_rank", "get_pending_raid_rewards",
              "get_club_item_inventory", "get_scheduled_raids", "get_expedition_definition"}},
            {"ClubHub", &ClubHub, {"get_club", "get_club_contributions", "club_dungeon_status", "club_war"}},
            {"ClubWar", &ClubWar, {"club_war", "get_club"}},
            {"RaidDetails",
             &RaidDetails,
             {"get_raid_status", "get_pending_raid_rewards", "get_raid_club_members_damage",
              "get_raid_tiers_status"}},
            {"Events", &Events, {"get_scheduled_events", "get_event_status"}},
            {"DailyEvents", &DailyEvents, {"get_daily_events", "get_event_status"}},
            {"Friends", &Friends, {"friends_list", "social_pvp_challenges"}},
            {"ArenaHub",
             &ArenaHub,
             {"get_current_limited_time_arenas", "get_current_leaderboard_challenges"}},
        };
        return screens;
    }
};

const std::vector<MergingScreen>& MergingScreens() {
    return ScreensLeftOutParts::Screens();
}

std::vector<ScreensPart> PartsOfTheScreens() {
    std::vector<ScreensPart> parts;
    for (size_t screen = 0; screen < MergingScreens().size(); ++screen) {
        for (const std::string& call : MergingScreens()[screen].Calls) {
            for (LeftOutPart& part : LeftOutPartsOf(call)) {
                parts.push_back({screen, std::move(part)});
            }
        }
    }
    return parts;
}

TEST_P(ScreensLeftOutParts, TheScreenShowsWhatTheAbsenceMeans) {
    SeeEverySection();
    PlayWithThenWithout(MergingScreens().at(GetParam().Screen).Screen(), GetParam().Part);
}

const LeftOutPart& ScreensPartOf(const ScreensPart& part) {
    return part.Part;
}

INSTANTIATE_TEST_SUITE_P(Each, ScreensLeftOutParts,
                         testing::ValuesIn(Played(PartsOfTheScreens(), &ScreensPartOf)),
                         [](const testing::TestParamInfo<ScreensPart>& info) {
                             return MergingScreens().at(info.param.Screen).Name + "_" +
                                    info.param.Part.Name();
                         });

}  // namespace
}  // namespace Taviolo
