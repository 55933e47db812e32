// The daily rewards: the activities screen's daily and achievements tabs, the energy gifts, the daily PvP
// star reward and the daily login popup.

#include <gmock/gmock.h>

#include "engine/core/lists.h"
#include "engine/render/screen.h"
#include "events/daily/activities/daily_activity_view.h"
#include "events/daily/widgets/daily_pvp_reward_helper.h"
#include "events/daily/widgets/daily_pvp_reward_widget.h"
#include "framework/time/chronos.h"
#include "framework/widgets/particle_flyup.h"
#include "home/activities/achievements_view.h"
#include "home/activities/player_activity_choose_reward_view.h"
#include "home/activities/player_activity_game_state.h"
#include "home/widgets/player_activity_list_item.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/inventory.h"
#include "store/screen/store_game_state.h"
#include "support/action_log.h"
#include "support/engine/test_content.h"
#include "support/journey.h"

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
constexpr uint64_t GEMS = 2;
constexpr uint64_t PVE_ENERGY = 50;
constexpr uint64_t DAILY_PVP_TASK = 20001;

class Daily : public Journey {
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

    void Photograph(const std::string& name) {
        const int nativeWidth = Screen::NativeWidth();
        const int nativeHeight = Screen::NativeHeight();
        for (const auto& [shape, width] : {std::pair{"16x9", 1600}, {"20x9", 2000}, {"4x3", 1200}}) {
            Screen::SetNativeSize(width, 900);
            Wait(0.5f);
            Screenshot(name + "_" + shape);
        }
        Screen::SetNativeSize(nativeWidth, nativeHeight);
    }
};

TEST_F(Daily, ACompleteActivityIsClaimedCelebratedAndLeavesTheList) {
    StartAtHome();
    OpenActivities();
    Photograph("daily_activities");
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
    Photograph("daily_complete_all");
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
    StartAtHome();
    OpenAchievements();
    Photograph("achievements");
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
    const int level = Get<PlayerDomainController>()->Record().level();
    TapText("Smith's Apprentice");
    Tap("DailyActivityView.ClaimButton");
    WaitForView("PlayerLevelUpView");
    Screenshot("daily_level_up");
    EXPECT_GT(Get<PlayerDomainController>()->Record().level(), level);
}

TEST_F(Daily, AnUnvalidatedAchievementClaimLeavesItInPlace) {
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
    WaitForState<StoreGameState>();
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
    EXPECT_FALSE(IsShowing("HomeView/DailyPvpRewardWidget._claimLabel"));
    Tap("HomeView/DailyPvpRewardWidget._button");
    EXPECT_TRUE(Shows(Localize("DAILY_PVP_REWARD_NOT_READY_ALERT")));

    const auto log = New<ActionLog<DDailyPvpRewardAction>>();
    Get<DispatchSystem>()->Register(log.Get());
    helper->TickUpdate();
    EXPECT_TRUE(log->All<DDailyPvpRewardAction>().empty());
    const uint64_t dayEnd = Get<PlayerDomainController>()->Record().day_end_timestamp();
    Skip(Chronos::FromServerTimestampS(static_cast<int64_t>(dayEnd)) - Chronos::SyncedRealTimeUtc() +
         TimeSpan::FromSeconds(1));
    helper->TickUpdate();
    helper->TickUpdate();
    const auto raised = log->All<DDailyPvpRewardAction>();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].ActionType, DDailyPvpRewardAction::Type::Refresh);
    Get<DispatchSystem>()->Unregister(log.Get());
}

TEST_F(Daily, TheDailyTabStartsOverOnceTheDayHasEnded) {
    StartAtHome();
    OpenActivities();
    const Ref<DailyActivityView> today = View<DailyActivityView>();
    const uint64_t dayEnd = Get<PlayerDomainController>()->Record().day_end_timestamp();
    // Within the grace after the day's end the tab stays as it is.
    Skip(Chronos::FromServerTimestampS(static_cast<int64_t>(dayEnd)) - Chronos::SyncedRealTimeUtc() +
         TimeSpan::FromSeconds(2));
    Wait(0.5f);
    EXPECT_TRUE(today);
    Skip(TimeSpan::FromSeconds(5));
    WaitUntil([&today] { return !today; }, "the day's tab to close");
    WaitForView("DailyActivityView");
    EXPECT_TRUE(IsIn<PlayerActivityGameState>());
    EXPECT_GT(Get<PlayerDomainController>()->Record().day_end_timestamp(), dayEnd);
}

}  // namespace
}  // namespace Taviolo
