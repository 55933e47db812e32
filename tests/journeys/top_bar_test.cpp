#include "engine/core/lists.h"
#include "engine/ui/rect_transform.h"
#include "framework/dispatch/dispatch_system.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/hud/hud_view.h"
#include "home/model/alert_text_actions.h"
#include "home/services/home_service_utility.h"
#include "home/services/hud_controller.h"
#include "home/toasts/player_collection_power_toast.h"
#include "net/services/home_service.h"
#include "player/energy/energy_refresh_controller.h"
#include "player/energy/energy_refresh_view.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/inventory.h"
#include "support/action_log.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::Not;

class TopBar : public Journey {
protected:
    void StartWithTheBar() {
        SetLevel(30);
        StartAtHome();
        Dispatch(DHudShowAction{DHudConfig::Default()});
        Settle();
    }

    Ref<HudItemComponent> SlotOf(uint64_t itemId) const {
        return Lists::FindOrDefault(FindAll<HudItemComponent>("HudView"),
                                    [itemId](const auto& slot) { return slot->ItemContentId() == itemId; });
    }
};

// A slot of the bar whose item has no place of its own to lead to tells what the item is, as one that leads
// to its details does: none takes the tap in silence.
TEST_F(TopBar, ASlotWithNoPlaceOfItsOwnShowsItsItemsDetails) {
    StartWithTheBar();
    for (bool DHudConfig::* flag :
         {&DHudConfig::ClubCurrency, &DHudConfig::TowerCurrency, &DHudConfig::PvpCurrency,
          &DHudConfig::ShardShopCurrency, &DHudConfig::SocialCurrency, &DHudConfig::UnitTrainingMaterials,
          &DHudConfig::SocialFriendFreeGift}) {
        DHudConfig config = DHudConfig::NoHUD();
        config.*flag = true;
        Dispatch(DHudShowAction{config});
        Settle();
        const auto shown = FindAll<HudItemComponent>("HudView");
        ASSERT_EQ(shown.size(), 1U);
        Tap("HudView/HudItemComponent[0]._button");
        WaitForView("InventoryItemDetailsView");
        PressBack();
        WaitUntilGone("InventoryItemDetailsView");
    }
}

// Where no refill is offered the greyed "Max" stands in its place, and a tap on it says why: the energy is
// too near its cap for another, or the day's refills are all bought.
TEST_F(TopBar, TheRefillsGreyedMaxSaysWhyNoRefillIsOffered) {
    struct Case {
        int64_t energy;
        uint64_t bought;
        const char* reasonKey;
    };
    const Case cases[] = {{990, 0, "ENERGY_MAXED"}, {10, 5, "ENERGY_PURCHASES_MAXED"}};
    bool started = false;
    for (const Case& each : cases) {
        Server().Edit([&each](Sandbox::World& world) {
            Sandbox::SetCount(world, Sample::PVE_ENERGY, each.energy);
            Sandbox::FindEnergyTracker(world, Sample::PVE_ENERGY)->set_daily_refreshes_purchased(each.bought);
        });
        if (started) {
            Restart();
        } else {
            StartAtHome();
            started = true;
        }
        OpenPopup<EnergyRefreshController>(New<EnergyRefreshController::Context>(Sample::PVE_ENERGY));
        WaitForView("EnergyRefreshView");
        Settle();
        ASSERT_TRUE(IsShowing("EnergyRefreshView.MaxedButton")) << each.reasonKey;
        EXPECT_FALSE(IsInteractable("EnergyRefreshView.MaxedButton"));
        Server().ClearCalls();
        // A label beside it may say so too: what the tap says is the alert.
        const auto alerts = Watch<DAlertTextAction>();
        Tap("EnergyRefreshView.MaxedButton");
        Settle();
        ASSERT_EQ(alerts->All<DAlertTextAction>().size(), 1U) << each.reasonKey;
        EXPECT_EQ(alerts->All<DAlertTextAction>().front().Text, Localize(each.reasonKey));
        EXPECT_THAT(Server().Calls(), Not(Contains("energy_refresh")));
    }
}

TEST_F(TopBar, AnEnergyRefreshWhoseAnswerIsLostShowsWhatThePlayerHoldsOnceTheRecordIsReadAgain) {
    Give(Sample::GEMS, 1000);
    StartAtHome();
    OpenPopup<EnergyRefreshController>(New<EnergyRefreshController::Context>(Sample::PVE_ENERGY));
    WaitForView("EnergyRefreshView");
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(Sample::GEMS);
    // The server sells the energy, but its answer comes after the client has given up.
    Server().Inject("energy_refresh", Sandbox::Fault::Delay(TimeSpan::FromSeconds(9)));
    Tap("EnergyRefreshView.PurchaseButton");
    WaitUntil([this] { return std::ranges::count(Server().Calls(), "player") == 2; },
              "the record read again");
    WaitUntilGone("EnergyRefreshView");
    Settle();

    int64_t gemsOnServer = 0;
    Server().Edit([&](Sandbox::World& world) { gemsOnServer = Sandbox::CountOf(world, Sample::GEMS); });
    EXPECT_LT(gemsOnServer, gems);
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sample::GEMS), gemsOnServer);
    EXPECT_FALSE(View("LoadingScrimView") && View("LoadingScrimView")->IsShowing());
}

// On a slow network a popup that opens while a purchase is on its way does not lift the purchase's scrim
// when it is ready: the player's taps wait for the answer, and a second tap on Purchase, which would now
// land on the popup above, reaches nothing and sends nothing.
TEST_F(TopBar, APopupThatOpensWhileAPurchaseIsOnItsWayLeavesItsScrimUpUntilTheAnswer) {
    Give(Sample::GEMS, 1000);
    StartAtHome();
    OpenPopup<EnergyRefreshController>(New<EnergyRefreshController::Context>(Sample::PVE_ENERGY));
    WaitForView("EnergyRefreshView");
    const auto first = View<EnergyRefreshView>();
    constexpr float LATE_S = 5;
    Server().Inject("energy_refresh", Sandbox::Fault::Delay(TimeSpan::FromSeconds(LATE_S)));
    const Vector2 purchase = UiDriver::PointOn(first->Fields().PurchaseButton);
    User().TapAt(purchase);
    Wait(0.2f);
    ASSERT_EQ(CallsOf("energy_refresh"), 1u);

    OpenPopup<EnergyRefreshController>(New<EnergyRefreshController::Context>(Sample::GRAND_ENERGY));
    WaitUntil([&] { return View<EnergyRefreshView>() != first; }, "the second popup");
    const auto second = View<EnergyRefreshView>();
    const auto showing = [](const Ref<EnergyRefreshView>& popup) {
        return popup.Get() && popup->IsShowing();
    };
    Wait(0.5f);
    ASSERT_TRUE(showing(first)) << "the purchase was answered before the popup came";
    const auto scrim = View("LoadingScrimView");
    EXPECT_TRUE(scrim && scrim->IsShowing()) << "the popup's start took away the purchase's scrim";
    for (const auto& popup : {first, second}) {
        EXPECT_FALSE(UiDriver::IsReachable(popup->Fields().PurchaseButton));
        EXPECT_FALSE(UiDriver::IsReachable(popup->Fields().CloseHandlers.at(0)));
    }
    User().TapAt(purchase);
    Wait(0.1f);
    User().TapAt(purchase);
    Wait(LATE_S);
    Settle();

    EXPECT_EQ(CallsOf("energy_refresh"), 1u) << "a tap under the scrim sent a second purchase";
    EXPECT_FALSE(View("LoadingScrimView") && View("LoadingScrimView")->IsShowing());
    EXPECT_FALSE(showing(first)) << "the answer closes the popup that asked";
    ASSERT_TRUE(showing(second));
    EXPECT_TRUE(UiDriver::CanReach(second->Fields().CloseHandlers.at(0)));
}

// The back key under the scrim of a purchase on its way closes nothing, as a tap there would not: the popup
// stays until the answer closes it, and the scrim goes with that answer.
TEST_F(TopBar, TheBackKeyLeavesAPopupWhosePurchaseIsOnItsWay) {
    Give(Sample::GEMS, 1000);
    StartAtHome();
    OpenPopup<EnergyRefreshController>(New<EnergyRefreshController::Context>(Sample::PVE_ENERGY));
    WaitForView("EnergyRefreshView");
    const auto popup = View<EnergyRefreshView>();
    constexpr float LATE_S = 5;
    Server().Inject("energy_refresh", Sandbox::Fault::Delay(TimeSpan::FromSeconds(LATE_S)));
    Tap("EnergyRefreshView.PurchaseButton");
    Wait(0.2f);
    ASSERT_TRUE(IsShowing("LoadingScrimView"));
    User().PressBack();
    Wait(1);
    User().PressBack();
    Wait(0.5f);
    EXPECT_TRUE(popup && popup->IsShowing()) << "the back key closed a popup under its purchase's scrim";
    EXPECT_TRUE(IsShowing("HomeView"));

    Wait(LATE_S);
    Settle();
    EXPECT_EQ(CallsOf("energy_refresh"), 1u);
    EXPECT_FALSE(View("EnergyRefreshView")) << "the answer closes the popup that asked";
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    EXPECT_TRUE(UiDriver::CanReach(Find("HomeView.BattleButton")));
}

TEST_F(TopBar, AnEnergyVideoWhoseRewardAnswerIsLostShowsTheEnergyOnceTheRecordIsReadAgain) {
    StartAtHome();
    OpenPopup<EnergyRefreshController>(New<EnergyRefreshController::Context>(Sample::PVE_ENERGY));
    WaitForView("EnergyRefreshView");
    const int64_t energy = Get<PlayerDomainController>()->GetItemCount(Sample::PVE_ENERGY);
    // The server grants the video's energy, but its answer never comes: the client gives up after a minute.
    Server().LoseNextChangeOf("ad_rewarded_energy");
    ExpectError("Failed ad rewarded energy for energy");
    Tap("EnergyRefreshView.BonusButton");
    Wait(61.0f);
    EXPECT_EQ(Server().LostChanges(), 1u);
    WaitUntil([this] { return std::ranges::count(Server().Calls(), "player") == 2; },
              "the record read again");
    Settle();
    EXPECT_FALSE(Shows(Localize("REWARDED_INTERSTITIAL_SERVER_VALIDATION_ERROR")))
        << "the player is told that a reward the server granted went unconfirmed";

    int64_t energyOnServer = 0;
    Server().Edit(
        [&](Sandbox::World& world) { energyOnServer = Sandbox::CountOf(world, Sample::PVE_ENERGY); });
    EXPECT_GT(energyOnServer, energy);
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sample::PVE_ENERGY), energyOnServer);
    // The reward shows as its answer would have shown it, over the popup, which stays open.
    WaitForView("AdRewardView");
    EXPECT_THAT(Texts("AdRewardView.RewardsScrollRect/InventoryItemListItem[0]"),
                testing::Contains(std::to_string(energyOnServer - energy)))
        << DescribeScreen();
    Tap("AdRewardView.CloseHandlers[0]");
    WaitUntilGone("AdRewardView");
    EXPECT_TRUE(IsShowing("EnergyRefreshView")) << "a video's reward leaves the popup open";
    EXPECT_EQ(
        Get<PlayerDomainController>()->GetPlayerEnergyTracker(Sample::PVE_ENERGY)->daily_ad_reward_count(),
        1u);
    EXPECT_FALSE(View("LoadingScrimView") && View("LoadingScrimView")->IsShowing());
}

TEST_F(TopBar, ARewardFliesUpAndIsCounted) {
    StartWithTheBar();
    EXPECT_EQ(Get<HudController>()->GetHudShownItemsCount(), 3);
    const auto gold = SlotOf(Sample::GOLD)->GetComponentInChildren<TallyLabelSigned>();
    const int64_t before = gold->GetCurrentValue();

    const auto delta = NewMessage<Serverproto::InventoryDelta>();
    delta->add_items()->set_id(Sample::GOLD);
    delta->mutable_items(0)->set_count(1000);
    Dispatch(DInventoryDeltaAction{delta});
    Dispatch(DHudFlyupPosAction{Sample::GOLD, 1000, {600, 300, 0}});
    Dispatch(DHudFlyupPosAction{Sample::ABILITY_PAGE, 3, {600, 300, 0}});
    Wait(0.5f);
    Screenshot("top_bar_flyup");
    EXPECT_EQ(
        Lists::Count(FindAll<ParticleFlyup>("HudView"), [](const auto& flyup) { return flyup->IsPlaying(); }),
        2);
    EXPECT_GT(gold->GetCurrentValue(), before);
    EXPECT_LT(gold->GetCurrentValue(), before + 1000);
    Wait(1);
    EXPECT_EQ(gold->GetCurrentValue(), before + 1000);
}

TEST_F(TopBar, AlertsFollowEachOtherUntilASingleOneCutsIn) {
    StartAtHome();
    Dispatch(DAlertTextSequenceAction{{"First", "Second", "Third"}});
    WaitForText("Second");
    Dispatch(DAlertTextAction{.Text = "{0} keys are missing", .Arg0 = 3});
    EXPECT_TRUE(Shows("3 keys are missing"));
    Wait(2);
    EXPECT_FALSE(View("AlertTextView"));
}

TEST_F(TopBar, RisesOfPowerShareOneToast) {
    StartWithTheBar();
    Dispatch(DPlayerCollectionPowerUpdatedAction{100, 90});
    EXPECT_FALSE(View("ToastView"));
    Dispatch(DPlayerCollectionPowerUpdatedAction{100, 150});
    Dispatch(DPlayerCollectionPowerUpdatedAction{150, 420});
    EXPECT_EQ(FindAll<PlayerCollectionPowerToast>("ToastView").size(), 1);
    Wait(0.9f);
    Screenshot("power_toast");
    WaitUntil([this] { return Lists::Contains(Texts("ToastView"), "420"); });
    WaitUntilGone("ToastView");
}

TEST_F(TopBar, CachedSectionsOfHomeAreNotAskedForAgain) {
    StartAtHome();
    const auto fetch = [this] {
        Get<HomeServiceUtility>()->FetchHomeData(nullptr);
        Settle();
        return Get<HomeServiceUtility>()->BuildHomeRequest();
    };
    const auto request = fetch();
    EXPECT_THAT(Server().Calls(), Contains("home"));
    EXPECT_FALSE(request->has_home_club_donations());
    EXPECT_TRUE(request->has_home_pvp());
    Get<Serverproto::HomeService>()->Home(request, {});
    EXPECT_FALSE(request->has_home_pvp());
    Settle();
}

// The bar's slots and fly-ups are a fixed pool: what is offered beyond it is refused, each item shows once,
// and a reward flies to its slot, or to the bag when the bar does not show it.
TEST_F(TopBar, TheBarShowsEachItemOnceAndNoMoreThanItsSlots) {
    StartWithTheBar();
    const auto counts = New<ActionLog<DHudItemsCount>>();
    Get<DispatchSystem>()->Register(&*counts);
    DHudConfig everything = DHudConfig::Default();
    for (bool DHudConfig::* flag :
         {&DHudConfig::ShardShopCurrency, &DHudConfig::SocialCurrency, &DHudConfig::PvpCurrency,
          &DHudConfig::TowerCurrency, &DHudConfig::ClubCurrency, &DHudConfig::ClubDungeonCurrency,
          &DHudConfig::GrandCampaignCurrency, &DHudConfig::GrandCampaignEnergy,
          &DHudConfig::UnitTrainingMaterials}) {
        everything.*flag = true;
    }
    // Gold again as a custom item: the bar already shows it.
    everything.AppendCustomData(Get<GamedataDomainController>()->GetInventoryItem(Sample::GOLD));
    Dispatch(DHudShowAction{everything});
    Settle();
    const auto shown = Lists::Filter(FindAll<HudItemComponent>("HudView"), [](const auto& slot) {
        return slot->GetSceneObject()->IsActiveInHierarchy();
    });
    EXPECT_EQ(shown.size(), HudView::MAX_FLYUPS);
    EXPECT_EQ(Get<HudController>()->GetHudShownItemsCount(), HudView::MAX_FLYUPS);
    ASSERT_FALSE(counts->All<DHudItemsCount>().empty());
    EXPECT_EQ(counts->All<DHudItemsCount>().back().ItemsCount, HudView::MAX_FLYUPS);
    std::set<uint64_t> ids;
    for (const auto& slot : shown) {
        EXPECT_TRUE(ids.insert(slot->ItemContentId()).second) << slot->ItemContentId() << " shows twice";
    }
    Get<DispatchSystem>()->Unregister(&*counts);

    Dispatch(DHudShowAction{DHudConfig::Default()});
    Settle();
    // The fly-ups stand under a root that shows only while one flies.
    std::vector<Ref<ParticleFlyup>> flyups;
    const auto playing = [this, &flyups] {
        if (IsShowing("HudView.ParticleFlyupCanvasRoot")) {
            flyups = FindAll<ParticleFlyup>("HudView");
        }
        return Lists::Count(flyups, [](const auto& flyup) { return flyup->IsPlaying(); });
    };
    Dispatch(DHudFlyupPosAction{Sample::GOLD, -1, {600, 300, 0}});
    EXPECT_EQ(playing(), 0) << "a negative count flies nothing";
    Dispatch(DHudFlyupPosAction{Sample::GOLD, 0, {600, 300, 0}});
    EXPECT_EQ(playing(), 0) << "a count of 0 gives nothing, and flies nothing";
    Dispatch(DHudFlyupPosAction{Sample::GOLD, 1, {600, 300, 0}});
    EXPECT_EQ(playing(), 1) << "a gain flies";
    const auto bag = Cast<RectTransform>(Find("HudView.InventoryFlyupTweenRoot")->GetTransform());
    const float hidden = bag->AnchoredPosition().y;
    for (int more = 0; more < HudView::MAX_FLYUPS; ++more) {
        Dispatch(DHudFlyupPosAction{Sample::ABILITY_PAGE, 1, {600, 300, 0}});
    }
    EXPECT_EQ(playing(), HudView::MAX_FLYUPS) << "the ninth is dropped";
    Wait(0.5f);
    EXPECT_LT(bag->AnchoredPosition().y, hidden) << "the bag slides in for what the bar does not show";
    Dispatch(DHudHideAction{});
    EXPECT_EQ(playing(), 0) << "hiding the bar stops its fly-ups";
}

// A slot that changes its item shows the new item's count at once; a later change of that item counts up,
// for longer the larger it is.
TEST_F(TopBar, ASlotJumpsToANewItemsCountAndCountsItsChanges) {
    StartWithTheBar();
    DHudConfig towers = DHudConfig::NoCurrencyAndEnergy();
    towers.TowerCurrency = true;
    Dispatch(DHudShowAction{towers});
    Settle();
    const uint64_t towerCoins = Get<GamedataDomainController>()->CurrencyIds().Tower();
    const auto slot = SlotOf(towerCoins);
    ASSERT_TRUE(slot);
    const auto label = slot->GetComponentInChildren<TallyLabelSigned>();
    EXPECT_FALSE(label->IsTallying());
    EXPECT_EQ(label->GetCurrentValue(), Get<PlayerDomainController>()->GetItemCount(towerCoins));

    const auto delta = NewMessage<Serverproto::InventoryDelta>();
    delta->add_items()->set_id(towerCoins);
    delta->mutable_items(0)->set_count(1000);
    Dispatch(DInventoryDeltaAction{delta});
    EXPECT_TRUE(label->IsTallying());
    EXPECT_NEAR(label->TallyDurationRemaining(), std::log(1000.0f) / std::log(200.0f), 0.05f);
}

}  // namespace
}  // namespace Taviolo
