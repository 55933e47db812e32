// What the server's answers say the player gained, against what it keeps: the next screens, and the next
// start, show what the answers showed.

#include <algorithm>
#include <string>
#include <vector>

#include "framework/states/game_state_machine.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/screen/home_game_state.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "pve/campaign/map/campaign_battle_tile.h"
#include "pve/campaign/map/campaign_reward_tile.h"
#include "pve/campaign/map/campaign_world.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "pve/campaign/selector/campaign_selector_view.h"
#include "pve/tower/screen/tower_game_state.h"
#include "pve/tower/select/tower_select_game_state.h"
#include "pve/tower/select/tower_select_view.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/events/event_content.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/pve/tower_content.h"
#include "sandbox/social/clubs.h"
#include "store/widgets/store_item_widget.h"
#include "support/collection_ways.h"
#include "support/kept_gains.h"
#include "support/sample_gamedata.h"
#include "support/shown_counts.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr uint64_t HERO = 10001;
constexpr uint64_t HYPERDRIVE_TAB = 30050;
// The claims and purchases test buys EMBER_BOOST + 1 as well, so the id that follows this one has
// to stay an item of the same store tab.
constexpr uint64_t EMBER_BOOST = 31100;

// Adds to CollectionWays the walks from home into the campaigns and the tower and back again. Each
// step assumes the screen that the step before it left: OpenTheCampaign taps a row of the list
// that OpenTheCampaigns shows, TheBattlesTile reads the map that OpenTheCampaign entered, and
// TapTheTowersMap starts from home, so a test calls GoHome between the two modes.
class Gains : public CollectionWays {
protected:
    /// From home, the campaigns' list by the Battle button.
    void OpenTheCampaigns() { OpenCampaignsFromHome(); }

    /// In the campaigns' list, the campaign's row tapped: its map.
    void OpenTheCampaign(uint64_t campaignId) {
        Tap(CampaignRow(campaignId));
        // Returns only once the campaign's state is entered and its node details are up, so that a
        // caller can ask for CampaignWorldShown straight after.
        WaitForState<CampaignGameState>();
        WaitForView("CampaignNodeDetailsView");
        Settle();
    }

    /// On the campaign's map, the tile of the battle as the map shows it, brought into view.
    CampaignBattleTile::DModel TheBattlesTile(const DCampaignAddress& address) {
        const Ref<CampaignWorld> world = CampaignWorldShown();
        world->ScrollToAddress(address, true);
        // FindMarker's result is dereferenced on each poll, so the address must be one that the
        // map has a marker for. Only the tile on that marker may come late, after the scroll.
        WaitUntil([&] { return static_cast<bool>(world->FindMarker(address)->BattleTile()); },
                  "the battle's tile");
        Wait(1);
        // The tile is looked up again after the wait instead of being kept from the poll, so the
        // model returned is the one the marker's tile has by then.
        return world->FindMarker(address)->BattleTile()->Model();
    }

    /// From home, the towers' list, and the row of the standard tower's map of that id tapped.
    void TapTheTowersMap(uint64_t mapId) {
        Tap("HomeView.TowerButton");
        WaitForState<TowerSelectGameState>();
        WaitForView("TowerSelectView");
        Settle();
        for (const auto& row : FindAll<TowerSelectListItem>("TowerSelectView.TowerListScrollRect")) {
            // A row counts only when it is visible and bound to a map, and the null check has to
            // come before the reads of id(). The tower's id is compared along with the map's, so
            // that a map of the same number in another tower is passed over.
            if (row->IsVisible() && row->TowerMap() &&
                row->TowerMap()->id().tower_id() == Sandbox::STANDARD_TOWER_ID &&
                row->TowerMap()->id().map_id() == mapId) {
                Tap(Cast<Component>(row));
                return;
            }
        }
        // Reached only when no row matched, since a match returns above. FAIL leaves this helper
        // alone, not the test that called it: that test runs on into its own wait for the tower,
        // and the screen described here tells why that wait fails.
        FAIL() << "the towers' list has no row of map " << mapId << "\n" << DescribeScreen();
    }

    void GoHome() {
        // Being in the home state is not enough, because the battle selection can still lie over
        // it there. The loop presses back until both conditions hold, and settles after each press
        // so that the next check sees the screen which that press led to.
        while (!IsIn<HomeGameState>() || View("HomeBattleSelectionView")) {
            PressBack();
            Settle();
        }
        WaitForHome();
        Settle();
        // What the player's gains let them unlock now says so over home first.
        if (View("CardUnlockTrackerView")) {
            // The tracker comes up on some returns home and not on others, so it is closed only if
            // it is there. Left open, it would lie over the home buttons that the next step taps.
            Tap("CardUnlockTrackerView.CloseButton");
            WaitUntilGone("CardUnlockTrackerView");
        }
    }
};

// The embers' drive says it carries the player along the road, four battles past the first, and up the tower
// to its second map: the campaign's list counts the stars, its map shows the battles won and the first map's
// chest earned, and the tower's second map opens; after a new start, too.
TEST_F(Gains, ADrivesProgressShowsOnTheCampaignAndTheTower) {
    HoldTheGainsToWhatIsKept();
    StartAsCollector();
    OpenTheStore();
    ChooseTheStoreTabOf(HYPERDRIVE_TAB);
    Tap("StoreView.SpecialOfferHyperDriveTabScrollRect/StoreUiTab[0]");
    Settle();
    BuyInTheStore(EMBER_BOOST);
    // Pins down which item the client really asked for. The stars, the chest and the tower map
    // expected below all follow from this one purchase.
    const auto& bought = Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item");
    EXPECT_EQ(bought.store_item_id(), EMBER_BOOST);
    OpenThePackAndGoBackToTheStore();

    // Restart stands at the end of the body, so the first pass looks at the client that took in
    // the purchase's answer, and the second at one that has read the player anew. Both are held to
    // the same numbers: a gain that was only shown, or only kept, fails in one of the passes.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "after the purchase" : "after a new start");
        GoHome();
        // One battle at three stars and four more at three make 3 + 4 x 3 = 15. Contains compares
        // whole texts, so a label of the view has to read exactly this.
        OpenTheCampaigns();
        // The first battle's three stars, and the four battles' that the drive won.
        EXPECT_THAT(Texts("CampaignSelectorView"), Contains("15/36"));
        OpenTheCampaign(HERO);
        // Samples battles behind the list's count on the map itself, scrolling to each in turn.
        // Three stars on a tile is the same share that each won battle adds to the 15 above.
        for (const DCampaignAddress& won : {DCampaignAddress{HERO, 0, 1, 0}, DCampaignAddress{HERO, 0, 2, 1},
                                            DCampaignAddress{HERO, 0, 3, 0}}) {
            const CampaignBattleTile::DModel tile = TheBattlesTile(won);
            EXPECT_FALSE(tile.Locked);
            EXPECT_EQ(tile.StarCount, 3);
        }
        // The first map's wins earn its chest, which waits to be claimed before the next map opens.
        EXPECT_TRUE(std::ranges::any_of(CampaignWorldShown()->GetComponentsInChildren<CampaignRewardTile>(),
                                        [](const auto& chest) { return chest->Claimable(); }));
        // TapTheTowersMap taps a button of the home view, so the campaign has to be left first.
        GoHome();
        TapTheTowersMap(1);
        WaitForState<TowerGameState>();
        WaitForView("TowerView");
        // The title is compared with the text of its key, not with a literal, so rewording the
        // map's name does not break the test.
        EXPECT_EQ(Text("TowerView.TitleLabel"), Localize("TOWER_MAP_EMBER_NAME"));
        Restart();
    }
    EXPECT_THAT(Server().ClientFaults(), IsEmpty());
}

// A drive bought when the road has no battle left to win, and the tower no map left to open, says nothing of
// either: only its festival's stage.
TEST_F(Gains, ADriveWithNothingLeftOnTheRoadOrTheTowerSaysOnlyItsFestival) {
    HoldTheGainsToWhatIsKept();
    // The world is changed through the start's own callback, so the client begins with a finished
    // road and tower and needs no second read to learn of them.
    StartAsCollector([](Sandbox::World& world) {
        // The list is asked for once, before the first win. Its limit of 100 has to cover all the
        // battles that are left: with one still open, the drive would find something to win and
        // the counts below would differ.
        for (const serverproto::CampaignIdentifier& battle : Sandbox::BattlesToWin(world, HERO, 100)) {
            Sandbox::WinOutright(world, battle, 1);
        }
        for (const serverproto::TowerIdentifier& map :
             Sandbox::LockedTowerMaps(world, Sandbox::STANDARD_TOWER_ID, 100)) {
            Sandbox::OpenTowerMap(world, map);
        }
    });
    OpenTheStore();
    ChooseTheStoreTabOf(HYPERDRIVE_TAB);
    Tap("StoreView.SpecialOfferHyperDriveTabScrollRect/StoreUiTab[0]");
    Settle();
    // Taken after the tab is open and right before the purchase, so that what differs between the
    // two copies comes from the purchase alone.
    const serverproto::Player before = Server().Player();
    BuyInTheStore(EMBER_BOOST);
    const serverproto::Player after = Server().Player();
    // An equal size means that no battle was added, and it also lets the loop below index both
    // copies by the same i. Asserted instead of expected, because a shorter list would be read
    // past its end.
    ASSERT_EQ(after.campaign_progress_size(), before.campaign_progress_size());
    for (int i = 0; i < before.campaign_progress_size(); ++i) {
        EXPECT_EQ(after.campaign_progress(i).star_level(), before.campaign_progress(i).star_level())
            << "the drive wins no battle again: " << before.campaign_progress(i).ShortDebugString();
    }
    const std::vector<Sandbox::Server::ChangingAnswer> answers = Server().ChangingAnswers();
    ASSERT_FALSE(answers.empty());
    // The pack is not opened in this test, so the purchase has to be the last answer that changed
    // the world. The name is checked before parsing, since the payload is bare bytes that do not
    // tell which message they hold.
    ASSERT_EQ(answers.back().RpcName, "buy_store_item");
    serverproto::BuyStoreItemResponse answer;
    ASSERT_TRUE(answer.ParseFromString(answers.back().Payload));
    // The answer must leave out the campaign and the tower altogether, while the festival's stage
    // is told exactly once. That one line shows that the drive did run and that the two empty
    // parts are not those of an empty answer.
    EXPECT_EQ(answer.progression_info().campaign_progress_size(), 0);
    EXPECT_FALSE(answer.progression_info().has_tower_progress());
    EXPECT_EQ(answer.progression_info().summoners_challenges_progress_size(), 1);
    EXPECT_THAT(Server().ClientFaults(), IsEmpty());
}

// Each drive of a festival takes it a stage on: the second reaches its second tier, the first won on the way,
// as the client finds once it reads the player again.
TEST_F(Gains, ASecondDriveOfAFestivalOpensItsSecondTier) {
    HoldTheGainsToWhatIsKept();
    StartAsCollector();
    OpenTheStore();
    // Each round ends back in the store, so the tab is chosen and its first entry tapped again
    // before the next purchase.
    for (int drive = 0; drive < 2; ++drive) {
        ChooseTheStoreTabOf(HYPERDRIVE_TAB);
        Tap("StoreView.SpecialOfferHyperDriveTabScrollRect/StoreUiTab[0]");
        Settle();
        BuyInTheStore(EMBER_BOOST);
        OpenThePackAndGoBackToTheStore();
    }
    GoHome();
    // Asks the controller anew on each call and gives null for a tier that has no progress. That
    // null is what separates a closed tier from one that is open and not yet won, which has
    // progress with no stars.
    const auto tier = [this](uint64_t index) {
        return Get<PlayerDomainController>()->GetEventProgress(Sandbox::EMBER_TRIAL_ID, index);
    };
    ASSERT_TRUE(tier(0));
    // After two drives the first tier holds its three stars, the second is open at none, and the
    // third has no progress at all. A drive that took the festival two stages on would show in the
    // last check, and one that took it nowhere in the second.
    EXPECT_EQ(tier(0)->star_count(), 3U);
    ASSERT_TRUE(tier(1)) << "the second tier opens";
    EXPECT_EQ(tier(1)->star_count(), 0U);
    EXPECT_FALSE(tier(2));
}

// What the client holds of the player after claims and purchases is what the sandbox holds: the device adds
// nothing of its own that the answers did not give, and misses nothing that the sandbox kept; nor does the
// top bar change a count on any screen that nothing told.
TEST_F(Gains, WhatTheClientHoldsAfterClaimsAndPurchasesIsWhatTheSandboxHolds) {
    HoldTheGainsToWhatIsKept();
    StartAsCollector();
    // Fetches the controller and its record on each call, so that every comparison uses what the
    // client holds at that moment, after a new start as well.
    const auto shown = [this] { return Get<PlayerDomainController>()->Record(); };
    // The baseline: with no difference at the start, one that turns up later belongs to the step
    // just before it.
    EXPECT_THAT(KeptGains::ShownNotHeld(Server(), shown()), IsEmpty()) << "at the start";

    Tap("HomeView.DailyActivityButton");
    WaitForView("DailyActivityView");
    TapText("Window Shopper");
    Tap("DailyActivityView.ClaimButton");
    Settle();
    // Two records in which nothing happened would agree as well. The call's name proves that the
    // claim reached the sandbox, so the comparison after it has a change to judge.
    EXPECT_THAT(Server().Calls(), Contains("claim_activity"));
    EXPECT_THAT(KeptGains::ShownNotHeld(Server(), shown()), IsEmpty()) << "after the activity's claim";
    GoHome();

    OpenTheStore();
    ChooseTheStoreTabOf(HYPERDRIVE_TAB);
    Tap("StoreView.SpecialOfferHyperDriveTabScrollRect/StoreUiTab[0]");
    Settle();
    BuyInTheStore(EMBER_BOOST + 1);
    OpenThePackAndGoBackToTheStore();
    EXPECT_THAT(KeptGains::ShownNotHeld(Server(), shown()), IsEmpty()) << "after the surge";
    GoHome();
    Restart();
    // Here the client's record comes from a fresh read and no longer from the answers added up.
    // Together with the comparison before the restart, it shows that both ways lead to the same
    // holdings.
    EXPECT_THAT(KeptGains::ShownNotHeld(Server(), shown()), IsEmpty()) << "after a new start";

    Tap("HomeView.InboxButton");
    WaitForView("InboxView");
    Settle();
    TapText("Welcome, commander");
    WaitForView("InboxMessagePopupView");
    Settle();
    Tap("InboxMessagePopupView.ClaimButton");
    WaitUntilGone("InboxMessagePopupView");
    Settle();
    // As with the activity, the claim has to have reached the sandbox for the agreement that
    // follows to mean anything.
    EXPECT_THAT(Server().Calls(), Contains("mark_inbox_message_as_claimed"));
    EXPECT_THAT(KeptGains::ShownNotHeld(Server(), shown()), IsEmpty()) << "after the inbox's claim";
}

// A journey's end holds the client's record to the sandbox's only once all that is kept has been told: an
// answer on its way, an edit of the world or a test's own answer since the whole record was last read leave
// nothing to judge until it is read again.
TEST_F(Gains, TheClientsRecordIsJudgedOnlyOnceAllThatIsKeptHasBeenTold) {
    StartAsCollector();
    EXPECT_TRUE(Server().HasToldAllItKeeps()) << "after the start";
    // This edit only reads the level. It must not count as untold, which shows that an edit is
    // judged by whether the world changed and not by having been made.
    Server().Edit([](Sandbox::World& world) { EXPECT_GT(world.Player().level(), 0U); });
    EXPECT_TRUE(Server().HasToldAllItKeeps()) << "after an edit that changed nothing";
    // The grant gets no delta to write into, so no answer carries these gems to the client. Only
    // the whole read at the next start makes up for it.
    Server().Edit([](Sandbox::World& world) { Sandbox::Grant(world, nullptr, Sample::GEMS, 10); });
    EXPECT_FALSE(Server().HasToldAllItKeeps()) << "after an edit";
    Restart();
    EXPECT_TRUE(Server().HasToldAllItKeeps()) << "after a new start";
    EXPECT_THAT(KeptGains::ShownNotHeld(Server(), Get<PlayerDomainController>()->Record()), IsEmpty());

    Server().DelayReplies(TimeSpan::FromSeconds(2));
    Tap("HomeView.InboxButton");
    // Just a few steps and no settling: the check below has to come while the delayed answer is
    // still out, and a wait for the screen to come to rest could last until it has arrived.
    Step(3);
    EXPECT_FALSE(Server().HasToldAllItKeeps()) << "with the inbox's answer on its way";
    Server().DelayReplies(TimeSpan::Zero());
    WaitForView("InboxView");
    Wait(3);
    Settle();
    EXPECT_TRUE(Server().HasToldAllItKeeps()) << "once the inbox's answer has come";
    PressBack();
    WaitForHome();
    // The push only expires a cache and grants nothing, yet it still suspends the judging, because
    // the test sent it and not the sandbox.
    serverproto::ExpireRpcCacheMessage expired;
    expired.set_rpc_name("get_inbox_messages");
    Server().Push(serverproto::EXPIRE_RPC_CACHE_MESSAGE, expired);
    EXPECT_FALSE(Server().HasToldAllItKeeps()) << "after a push of the test's own";
    Restart();
    EXPECT_TRUE(Server().HasToldAllItKeeps()) << "after another start";
    // Nothing was edited or pushed here. The passing of a day is enough to make the last whole
    // read out of date, until the restart below reads the player again.
    Skip(TimeSpan::FromHours(24));
    EXPECT_FALSE(Server().HasToldAllItKeeps()) << "on the next day";
    Restart();
    EXPECT_TRUE(Server().HasToldAllItKeeps()) << "once read on the next day";

    // The override hands the request to the sandbox's own Answer, so its content is what the
    // client would have got anyway. The record still goes unjudged, even right after a start: what
    // counts is that the test gave the answer, not what it says.
    Server().Override<serverproto::HomeRequest, serverproto::HomeResponse>(
        "home", [](Sandbox::World& world, const auto& request, auto& answer) {
            Sandbox::Answer(world, "home", request, answer);
        });
    Restart();
    EXPECT_FALSE(Server().HasToldAllItKeeps()) << "after an answer of the test's own";
}

// The driver itself: an answer set against the change that the sandbox made while it was given. Each case
// changes the world as a handler would, and tells the client what its answer says.
TEST_F(Gains, AnAnswerIsHeldToWhatTheSandboxKeeps) {
    // One call played by hand. Keep is the change made to the world and may be empty; Tell fills
    // in the answer and is run for each case. Findings holds a part of each finding's text in the
    // order in which they are reported, and an empty list means that the driver must report
    // nothing.
    struct Case {
        const char* What;
        std::function<void(Sandbox::World&)> Keep;
        std::function<void(Sandbox::World&, serverproto::BuyStoreItemResponse&)> Tell;
        std::vector<std::string> Findings;
    };
    const auto item = [](serverproto::BuyStoreItemResponse& answer, uint64_t id, int64_t count,
                         bool club = false) {
        serverproto::InventoryItem& told = *answer.mutable_inventory_delta()->add_items();
        told.set_id(id);
        told.set_count(count);
        told.set_club_exclusive(club);
    };
    // Returns a copy, so a case can raise the unit that it tells of without touching the one kept.
    // FindUnit's result is dereferenced unchecked: the unit has to be put into the world before a
    // case runs, as the edit after the table does.
    const auto brindle = [](Sandbox::World& world) { return *Sandbox::FindUnit(world, Sample::BRINDLE); };
    const Case cases[] = {
        {"a grant told and kept",
         [](Sandbox::World& world) { Sandbox::Grant(world, nullptr, Sample::GEMS, 150); },
         [&](Sandbox::World&, auto& answer) { item(answer, Sample::GEMS, 150); },
         {}},
        {"a grant told, not kept",
         {},
         [&](Sandbox::World&, auto& answer) { item(answer, Sample::GEMS, 150); },
         {"buy_store_item: item 2 told +150, kept +0"}},
        {"a grant kept, not told",
         [](Sandbox::World& world) { Sandbox::Grant(world, nullptr, Sample::GEMS, 150); },
         [](Sandbox::World&, auto&) {},
         {"buy_store_item: item 2 told +0, kept +150"}},
        {"a season level's grant told inside it, not kept",
         {},
         [&](Sandbox::World&, auto& answer) {
             // The gold sits in a delta nested in the season's level up, not among the outer
             // delta's items. The finding has the same form as for a plain grant, so the driver
             // has to look into the nested delta too.
             serverproto::InventoryItem& told = *answer.mutable_inventory_delta()
                                                     ->mutable_passport_season_level_up()
                                                     ->mutable_inventory_delta()
                                                     ->add_items();
             told.set_id(Sample::GOLD);
             told.set_count(20);
         },
         {"buy_store_item: item 1 told +20, kept +0"}},
        {"festival points told and kept, with the points that they earn the sprint",
         [](Sandbox::World& world) { Sandbox::Grant(world, nullptr, Sandbox::EMBER_POINTS_ID, 15); },
         [&](Sandbox::World& world, auto& answer) {
             // Tells the points twice over, as an item and as points earned for the challenge,
             // while the world is granted them once. Neither telling may be reported: the one
             // grant has to account for both.
             item(answer, Sandbox::EMBER_POINTS_ID, 15);
             serverproto::EarnedLeaderboardChallengePoints& earned =
                 *answer.mutable_inventory_delta()->add_earned_lc_points();
             earned.set_challenge_id(Sandbox::EMBER_SPRINT_ID);
             earned.set_start_time(Sandbox::EmberSprintStart(world));
             earned.set_earned_points(15);
         },
         {}},
        {"a challenge's points told, not kept",
         {},
         [](Sandbox::World& world, auto& answer) {
             serverproto::EarnedLeaderboardChallengePoints& earned =
                 *answer.mutable_inventory_delta()->add_earned_lc_points();
             earned.set_challenge_id(Sandbox::EMBER_SPRINT_ID);
             // The start time names the run together with the challenge's id. With the run's real
             // start the driver finds a standing and reports that it gained nothing.
             earned.set_start_time(Sandbox::EmberSprintStart(world));
             earned.set_earned_points(15);
         },
         {"told +15 points, kept +0"}},
        {"a challenge's points told of a run that has no standing",
         {},
         [](Sandbox::World&, auto& answer) {
             serverproto::EarnedLeaderboardChallengePoints& earned =
                 *answer.mutable_inventory_delta()->add_earned_lc_points();
             earned.set_challenge_id(Sandbox::EMBER_SPRINT_ID);
             // A start that matches no run of the sprint. The finding therefore says that there is
             // no standing at all, and not that +0 was kept as in the case above.
             earned.set_start_time(1);
             earned.set_earned_points(15);
         },
         {"told +15 points, it has no standing"}},
        {"a club's item told, which its pool does not keep",
         {},
         [&](Sandbox::World&, auto& answer) { item(answer, Sandbox::RAID_TICKETS_ID, 5, true); },
         {"buy_store_item: the club's item 20 told +5, kept +0"}},
        {"the club's tickets spent, not told",
         [](Sandbox::World& world) { world.Number(Sandbox::CLUB_RAID_TICKETS) -= 2; },
         [](Sandbox::World&, auto&) {},
         {"buy_store_item: the club's item 20 told +0, kept -2"}},
        {"a club's item told and pooled, none of it the player's",
         [](Sandbox::World& world) { world.Number(Sandbox::CLUB_RAID_TICKETS) += 5; },
         [&](Sandbox::World&, auto& answer) { item(answer, Sandbox::RAID_TICKETS_ID, 5, true); },
         {}},
        {"a unit told raised, kept as it was",
         {},
         [&](Sandbox::World& world, auto& answer) {
             serverproto::Unit raised = brindle(world);
             raised.set_level(raised.level() + 1);
             *answer.mutable_inventory_delta()->add_units() = raised;
         },
         {"level"}},
        {"a battle told won, not kept",
         {},
         [](Sandbox::World&, auto& answer) {
             serverproto::HyperdriveProgressionInfo& info = *answer.mutable_progression_info();
             serverproto::LocalizableMessage& line = *info.add_campaign_progress();
             // The attributes are plain strings, ids among them: 10001 is HERO written as text.
             // The world is left as it was, so the battle that the line speaks of was never won
             // there.
             for (const char* attribute : {"CAMPAIGN_NAME_HERO", "1", "0", "3", "10001", "1"}) {
                 line.add_attributes(attribute);
             }
         },
         {"the campaign reached, not kept"}},
        {"an event's tier told reached, left locked",
         {},
         [](Sandbox::World&, auto& answer) {
             serverproto::LocalizableMessage& line =
                 *answer.mutable_progression_info()->add_summoners_challenges_progress();
             for (const char* attribute : {"EVENT_EMBER_TRIAL_NAME", "+150", "2", "7011"}) {
                 line.add_attributes(attribute);
             }
         },
         {"the event's tier reached, not kept"}},
        {"a tower's map told reached, left locked",
         {},
         [](Sandbox::World&, auto& answer) {
             serverproto::LocalizableMessage& line =
                 *answer.mutable_progression_info()->mutable_tower_progress();
             for (const char* attribute : {"TOWER_MAP_STORM_NAME", "2", "13001"}) {
                 line.add_attributes(attribute);
             }
         },
         {"the tower reached, not kept"}},
        {"a tower's map told reached and opened",
         [](Sandbox::World& world) {
             // The map opened here is number 2, the one that the told line names. The line is the
             // same as in the case before, so the finding there and its absence here come from the
             // world alone.
             serverproto::TowerIdentifier storm;
             storm.set_tower_id(Sandbox::STANDARD_TOWER_ID);
             storm.set_map_id(2);
             Sandbox::OpenTowerMap(world, storm);
         },
         [](Sandbox::World&, auto& answer) {
             serverproto::LocalizableMessage& line =
                 *answer.mutable_progression_info()->mutable_tower_progress();
             for (const char* attribute : {"TOWER_MAP_STORM_NAME", "2", "13001"}) {
                 line.add_attributes(attribute);
             }
         },
         {}},
    };
    // All the cases share this world, and it is not reset between them. That works because each
    // case is measured from its own Begin: the club's pool goes down by 2 in one case and up by 5
    // in a later one, and each sees only its own change.
    Server().Edit([](Sandbox::World& world) {
        Sandbox::PutUnit(world, nullptr, Sandbox::MakeUnit(world, Sample::BRINDLE, 5));
        world.Player().set_level(30);
        Sandbox::JoinFirstSampleClub(world);
    });
    for (const Case& play : cases) {
        SCOPED_TRACE(play.What);
        // A new driver for each case, so that findings do not pile up from one case to the next.
        const auto gains = std::make_shared<KeptGains>();
        std::string told;
        // Begin runs in an edit of its own before Keep, since what it sees of the world is what
        // the change is measured from. After Keep, a grant would already be part of the start and
        // would count as +0.
        Server().Edit([&](Sandbox::World& world) { gains->Begin(world, "buy_store_item"); });
        Server().Edit([&](Sandbox::World& world) {
            // Calling an empty std::function throws, so the cases that keep nothing are passed
            // over here.
            if (play.Keep) {
                play.Keep(world);
            }
            serverproto::BuyStoreItemResponse answer;
            play.Tell(world, answer);
            told = answer.SerializeAsString();
        });
        Server().Edit([&](Sandbox::World& world) { gains->End(world, "buy_store_item", {}, told, {}); });
        // The counts must match before the loop indexes Findings by the expected list, and a
        // finding too many fails here as well. The message prints what was really reported.
        ASSERT_EQ(gains->Findings().size(), play.Findings.size())
            << testing::PrintToString(gains->Findings());
        for (size_t i = 0; i < play.Findings.size(); ++i) {
            EXPECT_THAT(gains->Findings()[i], HasSubstr(play.Findings[i]));
        }
    }
}

// The driver over the modes' standings: a status, a chest, a score or a place that an answer tells, and what
// its request asked for, set against what the mode's own reader answers once the call is over.
TEST_F(Gains, AModesStandingIsHeldToWhatItsReaderAnswers) {
    // As in the test above, with the call's name and its request added, because a mode's answer is
    // judged by the rules of its own call. Keep and Ask may be empty, and an empty Ask sends an
    // empty request. Tell returns the answer already serialized, since its type differs from case
    // to case.
    struct Case {
        const char* What;
        const char* Rpc;
        std::function<void(Sandbox::World&)> Keep;
        std::function<std::string()> Ask;
        std::function<std::string(Sandbox::World&)> Tell;
        std::vector<std::string> Findings;
    };
    // Runs the sandbox's own reader and returns what it answers. The answer is taken by value: the
    // caller passes an empty message whose type picks the response, and gets it back filled in.
    const auto kept = [](Sandbox::World& world, const char* reader, const auto& question, auto answer) {
        Sandbox::Answer(world, reader, question, answer);
        return answer;
    };
    // The lambda returns by value, so the status is copied out before the temporary response that
    // holds it is gone.
    const auto raid = [&](Sandbox::World& world) {
        return kept(world, "get_raid_status", serverproto::GetRaidStatusRequest(),
                    serverproto::GetRaidStatusResponse())
            .raid_status(0);
    };
    const auto chest = [](const char* id) {
        serverproto::PendingRaidReward told;
        told.set_id(id);
        told.set_tier_index(0);
        told.set_source(serverproto::Raid);
        return told;
    };
    // Writes the waiting chest straight into the raids' record, without a battle. The loop below
    // forgets that record after each case, so the chest does not wait on into the next one.
    const auto keepAChest = [&](Sandbox::World& world) {
        *world.Record<serverproto::GetPendingRewardsResponse>("raids.pending").add_pending_rewards() =
            chest("won-chest");
    };
    const Case cases[] = {
        {"a raid's status told as kept",
         "raid_battle_quit",
         {},
         {},
         [&](Sandbox::World& world) {
             serverproto::RaidBattleQuitResponse answer;
             *answer.mutable_raid_status() = raid(world);
             return answer.SerializeAsString();
         },
         {}},
        {"a raid's status told under way, kept unstarted",
         "raid_battle_quit",
         {},
         {},
         [&](Sandbox::World& world) {
             serverproto::RaidBattleQuitResponse answer;
             *answer.mutable_raid_status() = raid(world);
             // Starts from the status as kept and changes this one field, so the finding can name
             // nothing else: it shows the told state as what the kept status lacks.
             answer.mutable_raid_status()->set_current_state(serverproto::IN_PROGRESS);
             return answer.SerializeAsString();
         },
         {"raid 501's status told otherwise than kept: deleted: current_state: IN_PROGRESS"}},
        {"a raid's chest told, not kept waiting",
         "raid_battle_end",
         {},
         {},
         [&](Sandbox::World&) {
             serverproto::RaidBattleEndResponse answer;
             *answer.add_pending_rewards() = chest("lost-chest");
             return answer.SerializeAsString();
         },
         {"the raid's chest lost-chest told, not kept"}},
        {"a raid's chest told and kept waiting",
         "raid_battle_end",
         keepAChest,
         {},
         [&](Sandbox::World&) {
             serverproto::RaidBattleEndResponse answer;
             *answer.add_pending_rewards() = chest("won-chest");
             return answer.SerializeAsString();
         },
         {}},
        {"a raid's chest claimed, still waiting",
         "claim_pending_raid_reward",
         keepAChest,
         [] {
             // Here the request is judged and the answer is empty. Keep put the chest in and no
             // handler took it out, so it still waits once the call that claimed it is over.
             serverproto::ClaimRewardRequest claim;
             claim.set_reward_id("won-chest");
             return claim.SerializeAsString();
         },
         [](Sandbox::World&) { return std::string(); },
         {"the raid's chest won-chest claimed, still kept waiting"}},
        {"an arena's unit told refreshed, its stamina not kept",
         "refresh_units_stamina",
         {},
         {},
         [](Sandbox::World&) {
             serverproto::RefreshUnitsStaminaResponse answer;
             answer.set_arena_definition_id(Sandbox::CINDER_ARENA_ID);
             serverproto::LimitedTimeArenaUnitStamina& unit = *answer.add_unit_stamina_data();
             unit.set_unit_id(Sample::BRINDLE);
             unit.set_is_refreshed(true);
             return answer.SerializeAsString();
         },
         {"the arena 7601's stamina of unit"}},
        {"an arena told joined, its fee kept unpaid",
         "limited_time_arena_registration",
         {},
         {},
         [](Sandbox::World&) {
             serverproto::LimitedTimeArenaRegistrationResponse answer;
             answer.set_arena_definition_id(Sandbox::CINDER_ARENA_ID);
             return answer.SerializeAsString();
         },
         {"the arena 7601 joined, its fee kept unpaid"}},
        {"an arena's reward claimed, kept unclaimed",
         "claim_limited_time_arena_reward",
         {},
         [] {
             serverproto::LimitedTimeArenaClaimRewardRequest claim;
             serverproto::LimitedTimeArenaPendingReward& reward = *claim.add_pending_rewards();
             reward.set_reward_id("global");
             reward.mutable_id()->set_definition_id(Sandbox::CINDER_ARENA_ID);
             return claim.SerializeAsString();
         },
         [](Sandbox::World&) { return std::string(); },
         {"the arena's reward global claimed, kept unclaimed"}},
        {"a challenge's standing told, not kept",
         "get_scheduled_events",
         {},
         {},
         [](Sandbox::World&) {
             serverproto::GetScheduledEventsResponse answer;
             serverproto::LeaderboardChallengeStatus& status = *answer.add_lc_statuses();
             status.set_challenge_id(Sandbox::EMBER_SPRINT_ID);
             // The finding writes a run as challenge@start, so this start of 1 is the last part of
             // 7701@1.
             status.set_start_time(1);
             return answer.SerializeAsString();
         },
         {"the challenge run 7701@1 told, not kept"}},
        {"a challenge joined, kept unjoined",
         "activate_leaderboard_challenge",
         {},
         [] {
             serverproto::ActivateLeaderboardChallengeRequest join;
             join.mutable_challenge_id()->set_definition_id(Sandbox::EMBER_SPRINT_ID);
             return join.SerializeAsString();
         },
         [](Sandbox::World&) { return std::string(); },
         {"the challenge joined, kept unjoined"}},
        {"a war's score told raised, the war not on",
         "club_war_battle_result",
         {},
         {},
         [](Sandbox::World&) {
             serverproto::ClubWarBattleResultResponse answer;
             serverproto::ClubWarClubScoreDelta& score = *answer.add_scoredeltas();
             score.set_gd_team_id(1);
             score.set_old_score(6980);
             // No war is on, so there is no kept score to compare with: the finding names the new
             // score of 7080 and says none for the kept one.
             score.set_new_score(7080);
             return answer.SerializeAsString();
         },
         {"team 1's war score told 7080, kept none"}},
        {"the hill's place told won, kept where it was",
         "koth_battle_result",
         {},
         {},
         [&](Sandbox::World& world) {
             const uint64_t place =
                 kept(world, "koth_lobby", serverproto::KothLobbyRequest(), serverproto::KothLobbyResponse())
                     .player_rank();
             serverproto::KothBattleResultResponse answer;
             // A better place is a smaller number: from place 9 this would tell 7, up 2. The kept
             // place stays where it was, and it has to be at least 2 here, since the subtraction
             // is unsigned.
             answer.set_new_rank(place - 2);
             answer.set_rank_delta(2);
             return answer.SerializeAsString();
         },
         {"the hill's place told"}},
        {"the hill's place of a battle counted already, told again",
         "koth_battle_result",
         {},
         {},
         [&](Sandbox::World& world) {
             serverproto::KothBattleResultResponse answer;
             // The place told is the one kept before and after the call, so the 3 places up are
             // those of a battle counted earlier. A rise with no change of place during the call
             // must not be reported.
             answer.set_new_rank(
                 kept(world, "koth_lobby", serverproto::KothLobbyRequest(), serverproto::KothLobbyResponse())
                     .player_rank());
             answer.set_rank_delta(3);
             return answer.SerializeAsString();
         },
         {}},
        {"the hill's place told won from a place it did not hold",
         "koth_battle_result",
         [](Sandbox::World& world) { world.Player().set_koth_rank(7); },
         {},
         [&](Sandbox::World& world) {
             serverproto::KothBattleResultResponse answer;
             answer.set_new_rank(world.Player().koth_rank());
             // Keep moves the player to place 7 within the call, and the answer tells 7 as well,
             // so the place itself agrees. Being up 5 would mean that it was 12 before, which is
             // not what Begin saw. The difference from the case above is that the place did change
             // during this call.
             answer.set_rank_delta(5);
             return answer.SerializeAsString();
         },
         {"up 5 places, it was"}},
        {"the hill's next payout told, kept at another time",
         "koth_send_payout",
         {},
         {},
         [](Sandbox::World& world) {
             serverproto::KothSendPayoutResponse answer;
             answer.set_koth_payout_timestamp(world.Player().koth_payout_timestamp() + 60);
             return answer.SerializeAsString();
         },
         {"the hill's next payout told at"}},
        {"the hill's payout kept gold that its answer did not tell",
         "koth_send_payout",
         [](Sandbox::World& world) {
             serverproto::InventoryDelta paid;
             // The grant is written into a delta local to this step, which no answer carries. The
             // answer tells the payout's time just as it is kept, so the 600 gold is the only
             // thing left to report.
             Sandbox::Grant(world, &paid, world.GoldId(), 600);
         },
         {},
         [](Sandbox::World& world) {
             serverproto::KothSendPayoutResponse answer;
             answer.set_koth_payout_timestamp(world.Player().koth_payout_timestamp());
             return answer.SerializeAsString();
         },
         {"told +0, kept +600"}},
    };
    Server().Edit([](Sandbox::World& world) {
        Sandbox::PutUnit(world, nullptr, Sandbox::MakeUnit(world, Sample::BRINDLE, 5));
        world.Player().set_level(30);
        Sandbox::JoinFirstSampleClub(world);
    });
    for (const Case& play : cases) {
        SCOPED_TRACE(play.What);
        const auto gains = std::make_shared<KeptGains>();
        std::string told;
        Server().Edit([&](Sandbox::World& world) { gains->Begin(world, play.Rpc); });
        Server().Edit([&](Sandbox::World& world) {
            if (play.Keep) {
                play.Keep(world);
            }
            told = play.Tell(world);
        });
        Server().Edit([&](Sandbox::World& world) {
            gains->End(world, play.Rpc, play.Ask ? play.Ask() : std::string(), told, {});
        });
        ASSERT_EQ(gains->Findings().size(), play.Findings.size())
            << testing::PrintToString(gains->Findings());
        for (size_t i = 0; i < play.Findings.size(); ++i) {
            EXPECT_THAT(gains->Findings()[i], HasSubstr(play.Findings[i]));
        }
        // Drops the chests that a case left waiting. Otherwise the second case that keeps
        // won-chest would add it beside the first one's.
        Server().Edit([](Sandbox::World& world) { world.Forget("raids.pending"); });
    }
}

// What the driver reads to judge an answer, it reads aside: the readers that make their records on first use
// leave the saved game as they found it, so that a game watched plays as one that is not.
TEST_F(Gains, JudgingAnAnswerLeavesTheSavedGameAsItWas) {
    // A club's member whose raids are open, so that the raid's reader answers.
    Server().Edit([](Sandbox::World& world) {
        Sandbox::JoinFirstSampleClub(world);
        Sandbox::Unlock(world, Gamedata::LockableFeature::Raids);
    });
    const auto gains = std::make_shared<KeptGains>();
    serverproto::RaidBattleQuitResponse answer;
    // Only the raid's id is told and the rest of the status is left unset, so it is bound to
    // differ from the kept one. That difference is the finding checked at the end.
    answer.mutable_raid_status()->set_raid_id(501);
    std::string before;
    std::string after;
    Server().Edit([&](Sandbox::World& world) {
        before = world.Player().SerializeAsString();
        // Begin and End are given different calls on purpose: the one makes the driver ask the
        // hill's reader, the other the raid's, so a single pass covers both readers that could
        // leave something behind.
        gains->Begin(world, "koth_battle_result");
    });
    Server().Edit([&](Sandbox::World& world) {
        gains->End(world, "raid_battle_quit", {}, answer.SerializeAsString(), {});
        // Read in the same edit as End, so nothing else can change the player between the judging
        // and this copy.
        after = world.Player().SerializeAsString();
        EXPECT_FALSE(world.HasRecord("raids.thornwood.status")) << "the raid's reader made its record";
    });
    EXPECT_EQ(after, before) << "the hill's reader gave the player a place";
    // Proves that the raid's reader was really asked. Without it, a driver that read nothing would
    // leave the saved game unchanged and pass.
    EXPECT_THAT(gains->Findings(), Contains(HasSubstr("raid 501's status told otherwise than kept")));
}

// The watch of the top bar's counts itself: gold that the client's record gains with nothing told is named
// once another screen shows the bar again; the same gain told as a reward is not, nor is one that the server
// kept and the client read again with the whole record.
TEST_F(Gains, AGainOfTheBarsCountThatNothingToldIsNamedWhenAScreenShowsIt) {
    constexpr int64_t GAIN = 100;
    // Its own watch is to name the gain that it makes with nothing told.
    ShowsCountsNothingTold();
    StartAsCollector();
    ShownCounts counts;
    // The look keeps a reference to the local counts and runs after each frame, through all the
    // taps and waits below, until it is taken off at the end.
    LookAfterEachFrame([&] {
        counts.Look(Get<DispatchSystem>(), {View("HudView")}, Get<GamedataDomainController>(), Server(),
                    [] { return std::string("home"); });
    });
    Settle();
    const auto goldGained = [] {
        const auto delta = NewMessage<Serverproto::InventoryDelta>();
        Serverproto::InventoryItem& gold = *delta->add_items();
        gold.set_id(Sample::GOLD);
        gold.set_count(GAIN);
        return delta;
    };
    struct Case {
        const char* Name;
        std::function<void()> Gain;
        bool IsNamed;
    };
    const Case cases[] = {
        {"told as a reward", [&] { Dispatch(DInventoryDeltaAction{goldGained()}); }, false},
        {"taken in with nothing told",
         [&] {
             // Changes the count in the client's own record, with no action dispatched and no
             // answer received. This is the one gain that the watch has to name.
             for (Serverproto::InventoryItem& item :
                  *Get<PlayerDomainController>()->Player()->mutable_item_inventory()) {
                 if (item.id() == Sample::GOLD) {
                     item.set_count(item.count() + GAIN);
                 }
             }
         },
         true},
        {"kept by the server and read again",
         [&] {
             // The grant alone changes only the sandbox. Forcing the next transition to read the
             // player brings it to the client as part of the whole record, and the tap on the
             // inventory below makes that transition.
             Server().Edit([](Sandbox::World& world) { Sandbox::Grant(world, nullptr, Sample::GOLD, GAIN); });
             Get<GameStateMachine>()->ForceGetPlayerNextTransition();
         },
         false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Name);
        // The findings pile up over the cases, so each case is judged by whether the number grew
        // since this point.
        const size_t findings = counts.Findings().size();
        each.Gain();
        // Leaves home and comes back, because a changed count is judged when another screen shows
        // the bar. The gain by itself would not be looked at yet.
        Tap("HomeView.InventoryButton");
        WaitForView("UnitInventoryView");
        Settle();
        GoHome();
        EXPECT_EQ(counts.Findings().size() > findings, each.IsNamed)
            << testing::PrintToString(counts.Findings());
    }
    // Two of the three cases expect silence, which a watch that never judged would give as well.
    // At least one judgement for each case rules that out.
    EXPECT_GE(counts.Judged(), std::size(cases));
    EXPECT_THAT(counts.Findings(), ElementsAre(HasSubstr("told nothing")));
    // Takes the look off before the counts that it refers to go out of scope.
    LookAfterEachFrame({});
}

}  // namespace
}  // namespace Taviolo
