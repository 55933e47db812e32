// The screens that show a count of the day, each played past the server's day's end while it stays open:
// what it shows then, and what a tap on it uses, are the new day's.

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/squad/squad_select_game_state.h"
#include "engine/core/lists.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text_graphic.h"
#include "events/screen/daily_event_game_state.h"
#include "events/screen/event_view.h"
#include "framework/controls/cost_button.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "framework/widgets/timer_label.h"
#include "home/battle_select/home_battle_selection_view.h"
#include "home/model/hud_actions.h"
#include "home/widgets/hud_item_component.h"
#include "player/model/player_domain_controller.h"
#include "pve/campaign/battle/pve_battle_game_state.h"
#include "pve/campaign/map/campaign_battle_tile.h"
#include "pve/campaign/map/campaign_battle_tile_marker.h"
#include "pve/campaign/map/campaign_world.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "pve/campaign/selector/campaign_selector_view.h"
#include "pve/model/campaign_address.h"
#include "pve/tower/screen/tower_game_state.h"
#include "pve/tower/screen/tower_scene.h"
#include "pve/tower/select/tower_select_game_state.h"
#include "pve/tower/select/tower_select_view.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/events/event_content.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/social/clubs.h"
#include "sandbox/store/store_catalogue.h"
#include "store/item_find/item_find_game_state.h"
#include "store/widgets/item_find_list_item.h"
#include "store/widgets/store_item_buy_buttons.h"
#include "store/widgets/store_item_widget.h"
#include "support/day_turn.h"
#include "support/event_ways.h"
#include "support/sample_gamedata.h"
#include "units/details/unit_details_game_state.h"

namespace Taviolo {
namespace {

using testing::IsEmpty;

constexpr int LEVEL = 30;
constexpr int PACKS_TAB = 1;
/// The sample energy's refill prices in gems, the first and the third of a day, and the gems to pay them.
constexpr int64_t FIRST_REFILL_PRICE = 50;
constexpr int64_t THIRD_REFILL_PRICE = 100;
constexpr int64_t GEMS = 1000;
constexpr int VIDEOS_A_DAY = 3;
constexpr int64_t DAILY_SUPPLY_PRICE = 1000;
/// The heroes' battle that may be tried three times a day, won with every star so that it is won at once, and
/// tried once today.
constexpr DCampaignAddress LIMITED{10001, 0, 2, 0};
constexpr uint32_t LIMITED_ATTEMPTS = 3;
constexpr uint64_t EVERY_STAR = 3;
constexpr uint64_t HEROES_CAMPAIGN = 10001;
/// The count of an event's battles used of the day's, on its tiers.
constexpr const char* EVENT_BATTLES = "ScheduledEventView.EventStatusComponent._battlesRemainingLabel";
/// The count of the daily events' battles fought of the day's, on home's sign.
constexpr const char* DAILY_BATTLES = "HomeView.AvailableDailyEventsBattlesLabel";
/// The count of a daily event's battles used of the day's, on its tiers.
constexpr const char* DAILY_EVENT_BATTLES = "DailyEventView.EventStatusComponent._battlesRemainingLabel";
/// What the daily activities' tab shows once every activity of the day is claimed.
constexpr const char* ALL_ACTIVITIES_CLAIMED = "DailyActivityView.AllActivitesCompleteLabel";
constexpr const char* ACTIVITIES = "DailyActivityView.ActivityScrollRect";
/// Home's count of the hill's attacks of the day, and the server's count of those made.
constexpr const char* HILL_ATTACKS = "HomeView.KothAttemptsLabel";
constexpr const char* HILL_ATTACKS_USED = "koth.attacks_used";
/// The day's arena stars, on the arena's modes, and the activity that counts them.
constexpr const char* ARENA_STARS = "PvpModeView/DailyPvpRewardWidget._starsLabel";
constexpr uint64_t DAILY_ARENA_STARS = 20001;
/// The first of the club mates' requests for items, the item that they ask, and the server's count of the
/// day's donations, given so far and a day's whole at most.
constexpr const char* FIRST_DONATE = "ClubItemDonateView.ScrollRect/ClubItemDonateListItem[0]._donateButton";
constexpr uint64_t ABILITY_PAGE = 43;
constexpr const char* DONATIONS_TODAY = "clubs.donations";
constexpr int64_t ALL_DONATIONS = 1000;
/// Home's count of the day's activities left.
constexpr const char* ACTIVITIES_LEFT = "HomeView.DailyActivityCountLabel";
/// Home's button to the club mates' requests for help, and their count on it.
constexpr const char* CLUB_SUPPORT = "HomeView.ClubSupportButton";
constexpr const char* CLUB_SUPPORT_COUNT = "HomeView.ClubSupportLabel";

/// A row's name; how long its screen stays open past the day's end (0: tapped at once); whether another reads
/// the record first.
using Play = std::tuple<std::string, float, bool>;

class DayTurnJourney : public DayTurn, public testing::WithParamInterface<Play> {
public:
    using Row = CountOfTheDay (DayTurnJourney::*)();
    struct Entry {
        std::string Name;
        Row Make;
        /// Whether the row uses the count as well as showing it: then it is also tapped at once.
        bool Uses;
        /// Whether the screen reads the record itself once the day has ended. Home does not: the screens that
        /// judge the day's turn by their own first read of it would miss the turn. Its signs of the record
        /// follow a record of the new day read by another, as by a popup over it.
        bool ReadsTheRecord = true;
    };

    static const std::vector<Entry>& Rows();
    /// A screen left open this long past the day's end has had the time to read the new day.
    static constexpr float LEFT_OPEN_S = DayTurn::LEFT_OPEN_S;

protected:
    std::string Label(const std::string& key, int first) {
        return Get<LocalizationManager>()->Localize(key, first);
    }
    std::string Label(const std::string& key, int first, int second) {
        return Get<LocalizationManager>()->Localize(key, first, second);
    }
    int64_t Gems() { return Get<PlayerDomainController>()->GetItemCount(Sample::GEMS); }
    int64_t Gold() { return Get<PlayerDomainController>()->GetItemCount(Sample::GOLD); }

    // The energy refill popup of the top bar, two refills bought: it asks the third price.

    void OpenTheEnergyRefill() {
        Dispatch(DHudShowAction{DHudConfig::Default()});
        Settle();
        TapTheTopBarsItem(Sample::PVE_ENERGY);
        WaitForView("EnergyRefreshView");
        Settle();
    }
    int64_t RefillPrice() {
        const auto price = Cast<CostButton>(Find("EnergyRefreshView.PurchaseButton"));
        return price && IsShowing("EnergyRefreshView") ? static_cast<int64_t>(price->CostAmount) : -1;
    }
    CountOfTheDay EnergyRefill() {
        return {.Screen = "EnergyRefreshView",
                .Count = "the refill's price",
                .Reach =
                    [this] {
                        StartAtHome();
                        OpenTheEnergyRefill();
                        for (int refill = 0; refill < 2; ++refill) {
                            Tap("EnergyRefreshView.PurchaseButton");
                            WaitUntilGone("EnergyRefreshView");
                            Settle();
                            OpenTheEnergyRefill();
                        }
                        ASSERT_EQ(RefillPrice(), THIRD_REFILL_PRICE);
                        _gemsBefore = Gems();
                    },
                .Shown = [this] { return std::to_string(RefillPrice()); },
                .NewDay = [] { return std::to_string(FIRST_REFILL_PRICE); },
                .Use = [this] { Tap("EnergyRefreshView.PurchaseButton"); },
                .WhatCameOfIt = [this] { return std::to_string(_gemsBefore - Gems()) + " gems taken"; },
                .UsedOnANewDay = std::to_string(FIRST_REFILL_PRICE) + " gems taken"};
    }

    // The store's video pack, one of the day's three watched: its tile counts those left.

    std::string LeftOfTheDay(uint64_t itemId) {
        const Ref<StoreItemWidget> tile = TheStoresTileOf(itemId);
        const Ref<Transform> label = tile ? tile->GetTransform()->FindDescendant("_bottomLabel") : nullptr;
        if (!label || !label->GetSceneObject()->IsActiveInHierarchy()) {
            return "no count";
        }
        return label->GetSceneObject()->GetComponent<TextGraphic>()->PlainText();
    }
    CountOfTheDay StoreVideoPack() {
        return {.Screen = "StoreView",
                .Count = "the video pack's videos left",
                .Reach =
                    [this] {
                        StartAtHome();
                        OpenTheStore(PACKS_TAB);
                        BuyInTheStore(Sandbox::AD_CHEST_ID);
                        OpenThePackAndGoBackToTheStore();
                        ChooseTheStoreTab(PACKS_TAB);
                    },
                .Shown = [this] { return LeftOfTheDay(Sandbox::AD_CHEST_ID); },
                .NewDay = [this] { return Label("ITEM_AVAILABLE_LIMIT_DAILY", VIDEOS_A_DAY, VIDEOS_A_DAY); }};
    }

    // The store's daily supply, the day's one bought: its tile says none is left, and offers none until the
    // new day's.

    CountOfTheDay StoreDailySupply() {
        return {.Screen = "StoreView",
                .Count = "the daily supply's purchases left",
                .Reach =
                    [this] {
                        StartAtHome();
                        OpenTheStore(PACKS_TAB);
                        BuyInTheStore(Sandbox::DAILY_SUPPLY_ID);
                        OpenThePackAndGoBackToTheStore();
                        ChooseTheStoreTab(PACKS_TAB);
                        _goldBefore = Gold();
                    },
                .Shown = [this] { return LeftOfTheDay(Sandbox::DAILY_SUPPLY_ID); },
                .NewDay = [this] { return Label("ITEM_AVAILABLE_LIMIT_DAILY", 1, 1); },
                .Use =
                    [this] {
                        const Ref<StoreItemWidget> tile = TheStoresTileOf(Sandbox::DAILY_SUPPLY_ID);
                        const Ref<InteractableOverrideButton> buy =
                            tile ? tile->BuyButtons()->ActiveButton() : nullptr;
                        if (!buy) {
                            return;
                        }
                        // A price in gold asks for a second tap, to confirm.
                        Tap(buy);
                        Tap(buy);
                    },
                .WhatCameOfIt = [this] { return std::to_string(_goldBefore - Gold()) + " gold taken"; },
                .UsedOnANewDay = std::to_string(DAILY_SUPPLY_PRICE) + " gold taken"};
    }

    // The battle that may be tried only so often, on the campaign's map: its details count the attempts left,
    // and so does the popup that wins it at once.

    void OpenTheLimitedBattle() {
        StartAtHome();
        OpenCampaignsFromHome();
        Tap(CampaignRow(HEROES_CAMPAIGN));
        WaitForState<CampaignGameState>();
        WaitForView("CampaignNodeDetailsView");
        const Ref<CampaignWorld> world = CampaignWorldShown();
        ASSERT_TRUE(world);
        world->ScrollToAddress(LIMITED, true);
        WaitUntil([&] { return static_cast<bool>(world->FindMarker(LIMITED)->BattleTile()); },
                  "the battle's tile");
        Wait(1);
        Tap(world->FindMarker(LIMITED)->BattleTile());
        Settle();
    }
    /// Fights the limited battle from its details, and wins it: the victory counts the attempts left.
    void WinTheLimitedBattle() {
        Server().Edit([](Sandbox::World& world) { RaiseToWinning(world); });
        OpenTheLimitedBattle();
        Tap("CampaignNodeDetailsView.SelectHeroesButton");
        WaitForState<SquadSelectGameState>();
        Tap("SquadSelectView.BattleButton");
        WaitUntil([this] { return IsIn<PveBattleGameState>() && !View("BattleStateTransitionView"); },
                  "the battle");
        FightToTheEnd();
        WaitForView("BattleVictoryView");
        Settle();
    }
    std::string VictoryReplayAttemptsShown() {
        return IsShowing("BattleVictoryView.ReplayLimitedAttemptsContainer")
                   ? Text("BattleVictoryView.ReplayLimitedAttemptsLabel")
                   : std::string("none");
    }
    CountOfTheDay VictoryReplayAttempts() {
        return {.Screen = "BattleVictoryView",
                .Count = "the attempts left to fight the battle again",
                .Reach = [this] { WinTheLimitedBattle(); },
                .Shown = [this] { return VictoryReplayAttemptsShown(); },
                .NewDay = [] { return std::to_string(LIMITED_ATTEMPTS); }};
    }
    CountOfTheDay CampaignNodeAttempts() {
        return {.Screen = "CampaignNodeDetailsView",
                .Count = "the battle's attempts left",
                .Reach = [this] { OpenTheLimitedBattle(); },
                .Shown = [this] { return Text("CampaignNodeDetailsView.LimitedAttemptCountLabel"); },
                .NewDay = [this] { return Label("HARD_ATTEMPT_COUNT", LIMITED_ATTEMPTS); }};
    }
    /// The battle's tile on the map counts its attempts left too, beside its details.
    std::string TileAttemptsShown() {
        const Ref<CampaignWorld> world = CampaignWorldShown();
        const Ref<CampaignBattleTile> tile = world ? world->FindMarker(LIMITED)->BattleTile() : nullptr;
        return tile ? std::to_string(tile->Model().LimitedAttemptsRemaining) : "no tile";
    }
    CountOfTheDay CampaignTileAttempts() {
        return {.Screen = "CampaignView",
                .Count = "the battle tile's attempts left",
                .Reach = [this] { OpenTheLimitedBattle(); },
                .Shown = [this] { return TileAttemptsShown(); },
                .NewDay = [] { return std::to_string(LIMITED_ATTEMPTS); }};
    }
    CountOfTheDay InstantBattleAttempts() {
        return {.Screen = "InstantBattleView",
                .Count = "the battle's attempts left",
                .Reach =
                    [this] {
                        OpenTheLimitedBattle();
                        Tap("CampaignNodeDetailsView.SimButton");
                        WaitForView("InstantBattleView");
                        Settle();
                    },
                .Shown = [this] { return Text("InstantBattleView.AttemptsRemainingLabel"); },
                .NewDay = [this] { return Label("INSTANT_BATTLE_ATTEMPTS_REMAINING", LIMITED_ATTEMPTS); }};
    }

    // A scheduled event's tiers, its battles of the day all fought: its status counts them.

    CountOfTheDay EventBattles() {
        return {.Screen = "ScheduledEventView",
                .Count = "the event's battles of the day",
                .Reach =
                    [this] {
                        Server().Edit([this](Sandbox::World& world) {
                            const serverproto::Event event =
                                *Sandbox::FindEvent(world, Sandbox::EMBER_TRIAL_ID);
                            _eventBattles = event.battle_limit();
                            Sandbox::StatusOf(world, event).set_battles_remaining(0);
                        });
                        OpenTheEmberGroup();
                        TapEntry(Sandbox::EMBER_TRIAL_ID);
                        WaitUntil(
                            [this] {
                                const Ref<ScheduledEventView> view = View<ScheduledEventView>();
                                return view && view->ShownList() == AEventView::EventListType::EventTiers;
                            },
                            "the event's tiers");
                        Settle();
                    },
                .Shown = [this] { return Text(EVENT_BATTLES); },
                .NewDay = [this] { return "0 / " + std::to_string(_eventBattles); }};
    }

    // A daily event's tiers, its battles of the day all fought: its status counts them.

    CountOfTheDay DailyEventBattles() {
        return {.Screen = "DailyEventView",
                .Count = "the daily event's battles of the day",
                .Reach =
                    [this] {
                        Server().Edit([this](Sandbox::World& world) {
                            const serverproto::Event event =
                                *Sandbox::FindEvent(world, Sandbox::DAILY_DUEL_ID);
                            _eventBattles = event.battle_limit();
                            Sandbox::StatusOf(world, event).set_battles_remaining(0);
                        });
                        StartAtHome();
                        Tap("HomeView.DailyEventsButton");
                        WaitForState<DailyEventGameState>();
                        Settle();
                        // The duel is the list's first.
                        Tap("DailyEventView.EventList/EventListItem[0]._enterButton");
                        WaitUntil(
                            [this] {
                                const Ref<DailyEventView> shown = View<DailyEventView>();
                                return shown && shown->ShownList() == AEventView::EventListType::EventTiers;
                            },
                            "the event's tiers");
                        Settle();
                    },
                .Shown = [this] { return Text(DAILY_EVENT_BATTLES); },
                .NewDay = [this] { return "0 / " + std::to_string(_eventBattles); }};
    }

    // The daily login's calendar, today's login claimed and its bonus left: on the new day it offers the new
    // day's login, and a tap claims it.

    std::string TodaysClaim() {
        if (!IsShowing("DailyLoginView")) {
            return "no calendar";
        }
        return IsShowing("DailyLoginView.ClaimDailyLoginButton") ? "a login to claim" : "no login to claim";
    }
    uint64_t LoginsClaimed() {
        return Get<PlayerDomainController>()->Record().daily_login_status().days_claimed_this_month();
    }
    CountOfTheDay DailyLogin() {
        return {
            .Screen = "DailyLoginView",
            .Count = "today's login",
            .Reach =
                [this] {
                    StartWithTodaysLoginsOpen();
                    Tap("DailyLoginView.ClaimDailyLoginButton");
                    WaitUntil([this] { return IsShowing("DailyLoginView.ClaimDailyLoginBonusButton"); },
                              "the bonus");
                    Settle();
                    _loginsBefore = LoginsClaimed();
                },
            .Shown = [this] { return TodaysClaim(); },
            .NewDay = [] { return std::string("a login to claim"); },
            .Use =
                [this] {
                    // The day before's page offers only its bonus.
                    Tap(IsShowing("DailyLoginView.ClaimDailyLoginButton")
                            ? "DailyLoginView.ClaimDailyLoginButton"
                            : "DailyLoginView.ClaimDailyLoginBonusButton");
                },
            .WhatCameOfIt =
                [this] { return std::to_string(LoginsClaimed() - _loginsBefore) + " more logins claimed"; },
            .UsedOnANewDay = "1 more logins claimed"};
    }

    // The daily activities' tab, every activity of the day claimed: on the new day it lists the new day's.

    CountOfTheDay DailyActivities() {
        return {.Screen = "DailyActivityView",
                .Count = "the day's activities",
                .Reach =
                    [this] {
                        Server().Edit([](Sandbox::World& world) {
                            TakeEveryEnergyGift(world);
                            ClaimEveryActivityOf(world, {serverproto::DAILY_PLAYER_ACTIVITY,
                                                         serverproto::DAILY_WATCH_AD_PLAYER_ACTIVITY,
                                                         serverproto::DAILY_COMPLETE_ALL});
                        });
                        StartAtHome();
                        OpenTheActivities();
                        Settle();
                    },
                .Shown =
                    [this] {
                        if (IsShowing(ALL_ACTIVITIES_CLAIMED)) {
                            return std::string("all claimed");
                        }
                        const auto list = Cast<WrappedScrollRect>(Find(ACTIVITIES));
                        return list && list->DataCount() > 0 ? std::string("activities listed")
                                                             : std::string("none listed");
                    },
                .NewDay = [] { return std::string("activities listed"); }};
    }

    // Home's daily events sign, some of the day's battles fought: it counts them of the day's whole.

    CountOfTheDay HomeDailyEvents() {
        return {.Screen = "HomeView",
                .Count = "the daily events' battles fought",
                .Reach =
                    [this] {
                        // A new account has fought none: the day's battles are fought here.
                        Server().Edit(&EventWays::PlaySomeOfTheEvents);
                        StartAtHome();
                        Settle();
                    },
                .Shown = [this] { return Text(DAILY_BATTLES); },
                .NewDay =
                    [this] {
                        // Of "fought / all", the day's whole stays.
                        const std::string shown = Text(DAILY_BATTLES);
                        const size_t slash = shown.find(" / ");
                        return slash == std::string::npos ? std::string("no count")
                                                          : "0" + shown.substr(slash);
                    }};
    }

    // Home's daily activities sign, every activity of the day claimed: on the new day it counts the new day's
    // left.

    CountOfTheDay HomeDailyActivities() {
        return {.Screen = "HomeView",
                .Count = "the day's activities left",
                .Reach =
                    [this] {
                        StartAtHome();
                        Settle();
                        // A new day hands out as many again.
                        _activitiesLeft = Text(ACTIVITIES_LEFT);
                        Server().Edit([](Sandbox::World& world) {
                            ClaimEveryActivityOf(world, {serverproto::DAILY_PLAYER_ACTIVITY,
                                                         serverproto::DAILY_WATCH_AD_PLAYER_ACTIVITY,
                                                         serverproto::DAILY_COMPLETE_ALL});
                        });
                        Restart();
                        Settle();
                    },
                .Shown = [this] { return Text(ACTIVITIES_LEFT); },
                .NewDay = [this] { return _activitiesLeft; }};
    }

    // Home's hill sign, some of the day's attacks made: on the new day it counts them afresh.

    CountOfTheDay HomeHillAttacks() {
        return {
            .Screen = "HomeView",
            .Count = "the hill's attacks of the day",
            .Reach =
                [this] {
                    StartAtHome();
                    Settle();
                    _hillAttacks = Text(HILL_ATTACKS);
                    Server().Edit([](Sandbox::World& world) { world.DailyNumber(HILL_ATTACKS_USED) = 2; });
                    Restart();
                    Settle();
                },
            .Shown = [this] { return Text(HILL_ATTACKS); },
            .NewDay = [this] { return _hillAttacks; }};
    }

    // The arena's modes, all but one of the day's arena stars won: the daily reward's widget counts them.

    void OpenTheArenasModes() {
        Tap("HomeView.BattleButton");
        WaitForView("HomeBattleSelectionView");
        Tap("HomeBattleSelectionView.PvpButton");
        WaitForView("PvpModeView");
        Settle();
    }

    CountOfTheDay ArenaStars() {
        return {
            .Screen = "PvpModeView",
            .Count = "the day's arena stars",
            .Reach =
                [this] {
                    // A new day's stars, as the sample's day starts them.
                    StartAtHome();
                    OpenTheArenasModes();
                    _starsOfANewDay = Text(ARENA_STARS);
                    Quit();
                    Server().Edit([](Sandbox::World& world) {
                        for (serverproto::PlayerActivity& activity : *world.Player().mutable_activities()) {
                            if (activity.definition_id() == DAILY_ARENA_STARS) {
                                activity.set_current_value(activity.required_value() - 1);
                            }
                        }
                    });
                    StartAtHome();
                    OpenTheArenasModes();
                },
            .Shown = [this] { return Text(ARENA_STARS); },
            .NewDay = [this] { return _starsOfANewDay; }};
    }

    // The club's requests, the day's donations all given: a mate's request for an item waits for the new
    // day's, and a tap on it then gives.

    std::string DonateShown() {
        const auto button = Cast<Button>(Find(FIRST_DONATE));
        return button && IsShowing(FIRST_DONATE) && button->IsInteractable() ? "a donation to give"
                                                                             : "no donation to give";
    }
    int64_t DonationsGiven() {
        int64_t given = 0;
        Server().Edit([&given](Sandbox::World& world) { given = world.DailyNumber(DONATIONS_TODAY); });
        return given;
    }
    CountOfTheDay ClubDonations() {
        return {.Screen = "ClubItemDonateView",
                .Count = "the day's donations",
                .Reach =
                    [this] {
                        Give(ABILITY_PAGE, 3);
                        Server().Edit([](Sandbox::World& world) {
                            Sandbox::JoinFirstSampleClub(world);
                            world.DailyNumber(DONATIONS_TODAY) = ALL_DONATIONS;
                        });
                        StartAtHome();
                        Tap("HomeView.SocialButton");
                        WaitForView("ClubHubView");
                        Tap("SocialTabView.ClubRequestsTab");
                        WaitForView("ClubItemDonateView");
                        Tap("ClubItemDonateView.ItemsToggle");
                        Settle();
                    },
                .Shown = [this] { return DonateShown(); },
                .NewDay = [] { return std::string("a donation to give"); },
                .Use =
                    [this] {
                        if (IsShowing(FIRST_DONATE)) {
                            Tap(FIRST_DONATE);
                        }
                    },
                .WhatCameOfIt = [this] { return std::to_string(DonationsGiven()) + " given today"; },
                .UsedOnANewDay = "1 given today"};
    }

    // Home's club requests button, a club member's: the mates' requests of the day all helped, it stands
    // hidden until the new day's are asked.

    std::string ClubSupportShown() {
        return IsShowing(CLUB_SUPPORT) ? Text(CLUB_SUPPORT_COUNT) : "no button";
    }

    CountOfTheDay HomeClubSupport() {
        return {.Screen = "HomeView",
                .Count = "the club mates' requests for help",
                .Reach =
                    [this] {
                        Server().Edit([](Sandbox::World& world) { Sandbox::JoinFirstSampleClub(world); });
                        StartAtHome();
                        Settle();
                        // The mates ask as many again on the next day.
                        _mateRequests = ClubSupportShown();
                        Tap(CLUB_SUPPORT);
                        WaitForView("ClubItemDonateView");
                        Tap("ClubItemDonateView.SupportToggle");
                        Tap("ClubItemDonateView.FulfillAllSupportButton");
                        Settle();
                        Tap("HudView.BackButton");
                        WaitForHome();
                        Settle();
                    },
                .Shown = [this] { return ClubSupportShown(); },
                .NewDay = [this] { return _mateRequests; }};
    }

    void SetUp() override {
        SetLevel(LEVEL);
        Give(Sample::GEMS, GEMS);
        Give(Sample::GOLD, 3 * DAILY_SUPPLY_PRICE);
        Server().Edit([](Sandbox::World& world) {
            serverproto::CampaignProgress& progress = Sandbox::ProgressAt(world, LIMITED.ToProto());
            progress.set_star_level(EVERY_STAR);
            progress.set_limited_attempt_count(1);
            progress.set_limited_attempt_reset_time(world.DayEnd());
        });
    }

    int64_t _gemsBefore = 0;
    int64_t _goldBefore = 0;
    uint64_t _loginsBefore = 0;
    uint64_t _eventBattles = 0;
    std::string _mateRequests;
    std::string _activitiesLeft;
    std::string _hillAttacks;
    std::string _starsOfANewDay;
};

const std::vector<DayTurnJourney::Entry>& DayTurnJourney::Rows() {
    static const std::vector<Entry> rows = {
        {"EnergyRefill", &DayTurnJourney::EnergyRefill, true},
        {"StoreVideoPack", &DayTurnJourney::StoreVideoPack, false},
        {"StoreDailySupply", &DayTurnJourney::StoreDailySupply, true},
        {"CampaignNodeAttempts", &DayTurnJourney::CampaignNodeAttempts, false},
        {"CampaignTileAttempts", &DayTurnJourney::CampaignTileAttempts, false},
        {"VictoryReplayAttempts", &DayTurnJourney::VictoryReplayAttempts, false},
        {"InstantBattleAttempts", &DayTurnJourney::InstantBattleAttempts, false},
        {"EventBattles", &DayTurnJourney::EventBattles, false},
        {"HomeDailyEvents", &DayTurnJourney::HomeDailyEvents, false},
        {"HomeClubSupport", &DayTurnJourney::HomeClubSupport, false},
        {"HomeDailyActivities", &DayTurnJourney::HomeDailyActivities, false, false},
        {"HomeHillAttacks", &DayTurnJourney::HomeHillAttacks, false},
        {"ArenaStars", &DayTurnJourney::ArenaStars, false},
        {"ClubDonations", &DayTurnJourney::ClubDonations, true},
        {"DailyEventBattles", &DayTurnJourney::DailyEventBattles, false},
        {"DailyLogin", &DayTurnJourney::DailyLogin, true},
        {"DailyActivities", &DayTurnJourney::DailyActivities, false},
    };
    return rows;
}

TEST_P(DayTurnJourney, ShowsAndUsesTheNewDaysCount) {
    const auto& [name, openS, readElsewhere] = GetParam();
    const auto entry = Lists::FindOrDefault(Rows(), [&](const Entry& each) { return each.Name == name; });
    ASSERT_TRUE(entry.Make) << name;
    EXPECT_THAT(PlayPastTheDaysEnd((this->*entry.Make)(), openS, readElsewhere), IsEmpty());
}

/// Each row left open past the day's end, and each that uses its count also tapped at once; each so with the
/// screen's own look at the new day, where it reads the record itself, and with the record read by another
/// first.
std::vector<Play> Plays() {
    std::vector<Play> plays;
    for (const bool readElsewhere : {false, true}) {
        for (const DayTurnJourney::Entry& entry : DayTurnJourney::Rows()) {
            if (!entry.ReadsTheRecord && !readElsewhere) {
                continue;
            }
            plays.emplace_back(entry.Name, DayTurnJourney::LEFT_OPEN_S, readElsewhere);
            if (entry.Uses) {
                plays.emplace_back(entry.Name, 0.0f, readElsewhere);
            }
        }
    }
    return plays;
}

INSTANTIATE_TEST_SUITE_P(, DayTurnJourney, testing::ValuesIn(Plays()), [](const auto& info) {
    return std::get<0>(info.param) + (std::get<1>(info.param) > 0 ? "LeftOpen" : "TappedAtOnce") +
           (std::get<2>(info.param) ? "ReadElsewhereFirst" : "");
});

/// What a VIP has on the screens of campaigns and towers, each screen left open past the end of the VIP's
/// time: the limited battle's VIP attempts, its three own used up, on its details, its tile and its instant
/// win, and the tower's win at once.
class VipEndJourney : public DayTurnJourney {
public:
    static const std::vector<Entry>& Rows();

protected:
    /// Long enough for any screen to be reached before it.
    static constexpr TimeSpan VIP_LEFT = TimeSpan::FromMinutes(3);
    /// Long enough for a battle to be fought before it.
    static constexpr TimeSpan BATTLE_VIP_LEFT = TimeSpan::FromMinutes(15);
    /// The sample perks' bonus attempts.
    static constexpr uint32_t VIP_ATTEMPTS = 2;

    void UseTheBattlesOwnAttemptsAsAVip() {
        Server().Edit([](Sandbox::World& world) {
            Sandbox::ProgressAt(world, LIMITED.ToProto()).set_limited_attempt_count(LIMITED_ATTEMPTS);
        });
        BecomeAVipUntil(VIP_LEFT);
    }
    CountOfTheDay CampaignNodeVipAttempts() {
        return {.Screen = "CampaignNodeDetailsView",
                .Count = "the battle's VIP attempts",
                .Reach =
                    [this] {
                        UseTheBattlesOwnAttemptsAsAVip();
                        OpenTheLimitedBattle();
                    },
                .Shown = [this] { return Text("CampaignNodeDetailsView.LimitedAttemptLabel"); },
                .NewDay = [this] { return Localize("NODE_DETAILS_ATTEMPTS_RESET_IN"); }};
    }
    CountOfTheDay CampaignTileVipAttempts() {
        return {.Screen = "CampaignView",
                .Count = "the battle tile's VIP attempts",
                .Reach =
                    [this] {
                        UseTheBattlesOwnAttemptsAsAVip();
                        OpenTheLimitedBattle();
                    },
                .Shown = [this] { return TileAttemptsShown(); },
                .NewDay = [] { return std::string("0"); }};
    }
    CountOfTheDay InstantBattleVipAttempts() {
        return {.Screen = "InstantBattleView",
                .Count = "the battle's VIP attempts",
                .Reach =
                    [this] {
                        UseTheBattlesOwnAttemptsAsAVip();
                        OpenTheLimitedBattle();
                        Tap("CampaignNodeDetailsView.SimButton");
                        WaitForView("InstantBattleView");
                        Settle();
                    },
                .Shown = [this] { return Text("InstantBattleView.AttemptsRemainingLabel"); },
                .NewDay = [this] { return Label("INSTANT_BATTLE_ATTEMPTS_REMAINING", 0); }};
    }
    CountOfTheDay RefreshPopupVipAttempts() {
        return {.Screen = "CampaignLimitedAttemptRefreshPopupView",
                .Count = "the VIP's attempts that a refresh gives",
                .Reach =
                    [this] {
                        BecomeAVipUntil(VIP_LEFT);
                        Server().Edit([](Sandbox::World& world) {
                            Sandbox::ProgressAt(world, LIMITED.ToProto())
                                .set_limited_attempt_count(LIMITED_ATTEMPTS + VIP_ATTEMPTS);
                        });
                        OpenTheLimitedBattle();
                        Tap("CampaignNodeDetailsView.RefreshAttemptsButton");
                        WaitForView("CampaignLimitedAttemptRefreshPopupView");
                        Settle();
                    },
                .Shown =
                    [this] {
                        return IsShowing("CampaignLimitedAttemptRefreshPopupView.VipAttemptsCountLabel")
                                   ? Text("CampaignLimitedAttemptRefreshPopupView.VipAttemptsCountLabel")
                                   : std::string("none");
                    },
                .NewDay = [] { return std::string("none"); }};
    }
    /// The victory over the limited battle counts the attempts left to fight it again.
    CountOfTheDay VictoryReplayVipAttempts() {
        return {.Screen = "BattleVictoryView",
                .Count = "the VIP's attempts left to fight the battle again",
                .Reach =
                    [this] {
                        Server().Edit([](Sandbox::World& world) {
                            Sandbox::ProgressAt(world, LIMITED.ToProto())
                                .set_limited_attempt_count(LIMITED_ATTEMPTS);
                        });
                        BecomeAVipUntil(BATTLE_VIP_LEFT);
                        WinTheLimitedBattle();
                    },
                .Shown = [this] { return VictoryReplayAttemptsShown(); },
                .NewDay = [] { return std::string("none"); }};
    }
    /// Where to find a hero's shards lists the limited battle, with its attempts split as its details do.
    Ref<ItemFindListItem> LimitedBattlesSourceRow() {
        for (const Ref<ItemFindListItem>& row :
             FindAll<ItemFindListItem>("ItemFindView.ItemFindScrollRect")) {
            if (row->IsVisible() && row->ListItemDataIndex() >= 0 && row->CampaignIdentifier() &&
                DCampaignAddress::FromProto(*row->CampaignIdentifier()) == LIMITED) {
                return row;
            }
        }
        return nullptr;
    }
    CountOfTheDay ItemFindVipAttempts() {
        return {.Screen = "ItemFindView",
                .Count = "the limited battle's VIP attempts",
                .Reach =
                    [this] {
                        UseTheBattlesOwnAttemptsAsAVip();
                        StartAtHome();
                        Enter<UnitDetailsGameState>(New<UnitDetailsGameState::Context>(
                            Get<PlayerDomainController>()->Record().id(), Sample::BRINDLE));
                        WaitForView("UnitDetailsView");
                        Settle();
                        Tap("UnitDetailsView.PromotionMaterialButton");
                        WaitForView("InventoryItemDetailsView");
                        Tap("InventoryItemDetailsView.FindButton");
                        WaitForState<ItemFindGameState>();
                        WaitForView("ItemFindView");
                        Settle();
                        const auto list = Cast<WrappedScrollRect>(Find("ItemFindView.ItemFindScrollRect"));
                        for (int at = 0; list && at < list->DataCount() && !LimitedBattlesSourceRow(); ++at) {
                            list->GoToIndex(at);
                            Wait(0.2f);
                        }
                        Settle();
                    },
                .Shown =
                    [this] {
                        const Ref<ItemFindListItem> row = LimitedBattlesSourceRow();
                        return row ? row->LimitedAttemptText() : std::string("no row");
                    },
                .NewDay = [this] { return Localize("NODE_DETAILS_ATTEMPTS_RESET_IN"); }};
    }
    CountOfTheDay TowerVipWinAtOnce() {
        return {.Screen = "TowerView",
                .Count = "the VIP's win at once",
                .Reach =
                    [this] {
                        BecomeAVipUntil(VIP_LEFT);
                        StartAtHome();
                        Tap("HomeView.TowerButton");
                        WaitForState<TowerSelectGameState>();
                        WaitForView("TowerSelectView");
                        Tap(Cast<Component>(
                            FindAll<TowerSelectListItem>("TowerSelectView.TowerListScrollRect").at(0)));
                        WaitForState<TowerGameState>();
                        WaitForView("TowerView");
                        WaitUntil(
                            [] {
                                const auto scene = InScenes<TowerScene>();
                                return scene && !scene->IsPlayingIntroAnimation();
                            },
                            "the intro");
                        Settle();
                    },
                .Shown = [this] { return Text("TowerView.AutoWinButtonTextLabel"); },
                .NewDay = [this] { return Localize("VIP_SUBSCRIPTION_GET"); }};
    }
};

const std::vector<DayTurnJourney::Entry>& VipEndJourney::Rows() {
    static const std::vector<Entry> rows = {
        {"CampaignNodeVipAttempts", static_cast<Row>(&VipEndJourney::CampaignNodeVipAttempts), false},
        {"CampaignTileVipAttempts", static_cast<Row>(&VipEndJourney::CampaignTileVipAttempts), false},
        {"InstantBattleVipAttempts", static_cast<Row>(&VipEndJourney::InstantBattleVipAttempts), false},
        {"RefreshPopupVipAttempts", static_cast<Row>(&VipEndJourney::RefreshPopupVipAttempts), false},
        {"VictoryReplayVipAttempts", static_cast<Row>(&VipEndJourney::VictoryReplayVipAttempts), false},
        {"ItemFindVipAttempts", static_cast<Row>(&VipEndJourney::ItemFindVipAttempts), false},
        {"TowerVipWinAtOnce", static_cast<Row>(&VipEndJourney::TowerVipWinAtOnce), false},
    };
    return rows;
}

TEST_P(VipEndJourney, ShowsWhatIsLeftOnceTheVipsTimeEnds) {
    const std::string& name = std::get<0>(GetParam());
    const auto entry = Lists::FindOrDefault(Rows(), [&](const Entry& each) { return each.Name == name; });
    ASSERT_TRUE(entry.Make) << name;
    EXPECT_THAT(PlayPastTheVipsEnd((this->*entry.Make)()), IsEmpty());
}

std::vector<Play> VipPlays() {
    return Lists::Transform(VipEndJourney::Rows(),
                            [](const DayTurnJourney::Entry& entry) { return Play{entry.Name, 0.0f, false}; });
}

INSTANTIATE_TEST_SUITE_P(, VipEndJourney, testing::ValuesIn(VipPlays()),
                         [](const auto& info) { return std::get<0>(info.param); });

/// Signs of a time that ends: each screen left open past the end of the bonus loot it shows (the campaign's
/// runs to the server's day's end, and a new one begins with the new day; the club's run is given one of ten
/// minutes). A map left open takes its tiles' labels and info button down at the same moment. Home counts its
/// badge down and reads its battle choice again at the end: home, and its battle choice left open over it,
/// show the next bonus as a home entered then does.
class TimedSignJourney : public DayTurnJourney {
public:
    static const std::vector<Entry>& Rows();

protected:
    DateTime BonusLootEnd() {
        uint64_t end = 0;
        Server().Edit([&end](Sandbox::World& world) { end = Sandbox::BonusLootEnd(world); });
        return Chronos::FromServerTimestampS(end);
    }
    std::string Shows(bool shown) { return shown ? "shown" : "none"; }
    /// The limited battle's tile on the map: the campaign pays bonus loot, and the tile says so.
    std::string TileBonusLootShown() {
        const Ref<CampaignWorld> world = CampaignWorldShown();
        const Ref<CampaignBattleTile> tile = world ? world->FindMarker(LIMITED)->BattleTile() : nullptr;
        if (!tile) {
            return "no tile";
        }
        const std::string label = Localize("BONUS_LOOT_LABEL");
        for (const Ref<TextGraphic>& text : tile->GetComponentsInChildren<TextGraphic>()) {
            if (text->PlainText() == label) {
                return label;
            }
        }
        return "none";
    }
    CountOfTheDay CampaignTileBonusLoot() {
        return {.Screen = "CampaignView",
                .Count = "the battle tile's bonus loot label",
                .Reach = [this] { OpenTheLimitedBattle(); },
                .Shown = [this] { return TileBonusLootShown(); },
                .NewDay = [] { return std::string("none"); }};
    }
    CountOfTheDay CampaignBonusInfoButton() {
        return {.Screen = "CampaignView",
                .Count = "the bonus loot's info button",
                .Reach = [this] { OpenTheLimitedBattle(); },
                .Shown = [this] { return Shows(IsShowing("CampaignView.BonusInfoButton")); },
                .NewDay = [this] { return Shows(false); }};
    }
    /// The club's run pays bonus loot for ten minutes more, as its definition and its status tell.
    void GiveTheRunABonusLoot() {
        uint64_t end = 0;
        Server().Edit([&end](Sandbox::World& world) { end = world.Now() + RUN_BONUS_S; });
        _runBonusEnd = Chronos::FromServerTimestampS(end);
        const auto withBonus = [end](serverproto::ExpeditionStatus& status) {
            serverproto::BonusLootData& bonus = *status.add_bonus_loot();
            bonus.set_expire_timestamp(end);
            bonus.set_title_loc_key("CAMPAIGN_BONUS_LOOT_TITLE");
            bonus.set_description_loc_key("CAMPAIGN_BONUS_LOOT_DESC");
        };
        Server()
            .Override<serverproto::ExpeditionDefinitionRequest, serverproto::ExpeditionDefinitionResponse>(
                "get_expedition_definition",
                [withBonus](Sandbox::World& world, const auto& request, auto& response) {
                    Sandbox::Answer(world, "get_expedition_definition", request, response);
                    if (response.has_status()) {
                        withBonus(*response.mutable_status());
                    }
                });
        Server().Override<serverproto::ExpeditionStatusRequest, serverproto::ExpeditionStatusResponse>(
            "get_expedition_status", [withBonus](Sandbox::World& world, const auto& request, auto& response) {
                Sandbox::Answer(world, "get_expedition_status", request, response);
                if (response.has_status()) {
                    withBonus(*response.mutable_status());
                }
            });
    }
    /// The run's bonus loot button on `screen`, which `open` reaches from home once the run is set out on.
    CountOfTheDay RunBonusLoot(std::string screen, void (TimedSignJourney::*open)(), std::string button) {
        return {.Screen = std::move(screen),
                .Count = "the run's bonus loot button",
                .Reach =
                    [this, open] {
                        GiveTheRunABonusLoot();
                        SetOutOnTheExpedition();
                        StartAtHome();
                        (this->*open)();
                        Settle();
                    },
                .Shown = [this, button = std::move(button)] { return Shows(IsShowing(button)); },
                .NewDay = [this] { return Shows(false); }};
    }
    CountOfTheDay ExpeditionFloorsBonusLoot() {
        return RunBonusLoot("ExpeditionFloorSelectView", &TimedSignJourney::OpenExpeditionFloors,
                            "ExpeditionFloorSelectView.BonusLootButton");
    }
    CountOfTheDay ExpeditionBoardBonusLoot() {
        return RunBonusLoot("ExpeditionBoardView", &TimedSignJourney::OpenExpeditionBoard,
                            "ExpeditionBoardView.BonusLootButton");
    }
    /// The end of the run's bonus loot, or else the campaign's, which ends with the server's day.
    DateTime SignsEnd() { return _runBonusEnd ? *_runBonusEnd : BonusLootEnd(); }

    static constexpr uint64_t RUN_BONUS_S = 600;
    std::optional<DateTime> _runBonusEnd;

    CountOfTheDay HomeBattleChoiceBonusLoot() {
        return {.Screen = "HomeBattleSelectionView",
                .Count = "the campaign card's bonus loot marker",
                .Reach =
                    [this] {
                        StartAtHome();
                        Tap("HomeView.BattleButton");
                        WaitForView("HomeBattleSelectionView");
                        Settle();
                    },
                .Shown =
                    [this] {
                        const std::optional<DateTime> end = View<HomeBattleSelectionView>()->BonusLootEnd();
                        return ShownUntil(IsShowing("HomeBattleSelectionView.GrandBonusLootContainer"),
                                          end.value_or(DateTime::Min()));
                    },
                .NewDay = [this] { return ShownUntil(true, NextBonusLootEnd()); }};
    }
    CountOfTheDay HomeBonusLootBadge() {
        return {
            .Screen = "HomeView",
            .Count = "the battle button's bonus loot badge",
            .Reach = [this] { StartAtHome(); },
            .Shown =
                [this] {
                    const auto label = Cast<Taviolo::Label>(Find("HomeView.BattleButtonBonusLootTimerLabel"));
                    const auto timers = TimerLabel::Census();
                    const auto timer = std::find_if(timers.begin(), timers.end(), [&](const auto& each) {
                        return each->CountsOn() == label;
                    });
                    return ShownUntil(IsShowing("HomeView.BattleButtonBonusLootContainer"),
                                      timer == timers.end() ? DateTime::Min() : (*timer)->ExpireTimeUtc());
                },
            .NewDay = [this] { return ShownUntil(true, NextBonusLootEnd()); }};
    }
    /// A sign, and the end of the bonus that it counts or marks: past one bonus's end, a screen entered then
    /// shows the next, which the server names with the new day.
    static std::string ShownUntil(bool shown, DateTime end) {
        return shown ? "shown until " + std::to_string(end.ToUnixSeconds()) : "none";
    }
    DateTime NextBonusLootEnd() { return BonusLootEnd() + TimeSpan::FromSeconds(Chronos::SECONDS_IN_DAY); }
};

const std::vector<DayTurnJourney::Entry>& TimedSignJourney::Rows() {
    static const std::vector<Entry> rows = {
        {"CampaignTileBonusLoot", static_cast<Row>(&TimedSignJourney::CampaignTileBonusLoot), false},
        {"CampaignBonusInfoButton", static_cast<Row>(&TimedSignJourney::CampaignBonusInfoButton), false},
        {"HomeBonusLootBadge", static_cast<Row>(&TimedSignJourney::HomeBonusLootBadge), false},
        {"HomeBattleChoiceBonusLoot", static_cast<Row>(&TimedSignJourney::HomeBattleChoiceBonusLoot), false},
        {"ExpeditionFloorsBonusLoot", static_cast<Row>(&TimedSignJourney::ExpeditionFloorsBonusLoot), false},
        {"ExpeditionBoardBonusLoot", static_cast<Row>(&TimedSignJourney::ExpeditionBoardBonusLoot), false},
    };
    return rows;
}

TEST_P(TimedSignJourney, TakesItsSignDownOnceItsTimeIsOver) {
    const std::string& name = std::get<0>(GetParam());
    const auto entry = Lists::FindOrDefault(Rows(), [&](const Entry& each) { return each.Name == name; });
    ASSERT_TRUE(entry.Make) << name;
    EXPECT_THAT(PlayPastItsEnd((this->*entry.Make)(), [this] { return SignsEnd(); }), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, TimedSignJourney,
                         testing::ValuesIn(Lists::Transform(TimedSignJourney::Rows(),
                                                            [](const DayTurnJourney::Entry& entry) {
                                                                return Play{entry.Name, 0.0f, false};
                                                            })),
                         [](const auto& info) { return std::get<0>(info.param); });

}  // namespace
}  // namespace Taviolo
