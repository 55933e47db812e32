// The screens that show a count of the day, each played past the server's day's end while it stays open:
// what it shows then, and what a tap on it uses, are the new day's.

#include <string>
#include <vector>

#include "engine/core/lists.h"
#include "engine/scene/transform.h"
#include "engine/ui/text_graphic.h"
#include "events/screen/event_view.h"
#include "framework/controls/cost_button.h"
#include "framework/localization/localization_manager.h"
#include "home/model/hud_actions.h"
#include "home/widgets/hud_item_component.h"
#include "player/model/player_domain_controller.h"
#include "pve/campaign/map/campaign_battle_tile.h"
#include "pve/campaign/map/campaign_battle_tile_marker.h"
#include "pve/campaign/map/campaign_world.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "pve/campaign/selector/campaign_selector_view.h"
#include "pve/model/campaign_address.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/events/event_content.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/social/clubs.h"
#include "sandbox/store/store_catalogue.h"
#include "store/widgets/store_item_widget.h"
#include "support/day_turn.h"
#include "support/sample_gamedata.h"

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
/// Home's button to the club mates' requests for help, and their count on it.
constexpr const char* CLUB_SUPPORT = "HomeView.ClubSupportButton";
constexpr const char* CLUB_SUPPORT_COUNT = "HomeView.ClubSupportLabel";

class DayTurnJourney : public DayTurn, public testing::WithParamInterface<std::tuple<std::string, float>> {
public:
    using Row = CountOfTheDay (DayTurnJourney::*)();
    struct Entry {
        std::string Name;
        Row Make;
        /// Whether the row uses the count as well as showing it: then it is also tapped at once.
        bool Uses;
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

    std::string VideosLeft() {
        const Ref<StoreItemWidget> tile = TheStoresTileOf(Sandbox::AD_CHEST_ID);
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
                .Shown = [this] { return VideosLeft(); },
                .NewDay = [this] { return Label("ITEM_AVAILABLE_LIMIT_DAILY", VIDEOS_A_DAY, VIDEOS_A_DAY); }};
    }

    // The battle that may be tried only so often, on the campaign's map: its details count the attempts left,
    // and so does the popup that wins it at once.

    void OpenTheLimitedBattle() {
        StartAtHome();
        Tap("HomeView.BattleButton");
        WaitForView("HomeBattleSelectionView");
        Tap("HomeBattleSelectionView.GrandButton");
        WaitForState<CampaignSelectorGameState>();
        const auto rows = FindAll<CampaignSelectorListItem>("CampaignSelectorView.CampaignScrollGroup");
        const auto heroes = Lists::FindOrDefault(rows, [](const auto& row) {
            return row->Campaign() && row->Campaign()->Campaign->Id() == HEROES_CAMPAIGN;
        });
        ASSERT_TRUE(heroes);
        Tap(heroes);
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
    CountOfTheDay CampaignNodeAttempts() {
        return {.Screen = "CampaignNodeDetailsView",
                .Count = "the battle's attempts left",
                .Reach = [this] { OpenTheLimitedBattle(); },
                .Shown = [this] { return Text("CampaignNodeDetailsView.LimitedAttemptCountLabel"); },
                .NewDay = [this] { return Label("HARD_ATTEMPT_COUNT", LIMITED_ATTEMPTS); }};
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

    // Home's daily events sign, some of the day's battles fought: it counts them of the day's whole.

    CountOfTheDay HomeDailyEvents() {
        return {.Screen = "HomeView",
                .Count = "the daily events' battles fought",
                .Reach =
                    [this] {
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
        Server().Edit([](Sandbox::World& world) {
            serverproto::CampaignProgress& progress = Sandbox::ProgressAt(world, LIMITED.ToProto());
            progress.set_star_level(EVERY_STAR);
            progress.set_limited_attempt_count(1);
            progress.set_limited_attempt_reset_time(world.DayEnd());
        });
    }

    int64_t _gemsBefore = 0;
    uint64_t _eventBattles = 0;
    std::string _mateRequests;
};

const std::vector<DayTurnJourney::Entry>& DayTurnJourney::Rows() {
    static const std::vector<Entry> rows = {
        {"EnergyRefill", &DayTurnJourney::EnergyRefill, true},
        {"StoreVideoPack", &DayTurnJourney::StoreVideoPack, false},
        {"CampaignNodeAttempts", &DayTurnJourney::CampaignNodeAttempts, false},
        {"InstantBattleAttempts", &DayTurnJourney::InstantBattleAttempts, false},
        {"EventBattles", &DayTurnJourney::EventBattles, false},
        {"HomeDailyEvents", &DayTurnJourney::HomeDailyEvents, false},
        {"HomeClubSupport", &DayTurnJourney::HomeClubSupport, false},
    };
    return rows;
}

TEST_P(DayTurnJourney, ShowsAndUsesTheNewDaysCount) {
    const auto& [name, openS] = GetParam();
    const auto entry = Lists::FindOrDefault(Rows(), [&](const Entry& each) { return each.Name == name; });
    ASSERT_TRUE(entry.Make) << name;
    EXPECT_THAT(PlayPastTheDaysEnd((this->*entry.Make)(), openS), IsEmpty());
}

/// Each row left open past the day's end, and each that uses its count also tapped at once.
std::vector<std::tuple<std::string, float>> Plays() {
    std::vector<std::tuple<std::string, float>> plays;
    for (const DayTurnJourney::Entry& entry : DayTurnJourney::Rows()) {
        plays.emplace_back(entry.Name, DayTurnJourney::LEFT_OPEN_S);
        if (entry.Uses) {
            plays.emplace_back(entry.Name, 0.0f);
        }
    }
    return plays;
}

INSTANTIATE_TEST_SUITE_P(, DayTurnJourney, testing::ValuesIn(Plays()), [](const auto& info) {
    return std::get<0>(info.param) + (std::get<1>(info.param) > 0 ? "LeftOpen" : "TappedAtOnce");
});

}  // namespace
}  // namespace Taviolo
