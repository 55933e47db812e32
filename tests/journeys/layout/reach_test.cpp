#include "battle/cinematics/battle_cinematic.h"
#include "engine/core/files.h"
#include "events/arena/celebration/lta_celebrate_event_view.h"
#include "events/season_pass/levels/passport_season_level_list_item.h"
#include "framework/controls/label.h"
#include "framework/widgets/timer_label.h"
#include "pve/campaign/widgets/campaign_node_details_view.h"
#include "pve/mini_details/mini_ability_details_view.h"
#include "sandbox/core/fault.h"
#include "social/club/widgets/club_support_request_button.h"
#include "social/club_war/map/club_war_view.h"
#include "social/friends/gift/friends_gift_controller.h"
#include "social/leaderboard_challenge/screen/leaderboard_challenge_view.h"
#include "social/pvp/arena/pvp_battle_results_game_state.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "social/pvp/friendly/social_pvp_battle_results_game_state.h"
#include "social/pvp/lobby/pvp_lobby_view.h"
#include "store/details/store_item_details_view.h"
#include "store/widgets/store_item_content_preview.h"
#include "support/layout_fixture.h"
#include "units/gear/unit_gear_view.h"

namespace Taviolo {

namespace {

// A run of the layout cases notes what each of them judged (`LayoutReach`), for the last of them to tell what
// no case reached. CTest plays this before the others and that after them all.
TEST(LayoutRun, ForgetsWhatTheLastRunReached) {
    // A case of the last run, as this one begins. What begins alongside, as a journey that CTest plays apart
    // from the run, may note itself already.
    LayoutReach::BeginCase("LastRun.Case");
    LayoutReach::Note("HomeView");
    LayoutReach::BeginRun();
    EXPECT_FALSE(LayoutReach::Read(LayoutReach::Folder()).Cases.contains("LastRun.Case"));
    // That case, still going, names itself again in what it notes next.
    LayoutReach::Note("StoreView");
    const LayoutReach::Run run = LayoutReach::Read(LayoutReach::Folder());
    EXPECT_TRUE(run.Cases.contains("LastRun.Case"));
    EXPECT_TRUE(run.Reached.contains("StoreView"));
    LayoutReach::BeginRun();
}

// --- What the layout cases reach

/// The suites that begin and judge a run, and lay out nothing themselves.
constexpr std::string_view RUN_SUITES[] = {"LayoutRun.", "LayoutReach."};

/// The templates that no layout case can reach, by their names or by a folder of theirs, each with why.
const std::map<std::string, std::string> UNREACHABLE = {
    {"ConsoleView",
     "the developers' console: no flow of the game loads it; only a developer's build or tool opens it"},
    {"DevOverlayView",
     "the developers' figures over the screen: no flow of the game loads it or feeds its labels; only a "
     "developer's build or tool does"},
    {"BattleModeSelectionView",
     "the battle-mode hub: no screen of the game leads to it; home's battle selection opens its two modes "
     "itself"},
    {"PlayerDeletionView",
     "the account deletion's confirmation: the settings open it by their Delete account button, which the "
     "settings always hide"},
    {"preview/", "the developers' preview tool: a program of its own, which no tap of the game opens"},
    {"VipUpgradePreviewView",
     "the VIP upgrade preview: no screen of the game asks for it, as each VIP button leads straight to the "
     "store's VIP offer"},
};

/// The screens and popups that no layout case reaches yet, of the 102 that the check first found: each was
/// to be reached by taps from home (`BELOW_THE_TOURS`) and then taken off, and all have been. A screen added
/// now is not put here, and so fails unless a case reaches it.
constexpr std::array<std::string_view, 0> NOT_YET_REACHED = {};

/// Why the records of `run` tell too little to judge what the layout cases reach: some case that CTest lists
/// did not play in it. A folder that LAYOUT_REACHED names holds another whole run, and is judged as it is.
std::optional<std::string> WhyTheRunIsNotWhole(const LayoutReach::Run& run) {
    if (std::getenv("LAYOUT_REACHED") != nullptr) {
        return std::nullopt;
    }
    std::set<std::string> missing;
    for (const std::string& listed : LayoutReach::ListedCases(TAVIOLO_BUILD_DIR, "journey.layout.")) {
        const bool judges = std::ranges::any_of(
            RUN_SUITES, [&](std::string_view suite) { return listed.starts_with(suite); });
        if (!judges && !run.Cases.contains(listed)) {
            missing.insert(listed);
        }
    }
    if (missing.empty()) {
        return std::nullopt;
    }
    return std::to_string(missing.size()) + " layout cases did not play in this run, as " + *missing.begin() +
           ": what they reach is judged after a run of them all";
}

// Every screen and popup that the game can show is laid out by some case of the check: one added without a
// case that reaches it fails here, named. CTest plays this once every other layout case has ended, and it
// judges only a run of them all; LAYOUT_REACHED names the folder of another whole run, as `scripts/soak`'s.
TEST(LayoutReach, EveryScreenAndPopupOfTheGameIsReachedByALayoutCase) {
    const LayoutReach::Run run = LayoutReach::Read(LayoutReach::Folder());
    if (const std::optional<std::string> notWhole = WhyTheRunIsNotWhole(run)) {
        GTEST_SKIP() << *notWhole;
    }
    const std::map<std::string, std::string> templates = LayoutReach::Templates(TAVIOLO_SOURCE_DIR);
    std::map<std::string, std::string> excused = UNREACHABLE;
    for (const std::string_view name : NOT_YET_REACHED) {
        excused.emplace(name, "reached by no case yet");
        EXPECT_TRUE(templates.contains(std::string(name))) << name << " is still to be reached, but has gone";
        if (run.Reached.contains(std::string(name))) {
            std::cout << "Reached now, and still listed as not yet reached: " << name << "\n";
        }
    }
    const std::vector<std::string> unreached = LayoutReach::Unreached(templates, run, excused);
    for (const std::string& name : unreached) {
        std::cout << "Reached by no layout case: " << name << " (" << templates.at(name) << ")\n";
    }
    EXPECT_THAT(unreached, testing::IsEmpty())
        << unreached.size() << " of " << templates.size() << " templates are reached by no layout case";
    // An excuse outlives its reason once a case reaches what it names, or once that has gone.
    for (const auto& [name, why] : UNREACHABLE) {
        const bool names = std::ranges::any_of(templates, [&](const auto& one) {
            return one.first == name || (name.ends_with('/') && one.second.starts_with(name));
        });
        EXPECT_TRUE(names) << name << " is excused, but no template is so named";
        EXPECT_FALSE(run.Reached.contains(name)) << name << " is excused, but a case reaches it";
    }
}

/// The parts that templates hide at first and that no layout case shows yet, as "Template#Part", of the 183
/// that the first run that looked for them found: each is to be shown by taps in some case and then taken
/// off. A part hidden at first that is added now is not put here, and so fails unless a case shows it.
const std::set<std::string> NOT_YET_SHOWN = {
    // Shown by no play: the campaign tells its view, always, to show no active bonus; the bonus that it
    // stands for is the club's dungeon's, whose own view shows it.
    "CampaignView#EventDetailsContainer",
    // Shown by no play: every way opens the popup on the club's channel, never on the club's news, which
    // takes no input.
    "ChatPopupView#NoInputFillerImage",
    // Shown by no play: the dungeon's board of the club's members. It has no tab, and the popup's three
    // openers (the raids' hub, a raid's details, the dungeon) open it on boards of clubs.
    "ClubLeaderboardView#PlayerContent",
    "ClubLeaderboardView#PlayerDetailsContainer",
    "ClubLeaderboardView#PlayerLeaderboardList",
    // Shown by no play: only a page opened with its own scrim shows it, and its one opener, the tab popup,
    // opens it without.
    "DailyLoginView#Scrim",
    // Shown by no play: only a page opened with its own scrim shows it, and its one opener, the tab popup,
    // opens it without.
    "DailyRewardGridView#Scrim",
    // Shown by no play: only a page opened with its own scrim shows it, and its one opener, the tab popup,
    // opens it without.
    "DailyRewardView#Scrim",
    // Shown by no play: the floor select's view does not write it, and nothing else shows it.
    "ExpeditionFloorSelectView#FloorLabel",
    // Copied only for a menu that holds more buttons of one kind than the popup keeps ready (three red ones,
    // five plain ones), which no menu of the game does.
    "GenericActionPopupView#NegativeButtonTemplate",
    "GenericActionPopupView#StandardButtonTemplate",
    // Shown by no play: a part of home's template that home's view does not drive.
    "HomeView#PassportTimerLabel",
    // Shown by no play: the message's popup hides it each time it counts a message's attachments, as it
    // does for every message, with or without any.
    "InboxMessagePopupView#OkButton",
    // Shown by no play: only the arena's results enter the celebration in its top-placement form, and they
    // always say that the player made no top placement.
    "LtaCelebrateEventView#TopPlacementSceneObjects",
    // Shown by no play: the preview opens only while no season runs: both of its ways in enter the pass
    // during one.
    "PassportSeasonPreviewView#ActivePreviewContainer",
    // Shown by no play: it stands in the running season's preview, which no way in opens.
    "PassportSeasonPreviewView#CallToActionOfferTemplate",
    // Shown by no play: no way in opens the platinum pass's preview for a player below its level, whose
    // button on the pass alerts instead, and the profile's badge, which needs a pass, never offers platinum.
    "PassportSeasonUpgradePreviewView#PlatinumLevelRequirementLabel",
    // Shown by no play: the season pass opens at level 6, before the arena at 7: no lobby shows it locked.
    "PvpLobbyView#PassportLock",
    // Shown by no play: the summary only hooks it to open the raid's shipment; none of its states shows it.
    "RaidDetailsSummaryView#ShipmentButton",
    // Shown by no play: it stays as the hub's template sets it, whether raids come or not: nothing switches
    // it or the raids' content beside it.
    "RaidSelectView#NoRaidsContent",
    // Shown by no play: the stamp card only ever hides it, as its reward's tally begins.
    "StampsView#CummulativeTotalRewardCount",
    // Shown by no play: every opener of an offer's details (the store, the search for an item, the stamp
    // card, the ad chest, the special offer, a friend's gift) asks for no purchase-again prompt.
    "StoreItemDetailsView#PurchaseAgainPrompt",
    // Shown by no play: every change of tab binds the showcase with its flag clear, which hides it, and
    // nothing else binds it.
    "StoreView#ShowcaseWidget",
    // Shown by no play: the streak's page never shows its scrim, whoever opens it.
    "StreakRewardView#Scrim",
    // The stone screen opens its crafting only for a stone that has a recipe; this button stands in for the
    // craft of one that has none, which no tap reaches.
    "ThaumarStoneCraftingView#FindButton",
};

// What a screen hides at first and shows in some state of its own (a notice, a badge, a second page, a part
// of a popup) is laid out by some case that reaches that state: one added without such a case fails here,
// named. It judges, as the case above, only a whole run.
TEST(LayoutReach, EveryPartThatATemplateHidesAtFirstIsShownByALayoutCase) {
    const LayoutReach::Run run = LayoutReach::Read(LayoutReach::Folder());
    if (const std::optional<std::string> notWhole = WhyTheRunIsNotWhole(run)) {
        GTEST_SKIP() << *notWhole;
    }
    const std::map<std::string, std::set<std::string>> hidden =
        LayoutReach::HiddenAtFirst(TAVIOLO_SOURCE_DIR);
    for (const std::string& name : NOT_YET_SHOWN) {
        if (run.Shown.contains(name)) {
            std::cout << "Shown now, and still listed as not yet shown: " << name << "\n";
        }
    }
    const std::vector<std::string> never = LayoutReach::NeverShown(hidden, run, NOT_YET_SHOWN);
    for (const std::string& name : never) {
        std::cout << "Shown by no layout case: " << name << "\n";
    }
    EXPECT_THAT(never, testing::IsEmpty())
        << never.size() << " parts hidden at first are shown by no layout case";
}

TEST(LayoutReach, TellsWhatTheRecordsOfARunReachedNot) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "layout-reach-test";
    const char* chosen = std::getenv("LAYOUT_REACHED");
    const std::optional<std::string> before =
        chosen != nullptr ? std::optional<std::string>(chosen) : std::nullopt;
    setenv("LAYOUT_REACHED", folder.c_str(), 1);
    LayoutReach::BeginRun();
    // Each case notes a template once, however often it judges it; a case that judges none is still known.
    LayoutReach::BeginCase("Tour.One");
    LayoutReach::Note("HomeView");
    LayoutReach::Note("StoreView");
    LayoutReach::Note("HomeView");
    LayoutReach::NoteShown("HomeView", "ChatBadge");
    LayoutReach::NoteShown("HomeView", "ChatBadge");
    LayoutReach::BeginCase("Tour/Deeper.Two/3");
    LayoutReach::Note("GiftPopupView");
    LayoutReach::NoteShown("StoreView", "SaleRibbon");
    LayoutReach::BeginCase("Tour.Three");
    const LayoutReach::Run run = LayoutReach::Read(folder);
    if (before) {
        setenv("LAYOUT_REACHED", before->c_str(), 1);
    } else {
        unsetenv("LAYOUT_REACHED");
    }
    std::filesystem::remove_all(folder);

    EXPECT_THAT(run.Cases, testing::ElementsAre("Tour.One", "Tour.Three", "Tour/Deeper.Two/3"));
    EXPECT_THAT(run.Reached, testing::ElementsAre("GiftPopupView", "HomeView", "StoreView"));
    EXPECT_THAT(run.Shown, testing::ElementsAre("HomeView#ChatBadge", "StoreView#SaleRibbon"));
    // A part hidden at first counts once its template was reached, whichever case showed it.
    const std::map<std::string, std::set<std::string>> hidden = {
        {"HomeView", {"ChatBadge", "QuestBadge"}},
        {"StoreView", {"SaleRibbon", "Empty", "Vip"}},
        {"PackView", {"Skip"}}};
    EXPECT_THAT(LayoutReach::NeverShown(hidden, run, {"StoreView#Vip"}),
                testing::ElementsAre("HomeView#QuestBadge", "StoreView#Empty"));
    const std::map<std::string, std::string> templates = {{"HomeView", "home/HomeView.xml"},
                                                          {"StoreView", "store/StoreView.xml"},
                                                          {"GiftPopupView", "store/GiftPopupView.xml"},
                                                          {"PackView", "store/PackView.xml"},
                                                          {"Tool_MenuView", "preview/MenuView.xml"},
                                                          {"ConsoleView", "developer/ConsoleView.xml"},
                                                          {"Store", "storefront/Store.xml"}};
    const std::map<std::string, std::string> excused = {
        {"preview/", "a tool"}, {"ConsoleView", "a console"}, {"store", "a folder named without its slash"}};
    EXPECT_THAT(LayoutReach::Unreached(templates, run, excused), testing::ElementsAre("PackView", "Store"));
}

// The parts hidden at first are those made inactive that the scene names: by their own name, else by the last
// named step of the last field that they fill; an unnamed one, and the hidden parts' shown children, are not.
TEST(LayoutReach, FindsThePartsThatATemplateHidesAtFirst) {
    const std::filesystem::path source = std::filesystem::temp_directory_path() / "layout-hidden-test";
    std::filesystem::remove_all(source);
    std::filesystem::create_directories(source / "content/views/shop");
    std::ofstream(source / "content/views/shop/ShopView.xml") << R"(<Screen view="ShopView">
  <Column>
    <Label field="EmptyLabel" active="false"/>
    <Rect name="SalePanel" field="Sale" active="false"><Label field="SaleLabel"/></Rect>
    <Icon field="Rows[2].Badge Rows[2].Marker" active="false"/>
    <Row field="Tabs[3]" active="false"/>
    <Label key="SHOP_CLOSED" active="false"/>
    <Label field="OpenLabel" active="true"/>
  </Column>
</Screen>)";
    std::ofstream(source / "content/views/shop/PlainView.xml")
        << R"(<Popup view="PlainView"><Label/></Popup>)";
    const std::map<std::string, std::set<std::string>> hidden = LayoutReach::HiddenAtFirst(source);
    std::filesystem::remove_all(source);
    EXPECT_THAT(hidden, testing::ElementsAre(testing::Pair(
                            "ShopView", testing::ElementsAre("EmptyLabel", "Marker", "SalePanel", "Tabs"))));
}

}  // namespace
}  // namespace Taviolo
