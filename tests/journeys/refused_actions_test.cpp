// Every purchase and claim that a player taps, refused by the server with each code that its handler returns
// and with one that none returns: the player is told why or led on, no scrim stays, nothing is taken or
// granted and the client counts everything as the server holds it, and the button, where it still shows,
// takes a tap again that is granted once.
//
// CI plays each action with one of its codes, by its place in the table; `scripts/soak` plays every code of
// every action with REFUSED_ACTIONS=all. REFUSED_ACTION=Name plays every code of one.
//
// The same actions are played with their answers lost: the server makes the call, the client hears nothing,
// reads the record again, and shows what the server made.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/format.h"
#include "events/daily/login/daily_login_list_item.h"
#include "events/daily/streaks/streak_reward_view.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "pve/campaign/map/campaign_reward_tile.h"
#include "pve/campaign/map/campaign_world.h"
#include "pve/model/campaign_address.h"
#include "pve/tower/screen/tower_scene.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/core/world.h"
#include "sandbox/events/daily_login.h"
#include "sandbox/events/event_content.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/pve/tower_content.h"
#include "sandbox/units/sample_upgrades.h"
#include "support/event_ways.h"
#include "support/refused_actions.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

constexpr const char* PACK_TILE = "StoreView.MediumStoreItemScrollRect/StoreItemWidget[{0}]";
constexpr int MAX_PACK_TILES = 8;
constexpr const char* FRIEND_ROW = "FriendsView.FriendsScrollRect/FriendListItem[0]";
constexpr int PACKS_TAB = 1;
constexpr int GEMS_TAB = 2;
constexpr int TOWER_SHIPMENT_TAB = 1;
constexpr int64_t PLENTY_OF_GOLD = 20000;
constexpr int SEASON_PASS_LEVEL = 8;
constexpr uint64_t SEASON_POINTS = 41;
constexpr int64_t SEASON_POINTS_HELD = 350;
constexpr int64_t GEMS_FOR_THE_PASS = 2000;
/// The daily login track that the festival adds.
constexpr uint64_t FESTIVAL_TRACK = 23101;
/// The level from which home shows the inbox.
constexpr int INBOX_LEVEL = 5;
/// The level from which home opens the social screens.
constexpr int SOCIAL_LEVEL = 6;
constexpr float STREAK_SETTLES_S = 1.0f;
/// The level from which the events are open.
constexpr int EVENTS_LEVEL = 9;
constexpr int TOWERS_LEVEL = 10;
const DCampaignAddress FIRST_BATTLE{BattleWays::HERO_CAMPAIGN, 0, 0, 0};
constexpr uint32_t THREE_STARS = 3;
constexpr const char* FIRST_BATTLES_TITLE = "First Steps";
/// The chest on the heroes' first map, and the activity that fills it.
const DCampaignAddress FIRST_CHEST{BattleWays::HERO_CAMPAIGN, 0, 3, 0};
constexpr uint64_t FIRST_CHESTS_ACTIVITY = 10201;
constexpr float MAP_SCROLLS_S = 2.0f;
constexpr uint64_t TOWERS_LAST_FLOOR = 5;
constexpr uint64_t TOWERS_BEST_FLOOR = 3;
constexpr uint32_t TIMES_THAT_EARN_THE_LOOT = 2;
constexpr float LIST_SETTLES_S = 0.3f;
/// The daily hunt's last tier, and the row of its chest, which follows a row for each tier and its chest.
constexpr int HUNTS_LAST_TIER = 2;
constexpr int HUNTS_CHEST_ROW = 3;
/// A code that the sandbox takes for a gift of gold.
constexpr const char* REDEMPTION_CODE = "TAVIOLO2027";

class RefusedActionsOf : public RefusedActions, public testing::WithParamInterface<std::string> {
public:
    /// An action: how the player comes to it, from the start to its buttons, and the call that it sends.
    struct Row {
        Action (RefusedActionsOf::*Reach)();
        std::string Call;
    };
    /// Each action, by name.
    static const std::map<std::string, Row>& Rows() {
        static const std::map<std::string, Row> rows{
            {"StoreGoldPack", {&RefusedActionsOf::StoreGoldPack, "buy_store_item"}},
            {"StoreGemPack", {&RefusedActionsOf::StoreGemPack, "buy_store_item"}},
            {"StoreFreeOffer", {&RefusedActionsOf::StoreFreeOffer, "buy_store_item"}},
            {"StoreVideoOffer", {&RefusedActionsOf::StoreVideoOffer, "buy_store_item"}},
            {"StoreFriendGift", {&RefusedActionsOf::StoreFriendGift, "friend_gift_select"}},
            {"ShipmentOffer", {&RefusedActionsOf::ShipmentOffer, "buy_shipment_item"}},
            {"ShipmentWhole", {&RefusedActionsOf::ShipmentWhole, "buy_all_shipment_items"}},
            {"ShipmentRefresh", {&RefusedActionsOf::ShipmentRefresh, "refresh_shipment"}},
            {"SeasonPassLevel", {&RefusedActionsOf::SeasonPassLevel, "buy_passport_season_level"}},
            {"SeasonPassActivity", {&RefusedActionsOf::SeasonPassActivity, "claim_activity"}},
            {"SeasonPassGold", {&RefusedActionsOf::SeasonPassGold, "buy_store_item"}},
            {"DailyLogin", {&RefusedActionsOf::DailyLogin, "claim_daily_login"}},
            {"DailyLoginMissedDay", {&RefusedActionsOf::DailyLoginMissedDay, "buy_expired_daily_login"}},
            {"DailyTrack", {&RefusedActionsOf::DailyTrack, "claim_daily_reward"}},
            {"DailyActivity", {&RefusedActionsOf::DailyActivity, "claim_activity"}},
            {"DailyEnergyGift", {&RefusedActionsOf::DailyEnergyGift, "claim_energy_gift"}},
            {"Achievement", {&RefusedActionsOf::Achievement, "claim_activity"}},
            {"InboxAttachments", {&RefusedActionsOf::InboxAttachments, "mark_inbox_message_as_claimed"}},
            {"DailyLoginBonus", {&RefusedActionsOf::DailyLoginBonus, "claim_daily_login_bonus"}},
            {"DailyStreak", {&RefusedActionsOf::DailyStreak, "claim_streak_reward"}},
            {"EventMilestone", {&RefusedActionsOf::EventMilestone, "claim_event_milestone_reward"}},
            {"EventChest", {&RefusedActionsOf::EventChest, "claim_event_reward_chest"}},
            {"EnergyRefill", {&RefusedActionsOf::EnergyRefill, "energy_refresh"}},
            {"EnergyVideo", {&RefusedActionsOf::EnergyVideo, "ad_rewarded_energy"}},
            {"RedemptionCode", {&RefusedActionsOf::RedemptionCode, "redeem_redemption_code"}},
            {"TowerLoot", {&RefusedActionsOf::TowerLoot, "claim_tower_progression_loot"}},
            {"TowerAutoWin", {&RefusedActionsOf::TowerAutoWin, "tower_auto_win"}},
            {"TowerRestart", {&RefusedActionsOf::TowerRestart, "refresh_tower"}},
            {"CampaignInstantWin", {&RefusedActionsOf::CampaignInstantWin, "instant_battle"}},
            {"CampaignChest", {&RefusedActionsOf::CampaignChest, "claim_activity"}},
            {"GemsForPages", {&RefusedActionsOf::GemsForPages, "convert_gems_to_currency"}},
        };
        return rows;
    }

    /// The cases: CI plays each action with one code.
    static std::vector<std::string> Cases() {
        return CasesOf(Rows(), {"REFUSED_ACTIONS", "REFUSED_ACTION", {}});
    }

protected:
    /// A player past the level that opens the season pass, with points to spend on it.
    void StartInTheSeason() {
        SetLevel(SEASON_PASS_LEVEL);
        Give(SEASON_POINTS, SEASON_POINTS_HELD);
        StartAtHome();
    }

    /// Today's login claimed on the calendar, which then offers its bonus.
    void ClaimToday() {
        Tap("DailyLoginView.ClaimDailyLoginButton");
        WaitUntil([this] { return IsShowing("DailyLoginView.ClaimDailyLoginBonusButton"); }, "the bonus");
    }

    /// A player whose refills and videos of energy are open, on a campaign's map, whose top bar counts
    /// energy: its popup of refills, from the energy's counter.
    void OpenTheEnergyRefill() {
        Server().Edit([](Sandbox::World& world) {
            Sandbox::Unlock(world, Gamedata::LockableFeature::AdRewardedEnergy);
            Sandbox::Unlock(world, Gamedata::LockableFeature::BonusGenerateEnergy);
        });
        StartAsCollector();
        OpenCampaignFromHome(HERO_CAMPAIGN);
        TapTheTopBarsItem(Sample::PVE_ENERGY);
        WaitForView("EnergyRefreshView");
    }

    /// A climber strong enough for the tower, at its first map as `status` leaves it, once its intro has
    /// played.
    void OpenTheTowersFirstMap(const std::function<void(serverproto::TowerStatus&)>& status) {
        SetLevel(TOWERS_LEVEL);
        Server().Edit([&status](Sandbox::World& world) {
            RaiseToWinning(world);
            serverproto::TowerIdentifier first;
            first.set_tower_id(Sandbox::STANDARD_TOWER_ID);
            first.set_map_id(0);
            status(Sandbox::OpenTowerMap(world, first));
        });
        StartAtHome();
        Tap("HomeView.TowerButton");
        WaitForView("TowerSelectView");
        Tap("TowerSelectView.TowerListScrollRect/TowerSelectListItem[0]");
        WaitForView("TowerView");
        WaitUntil(
            [] {
                const Ref<TowerScene> scene = InScenes<TowerScene>();
                return scene && !scene->IsPlayingIntroAnimation();
            },
            "the tower's intro");
        Settle();
    }

    /// On the store's shelf of packs, the tile whose name is that text, by its path.
    std::string PackTileNamed(const std::string& name) {
        for (int tile = 0; tile < MAX_PACK_TILES; ++tile) {
            const std::string path = Format(PACK_TILE, tile);
            const std::vector<std::string> texts = IsShowing(path) ? Texts(path) : std::vector<std::string>();
            if (std::ranges::find(texts, name) != texts.end()) {
                return path;
            }
        }
        ADD_FAILURE() << "The shelf shows no " << name << ". " << DescribeScreen();
        return Format(PACK_TILE, 0);
    }

    // The actions.

    /// A pack for gold, whose price asks for a second tap to confirm.
    Action StoreGoldPack() {
        StartAsCollector();
        OpenTheStore(PACKS_TAB);
        const std::string price =
            PackTileNamed(Localize("STORE_PACK_HERO_CHEST")) + "._buyButtons._buyWithIngameCurrencyButton";
        return {.Taps = {price, price}};
    }

    /// The day's free offer on the packs' shelf, taken by its Get.
    Action StoreFreeOffer() {
        StartAsCollector();
        OpenTheStore(PACKS_TAB);
        return {.Taps = {Press::Reading(Localize("STORE_BUY_FREE_ITEM_BUTTON"))}};
    }

    /// The packs' offer that a video pays for, taken once the video has played.
    Action StoreVideoOffer() {
        StartAsCollector();
        OpenTheStore(PACKS_TAB);
        return {.Taps = {Press::Reading(Localize("STORE_WATCH_VIDEO_BUTTON"))}};
    }

    /// The store's gift for a friend, bought from the friend's row: the store names the friend to the server
    /// before the phone's store takes the payment.
    Action StoreFriendGift() {
        SetLevel(SOCIAL_LEVEL);
        StartAtHome();
        Tap("HomeView.SocialButton");
        WaitForView("SocialTabView");
        Tap("SocialTabView.FriendsTab");
        WaitForView("FriendsView");
        const std::string gift = std::string(FRIEND_ROW) + "._utilityButton";
        WaitUntil([&] { return IsShowing(gift); }, "the friends' rows");
        Settle();
        Tap(gift);
        WaitForView("StoreItemDetailsView");
        Settle();
        return {.Taps = {"StoreItemDetailsView.BuyButtons._buyWithRealCurrencyButton"}, .LeadsOn = true};
    }

    /// Gems for money: the phone's store takes the payment, and the server grants what it proves.
    Action StoreGemPack() {
        StartAsCollector();
        OpenTheStore(GEMS_TAB);
        return {.Taps = {PackTileNamed(Localize("STORE_PACK_STARTER_GEMS")) +
                         "._buyButtons._buyWithRealCurrencyButton"},
                // Paid for already, the purchase is sent again by the client, and a new one waits for it.
                .IsTappedAgain = false};
    }

    /// The day's first offer of the arena's shipment, bought from its popup.
    Action ShipmentOffer() {
        StartAsCollector();
        OpenTheShipments();
        // The popup closes as the purchase goes: the offer's row opens it again.
        return {
            .Taps = {"ShipmentView.ItemsScrollRect/ShipmentListItem[0]", "InventoryItemBuyView.BuyButton"}};
    }

    /// A VIP's purchase of the tower's shipment whole, once confirmed.
    Action ShipmentWhole() {
        Give(Sample::GOLD, PLENTY_OF_GOLD);
        StartAsCollector(&CollectionWays::MakeVip);
        OpenTheShipments();
        Tap(Format("ShipmentView.TabGroup/Tab[{0}]", TOWER_SHIPMENT_TAB));
        return {.Taps = {"ShipmentView.BuyAllButton", "ShipmentView.BuyAllConfirmButton"}};
    }

    /// New offers for the arena's shipment, for gems, once the price is confirmed.
    Action ShipmentRefresh() {
        StartAsCollector();
        OpenTheShipments();
        return {.Taps = {"ShipmentView.PurchaseRefreshButton", "DialogView.CostButtonOne"}};
    }

    /// A level of the season pass, for gems, once confirmed.
    Action SeasonPassLevel() {
        StartInTheSeason();
        Tap("HomeView.PassportActivityButton");
        WaitForView("PassportSeasonLevelsView");
        return {.Taps = {Press::Reading("Buy"), Press::Reading(Localize("BUTTON_CONFIRM"))}};
    }

    /// A season's activity done, chosen in the pass's list and claimed.
    Action SeasonPassActivity() {
        constexpr uint64_t SEASONS_BATTLES_WON = 25301;
        Server().Edit([](Sandbox::World& world) { EventWays::DoActivity(world, SEASONS_BATTLES_WON); });
        StartInTheSeason();
        OpenTheSeasonsActivities();
        TapText(Localize("SEASON_ACTIVITY_WIN_BATTLES"));
        return {.Taps = {"PassportSeasonActivitiesView.ClaimButton"}};
    }

    /// The season's gold pass, from its button on the pass, bought in the store for gems: the price asks for
    /// a second tap to confirm.
    Action SeasonPassGold() {
        Give(Sample::GEMS, GEMS_FOR_THE_PASS);
        StartInTheSeason();
        Tap("HomeView.PassportActivityButton");
        WaitForView("PassportSeasonLevelsView");
        Tap("PassportSeasonTabView.UpgradeToGoldButton");
        WaitForView("PassportSeasonUpgradePreviewView");
        Tap("PassportSeasonUpgradePreviewView.PurchaseButton");
        WaitForView("StoreView");
        Settle();
        const std::string price =
            "StoreView.PassportStoreItemScrollRect/"
            "StoreItemWidget[0]._buyButtons._buyWithIngameCurrencyButton";
        return {.Taps = {price, price}};
    }

    /// Today's login, on the calendar that home opens by itself.
    Action DailyLogin() {
        StartWithTodaysLoginsOpen();
        return {.Taps = {"DailyLoginView.ClaimDailyLoginButton"}};
    }

    /// A day missed earlier in the month, bought back on the calendar once today is claimed.
    Action DailyLoginMissedDay() {
        StartWithTodaysLoginsOpen();
        ClaimToday();
        ChooseTheLoginDay(1);
        return {.Taps = {"DailyLoginView.BuyExpiredDailyLoginButton"}};
    }

    /// The festival's track with a reward waiting, which home opens once today's logins are claimed.
    Action DailyTrack() {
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
        WaitForView("DailyRewardView");
        return {.Taps = {"DailyRewardView.ClaimButton"}};
    }

    /// A daily activity done, chosen in the list and claimed.
    Action DailyActivity() {
        StartAtHome();
        OpenTheActivities(ActivitiesTab::Daily);
        TapText("Window Shopper");
        return {.Taps = {"DailyActivityView.ClaimButton"}};
    }

    /// The energy gift that heads the day's activities, selected as they open.
    Action DailyEnergyGift() {
        StartAtHome();
        OpenTheActivities(ActivitiesTab::Daily);
        return {.Taps = {"DailyActivityView.ClaimButton"}};
    }

    /// An achievement reached, chosen in its list and claimed.
    Action Achievement() {
        constexpr uint64_t FIRST_BATTLE_WON = 9201;
        Server().Edit([](Sandbox::World& world) { EventWays::DoActivity(world, FIRST_BATTLE_WON); });
        StartAtHome();
        OpenTheActivities(ActivitiesTab::Achievements);
        TapText("First Steps");
        return {.Taps = {"AchievementsView.ClaimButton"}};
    }

    /// A VIP's bonus on today's login, once today is claimed.
    Action DailyLoginBonus() {
        Server().Edit(&CollectionWays::MakeVip);
        StartWithTodaysLoginsOpen();
        ClaimToday();
        return {.Taps = {"DailyLoginView.ClaimDailyLoginBonusButton"}};
    }

    /// The streak's reward, on its tab of the daily popup, once today is claimed.
    Action DailyStreak() {
        StartWithTodaysLoginsOpen();
        ClaimToday();
        if (!View("StreakRewardView")) {
            TapText(Localize("STREAK_TAB_LABEL"));
        }
        WaitForView("StreakRewardView");
        Wait(STREAK_SETTLES_S);
        return {.Taps = {"StreakRewardView.ClaimButton"}, .ChosenAfresh = [this] {
                    // A day claimed, the page selects the day ahead of the streak, where entered it selects
                    // the streak's own day.
                    Wait(STREAK_SETTLES_S);
                    const Ref<StreakRewardView> page = View<StreakRewardView>();
                    ASSERT_TRUE(page && !page->Slots().empty()) << DescribeScreen();
                    const auto ahead =
                        std::clamp<size_t>(page->GetCurrentStreak(), 0, page->Slots().size() - 1);
                    Tap(page->Slots()[ahead]->GetButton());
                    Settle();
                }};
    }

    /// The festival's first rung, which the player's points reach.
    Action EventMilestone() {
        SetLevel(EVENTS_LEVEL);
        Server().Edit([](Sandbox::World& world) { PlaySomeOfTheEvents(world); });
        OpenTheEmberGroup();
        Tap("ScheduledEventView.EventMilestoneRewardButton");
        WaitForView("EventMilestoneRewardView");
        return {.Taps = {"EventMilestoneRewardView.PersonalRewardsScrollRect/"
                         "EventMilestoneRewardListItem[0]._claimButton"}};
    }

    /// The chest after the daily hunt's last tier, won already.
    Action EventChest() {
        Server().Edit([](Sandbox::World& world) {
            Serverproto::EventIdentifier last;
            last.set_event_content_id(Sandbox::DAILY_HUNT_ID);
            last.set_tier_index(HUNTS_LAST_TIER);
            Sandbox::ProgressAt(world, last).set_star_count(1);
        });
        SetLevel(EVENTS_LEVEL);
        StartAtHome();
        Tap("HomeView.DailyEventsButton");
        Tap("DailyEventView.EventList/EventListItem[1]._enterButton");
        WaitUntil([this] { return IsShowing("DailyEventView.EventTierList"); }, "the hunt's tiers");
        Cast<WrappedScrollRect>(Find("DailyEventView.EventTierList"))->GoToIndex(HUNTS_CHEST_ROW);
        Wait(LIST_SETTLES_S);
        for (int row = 0; row <= HUNTS_CHEST_ROW; ++row) {
            const std::string path = Format("DailyEventView.EventTierList/EventTierListItem[{0}]", row);
            if (IsShowing(path + "._chestClaimableRoot")) {
                return {.Taps = {path + "._chestButtonSmall"}};
            }
        }
        ADD_FAILURE() << "No chest of the hunt can be opened. " << DescribeScreen();
        return {.Taps = {"DailyEventView.EventTierList/EventTierListItem[0]._chestButtonSmall"}};
    }

    /// A refill of energy for gems, from the top bar's energy.
    Action EnergyRefill() {
        OpenTheEnergyRefill();
        return {.Taps = {"EnergyRefreshView.PurchaseButton"}};
    }

    /// Energy for a video, from the top bar's energy.
    Action EnergyVideo() {
        OpenTheEnergyRefill();
        return {.Taps = {"EnergyRefreshView.BonusButton"}};
    }

    /// A gift's code, typed into the settings and redeemed.
    Action RedemptionCode() {
        StartAtHome();
        Tap("HudView.SettingsButton");
        WaitForView("SettingsView");
        TypeInto("SettingsView.RedemptionCodeInput", REDEMPTION_CODE);
        return {.Taps = {"SettingsView.RedemptionCodeButton"}};
    }

    /// The loot of the tower's first map, completed often enough to claim it.
    Action TowerLoot() {
        OpenTheTowersFirstMap([](serverproto::TowerStatus& status) {
            status.set_current_node(TOWERS_LAST_FLOOR);
            status.set_highest_node_reached(TOWERS_LAST_FLOOR);
            status.set_times_completed(TIMES_THAT_EARN_THE_LOOT);
        });
        return {.Taps = {"TowerView.ClaimProgressionLootButton"}};
    }

    /// The tower's first map begun anew from a floor part way up, confirmed.
    Action TowerRestart() {
        OpenTheTowersFirstMap([](serverproto::TowerStatus& status) {
            status.set_current_node(TOWERS_BEST_FLOOR);
            status.set_highest_node_reached(TOWERS_BEST_FLOOR);
        });
        return {.Taps = {"TowerView.RefreshButton", Press::Reading(Localize("TOWER_REFRESH_BUTTON"))}};
    }

    /// A VIP's win of the tower's first map up to its best floor at once, confirmed.
    Action TowerAutoWin() {
        Server().Edit(&CollectionWays::MakeVip);
        OpenTheTowersFirstMap([](serverproto::TowerStatus& status) {
            status.set_current_node(1);
            status.set_highest_node_reached(TOWERS_BEST_FLOOR);
        });
        return {
            .Taps = {"TowerView.AutoWinButton", Press::Reading(Localize("TOWER_AUTO_WIN_ALERT_CONFIRM"))}};
    }

    /// One instant win of the campaign's first battle, won with three stars, for its energy.
    Action CampaignInstantWin() {
        BecomeSeasonedPlayer();
        Server().Edit([](Sandbox::World& world) {
            Sandbox::ProgressAt(world, FIRST_BATTLE.ToProto()).set_star_level(THREE_STARS);
        });
        StartAtHome();
        // The map opens on the battle won with every star: a tap on its tile would close its details.
        OpenHeroesCampaign();
        if (Text("CampaignNodeDetailsView.MissionTitleLabel") != FIRST_BATTLES_TITLE) {
            OpenCampaignBattleDetails(FIRST_BATTLE);
        }
        Tap("CampaignNodeDetailsView.SimButton");
        WaitForView("InstantBattleView");
        return {.Taps = {"InstantBattleView.NoAttemptsButtonContainer.MinUse"}};
    }

    /// The chest on the heroes' map whose activity is done, with the second of its rewards chosen.
    Action CampaignChest() {
        Server().Edit([](Sandbox::World& world) {
            for (serverproto::PlayerActivity& activity : *world.Player().mutable_activities()) {
                if (activity.definition_id() == FIRST_CHESTS_ACTIVITY) {
                    activity.set_current_value(activity.required_value());
                }
            }
        });
        StartAtHome();
        OpenCampaignFromHome(HERO_CAMPAIGN);
        // The map opens on a battle's details, which cover the chest.
        if (View("CampaignNodeDetailsView")) {
            PressBack();
        }
        const Ref<CampaignWorld> world = CampaignWorldShown();
        world->ScrollToAddress(FIRST_CHEST, true);
        Wait(MAP_SCROLLS_S);
        const Ref<CampaignRewardTile> tile = world->GetComponentInChildren<CampaignRewardTile>();
        EXPECT_TRUE(tile && tile->Claimable()) << DescribeScreen();
        if (tile) {
            Tap(tile);
        }
        WaitForView("PlayerActivityChooseRewardView");
        return {
            .Taps = {
                "PlayerActivityChooseRewardView/PlayerActivityChooseRewardOptionContainer[1]._claimButton"}};
    }

    /// The pages that an ability's next level lacks, bought for gems from its upgrade once the pages held
    /// are spent on the level before.
    Action GemsForPages() {
        Server().Edit(&Sandbox::GiveSampleUpgrades);
        StartAtHome();
        OpenTheUnitFromHome(Sample::BRINDLE);
        OpenTheAbility(0);
        Tap("UnitAbilityUpgradeView.UpgradeButton");
        Tap("UnitAbilityUpgradeView.CycleRightButton");
        Tap("UnitAbilityUpgradeView.UpgradeButton");
        WaitForView("GemToCurrencyConversionView");
        return {.Taps = {"GemToCurrencyConversionView.CostButton"}};
    }

    /// The items that the welcome message brings, claimed from its popup in the inbox.
    Action InboxAttachments() {
        SetLevel(INBOX_LEVEL);
        StartAtHome();
        Tap("HomeView.InboxButton");
        WaitForView("InboxView");
        TapText("Welcome, commander");
        WaitForView("InboxMessagePopupView");
        return {.Taps = {"InboxMessagePopupView.ClaimButton"}};
    }
};

TEST_P(RefusedActionsOf, ShowWhyAndLeaveNothingTakenOrGranted) {
    EXPECT_THAT(PlayTheCase(*this, Rows(), GetParam()), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Each, RefusedActionsOf, testing::ValuesIn(RefusedActionsOf::Cases()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

/// The same actions, each with its answer lost. CI plays those whose lost answer no journey of its own
/// plays; `scripts/soak` plays every one with LOST_ACTIONS=all, and LOST_ACTION=Name plays one.
class LostAnswersOf : public RefusedActionsOf {
public:
    static std::vector<std::string> Cases() {
        static const std::set<std::string> sample{"StoreFriendGift", "DailyEnergyGift", "EventMilestone",
                                                  "EventChest",      "TowerLoot",       "TowerRestart"};
        return LostCasesOf(Rows(), {"LOST_ACTIONS", "LOST_ACTION", sample});
    }
};

TEST_P(LostAnswersOf, ReadTheRecordAgainAndShowWhatTheServerMade) {
    EXPECT_THAT(PlayWithTheAnswerLost(*this, Rows(), GetParam()), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Each, LostAnswersOf, testing::ValuesIn(LostAnswersOf::Cases()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace Taviolo
