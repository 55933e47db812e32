// The daily rewards: the activities screen's daily and achievements tabs, the energy gifts, the daily PvP
// star reward and the daily login popup.

#include <gmock/gmock.h>

#include <limits>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/services/splash_screen.h"
#include "engine/core/clock.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "events/daily/activities/daily_activity_view.h"
#include "events/daily/login/daily_login_list_item.h"
#include "events/daily/login/daily_login_view.h"
#include "events/daily/model/daily_activity_actions.h"
#include "events/daily/streaks/streak_reward_controller.h"
#include "events/daily/tabs/daily_login_and_reward_tab_controller.h"
#include "events/daily/tabs/daily_login_and_reward_tab_view.h"
#include "events/daily/tracks/daily_reward_view.h"
#include "events/daily/widgets/daily_pvp_reward_helper.h"
#include "events/daily/widgets/daily_pvp_reward_widget.h"
#include "framework/badges/badge.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/time/chronos.h"
#include "framework/views/view_actions.h"
#include "framework/widgets/particle_flyup.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/activities/achievements_view.h"
#include "home/activities/player_activity_choose_reward_view.h"
#include "home/activities/player_activity_game_state.h"
#include "home/model/alert_text_actions.h"
#include "home/profile/player_profile_game_state.h"
#include "home/screen/home_game_state.h"
#include "home/widgets/player_activity_list_item.h"
#include "player/model/item_actions.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/inventory.h"
#include "sandbox/events/daily_login.h"
#include "sandbox/home/activities.h"
#include "sandbox/units/sample_collection.h"
#include "sdk/kelvo_sdk_actions.h"
#include "store/screen/store_game_state.h"
#include "support/action_log.h"
#include "support/engine/test_content.h"
#include "support/engine/ui_driver.h"
#include "support/event_ways.h"
#include "support/far_numbers.h"
#include "support/fresh_look.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"
#include "units/widgets/unit_inventory_list_item.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::Not;

constexpr uint64_t SHOP_TASK = 9101;
constexpr uint64_t COMPLETE_ALL_TASK = 9102;
constexpr uint64_t WATCH_AD_TASK = 9103;
constexpr uint64_t CHOICE_TASK = 9104;
constexpr uint64_t FIRST_STEPS = 9201;
constexpr uint64_t SEASONED = 9202;
constexpr uint64_t GEAR_TASK = 9105;
constexpr uint64_t TRAIN_TASK = Sandbox::TRAIN_UNIT_TASK_ID;
constexpr uint64_t GOLD = 1;
constexpr uint64_t GEMS = 2;
constexpr uint64_t PVE_ENERGY = 50;
constexpr uint64_t DAILY_PVP_TASK = 20001;
/// What claiming the day's arena stars gives, and the chest that it opens in the store.
constexpr uint64_t ARENA_KEY = 10;
constexpr uint64_t ARENA_CHEST = 31015;

class Daily : public EventWays {
protected:
    void OpenActivities() {
        Tap("HomeView.DailyActivityButton");
        WaitForView("DailyActivityView");
    }

    void OpenAchievements() {
        OpenActivities();
        Tap("PlayerActivityTabView.TabGroup/Tab[3]");
        WaitForView("AchievementsView");
    }

    int PlayingFlyups() {
        return static_cast<int>(Lists::Count(FindAll<ParticleFlyup>("HudView"),
                                             [](const auto& flyup) { return flyup->IsPlaying(); }));
    }

    /// Drags the list of the day's activities until the activity's row can be tapped, and taps it.
    void TapTask(uint64_t activityId) {
        for (int drags = 0; drags < 6; ++drags) {
            for (const auto& row : FindAll<PlayerActivityListItem>("DailyActivityView.ActivityScrollRect")) {
                if (row->Activity() && row->Activity()->definition_id() == activityId &&
                    UiDriver::CanReach(row)) {
                    Tap(row);
                    return;
                }
            }
            Drag("DailyActivityView.ActivityScrollRect", {0, 300});
            Wait(0.5f);
        }
        FAIL() << "the activity's row never came into view";
    }

    bool Holds(uint64_t activityId) {
        return Get<PlayerDomainController>()->GetActivity(activityId) != nullptr;
    }

    /// Answers "claim_activity" as a server that cannot verify the claim: nothing granted, nothing removed.
    void RefuseToValidateClaims() {
        Server().Override<serverproto::ClaimActivityRequest, serverproto::ClaimActivityResponse>(
            "claim_activity", [](Sandbox::World&, const auto& request, auto& response) {
                response.set_definition_id(request.definition_id());
                response.set_validated(false);
            });
    }

    /// The daily PvP reward as a PvP lobby hosts it: on its screen, its button wired, its helper ticked.
    Ref<DailyPvpRewardHelper> HostDailyPvpReward() {
        const Ref<SceneObject> root =
            Engine::Testing::Instantiate("<DailyPvpRewardWidget anchor=\"bottom-right\" at=\"-60 60\"/>",
                                         View("HomeView")->GetSceneObject()->GetTransform());
        _built = root;
        const auto widget = root->GetComponentInChildren<DailyPvpRewardWidget>(Search::IncludeInactive);
        widget->Initialize(View("HomeView")->WidgetDependencies());
        widget->GetButton()->Clicked.Add(
            {widget, [this] { Dispatch(DDailyPvpRewardAction{DDailyPvpRewardAction::Type::Claim}); }});
        const auto helper = Get<Container>()->Instantiate<DailyPvpRewardHelper>();
        helper->Initialize(widget);
        _helper = helper;
        _widget = widget;
        return helper;
    }

    void TearDown() override {
        if (_helper) {
            _helper->Shutdown();
        }
        if (_widget) {
            _widget->Shutdown();
        }
        if (_built) {
            _built->Destroy();
        }
        _helper = nullptr;
        _widget = nullptr;
        _built = nullptr;
        Journey::TearDown();
    }

    Ref<DailyPvpRewardHelper> _helper;
    Ref<DailyPvpRewardWidget> _widget;
    Ref<SceneObject> _built;
};

TEST_F(Daily, ACompleteActivityIsClaimedCelebratedAndLeavesTheList) {
    StartAtHome();
    OpenActivities();
    PhotographAtEveryShape("daily_activities", 900, 0.5f);
    EXPECT_THAT(Texts("DailyActivityView"), Contains("Window Shopper"));
    TapText("Window Shopper");
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(GEMS);
    Tap("DailyActivityView.ClaimButton");
    const auto request = Server().LastRequest<serverproto::ClaimActivityRequest>("claim_activity");
    EXPECT_EQ(request.definition_id(), SHOP_TASK);
    EXPECT_EQ(request.reward_choice(), 0u);
    EXPECT_GT(PlayingFlyups(), 0);
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(GEMS), gems + 15);
    EXPECT_FALSE(Holds(SHOP_TASK));
    EXPECT_THAT(Texts("DailyActivityView"), Not(Contains("Window Shopper")));
}

// An activity's claim whose answer also spends an item, and holds one at 0, flies and shows what it gives
// alone.
TEST_F(Daily, AnActivitysClaimFliesOnlyWhatItGives) {
    StartAtHome();
    OpenActivities();
    TapText("Window Shopper");
    Wait(3.0f);
    ASSERT_EQ(PlayingFlyups(), 0);
    const GainsTold gains = AnswerWithSpentAndNothingBesideTheGains<serverproto::ClaimActivityRequest,
                                                                    serverproto::ClaimActivityResponse>(
        Server(), "claim_activity");
    Tap("DailyActivityView.ClaimButton");
    WaitUntil([&] { return *gains > 0; }, "the claim's answer");
    Wait(0.1f);
    EXPECT_EQ(PlayingFlyups(), *gains);
    Settle();
    EXPECT_THAT(NumbersBelowZero(Texts()), testing::IsEmpty());
    EXPECT_THAT(RewardCountsOfNothingOrLess(Texts()), testing::IsEmpty());
}

TEST_F(Daily, AnActivityWhoseClaimAnswerIsLostLeavesTheListOnceTheRecordIsReadAgain) {
    StartAtHome();
    OpenActivities();
    TapText("Window Shopper");
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(GEMS);
    // The server grants the task, but its answer never comes: the client gives up on it after a minute.
    LoseTheAnswer({.Call = "claim_activity"}, [this] { Tap("DailyActivityView.ClaimButton"); });

    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(GEMS), gems + 15);
    EXPECT_FALSE(Holds(SHOP_TASK));
    EXPECT_THAT(Texts("DailyActivityView"), Not(Contains("Window Shopper")))
        << "what was claimed is not offered";
}

/// A task whose link leads nowhere offers no Go button: a place that a later server names past the game
/// data's places (rather than the place that the number's low bits name), a place that no screen answers, a
/// unit's details without the unit, and the details of a unit that the game data does not hold.
TEST_F(Daily, ATaskThatLeadsNowhereOffersNoGo) {
    struct Case {
        const char* What;
        uint64_t Location;
        const char* SubLocation;
    };
    const Case cases[] = {
        {"past the known places",
         (uint64_t{1} << 16) + static_cast<uint64_t>(Gamedata::DeepLinkLocation::UnitInventory), ""},
        {"a place that no screen answers", static_cast<uint64_t>(Gamedata::DeepLinkLocation::ThaumarTome),
         ""},
        {"a unit's details without the unit", static_cast<uint64_t>(Gamedata::DeepLinkLocation::UnitDetails),
         "none"},
        {"a unit that the game data lacks", static_cast<uint64_t>(Gamedata::DeepLinkLocation::UnitDetails),
         "987654"},
    };
    SetLevel(11);
    StartAtHome();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.What);
        Server().Edit([&](Sandbox::World& world) {
            for (serverproto::PlayerActivity& activity : *world.Player().mutable_activities()) {
                if (activity.definition_id() == TRAIN_TASK) {
                    activity.set_deep_link_location(test.Location);
                    activity.set_deep_link_sublocation(test.SubLocation);
                }
            }
        });
        Restart();
        OpenActivities();
        TapTask(TRAIN_TASK);
        Settle();
        EXPECT_FALSE(IsShowing("DailyActivityView.GoButton"));
        EXPECT_TRUE(IsShowing("DailyActivityView.ClaimButton"));
    }
}

/// The day's training task moves on when the player trains a hero, reached through the task's own Go
/// button, and is claimed once it is done.
TEST_F(Daily, TrainingAHeroCompletesTheDaysTrainingTask) {
    SetLevel(11);
    Server().Edit(&Sandbox::GiveSampleCollection);
    StartAtHome();
    OpenActivities();
    TapTask(TRAIN_TASK);
    const auto task = Get<PlayerDomainController>()->GetActivity(TRAIN_TASK);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->current_value(), 0u);
    EXPECT_FALSE(IsShowing("DailyActivityView.ClaimButton"));
    Tap("DailyActivityView.GoButton");
    WaitForView("UnitInventoryView");
    Settle();
    // A hero the sample collection has tonic and gold to train.
    const auto rows = FindAll<UnitInventoryListItem>("UnitInventoryView.UnitListScrollRect");
    const auto pask =
        std::ranges::find_if(rows, [](const auto& row) { return row->UnitDefinitionId() == Sample::PASK; });
    ASSERT_NE(pask, rows.end());
    Tap(*pask);
    WaitForView("UnitDetailsView");
    Wait(1.5f);
    Tap("UnitDetailsView.TrainButton");
    WaitForView("UnitTrainingView");
    Tap("UnitTrainingView.TrainButton");
    EXPECT_THAT(Server().Calls(), Contains("train_unit"));
    Wait(2);
    // The server tells of the task's progress with the training's answer.
    EXPECT_EQ(Get<PlayerDomainController>()->GetActivity(TRAIN_TASK)->current_value(), 1u);

    PressBack();
    WaitUntilGone("UnitTrainingView");
    Tap("HudView.HomeButton");
    WaitForHome();
    // The sample collection has enough to unlock a spell, which home announces first.
    WaitForView("CardUnlockTrackerView");
    TapText("Later");
    WaitUntilGone("CardUnlockTrackerView");
    OpenActivities();
    TapTask(TRAIN_TASK);
    PhotographAtEveryShape("daily_task_done", 900, 0.5f);
    const int64_t gold = Get<PlayerDomainController>()->GetItemCount(GOLD);
    Tap("DailyActivityView.ClaimButton");
    EXPECT_EQ(Server().LastRequest<serverproto::ClaimActivityRequest>("claim_activity").definition_id(),
              TRAIN_TASK);
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(GOLD), gold + 200);
    EXPECT_FALSE(Holds(TRAIN_TASK));
}

TEST_F(Daily, TheCompleteAllBannerClaimsAndMarksTheDay) {
    Server().Edit([](Sandbox::World& world) {
        auto& activities = *world.Player().mutable_activities();
        for (int i = activities.size() - 1; i >= 0; --i) {
            if (activities.Get(i).type() == serverproto::DAILY_PLAYER_ACTIVITY) {
                activities.DeleteSubrange(i, 1);
            }
        }
    });
    StartAtHome();
    OpenActivities();
    PhotographAtEveryShape("daily_complete_all", 900, 0.5f);
    Tap("DailyActivityView.CompleteAllActivityBanner._claimButton");
    EXPECT_EQ(Server().LastRequest<serverproto::ClaimActivityRequest>("claim_activity").definition_id(),
              COMPLETE_ALL_TASK);
    const auto attributes = Plugins().Marketing->CallsOf("setUserAttribute");
    EXPECT_TRUE(Lists::Any(attributes, [](const auto& arguments) {
        return arguments.at(0).template As<std::string>() == "DAILY_COMPLETE_TS";
    }));
    EXPECT_GT(PlayingFlyups(), 0);
    EXPECT_FALSE(Holds(COMPLETE_ALL_TASK));
}

// A tab whose every activity the player has claimed says that all are done over its empty list; one that
// still holds some says nothing of the kind.
// The day's tab and the achievements both show the player's badge, with their level, and a tap on it opens
// their own profile.
TEST_F(Daily, TheActivitiesTabsShowThePlayersBadgeWhichOpensTheirProfile) {
    SetLevel(30);
    StartAtHome();
    for (const auto& [view, tab] : {std::pair{"DailyActivityView", ActivitiesTab::Daily},
                                    std::pair{"AchievementsView", ActivitiesTab::Achievements}}) {
        SCOPED_TRACE(view);
        OpenTheActivities(tab);
        const std::string badge = std::string(view) + ".PlayerXpContainer";
        ASSERT_TRUE(IsShowing(badge));
        EXPECT_THAT(Texts(badge), Contains("30"));
        Tap(badge);
        WaitForView("PlayerProfileView");
        EXPECT_TRUE(IsIn<PlayerProfileGameState>());
        EXPECT_EQ(Server().LastRequest<Serverproto::PlayerProfileRequest>("player_profile").id(),
                  Get<PlayerDomainController>()->Record().id());
        Tap("HudView.HomeButton");
        WaitForHome();
    }
}

TEST_F(Daily, ATabWhoseActivitiesAreAllClaimedSaysSo) {
    struct Tab {
        std::string View;
        std::vector<Serverproto::PlayerActivityType> Claimed;
        std::function<void()> Open;
    };
    const std::vector<Tab> tabs = {
        {"DailyActivityView",
         {serverproto::DAILY_PLAYER_ACTIVITY, serverproto::DAILY_COMPLETE_ALL,
          serverproto::DAILY_WATCH_AD_PLAYER_ACTIVITY, serverproto::DAILY_OPTIONAL_ACTIVITY,
          serverproto::TUTORIAL_PLAYER_ACTIVITY},
         [this] { OpenTheActivities(ActivitiesTab::Daily); }},
        {"AchievementsView",
         {serverproto::LIFETIME_PLAYER_ACTIVITY},
         [this] { OpenTheActivities(ActivitiesTab::Achievements); }},
        {"PassportSeasonActivitiesView",
         {serverproto::SEASONAL_PLAYER_ACTIVITY, serverproto::SEASONAL_FREE_PLAYER_ACTIVITY},
         [this] { OpenTheSeasonsActivities(); }},
    };
    SetLevel(30);
    Server().Edit(&TakeEveryEnergyGift);
    StartAtHome();
    for (const Tab& tab : tabs) {
        SCOPED_TRACE(tab.View);
        const std::string label = tab.View + ".AllActivitesCompleteLabel";
        tab.Open();
        EXPECT_FALSE(IsShowing(label)) << "with activities still to claim";
        Server().Edit([&tab](Sandbox::World& world) { ClaimEveryActivityOf(world, tab.Claimed); });
        Restart();
        tab.Open();
        EXPECT_TRUE(IsShowing(label)) << DescribeScreen();
        EXPECT_EQ(Cast<WrappedScrollRect>(Find(tab.View + ".ActivityScrollRect"))->DataCount(), 0);
        Restart();
    }
}

// While the store's offer multiplies the activities' rewards, the tab says by how much above the list, on its
// title and on the chosen activity's panel; without it, none of them shows.
TEST_F(Daily, MultipliedRewardsSayBySoMuchOnTheTab) {
    const std::string parts[] = {"DailyActivityView.RewardMultiplierRoot",
                                 "DailyActivityView.RewardTitleMultiplierSticker",
                                 "DailyActivityView.RewardRightPanelMultiplierSticker"};
    StartAtHome();
    OpenTheActivities();
    for (const std::string& part : parts) {
        EXPECT_FALSE(IsShowing(part)) << part;
    }
    Server().Edit(&MultiplyQuestRewards);
    Restart();
    OpenTheActivities();
    for (const std::string& part : parts) {
        EXPECT_TRUE(IsShowing(part)) << part;
    }
    EXPECT_EQ(Text("DailyActivityView.RewardMultiplier"), "Rewards x2");
    EXPECT_EQ(Text("DailyActivityView.RewardTitleMultiplierStickerLabel"), "2x");
    EXPECT_EQ(Text("DailyActivityView.RewardRightPanelMultiplierStickerLabel"), "2x");
}

TEST_F(Daily, TheReadyEnergyGiftIsClaimedUnlessTheEnergyIsFull) {
    StartAtHome();
    OpenActivities();
    // The open gift heads the list and is selected.
    ASSERT_TRUE(View<DailyActivityView>()->SelectedEnergyGift());
    const int64_t energy = Get<PlayerDomainController>()->GetItemCount(PVE_ENERGY);
    Tap("DailyActivityView.ClaimButton");
    EXPECT_THAT(Server().Calls(), Contains("claim_energy_gift"));
    EXPECT_GT(PlayingFlyups(), 0);
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(PVE_ENERGY), energy + 45);
    // The evening's gift is listed after the activities, and cannot be claimed before it opens.
    const auto& next = View<DailyActivityView>()->SelectedEnergyGift();
    EXPECT_FALSE(next && next->ReadyToBeClaimed());
}

// A gift of energy has no progress: its row shows its countdown where an activity's shows its progress, and
// no empty bar left from the activity that the row showed before.
TEST_F(Daily, AnEnergyGiftsRowShowsItsCountdownWhereAnActivityShowsItsProgress) {
    StartAtHome();
    OpenActivities();
    const auto rows = FindAll<PlayerActivityListItem>("DailyActivityView.ActivityScrollRect");
    const auto isGift = [](const Ref<PlayerActivityListItem>& row) { return !row->Activity(); };
    ASSERT_TRUE(std::ranges::any_of(rows, isGift));
    ASSERT_FALSE(std::ranges::all_of(rows, isGift));
    const auto shows = [](const Ref<PlayerActivityListItem>& row, std::string_view part) {
        const Ref<Transform> found = row->GetTransform()->FindDescendant(part);
        return found && found->GetSceneObject()->IsActiveInHierarchy();
    };
    for (const Ref<PlayerActivityListItem>& row : rows) {
        if (!row->GetSceneObject()->IsActiveInHierarchy()) {
            continue;
        }
        SCOPED_TRACE(row->Activity() ? row->Activity()->name() : "a gift of energy");
        EXPECT_EQ(shows(row, "_progressPill"), !isGift(row));
        EXPECT_EQ(shows(row, "_energyGiftExpireTimerContainer"), isGift(row));
    }
}

// Home's daily badge follows the gifts of energy while the player stays at home: it goes out when the open
// gift runs out, and lights again when the next one opens.
TEST_F(Daily, HomesDailyBadgeFollowsTheGiftsAsTheyOpenAndRunOut) {
    StartAtHome();
    const auto badge = [this] { return FindAll<Badge>("HomeView.DailyActivityButton").front()->Count(); };
    const auto tracker = Get<PlayerDomainController>()->GetPlayerEnergyTracker(PVE_ENERGY);
    ASSERT_TRUE(tracker);
    const auto* energy = Get<GamedataDomainController>()->GetEnergyConstantsFromEnergyId(PVE_ENERGY);
    ASSERT_TRUE(energy);
    const int64_t now = Clock::UtcNow().ToUnixSeconds();
    const int64_t lasts = energy->DailyGiftExpireSeconds();
    std::vector<int64_t> starts;
    for (const auto& gift : tracker->daily_gifts()) {
        starts.push_back(static_cast<int64_t>(gift.start_timestamp()));
    }
    ASSERT_EQ(starts.size(), 2u);
    ASSERT_TRUE(starts[0] <= now && now < starts[0] + lasts) << "the day's first gift is open";
    const int withTheGift = badge();

    Skip(TimeSpan::FromSeconds(static_cast<double>(starts[0] + lasts + 60 - now)));
    Settle();
    EXPECT_EQ(badge(), withTheGift - 1) << "the gift has run out";
    Skip(TimeSpan::FromSeconds(static_cast<double>(starts[1] + 60 - Clock::UtcNow().ToUnixSeconds())));
    Settle();
    EXPECT_EQ(badge(), withTheGift) << "the evening's gift is open";
}

// The tab left open from the first gift's window into the second's shows the gifts as the tab entered then
// does: the evening's gift, open, chosen and claimable, and no row of the morning's that has run out.
TEST_F(Daily, TheTabLeftOpenIntoTheNextGiftsWindowOffersThatGift) {
    StartAtHome();
    OpenActivities();
    const auto tracker = Get<PlayerDomainController>()->GetPlayerEnergyTracker(PVE_ENERGY);
    ASSERT_TRUE(tracker);
    ASSERT_EQ(tracker->daily_gifts_size(), 2);
    const int64_t evening = static_cast<int64_t>(tracker->daily_gifts(1).start_timestamp());
    const auto& morning = View<DailyActivityView>()->SelectedEnergyGift();
    ASSERT_TRUE(morning && morning->ReadyToBeClaimed());
    const DateTime morningEnds = morning->ExpireTimeUtc;
    constexpr double BEFORE_IT_OPENS_S = 20;
    constexpr float PAST_ITS_OPENING_S = 40;
    Skip(TimeSpan::FromSeconds(static_cast<double>(evening - Clock::UtcNow().ToUnixSeconds()) -
                               BEFORE_IT_OPENS_S));
    Wait(PAST_ITS_OPENING_S);
    const auto& chosen = View<DailyActivityView>()->SelectedEnergyGift();
    ASSERT_TRUE(chosen && chosen->ReadyToBeClaimed()) << DescribeScreen();
    EXPECT_NE(chosen->ExpireTimeUtc, morningEnds);
    EXPECT_FALSE(Shows(Localize("DAILY_ENERGY_EXPIRED_SUFFIX"))) << "the morning's gift, run out, is gone";
    ASSERT_TRUE(Cast<Button>(Find("DailyActivityView.ClaimButton"))->IsInteractable());
    const int64_t energy = Get<PlayerDomainController>()->GetItemCount(PVE_ENERGY);
    Tap("DailyActivityView.ClaimButton");
    EXPECT_THAT(Server().Calls(), Contains("claim_energy_gift"));
    EXPECT_GT(Get<PlayerDomainController>()->GetItemCount(PVE_ENERGY), energy);
}

// A gift whose window closes while the tab stands open on it gives way, as the tab entered then shows the
// gifts: no row of it is left, nor its claim, and a claim raised as the window closes sends nothing.
TEST_F(Daily, AGiftThatRunsOutWhileItIsShownCanNoLongerBeClaimed) {
    StartAtHome();
    OpenActivities();
    const auto& gift = View<DailyActivityView>()->SelectedEnergyGift();
    ASSERT_TRUE(gift && gift->ReadyToBeClaimed());
    ASSERT_TRUE(Cast<Button>(Find("DailyActivityView.ClaimButton"))->IsInteractable());
    const int64_t energy = Get<PlayerDomainController>()->GetItemCount(PVE_ENERGY);
    const DateTime runsOut = gift->ExpireTimeUtc;
    Skip(TimeSpan::FromSeconds((runsOut - Chronos::SyncedRealTimeUtc()).TotalSeconds() + 60));
    Settle();
    EXPECT_FALSE(Shows(Localize("DAILY_ENERGY_EXPIRED_SUFFIX")));
    const auto& chosen = View<DailyActivityView>()->SelectedEnergyGift();
    EXPECT_FALSE(chosen && chosen->ExpireTimeUtc == runsOut) << "the gift run out is chosen no more";
    Server().ClearCalls();
    // A claim raised as the window closes.
    Get<DispatchSystem>()->Dispatch(DDailyEnergyGiftClaimAction{PVE_ENERGY});
    Settle();
    EXPECT_THAT(Server().Calls(), Not(Contains("claim_energy_gift")));
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(PVE_ENERGY), energy);
}

// The claim is off while what is chosen cannot be claimed, and a tap on it says why, as the chosen row does:
// an activity not yet done, chosen once the gift has run out, which leaves no row of its own; nothing is
// sent.
TEST_F(Daily, AClaimThatIsOffSaysWhyWhenTapped) {
    // The day's tasks not yet done lead nowhere, so that their claim stands where a Go would.
    Server().Edit([](Sandbox::World& world) {
        for (serverproto::PlayerActivity& activity : *world.Player().mutable_activities()) {
            if (activity.type() == serverproto::DAILY_PLAYER_ACTIVITY &&
                activity.current_value() < activity.required_value()) {
                activity.set_deep_link_location(0);
            }
        }
    });
    StartAtHome();
    OpenActivities();
    const auto alerts = Watch<DAlertTextAction>();
    const auto said = [&] {
        const auto all = alerts->All<DAlertTextAction>();
        return all.empty() ? std::string() : all.back().Text;
    };
    Server().ClearCalls();
    const auto& gift = View<DailyActivityView>()->SelectedEnergyGift();
    ASSERT_TRUE(gift && gift->ReadyToBeClaimed());
    Skip(TimeSpan::FromSeconds((gift->ExpireTimeUtc - Chronos::SyncedRealTimeUtc()).TotalSeconds() + 60));
    Settle();
    EXPECT_FALSE(Shows(Localize("DAILY_ENERGY_EXPIRED_SUFFIX")));

    const auto rows = FindAll<PlayerActivityListItem>("DailyActivityView.ActivityScrollRect");
    const auto undone = std::ranges::find_if(rows, [](const Ref<PlayerActivityListItem>& row) {
        return row->GetSceneObject()->IsActiveInHierarchy() && row->Activity() &&
               row->Activity()->current_value() < row->Activity()->required_value();
    });
    ASSERT_NE(undone, rows.end());
    Tap(*undone);
    ASSERT_FALSE(Cast<Button>(Find("DailyActivityView.ClaimButton"))->IsInteractable());
    Tap("DailyActivityView.ClaimButton");
    EXPECT_EQ(said(), Localize("PLAYER_ACTIVITY_INCOMPLETE"));
    EXPECT_THAT(Server().Calls(), Not(Contains("claim_activity")));
    EXPECT_THAT(Server().Calls(), Not(Contains("claim_energy_gift")));
    EXPECT_FALSE(IsShowing("PlayerActivityChooseRewardView"));
}

TEST_F(Daily, AGiftAtTheEnergyCapIsRefusedWithoutARequest) {
    Server().Edit([](Sandbox::World& world) { Sandbox::SetCount(world, PVE_ENERGY, 999); });
    StartAtHome();
    OpenActivities();
    Server().ClearCalls();
    Tap("DailyActivityView.ClaimButton");
    EXPECT_TRUE(Shows(Localize("ENERGY_GIFT_CLAIM_AT_CAP")));
    EXPECT_THAT(Server().Calls(), Not(Contains("claim_energy_gift")));
}

TEST_F(Daily, TheWatchAdActivityPlaysTheAdThenClaimsAndShowsItsReward) {
    StartAtHome();
    OpenActivities();
    // The watch-ad activity comes last.
    Drag("DailyActivityView.ActivityScrollRect", {0, 900});
    TapText("Intermission");
    Tap("DailyActivityView.ClaimButton");
    WaitForView("AdRewardView");
    Screenshot("daily_ad_reward");
    EXPECT_FALSE(Plugins().Ads->CallsOf("show").empty());
    EXPECT_EQ(Server().LastRequest<serverproto::ClaimActivityRequest>("claim_activity").definition_id(),
              WATCH_AD_TASK);
}

TEST_F(Daily, TheSecondChoiceIsClaimedAndRevealed) {
    Server().Edit([](Sandbox::World& world) { DoActivity(world, CHOICE_TASK); });
    StartAtHome();
    OpenActivities();
    TapText("Treasure Hunter");
    Tap("DailyActivityView.ClaimButton");
    WaitForView("PlayerActivityChooseRewardView");
    Screenshot("daily_choose_reward");
    const auto slots = FindAll<PlayerActivityChooseRewardOptionContainer>("PlayerActivityChooseRewardView");
    ASSERT_EQ(slots.size(), 2u);
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(GEMS);
    Tap(slots[1]->ClaimButton());
    const auto request = Server().LastRequest<serverproto::ClaimActivityRequest>("claim_activity");
    EXPECT_EQ(request.definition_id(), CHOICE_TASK);
    EXPECT_EQ(request.reward_choice(), 2u);
    WaitUntil([this] { return !IsIn<PlayerActivityGameState>(); }, "the rewards' reveal");
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(GEMS), gems + 40);
}

TEST_F(Daily, AnUnvalidatedClaimGrantsAndCelebratesNothing) {
    StartAtHome();
    OpenActivities();
    RefuseToValidateClaims();
    TapText("Window Shopper");
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(GEMS);
    Tap("DailyActivityView.ClaimButton");
    EXPECT_EQ(Server().LastRequest<serverproto::ClaimActivityRequest>("claim_activity").definition_id(),
              SHOP_TASK);
    EXPECT_EQ(PlayingFlyups(), 0);
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(GEMS), gems);
    EXPECT_TRUE(Holds(SHOP_TASK));
    EXPECT_THAT(Texts("DailyActivityView"), Contains("Window Shopper"));
}

TEST_F(Daily, AchievementsAreClaimedWithFlyUpsAndTheListRefills) {
    Server().Edit([](Sandbox::World& world) {
        DoActivity(world, FIRST_STEPS);
        DoActivity(world, SEASONED);
    });
    StartAtHome();
    OpenAchievements();
    PhotographAtEveryShape("achievements", 900, 0.5f);
    TapText("First Steps");
    Tap("AchievementsView.ClaimButton");
    EXPECT_EQ(Server().LastRequest<serverproto::ClaimActivityRequest>("claim_activity").definition_id(),
              FIRST_STEPS);
    EXPECT_GT(PlayingFlyups(), 0);
    EXPECT_FALSE(Holds(FIRST_STEPS));
    EXPECT_THAT(Texts("AchievementsView"), Not(Contains("First Steps")));
    EXPECT_THAT(Texts("AchievementsView"), Contains("Seasoned"));

    // The list shrinks to the two achievements still under way.
    TapText("Seasoned");
    Tap("AchievementsView.ClaimButton");
    Settle();
    EXPECT_EQ(Lists::Count(FindAll<PlayerActivityListItem>("AchievementsView"),
                           [](const auto& row) { return row->IsVisible(); }),
              2);
    EXPECT_FALSE(Holds(SEASONED));
}

TEST_F(Daily, AClaimThatLevelsThePlayerUpShowsTheLevelUp) {
    Server().Edit([](Sandbox::World& world) {
        for (serverproto::PlayerActivity& activity : *world.Player().mutable_activities()) {
            if (activity.definition_id() == GEAR_TASK) {
                activity.set_current_value(activity.required_value());
            }
        }
    });
    StartAtHome();
    OpenActivities();
    const uint64_t level = Get<PlayerDomainController>()->Record().level();
    TapText("Smith's Apprentice");
    Tap("DailyActivityView.ClaimButton");
    WaitForView("PlayerLevelUpView");
    Screenshot("daily_level_up");
    EXPECT_GT(Get<PlayerDomainController>()->Record().level(), level);
}

/// The views shown, by name as they showed: a popup closed since is gone from a log of the actions.
struct ShownViews final : Object, Handles<DViewShownAction> {
    void HandleDispatchAction(DViewShownAction action) override {
        Names.push_back(action.View ? action.View->TypeName() : std::string());
    }
    std::vector<std::string> Names;
};

// A claim that raises both the player's level and the season pass's celebrates the player's first, and the
// season's once that has closed: never the two at once, nor the season's first.
TEST_F(Daily, AClaimThatRaisesBothLevelsCelebratesThePlayersFirstThenTheSeasons) {
    constexpr uint64_t SEASON_POINTS = 41;
    SetLevel(8);
    Give(SEASON_POINTS, 350);
    Server().Edit([](Sandbox::World& world) {
        for (serverproto::PlayerActivity& activity : *world.Player().mutable_activities()) {
            if (activity.definition_id() == GEAR_TASK) {
                activity.set_current_value(activity.required_value());
                activity.clear_rewards();
                serverproto::InventoryItem* xp = activity.add_rewards();
                xp->set_id(Sample::PLAYER_XP);
                xp->set_count(100000);
                serverproto::InventoryItem* points = activity.add_rewards();
                points->set_id(SEASON_POINTS);
                points->set_count(100);
            }
        }
    });
    StartAtHome();
    OpenActivities();
    const uint64_t level = Get<PlayerDomainController>()->Record().level();
    const auto shown = New<ShownViews>();
    Get<DispatchSystem>()->Register(shown.Get());
    TapText("Smith's Apprentice");
    Tap("DailyActivityView.ClaimButton");
    WaitForView("PlayerLevelUpView");
    Settle();
    EXPECT_GT(Get<PlayerDomainController>()->Record().level(), level);
    EXPECT_TRUE(Get<PlayerDomainController>()->PendingPassportSeasonLevelUp());
    EXPECT_FALSE(View("PassportSeasonLevelUpView") && View("PassportSeasonLevelUpView")->IsShowing())
        << "the season's level-up shows with the player's";
    Tap("PlayerLevelUpView.CloseHandlers[0]");
    WaitForView("PassportSeasonLevelUpView");
    std::vector<std::string> celebrations;
    for (const std::string& name : shown->Names) {
        if (name.find("LevelUp") != std::string::npos &&
            (celebrations.empty() || celebrations.back() != name)) {
            celebrations.push_back(name);
        }
    }
    EXPECT_THAT(celebrations, testing::ElementsAre("PlayerLevelUpView", "PassportSeasonLevelUpView"));
}

TEST_F(Daily, AnUnvalidatedAchievementClaimLeavesItInPlace) {
    Server().Edit([](Sandbox::World& world) { DoActivity(world, FIRST_STEPS); });
    StartAtHome();
    OpenAchievements();
    RefuseToValidateClaims();
    TapText("First Steps");
    Tap("AchievementsView.ClaimButton");
    EXPECT_EQ(PlayingFlyups(), 0);
    EXPECT_TRUE(Holds(FIRST_STEPS));
    EXPECT_THAT(Texts("AchievementsView"), Contains("First Steps"));
}

TEST_F(Daily, TheDailyPvpRewardAlertsMissingStarsThenClaimsAndOpensTheStoreTab) {
    // The store opens at level 2.
    SetLevel(10);
    Server().Edit([](Sandbox::World& world) { DoActivity(world, DAILY_PVP_TASK, 3); });
    StartAtHome();
    HostDailyPvpReward();
    Settle();
    Screenshot("daily_pvp_collecting");
    EXPECT_EQ(Text("HomeView/DailyPvpRewardWidget._starsLabel"), "3/5");
    Server().ClearCalls();
    Tap("HomeView/DailyPvpRewardWidget._button");
    EXPECT_TRUE(Shows("Earn 2 more stars to open the daily chest"));
    EXPECT_THAT(Server().Calls(), Not(Contains("claim_activity")));

    serverproto::PlayerActivity done = *Get<PlayerDomainController>()->GetActivity(DAILY_PVP_TASK);
    done.set_current_value(5);
    Server().Edit([done](Sandbox::World& world) {
        for (serverproto::PlayerActivity& activity : *world.Player().mutable_activities()) {
            if (activity.definition_id() == DAILY_PVP_TASK) {
                activity = done;
            }
        }
    });
    Server().Push(serverproto::PLAYER_ACTIVITY_DYNAMIC_MESSAGE, done);
    Settle();
    Screenshot("daily_pvp_ready");
    EXPECT_TRUE(IsShowing("HomeView/DailyPvpRewardWidget._claimLabel"));
    Tap("HomeView/DailyPvpRewardWidget._button");
    EXPECT_EQ(Server().LastRequest<serverproto::ClaimActivityRequest>("claim_activity").definition_id(),
              DAILY_PVP_TASK);
    // The store opens the arena chest's own tab and buys its chest with the key that the claim gave.
    WaitForView("PackOpeningView");
    EXPECT_EQ(Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item").store_item_id(),
              ARENA_CHEST);
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(ARENA_KEY), 0);
    // Its Continue returns to the screen that offered the chest, not to the chest's store tab.
    LeaveTheReveal();
    EXPECT_TRUE(IsIn<HomeGameState>());
}

TEST_F(Daily, AnUnvalidatedDailyPvpClaimOpensNoStore) {
    Server().Edit([](Sandbox::World& world) {
        for (serverproto::PlayerActivity& activity : *world.Player().mutable_activities()) {
            if (activity.definition_id() == DAILY_PVP_TASK) {
                activity.set_current_value(activity.required_value());
            }
        }
    });
    StartAtHome();
    HostDailyPvpReward();
    RefuseToValidateClaims();
    Tap("HomeView/DailyPvpRewardWidget._button");
    EXPECT_THAT(Server().Calls(), Contains("claim_activity"));
    Wait(1);
    EXPECT_FALSE(IsIn<StoreGameState>());
    EXPECT_TRUE(Holds(DAILY_PVP_TASK));
}

TEST_F(Daily, ADailyPvpClaimWhoseAnswerIsLostOpensTheRewardOnceTheRecordIsReadAgain) {
    Server().Edit([](Sandbox::World& world) {
        for (serverproto::PlayerActivity& activity : *world.Player().mutable_activities()) {
            if (activity.definition_id() == DAILY_PVP_TASK) {
                activity.set_current_value(activity.required_value());
            }
        }
    });
    // The store opens at level 2.
    SetLevel(10);
    StartAtHome();
    HostDailyPvpReward();
    ExpectError("failed to claim daily pvp reward");
    LoseTheAnswer({.Call = "claim_activity"}, [this] { Tap("HomeView/DailyPvpRewardWidget._button"); });
    EXPECT_FALSE(Holds(DAILY_PVP_TASK)) << "the server took the claim";

    // The next tap opens the chest that the claim gave, and claims nothing again.
    Tap("HomeView/DailyPvpRewardWidget._button");
    WaitForView("PackOpeningView");
    EXPECT_EQ(CallsOf("claim_activity"), 1u);
    EXPECT_EQ(CallsOf("buy_store_item"), 1u);
}

TEST_F(Daily, WithoutTheDaysStarsTheDailyPvpRewardIsLockedUntilTheDayEnds) {
    Server().Edit([](Sandbox::World& world) {
        auto& activities = *world.Player().mutable_activities();
        for (int i = activities.size() - 1; i >= 0; --i) {
            if (activities.Get(i).definition_id() == DAILY_PVP_TASK) {
                activities.DeleteSubrange(i, 1);
            }
        }
    });
    StartAtHome();
    const auto helper = HostDailyPvpReward();
    Settle();
    Screenshot("daily_pvp_locked");
    EXPECT_TRUE(IsShowing("HomeView/DailyPvpRewardWidget._countdownLabel"));
    EXPECT_FALSE(IsShowing("HomeView/DailyPvpRewardWidget._starsLabel"));
    Tap("HomeView/DailyPvpRewardWidget._button");
    EXPECT_TRUE(Shows(Localize("DAILY_PVP_REWARD_NOT_READY_ALERT")));

    const auto log = New<ActionLog<DDailyPvpRewardAction>>();
    Get<DispatchSystem>()->Register(log.Get());
    helper->TickUpdate();
    EXPECT_TRUE(log->All<DDailyPvpRewardAction>().empty());
    const uint64_t dayEnd = Get<PlayerDomainController>()->Record().day_end_timestamp();
    Skip(Chronos::FromServerTimestampS(dayEnd) - Chronos::SyncedRealTimeUtc() + TimeSpan::FromSeconds(1));
    helper->TickUpdate();
    helper->TickUpdate();
    const auto raised = log->All<DDailyPvpRewardAction>();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].ActionType, DDailyPvpRewardAction::Type::Refresh);
    Get<DispatchSystem>()->Unregister(log.Get());
}

// A locked reward that opens before the day's end, as the day's stars come back, stops counting to the end:
// the end raises nothing for it.
TEST_F(Daily, ADailyPvpRewardThatOpensBeforeTheDayEndsRaisesNothingAtTheEnd) {
    serverproto::PlayerActivity stars;
    Server().Edit([&stars](Sandbox::World& world) {
        auto& activities = *world.Player().mutable_activities();
        for (int i = activities.size() - 1; i >= 0; --i) {
            if (activities.Get(i).definition_id() == DAILY_PVP_TASK) {
                stars = activities.Get(i);
                activities.DeleteSubrange(i, 1);
            }
        }
    });
    ASSERT_EQ(stars.definition_id(), DAILY_PVP_TASK);
    StartAtHome();
    const auto helper = HostDailyPvpReward();
    Settle();
    ASSERT_TRUE(IsShowing("HomeView/DailyPvpRewardWidget._countdownLabel"));

    stars.set_current_value(0);
    Server().Edit([stars](Sandbox::World& world) { *world.Player().add_activities() = stars; });
    Server().Push(serverproto::PLAYER_ACTIVITY_DYNAMIC_MESSAGE, stars);
    Settle();
    EXPECT_TRUE(IsShowing("HomeView/DailyPvpRewardWidget._starsLabel"));
    EXPECT_FALSE(IsShowing("HomeView/DailyPvpRewardWidget._countdownLabel"));

    const auto log = New<ActionLog<DDailyPvpRewardAction>>();
    Get<DispatchSystem>()->Register(log.Get());
    const uint64_t dayEnd = Get<PlayerDomainController>()->Record().day_end_timestamp();
    Skip(Chronos::FromServerTimestampS(dayEnd) - Chronos::SyncedRealTimeUtc() + TimeSpan::FromSeconds(1));
    helper->TickUpdate();
    helper->TickUpdate();
    EXPECT_THAT(log->All<DDailyPvpRewardAction>(), testing::IsEmpty());
    Get<DispatchSystem>()->Unregister(log.Get());
}

TEST_F(Daily, TheDailyTabStartsOverOnceTheDayHasEnded) {
    StartAtHome();
    OpenActivities();
    const Ref<DailyActivityView> today = View<DailyActivityView>();
    const uint64_t dayEnd = Get<PlayerDomainController>()->Record().day_end_timestamp();
    // Within the grace after the day's end the tab stays as it is.
    Skip(Chronos::FromServerTimestampS(dayEnd) - Chronos::SyncedRealTimeUtc() + TimeSpan::FromSeconds(2));
    Wait(0.5f);
    EXPECT_TRUE(today);
    EXPECT_EQ(Text("DailyActivityView.ResetTimerLabel"), Localize("DAILY_ACTIVITY_RESET_SOON"));
    Skip(TimeSpan::FromSeconds(5));
    WaitUntil([&today] { return !today; }, "the day's tab to close");
    WaitForView("DailyActivityView");
    EXPECT_TRUE(IsIn<PlayerActivityGameState>());
    EXPECT_GT(Get<PlayerDomainController>()->Record().day_end_timestamp(), dayEnd);
}

}  // namespace
}  // namespace Taviolo

namespace Taviolo {
namespace {

/// The first day's reward of the calendar, where a new player starts: 400 gold.
constexpr uint64_t FIRST_DAY_ITEM = 1;
constexpr int64_t FIRST_DAY_COUNT = 400;
/// The streak's first day pays gold.
constexpr int64_t FIRST_STREAK_DAY_GOLD = 300;
constexpr uint64_t FESTIVAL_TRACK = 23101;
constexpr uint64_t EXPLORER_TRACK = 23102;
/// A month on the grid, longer than the grid shows at once.
constexpr uint64_t VOYAGER_TRACK = 23104;

/// The daily login popup as home opens it for a player who has not claimed today's rewards.
class DailyLogin : public EventWays {
protected:
    const Serverproto::DailyLoginStatus& Status() {
        return Get<PlayerDomainController>()->Record().daily_login_status();
    }

    int64_t Count(uint64_t itemId) { return Get<PlayerDomainController>()->GetItemCount(itemId); }

    int PlayingFlyups() {
        return static_cast<int>(Lists::Count(FindAll<ParticleFlyup>("HudView"),
                                             [](const auto& flyup) { return flyup->IsPlaying(); }));
    }

    void BecomeVip() {
        Server().Edit(
            [](Sandbox::World& world) { world.Player().set_vip_expire_timestamp(world.Now() + 86400); });
    }

    /// Opens the popup as the store does after a track was bought: on that track.
    void OpenOnTrack(uint64_t trackId) {
        const Serverproto::Player& player = Get<PlayerDomainController>()->Record();
        std::vector<Message<Serverproto::DailyReward>> tracks;
        for (const Serverproto::DailyReward& track : player.daily_rewards()) {
            tracks.push_back(Share(track));
        }
        OpenPopup<DailyLoginAndRewardTabController>(New<DailyLoginAndRewardTabController::Context>(
            Share(player.daily_login_status()), std::move(tracks), trackId, true));
    }

    /// Today's logins claimed and the festival's track with a reward waiting: home opens the popup on the
    /// track.
    void StartWithTheTracksRewardWaiting() {
        Server().Edit([](Sandbox::World& world) {
            Sandbox::ClaimTodaysLogins(world);
            for (serverproto::DailyReward& track : *world.Player().mutable_daily_rewards()) {
                if (track.reward_id() == FESTIVAL_TRACK) {
                    track.set_reset_time(0);
                }
            }
        });
        LeaveTodaysLoginsOpen();
        StartAtHome();
    }

    /// Today's claim leaves the bonus to claim on today's slot.
    void ClaimToday() {
        Tap("DailyLoginView.ClaimDailyLoginButton");
        WaitUntil([this] { return IsShowing("DailyLoginView.ClaimDailyLoginBonusButton"); }, "the bonus");
    }
};

// A page that cannot be shown leaves its tab chosen: the popup says so where the page would stand, rather
// than show an empty window, until another tab is chosen.
TEST_F(DailyLogin, APageThatCannotBeLoadedIsSaidSoUnderItsTab) {
    ExpectError("Failed to initialize daily login controller");
    Server().Inject("get_daily_login", Sandbox::Fault::Fail(Serverproto::BadRequest));
    LeaveTodaysLoginsOpen();
    StartAtHome();
    WaitUntil([this] { return IsShowing("DailyLoginAndRewardTabView.PageUnavailableLabel"); }, "the notice");
    EXPECT_FALSE(View("DailyLoginView"));
    EXPECT_EQ(Text("DailyLoginAndRewardTabView.PageUnavailableLabel"),
              Localize("DAILY_LOGIN_PAGE_UNAVAILABLE"));
    PhotographAtEveryShape("daily_login_unavailable");

    // Asked for again, the calendar comes once the server answers.
    Tap("DailyLoginAndRewardTabView.PageRetryButton");
    WaitForView("DailyLoginView");
    EXPECT_FALSE(IsShowing("DailyLoginAndRewardTabView.PageUnavailableRoot"));
    EXPECT_EQ(std::ranges::count(Server().Calls(), "get_daily_login"), 2);
}

// Home opens the daily rewards by itself once it has shown, where the player may be reaching for one of its
// buttons already: a tap that lands as the popup shows was meant for home, and neither closes the popup by
// its scrim nor presses the button beneath. A moment later a tap on the scrim closes it, as ever.
TEST_F(DailyLogin, ATapMeantForHomeAsThePopupShowsLeavesItOpen) {
    LeaveTodaysLoginsOpen();
    BecomeReturningPlayer();
    Launch();
    SplashScreen::Instance()->GetSceneObject()->Destroy();
    WaitUntil([&] { return IsShowing("DailyLoginAndRewardTabView"); }, "the daily rewards");
    const Ref<RectTransform> store = Find("HomeView.StoreButton")->GetComponent<RectTransform>();
    const Vector2 onStore = store->LocalToScreen(store->GetRect().Center());
    // The popup shows under the scrim of its page's request; the tap comes as soon as that lifts.
    const auto onTheScrim = [&] {
        const Ref<SceneObject> hit = GraphicRaycaster::Raycast(onStore);
        return hit && hit->Path().starts_with("DailyLoginAndRewardTabView/") &&
               Strings::Contains(hit->Path(), "Scrim");
    };
    WaitUntil(onTheScrim, "the popup's scrim where the store was");
    User().TapAt(onStore);
    Settle();
    EXPECT_TRUE(IsShowing("DailyLoginAndRewardTabView")) << DescribeScreen();
    EXPECT_FALSE(IsIn<StoreGameState>());
    User().TapAt(onStore);
    WaitUntilGone("DailyLoginAndRewardTabView");
    EXPECT_FALSE(IsIn<StoreGameState>());
}

// A streak's tab marks the reward that the streak has unlocked, while another tab is chosen, until the reward
// is claimed on the streak's page.
TEST_F(DailyLogin, AStreaksTabMarksItsUnlockedRewardUntilItIsClaimed) {
    StartWithTodaysLoginsOpen();
    WaitForView("DailyLoginView");
    const std::string tabs = "DailyLoginAndRewardTabView.TabScrollRect/DailyLoginAndRewardTabListItem";
    const std::string label = Localize("STREAK_TAB_LABEL");
    std::string streakTab;
    for (size_t index = 0;
         index < FindAll<DailyLoginAndRewardTabListItem>("DailyLoginAndRewardTabView").size(); ++index) {
        const std::string tab = Format("{0}[{1}]", tabs, index);
        if (Text(tab + "._label") == label) {
            streakTab = tab;
        }
    }
    ASSERT_FALSE(streakTab.empty()) << DescribeScreen();
    ASSERT_EQ(Status().streak_rewards(0).rewards_claim_status(0), Serverproto::STREAK_REWARD_UNLOCKED);
    const auto badge = [&] { return Cast<Badge>(Find(streakTab + "._badge")); };
    EXPECT_EQ(badge()->Count(), 1);
    EXPECT_TRUE(IsShowing(streakTab + "._badge"));

    Tap(streakTab + "._button");
    WaitForView("StreakRewardView");
    Tap("StreakRewardView.ClaimButton");
    WaitForView("StreakRewardPopupView");
    Tap("StreakRewardPopupView.CloseHandlers[1]");
    WaitUntilGone("StreakRewardPopupView");
    Tap(tabs + "[0]._button");
    WaitForView("DailyLoginView");
    EXPECT_EQ(Status().streak_rewards(0).rewards_claim_status(0), Serverproto::STREAK_REWARD_CLAIMED);
    EXPECT_EQ(badge()->Count(), 0);
}

TEST_F(DailyLogin, HomeOpensTheCalendarThenTheTrackAndTheStreakAfterEachClaim) {
    BecomeVip();
    StartWithTodaysLoginsOpen();
    EXPECT_THAT(Server().Calls(), Contains("get_daily_login"));
    PhotographAtEveryShape("daily_login_calendar", 900, 0.5f);

    // A new player's calendar starts at its first day, with nothing claimed.
    EXPECT_EQ(Status().days_claimed_this_month(), 0u);
    EXPECT_EQ(Status().starting_day_today(), 1u);
    EXPECT_FALSE(Status().today_claimed());
    const int64_t before = Count(FIRST_DAY_ITEM);
    ClaimToday();
    EXPECT_THAT(Server().Calls(), Contains("claim_daily_login"));
    EXPECT_EQ(Status().days_claimed_this_month(), 1u);
    EXPECT_GT(PlayingFlyups(), 0);
    // The first day's gold, which the VIP bonus pays thrice over.
    EXPECT_EQ(Count(FIRST_DAY_ITEM), before + FIRST_DAY_COUNT);
    EXPECT_EQ(Text("DailyLoginView.DetailsRewardCount"), "x" + std::to_string(3 * FIRST_DAY_COUNT));
    PhotographAtEveryShape("daily_login_vip_bonus", 900, 0.5f);

    Tap("DailyLoginView.ClaimDailyLoginBonusButton");
    EXPECT_THAT(Server().Calls(), Contains("claim_daily_login_bonus"));
    EXPECT_TRUE(Status().today_bonus_granted());
    EXPECT_EQ(Count(FIRST_DAY_ITEM), before + 3 * FIRST_DAY_COUNT);

    // The page has closed, and the popup has moved on to the festival's track.
    WaitForView("DailyRewardView");
    PhotographAtEveryShape("daily_reward_track", 900, 0.5f);
    Tap("DailyRewardView.ClaimButton");
    const auto claim = Server().LastRequest<serverproto::DailyRewardClaimRequest>("claim_daily_reward");
    // A new account's tracks start at their first reward.
    EXPECT_EQ(claim.reward_id(), FESTIVAL_TRACK);
    EXPECT_EQ(claim.reward_index(), 0u);
    EXPECT_GT(PlayingFlyups(), 0);

    // Then the explorer's track, also at its first reward.
    WaitUntilGone("DailyRewardView");
    WaitForView("DailyRewardGridView");
    Tap("DailyRewardGridView.ClaimButton");
    const auto explorer = Server().LastRequest<serverproto::DailyRewardClaimRequest>("claim_daily_reward");
    EXPECT_EQ(explorer.reward_id(), EXPLORER_TRACK);
    EXPECT_EQ(explorer.reward_index(), 0u);
    WaitUntilGone("DailyRewardGridView");
    Settle();
    if (!View("StreakRewardView")) {
        TapText(Localize("STREAK_TAB_LABEL"));
    }
    WaitForView("StreakRewardView");
    Wait(1);
    PhotographAtEveryShape("daily_login_streak", 900, 0.5f);
    // The account's first day is the streak's first.
    EXPECT_EQ(Status().streak_rewards(0).current_streak(), 1u);
    const int64_t gold = Count(FIRST_DAY_ITEM);
    Tap("StreakRewardView.ClaimButton");
    const auto streak = Server().LastRequest<serverproto::ClaimStreakRewardRequest>("claim_streak_reward");
    EXPECT_EQ(streak.reward_index(), 0u);
    WaitForView("StreakRewardPopupView");
    PhotographAtEveryShape("daily_login_streak_reward", 900, 0.5f);
    // The first day's 300 gold, counted once.
    EXPECT_EQ(Count(FIRST_DAY_ITEM), gold + FIRST_STREAK_DAY_GOLD);
    EXPECT_EQ(Status().streak_rewards(0).rewards_claim_status(0), Serverproto::STREAK_REWARD_CLAIMED);
    EXPECT_EQ(Status().streak_rewards(0).rewards_claim_status(1), Serverproto::STREAK_REWARD_LOCKED);

    Tap("StreakRewardPopupView.CloseHandlers[1]");
    WaitUntilGone("StreakRewardPopupView");
    Tap("DailyLoginAndRewardTabView.CloseHandlers[1]");
    WaitUntilGone("DailyLoginAndRewardTabView");
    EXPECT_FALSE(View("StreakRewardView"));
    Tap("HomeView.DailyActivityButton");
    WaitForView("DailyActivityView");
}

TEST_F(DailyLogin, ABoughtTrackWaitsForTomorrowAndAPreviewLeadsToTheStore) {
    // The store opens at level 2.
    SetLevel(10);
    // Today's reward of the explorer's track is claimed already.
    Server().Edit([](Sandbox::World& world) {
        for (serverproto::DailyReward& track : *world.Player().mutable_daily_rewards()) {
            if (track.reward_id() == EXPLORER_TRACK) {
                track.set_reset_time(world.DayEnd());
            }
        }
    });
    StartAtHome();
    EXPECT_FALSE(View("DailyLoginAndRewardTabView"));
    OpenOnTrack(EXPLORER_TRACK);
    WaitForView("DailyRewardGridView");
    PhotographAtEveryShape("daily_reward_grid", 900, 0.5f);
    EXPECT_TRUE(IsShowing("DailyRewardGridView.Timer"));
    Server().ClearCalls();
    Tap("DailyRewardGridView.ClaimButton");
    EXPECT_TRUE(Shows(Localize("DAILY_REWARD_ALREADY_CLAIMED_ALERT")));
    EXPECT_THAT(Server().Calls(), Not(Contains("claim_daily_reward")));

    TapText(Localize("DAILY_REWARD_CHAMPION_TAB"));
    WaitUntil([this] { return IsShowing("DailyRewardGridView.BuyButton"); }, "the champion's offer");
    EXPECT_FALSE(IsShowing("DailyRewardGridView.ClaimButton"));
    PhotographAtEveryShape("daily_reward_preview", 900, 0.5f);
    Tap("DailyRewardGridView.BuyButton");
    WaitForState<StoreGameState>();
}

TEST_F(DailyLogin, AGridScrolledPastTodaysRewardMarksNoOtherDayClaimed) {
    constexpr uint64_t TODAY = 3;
    // Today's logins are claimed, and of the tracks only the month's has today's reward left.
    Server().Edit([](Sandbox::World& world) {
        Sandbox::ClaimTodaysLogins(world);
        serverproto::DailyReward& track = *world.Player().add_daily_rewards();
        track.set_reward_id(VOYAGER_TRACK);
        track.set_reward_index(TODAY);
    });
    LeaveTodaysLoginsOpen();
    StartAtHome();
    WaitForView("DailyRewardGridView");
    // Today's reward goes out of sight, and its row comes back for a later day's.
    const Ref<WrappedScrollRect> list = View<DailyRewardGridView>()->Fields().RewardsScrollRect;
    list->GoToIndex(list->DataCount() - 1);
    Wait(0.5f);
    PhotographAtEveryShape("daily_reward_grid_month", 900, 0.5f);
    Tap("DailyRewardGridView.ClaimButton");
    EXPECT_EQ(Server().LastRequest<serverproto::DailyRewardClaimRequest>("claim_daily_reward").reward_index(),
              TODAY);
    const auto rows = FindAll<DailyRewardGridListItem>("DailyRewardGridView.RewardsScrollRect");
    int checked = 0;
    for (size_t at = 0; at < rows.size(); ++at) {
        if (!rows[at]->IsVisible() || rows[at]->ListItemDataIndex() <= static_cast<int>(TODAY)) {
            continue;
        }
        ++checked;
        EXPECT_FALSE(IsShowing("DailyRewardGridView.RewardsScrollRect/DailyRewardGridListItem[" +
                               std::to_string(at) + "]._claimedState"))
            << "day " << rows[at]->ListItemDataIndex() + 1;
    }
    EXPECT_GT(checked, 0);
}

// The server pays the track's reward, but its answer never comes: once the record is read again the track
// waits for tomorrow, and a tap on its claim asks nothing of the server.
TEST_F(DailyLogin, ATracksClaimWhoseAnswerIsLostWaitsForTomorrowOnceTheRecordIsReadAgain) {
    StartWithTheTracksRewardWaiting();
    WaitForView("DailyRewardView");
    ExpectError("Failed to claim DailyReward");
    LoseTheAnswer({.Call = "claim_daily_reward"}, [this] { Tap("DailyRewardView.ClaimButton"); });
    EXPECT_TRUE(IsShowing("DailyRewardView.Timer")) << "today's reward is claimed";
    Tap("DailyRewardView.ClaimButton");
    EXPECT_TRUE(Shows(Localize("DAILY_REWARD_ALREADY_CLAIMED_ALERT")));
    EXPECT_EQ(CallsOf("claim_daily_reward"), 1u);
}

// The guard reads the track again after its claim's answer was lost: the path is laid afresh, each day once
// and the last at its end, and a tap on a day asks for its details once.
TEST_F(DailyLogin, ATrackReadAgainAfterALostClaimLaysEachDayOnce) {
    StartWithTheTracksRewardWaiting();
    WaitForView("DailyRewardView");
    const auto shownDays = [this] {
        int shown = 0;
        for (const auto& day : FindAll<DailyRewardListItem>("DailyRewardView")) {
            shown += day->GetSceneObject()->IsActiveInHierarchy() ? 1 : 0;
        }
        return shown;
    };
    const int days = shownDays();
    ASSERT_GT(days, 1);
    ExpectError("Failed to claim DailyReward");
    LoseTheAnswer({.Call = "claim_daily_reward"}, [this] { Tap("DailyRewardView.ClaimButton"); });
    ASSERT_TRUE(View("DailyRewardView"));
    EXPECT_EQ(shownDays(), days);
    EXPECT_EQ(View<DailyRewardView>()->Rewards().size(), static_cast<size_t>(days));

    const auto asked = Watch<DInventoryItemListItemAction>();
    Tap("DailyRewardView.FinalDailyRewardListItem._inventoryItem._clickHandler");
    EXPECT_EQ(asked->All<DInventoryItemListItemAction>().size(), 1u);
}

// A claim whose answer was lost, after which the server holds the track past its last tier: the record read
// again is judged as an entry judges it, and the track, with no tier to show, closes as it would not open.
TEST_F(DailyLogin, ATrackReadAgainPastItsLastTierClosesAsItsEntryWould) {
    Server().Override<serverproto::DailyRewardClaimRequest, serverproto::DailyRewardClaimResponse>(
        "claim_daily_reward", [](Sandbox::World& world, const serverproto::DailyRewardClaimRequest& request,
                                 serverproto::DailyRewardClaimResponse& response) {
            Sandbox::Answer(world, "claim_daily_reward", request, response);
            for (serverproto::DailyReward& track : *world.Player().mutable_daily_rewards()) {
                if (track.reward_id() == request.reward_id()) {
                    // No track has this many tiers.
                    track.set_tier_index(std::numeric_limits<int32_t>::max());
                }
            }
        });
    StartWithTheTracksRewardWaiting();
    WaitForView("DailyRewardView");
    ExpectError("Failed to claim DailyReward");
    ExpectError("Daily reward player reward info tier index out of range");
    LoseTheAnswer({.Call = "claim_daily_reward"}, [this] { Tap("DailyRewardView.ClaimButton"); });
    WaitUntilGone("DailyRewardView");
    EXPECT_TRUE(CanTapAnything());
}

// The month's grid read again after its claim's answer was lost: its last day, which the grid keeps apart
// from its list, still asks for its details once a tap.
TEST_F(DailyLogin, AGridReadAgainAfterALostClaimAsksForTheLastDaysDetailsOnce) {
    Server().Edit([](Sandbox::World& world) {
        Sandbox::ClaimTodaysLogins(world);
        world.Player().add_daily_rewards()->set_reward_id(VOYAGER_TRACK);
    });
    LeaveTodaysLoginsOpen();
    StartAtHome();
    WaitForView("DailyRewardGridView");
    ExpectError("Failed to claim DailyReward");
    LoseTheAnswer({.Call = "claim_daily_reward"}, [this] { Tap("DailyRewardGridView.ClaimButton"); });
    ASSERT_TRUE(View("DailyRewardGridView"));
    const auto asked = Watch<DInventoryItemListItemAction>();
    Tap("DailyRewardGridView.FinalDailyRewardGridListItem._inventoryItem._clickHandler");
    EXPECT_EQ(asked->All<DInventoryItemListItemAction>().size(), 1u);
}

TEST_F(DailyLogin, ATabChosenWhileAClaimIsCelebratedStaysChosen) {
    StartWithTheTracksRewardWaiting();
    WaitForView("DailyRewardView");
    Tap("DailyRewardView.ClaimButton");
    EXPECT_THAT(Server().Calls(), Contains("claim_daily_reward"));
    // Before the celebration has closed the page, the player goes back to the calendar's tab.
    ASSERT_TRUE(View("DailyRewardView"));
    TapText(Localize("DAILY_LOGIN_TAB_LABEL"));
    WaitForView("DailyLoginView");
    EXPECT_FALSE(View("DailyRewardView"));
    // The celebration's end does not move the popup on from there.
    Wait(2);
    EXPECT_TRUE(View("DailyLoginView"));
}

/// A claim of the daily login popup: how the page is reached, its button and its request.
struct DailyClaim {
    const char* Name;
    const char* Button;
    const char* Call;
};

class DailyClaimTappedTwice : public DailyLogin, public testing::WithParamInterface<DailyClaim> {
protected:
    void OpenItsPage() {
        const std::string_view name = GetParam().Name;
        if (name == "Today") {
            StartWithTodaysLoginsOpen();
        } else if (name == "AMissedDay") {
            StartWithTodaysLoginsOpen();
            ClaimToday();
            Tap(View<DailyLoginView>()->Slots().at(1)->GetButton());
        } else if (name == "ATrack") {
            StartWithTheTracksRewardWaiting();
            WaitForView("DailyRewardView");
        } else {
            StartAtHome();
            OpenPopup<StreakRewardController>(
                New<StreakRewardController::Context>(Share(Status().streak_rewards(0)), false));
            WaitForView("StreakRewardView");
            Wait(1);
        }
    }
};

// A claim button tapped twice while its answer comes late claims once, whatever page it is on.
TEST_P(DailyClaimTappedTwice, WhileItIsAnsweredIsSentOnce) {
    OpenItsPage();
    Server().ClearCalls();
    TapTwiceWhileTheAnswerIsLate(GetParam().Button, GetParam().Call);
    Wait(2.0f);
    Settle();
    EXPECT_EQ(std::ranges::count(Server().Calls(), GetParam().Call), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Each, DailyClaimTappedTwice,
    testing::Values(DailyClaim{"Today", "DailyLoginView.ClaimDailyLoginButton", "claim_daily_login"},
                    DailyClaim{"AMissedDay", "DailyLoginView.BuyExpiredDailyLoginButton",
                               "buy_expired_daily_login"},
                    DailyClaim{"ATrack", "DailyRewardView.ClaimButton", "claim_daily_reward"},
                    DailyClaim{"AStreak", "StreakRewardView.ClaimButton", "claim_streak_reward"}),
    [](const testing::TestParamInfo<DailyClaim>& info) { return std::string(info.param.Name); });

using DailyClaimAnswerLost = DailyClaimTappedTwice;

// The server makes the claim, but its answer never comes: the record is read again, and the claim is not
// offered to be made again, whatever page it is on.
TEST_P(DailyClaimAnswerLost, IsMadeOnceAndNotSentAgain) {
    OpenItsPage();
    ExpectError("Failed to ");
    LoseTheAnswer({.Call = GetParam().Call}, [this] { Tap(GetParam().Button); });
    if (IsShowing(GetParam().Button)) {
        Tap(GetParam().Button);
        Wait(2.0f);
        Settle();
    }
    EXPECT_EQ(CallsOf(GetParam().Call), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Each, DailyClaimAnswerLost,
    testing::Values(DailyClaim{"Today", "DailyLoginView.ClaimDailyLoginButton", "claim_daily_login"},
                    DailyClaim{"AMissedDay", "DailyLoginView.BuyExpiredDailyLoginButton",
                               "buy_expired_daily_login"},
                    DailyClaim{"AStreak", "StreakRewardView.ClaimButton", "claim_streak_reward"}),
    [](const testing::TestParamInfo<DailyClaim>& info) { return std::string(info.param.Name); });

/// The same claims, answered with an item spent and one at 0 in front of what they give.
class DailyClaimBesideSpending : public DailyClaimTappedTwice {
protected:
    GainsTold AnswerWithSpendingBeside() {
        const std::string call = GetParam().Call;
        if (call == "claim_daily_login") {
            return AnswerWithSpentAndNothingBesideTheGains<serverproto::ClaimDailyLoginRequest,
                                                           serverproto::ClaimDailyLoginResponse>(Server(),
                                                                                                 call);
        }
        if (call == "buy_expired_daily_login") {
            return AnswerWithSpentAndNothingBesideTheGains<serverproto::BuyExpiredDailyLoginRequest,
                                                           serverproto::BuyExpiredDailyLoginResponse>(
                Server(), call);
        }
        if (call == "claim_daily_reward") {
            return AnswerWithSpentAndNothingBesideTheGains<serverproto::DailyRewardClaimRequest,
                                                           serverproto::DailyRewardClaimResponse>(Server(),
                                                                                                  call);
        }
        return AnswerWithSpentAndNothingBesideTheGains<serverproto::ClaimStreakRewardRequest,
                                                       serverproto::ClaimStreakRewardResponse>(Server(),
                                                                                               call);
    }
};

// What a claim spent, and an item that gives nothing, show neither as a reward nor as a flight to the top
// bar: only what it gives flies, and the counts shown are its own.
TEST_P(DailyClaimBesideSpending, OnlyWhatItGivesFliesAndShows) {
    OpenItsPage();
    // Whatever flew as the page opened has landed.
    Wait(3.0f);
    ASSERT_EQ(PlayingFlyups(), 0);
    const GainsTold gains = AnswerWithSpendingBeside();
    Tap(GetParam().Button);
    WaitUntil([&] { return *gains > 0; }, "the claim's answer");
    Wait(0.1f);
    EXPECT_EQ(PlayingFlyups(), *gains);
    Settle();
    const std::vector<std::string> texts = Texts();
    EXPECT_THAT(NumbersBelowZero(texts), testing::IsEmpty());
    EXPECT_THAT(RewardCountsOfNothingOrLess(texts), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Each, DailyClaimBesideSpending,
    testing::Values(DailyClaim{"Today", "DailyLoginView.ClaimDailyLoginButton", "claim_daily_login"},
                    DailyClaim{"AMissedDay", "DailyLoginView.BuyExpiredDailyLoginButton",
                               "buy_expired_daily_login"},
                    DailyClaim{"ATrack", "DailyRewardView.ClaimButton", "claim_daily_reward"},
                    DailyClaim{"AStreak", "StreakRewardView.ClaimButton", "claim_streak_reward"}),
    [](const testing::TestParamInfo<DailyClaim>& info) { return std::string(info.param.Name); });

TEST_F(DailyLogin, AMissedDayIsBoughtBackOnceTodayIsClaimed) {
    StartWithTodaysLoginsOpen();
    ClaimToday();
    // Without the ad bonus's video, the watch button stands for it.
    EXPECT_TRUE(IsShowing("DailyLoginView.WatchVideoButton"));
    const uint64_t days = Status().days_claimed_this_month();
    // The second day went by before the player came: it can be bought back.
    Tap(View<DailyLoginView>()->Slots().at(1)->GetButton());
    EXPECT_TRUE(IsShowing("DailyLoginView.BuyExpiredDailyLoginButton"));
    PhotographAtEveryShape("daily_login_buy_back", 900, 0.5f);
    const int64_t gems = Count(GEMS);
    Tap("DailyLoginView.BuyExpiredDailyLoginButton");
    EXPECT_THAT(Server().Calls(), Contains("buy_expired_daily_login"));
    EXPECT_EQ(Status().days_claimed_this_month(), days + 1);
    EXPECT_EQ(Count(GEMS), gems - 20);

    // A later day only says when it comes.
    Tap(View<DailyLoginView>()->Slots().at(20)->GetButton());
    Tap("DailyLoginView.ClaimDailyLoginButton");
    EXPECT_TRUE(Shows(Localize("DAILY_LOGIN_FUTURE_DAY").substr(0, 8)));
}

// Before today's claim, a missed day behind another cannot be bought back yet, and says which comes first; a
// later day says how soon it comes; the information opens over the calendar and closes again.
TEST_F(DailyLogin, ADayBehindAMissedDayAndADayToComeSayWhatTheyWaitFor) {
    StartWithTodaysLoginsOpen();
    Settle();
    const std::string blocked = "DailyLoginView.BuybackBlockedByPreviousDayLabel";
    EXPECT_FALSE(IsShowing(blocked));
    // The first slot is today's, and the month's first day was missed: the second waits behind it.
    ChooseTheLoginDay(1);
    ASSERT_TRUE(IsShowing(blocked)) << DescribeScreen();
    EXPECT_EQ(Text(blocked), "Buy back day 1 first");
    EXPECT_FALSE(Cast<Button>(Find("DailyLoginView.BuyExpiredDailyLoginButton"))->IsInteractable());
    const auto alerts = Watch<DAlertTextAction>();
    Tap("DailyLoginView.BuyExpiredDailyLoginButton");
    Settle();
    ASSERT_EQ(alerts->All<DAlertTextAction>().size(), 1u);
    EXPECT_EQ(alerts->All<DAlertTextAction>()[0].Text, "Buy back day 1 first");
    EXPECT_THAT(Server().Calls(), Not(Contains("buy_expired_daily_login")));

    const std::string availableIn = "DailyLoginView.AvailableInLabel";
    ChooseTheLoginDay(20);
    EXPECT_FALSE(IsShowing(blocked));
    ASSERT_TRUE(IsShowing(availableIn)) << DescribeScreen();
    const int today = static_cast<int>(Get<PlayerDomainController>()->Record().current_calendar_date().day());
    EXPECT_EQ(Text(availableIn), Format("Ready in {0} days", 20 - today + 1));

    Tap("DailyLoginView.InfoButton");
    EXPECT_TRUE(IsShowing("DailyLoginView.InfoContainer"));
    Tap("DailyLoginView.InfoContainerCloseButton");
    EXPECT_FALSE(IsShowing("DailyLoginView.InfoContainer"));
}

// The day whose reward the details show takes no tap, as a chosen tab: it would show it again. Another day
// takes one, and the day left takes one again.
TEST_F(DailyLogin, TheDayWhoseRewardShowsTakesNoTap) {
    StartWithTodaysLoginsOpen();
    Settle();
    const Ref<DailyLoginView> calendar = View<DailyLoginView>();
    ASSERT_TRUE(calendar);
    const auto takes = [&](int slot) { return calendar->Slots().at(slot)->GetButton()->IsEnabled(); };
    const int shown = calendar->SelectedItem()->Index();
    const int other = shown == 1 ? 2 : 1;
    EXPECT_FALSE(takes(shown));
    EXPECT_TRUE(takes(other));
    ChooseTheLoginDay(other);
    EXPECT_EQ(calendar->SelectedItem()->Index(), other);
    EXPECT_FALSE(takes(other));
    EXPECT_TRUE(takes(shown));
}

TEST_F(DailyLogin, TheVideoBonusPlaysTheAdThenDoublesTodaysReward) {
    StartWithTodaysLoginsOpen();
    const int64_t before = Count(FIRST_DAY_ITEM);
    ClaimToday();
    EXPECT_EQ(Text("DailyLoginView.DetailsRewardCount"), "x" + std::to_string(2 * FIRST_DAY_COUNT));
    // One button offers the video: the watch button is the film on the bonus button, which names the bonus.
    const Rect bonus = OnScreen(Find("DailyLoginView.ClaimDailyLoginBonusButton"));
    const Rect watch = OnScreen(Find("DailyLoginView.WatchVideoButton"));
    EXPECT_EQ(Text("DailyLoginView.ClaimDailyLoginBonusLabel"), Localize("DAILY_LOGIN_BONUS_WATCH"));
    EXPECT_GE(watch.Intersection(bonus).width, watch.width - 1.0f);
    EXPECT_GE(watch.Intersection(bonus).height, watch.height - 1.0f);
    PhotographAtEveryShape("daily_login_video_bonus", 900, 0.5f);
    Tap("DailyLoginView.WatchVideoButton");
    EXPECT_FALSE(Plugins().Ads->CallsOf("show").empty());
    EXPECT_THAT(Server().Calls(), Contains("claim_daily_login_bonus"));
    EXPECT_EQ(Count(FIRST_DAY_ITEM), before + 2 * FIRST_DAY_COUNT);
    EXPECT_TRUE(Status().today_bonus_granted());
    WaitForView("DailyRewardView");
}

// The video's bonus with its answer lost: the server doubles today's reward, the record is read again, and
// the bonus is not offered to be claimed again; the top bar shows the bonus from the record read again, as
// the server holds it.
TEST_F(DailyLogin, AVideoBonusWhoseAnswerIsLostIsNotOfferedAgainOnceTheRecordIsReadAgain) {
    HoldTheGainsToWhatIsKept();
    StartWithTodaysLoginsOpen();
    const int64_t before = Count(FIRST_DAY_ITEM);
    ClaimToday();
    LoseTheAnswer({.Call = "claim_daily_login_bonus"}, [this] { Tap("DailyLoginView.WatchVideoButton"); });
    EXPECT_TRUE(Status().today_bonus_granted());
    EXPECT_EQ(Count(FIRST_DAY_ITEM), before + 2 * FIRST_DAY_COUNT);
    EXPECT_FALSE(Shows(Localize("REWARDED_INTERSTITIAL_SERVER_VALIDATION_ERROR")))
        << "the player is told that a reward the server granted went unconfirmed";
    if (View("DailyLoginView") && IsShowing("DailyLoginView.WatchVideoButton")) {
        ADD_FAILURE() << "the bonus is offered again";
        Tap("DailyLoginView.WatchVideoButton");
        Settle();
    }
    EXPECT_EQ(CallsOf("claim_daily_login_bonus"), 1u);
}

TEST_F(DailyLogin, TheVideoBonusSaysItFetchesTheRewardUntilItsClaimIsAnsweredAndNoLonger) {
    constexpr float CLAIM_LATE_S = 3.0f;
    StartWithTodaysLoginsOpen();
    ClaimToday();
    const std::string waiting =
        Format(Localize("AD_REWARD_VALIDATION_WAIT"),
               static_cast<float>(Get<GamedataDomainController>()->Constants().AdRewardValidationTimeoutS()));
    Server().Inject("claim_daily_login_bonus", Fault::Delay(TimeSpan::FromSeconds(CLAIM_LATE_S)));
    const size_t claimsBefore = CallsOf("claim_daily_login_bonus");
    const Vector2 watch = UiDriver::PointOn(Find("DailyLoginView.WatchVideoButton"));
    User().TapAt(watch);
    WaitUntil([&] { return CallsOf("claim_daily_login_bonus") == claimsBefore + 1; }, "the bonus's claim");
    const TimeSpan claimedAt = Engine::Clock::Elapsed();
    // Until the answer, the text stands over the scrim, and taps reach nothing beneath.
    TapUnderTheScrimUntil(
        [&] { return (Engine::Clock::Elapsed() - claimedAt).TotalSeconds() >= CLAIM_LATE_S - FRAME_S; },
        watch, "the bonus's answer");
    EXPECT_EQ(Text("LoadingScrimView.Label"), waiting);
    EXPECT_EQ(CallsOf("claim_daily_login_bonus"), claimsBefore + 1);
    WaitForView("DailyRewardView");
    Settle();
    EXPECT_FALSE(IsShowing("LoadingScrimView")) << "the waiting text outlived the claim";
}

TEST_F(DailyLogin, AVideoThatNoFeatureClaimsLeavesItsWaitingTextUpOnlyAsLongAsItSays) {
    StartWithTodaysLoginsOpen();
    ClaimToday();
    const auto timeoutS =
        static_cast<float>(Get<GamedataDomainController>()->Constants().AdRewardValidationTimeoutS());
    // No screen claims this reward: its asker has gone.
    Dispatch(DKelvoSdkShowRewardInterstitialAction{Serverproto::StoreBonus});
    WaitUntil([this] { return IsShowing("LoadingScrimView"); }, "the video's end");
    EXPECT_EQ(Text("LoadingScrimView.Label"), Format(Localize("AD_REWARD_VALIDATION_WAIT"), timeoutS));
    Wait(timeoutS - 1.0f);
    EXPECT_TRUE(IsShowing("LoadingScrimView"));
    Wait(2.0f);
    Settle();
    EXPECT_FALSE(IsShowing("LoadingScrimView")) << "nobody waits under the scrim any more";
    EXPECT_TRUE(IsShowing("DailyLoginView.WatchVideoButton"));
}

TEST_F(DailyLogin, TheVideoBonusWhileAnotherVideoIsStillLoadingIsRefusedAndLeavesTheScreenUsable) {
    // The video that home asks for on arrival never comes, so the store's request waits for it.
    Plugins().Ads->AnswersLoads = false;
    StartWithTodaysLoginsOpen();
    ClaimToday();
    Dispatch(DKelvoSdkShowRewardInterstitialAction{Serverproto::StoreBonus});
    Tap("DailyLoginView.WatchVideoButton");
    WaitUntil([this] { return IsShowing("SystemDialogView"); }, "the refusal");
    EXPECT_EQ(Text("SystemDialogView.Text"), Localize("REWARDED_INTERSTITIAL_SERVER_VALIDATION_ERROR"));
    Tap("SystemDialogView.ButtonOne");
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    EXPECT_THAT(Server().Calls(), Not(Contains("claim_daily_login_bonus")));
    EXPECT_TRUE(IsShowing("DailyLoginView.WatchVideoButton"));
    EXPECT_TRUE(Plugins().Ads->CallsOf("show").empty());
}

TEST_F(DailyLogin, AnUnvalidatedBonusGrantsNothingAndLeavesTheBonusOpen) {
    BecomeVip();
    StartWithTodaysLoginsOpen();
    ClaimToday();
    Server().Override<serverproto::ClaimDailyLoginBonusRequest, serverproto::ClaimDailyLoginBonusResponse>(
        "claim_daily_login_bonus",
        [](Sandbox::World&, const auto&, auto& response) { response.set_validated(false); });
    const int64_t before = Count(FIRST_DAY_ITEM);
    ExpectError("Failed to claim daily login bonus");
    Tap("DailyLoginView.ClaimDailyLoginBonusButton");
    EXPECT_THAT(Server().Calls(), Contains("claim_daily_login_bonus"));
    EXPECT_EQ(PlayingFlyups(), 0);
    EXPECT_EQ(Count(FIRST_DAY_ITEM), before);
    EXPECT_FALSE(Status().today_bonus_granted());
}

TEST_F(DailyLogin, APopupThatOpensWhileTodaysClaimIsOnItsWayLeavesItsScrimUp) {
    StartWithTodaysLoginsOpen();
    const int64_t before = Count(FIRST_DAY_ITEM);
    const std::string claim = "DailyLoginView.ClaimDailyLoginButton";
    OpenAPopupUnderALateAnswer(
        {.Call = "claim_daily_login"}, [&] { Tap(claim); }, UiDriver::PointOn(Find(claim)));
    EXPECT_EQ(Count(FIRST_DAY_ITEM), before + FIRST_DAY_COUNT) << "claimed once";
}

TEST_F(DailyLogin, AClaimWhoseAnswerIsLostShowsTodayClaimedOnceTheRecordIsReadAgain) {
    StartWithTodaysLoginsOpen();
    const int64_t before = Count(FIRST_DAY_ITEM);
    // The server grants the day, but its answer comes after the client has given up.
    Server().Inject("claim_daily_login", Sandbox::Fault::Delay(TimeSpan::FromSeconds(9)));
    ExpectError("Failed to claim daily login");
    Tap("DailyLoginView.ClaimDailyLoginButton");
    WaitUntil([this] { return std::ranges::count(Server().Calls(), "player") == 2; },
              "the record read again");
    WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, "the page to settle");
    Settle();

    EXPECT_TRUE(Status().today_claimed());
    EXPECT_EQ(Count(FIRST_DAY_ITEM), before + FIRST_DAY_COUNT);
    EXPECT_FALSE(IsShowing("DailyLoginView.ClaimDailyLoginButton") &&
                 Cast<Button>(Find("DailyLoginView.ClaimDailyLoginButton"))->IsInteractable())
        << "today is not offered again";
    EXPECT_EQ(std::ranges::count(Server().Calls(), "claim_daily_login"), 1);
}

TEST_F(DailyLogin, AStreakClaimWhoseAnswerIsLostIsCountedAndNotOfferedAgainOnceTheRecordIsReadAgain) {
    StartAtHome();
    OpenPopup<StreakRewardController>(
        New<StreakRewardController::Context>(Share(Status().streak_rewards(0)), false));
    WaitForView("StreakRewardView");
    Wait(1);
    const auto reads = std::ranges::count(Server().Calls(), "player");
    // The server grants the streak's first day, but its answer comes after the client has given up on it.
    Server().Inject("claim_streak_reward", Sandbox::Fault::Delay(TimeSpan::FromSeconds(9)));
    ExpectError("Failed to claim streak reward");
    Tap("StreakRewardView.ClaimButton");
    WaitUntil([&] { return std::ranges::count(Server().Calls(), "player") > reads; },
              "the record read again");
    WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, "the streak to settle");
    Settle();
    int64_t gold = 0;
    Server().Edit([&](Sandbox::World& world) { gold = Sandbox::CountOf(world, FIRST_DAY_ITEM); });
    EXPECT_EQ(Count(FIRST_DAY_ITEM), gold);

    // The first day, picked again, offers nothing to claim.
    std::vector<Ref<DailyLoginListItem>> days = FindAll<DailyLoginListItem>("StreakRewardView");
    std::erase_if(days, [](const auto& day) { return !day->GetSceneObject()->IsActiveInHierarchy(); });
    ASSERT_FALSE(days.empty());
    Tap(days.front()->GetButton());
    Settle();
    if (IsShowing("StreakRewardView.ClaimButton") &&
        Cast<Button>(Find("StreakRewardView.ClaimButton"))->IsInteractable()) {
        Tap("StreakRewardView.ClaimButton");
        Settle();
    }
    EXPECT_EQ(std::ranges::count(Server().Calls(), "claim_streak_reward"), 1)
        << "the claim is not offered again";
}

TEST_F(DailyLogin, AFailedTrackClaimLeavesItClaimable) {
    StartWithTheTracksRewardWaiting();
    // Today's login is claimed, so the popup opens on the track that has a reward waiting.
    WaitForView("DailyRewardView");
    Server().Inject("claim_daily_reward", Fault::Fail(Serverproto::BadRequest));
    ExpectError("Failed to claim DailyReward");
    Tap("DailyRewardView.ClaimButton");
    Wait(1);
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    EXPECT_TRUE(View("DailyRewardView"));
    EXPECT_TRUE(Cast<Button>(Find("DailyRewardView.ClaimButton"))->IsInteractable());
    EXPECT_EQ(PlayingFlyups(), 0);
}

// What another of the player's devices claimed while this one showed it claimable is refused as an ordinary
// refusal, which the player is told, never as a claim that a correct client could not have sent: today's
// login, the track's reward and the streak's day, each claimed behind the screen's back.
TEST_F(DailyLogin, AClaimThatAnotherDeviceMadeFirstIsToldAndIsNoClientFault) {
    const auto refusedAndTold = [this](const std::string& call, const std::string& button,
                                       const std::string& error) {
        SCOPED_TRACE(call);
        const auto alerts = Watch<DAlertTextAction>();
        ExpectError(error);
        Tap(button);
        WaitUntil([&] { return !alerts->All<DAlertTextAction>().empty(); }, "the refusal told");
        Settle();
        EXPECT_EQ(std::ranges::count(Server().Calls(), call), 1);
        EXPECT_FALSE(IsShowing("LoadingScrimView"));
    };
    StartWithTodaysLoginsOpen();
    Settle();
    Server().Edit(&Sandbox::ClaimTodaysLogins);
    refusedAndTold("claim_daily_login", "DailyLoginView.ClaimDailyLoginButton",
                   "Failed to claim daily login");

    Server().Edit([](Sandbox::World& world) {
        for (serverproto::DailyReward& track : *world.Player().mutable_daily_rewards()) {
            if (track.reward_id() == FESTIVAL_TRACK) {
                track.set_reset_time(0);
            }
        }
    });
    OpenOnTrack(FESTIVAL_TRACK);
    WaitForView("DailyRewardView");
    Settle();
    Server().Edit([](Sandbox::World& world) {
        for (serverproto::DailyReward& track : *world.Player().mutable_daily_rewards()) {
            if (track.reward_id() == FESTIVAL_TRACK) {
                track.set_reward_index(track.reward_index() + 1);
                track.set_reset_time(world.DayEnd());
            }
        }
    });
    refusedAndTold("claim_daily_reward", "DailyRewardView.ClaimButton", "Failed to claim DailyReward");

    OpenPopup<StreakRewardController>(
        New<StreakRewardController::Context>(Share(Status().streak_rewards(0)), false));
    WaitForView("StreakRewardView");
    Settle();
    Server().Edit([](Sandbox::World& world) {
        world.Player().mutable_daily_login_status()->mutable_streak_rewards(0)->set_rewards_claim_status(
            0, serverproto::STREAK_REWARD_CLAIMED);
    });
    refusedAndTold("claim_streak_reward", "StreakRewardView.ClaimButton", "Failed to claim streak reward");
}

TEST_F(DailyLogin, ATrackClaimWhoseAnswerIsLostIsNotOfferedAgainOnceTheRecordIsReadAgain) {
    StartWithTheTracksRewardWaiting();
    WaitForView("DailyRewardView");
    // The server grants the reward, but its answer comes after the client has given up.
    Server().Inject("claim_daily_reward", Sandbox::Fault::Delay(TimeSpan::FromSeconds(9)));
    ExpectError("Failed to claim DailyReward");
    Tap("DailyRewardView.ClaimButton");
    WaitUntil([this] { return std::ranges::count(Server().Calls(), "player") == 2; },
              "the record read again");
    WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, "the track to settle");
    Settle();

    if (View("DailyRewardView") && IsShowing("DailyRewardView.ClaimButton") &&
        Cast<Button>(Find("DailyRewardView.ClaimButton"))->IsInteractable()) {
        Tap("DailyRewardView.ClaimButton");
        Settle();
    }
    EXPECT_EQ(std::ranges::count(Server().Calls(), "claim_daily_reward"), 1)
        << "the claim is not offered again";
}

TEST_F(Daily, ADayMeantNeverToEndKeepsTheTabOpen) {
    // Put off past the last date, the day's end used to wrap round to 1970 and reload the tab every frame.
    Server().Edit([](Sandbox::World& world) { world.Player().set_day_end_timestamp(UINT64_MAX); });
    StartAtHome();
    OpenActivities();
    const Ref<DailyActivityView> today = View<DailyActivityView>();
    Wait(2.0f);
    EXPECT_TRUE(today);
    EXPECT_TRUE(IsIn<PlayerActivityGameState>());
    // The reset countdown is longer than the 999 days a timer shows: it shows the most it holds, and never
    // the days that are left over a thousand.
    EXPECT_THAT(Text("DailyActivityView.ResetTimerLabel"), testing::HasSubstr("999d 23h"));
}

class AchievementsStanding : public FreshLook {};

// An achievement claimed with its answer lost: the record read again, the list shows each achievement's title
// and description, and the rewards of the one it selects, as the list entered afresh does.
TEST_F(AchievementsStanding, TheAchievementsAfterAClaimWithItsAnswerLostLookAsEnteredAfresh) {
    AllowErrors();
    Server().Edit([](Sandbox::World& world) {
        DoActivity(world, FIRST_STEPS);
        DoActivity(world, SEASONED);
    });
    StartAtHome();
    const std::vector<std::string> way{"HomeView.DailyActivityButton",
                                       "PlayerActivityTabView.TabGroup/Tab[3]"};
    ASSERT_TRUE(ByTheWay(way)());
    WaitForView("AchievementsView");
    TapText("First Steps");
    LoseTheAnswer({.Call = "claim_activity"}, [this] { Tap("AchievementsView.ClaimButton"); });
    EXPECT_FALSE(Get<PlayerDomainController>()->GetActivity(FIRST_STEPS)) << "the claim was read back";
    ExpectAsAfresh("the achievements after a claim with its answer lost", ByTheWay(way));
}

}  // namespace
}  // namespace Taviolo
