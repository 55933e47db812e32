// Where an item can be had, the details of an offer and its odds, stamp cards, special offers and shipments.

#include <limits>

#include "engine/core/lists.h"
#include "engine/render/screen.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_graphic.h"
#include "engine/ui/toggle.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/prefs/account_prefs.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "player/widgets/inventory_item_list_item.h"
#include "pve/model/campaign_address.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/events/event_content.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/social/clubs.h"
#include "sandbox/store/stamp_card.h"
#include "sandbox/store/store_catalogue.h"
#include "sandbox/units/sample_collection.h"
#include "social/hub/social_game_state.h"
#include "store/details/store_item_details_view.h"
#include "store/details/store_item_odds_list_items.h"
#include "store/item_find/item_find_game_state.h"
#include "store/item_find/item_find_view.h"
#include "store/model/store_data.h"
#include "store/pack_opening/pack_opening_card_widget.h"
#include "store/pack_opening/pack_opening_game_state.h"
#include "store/pack_opening/pack_opening_view.h"
#include "store/screen/store_game_state.h"
#include "store/screen/store_view.h"
#include "store/shipments/shipment_controller.h"
#include "store/shipments/shipment_view.h"
#include "store/stamps/stamps_controller.h"
#include "store/stamps/stamps_info_controller.h"
#include "store/stamps/stamps_view.h"
#include "store/widgets/item_find_list_item.h"
#include "store/widgets/shipment_list_item.h"
#include "store/widgets/store_item_buy_buttons.h"
#include "store/widgets/store_item_widget.h"
#include "support/action_log.h"
#include "support/collection_ways.h"
#include "support/engine/ui_driver.h"
#include "support/event_ways.h"
#include "support/journey.h"
#include "support/kept_moments.h"
#include "support/sample_gamedata.h"
#include "units/details/unit_details_game_state.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {
namespace {

using namespace testing;

constexpr int LEVEL = 12;
constexpr uint64_t HERO_CHEST = 31010;
constexpr int64_t HERO_CHEST_GOLD = 5000;
/// The gold that the hero chest's skin, which the sample collection wears already, is granted as.
constexpr int64_t SPARE_SKIN_GOLD = 500;
constexpr const char* FIRST_TILE = "StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]";
constexpr uint64_t VETERAN_CHEST = 31014;
constexpr uint64_t BRINDLE_SHARD_BUNDLE = 31050;
/// Later than the client waits for an answer.
constexpr TimeSpan LOST_ANSWER = TimeSpan::FromSeconds(9);
/// Long enough for a card's stamps and rewards to play.
constexpr float STAMPS_PLAY_S = 8.0f;

class ItemDetails : public Journey {
protected:
    void SetUp() override {
        SetLevel(LEVEL);
        Server().Edit(&Sandbox::GiveSampleCollection);
        Server().Edit([](Sandbox::World& world) {
            Sandbox::Unlock(world, Gamedata::LockableFeature::DailyEvents);
            Sandbox::Unlock(world, Gamedata::LockableFeature::ScheduledEvents);
        });
    }

    using Actions = ActionLog<DAlertTextAction, DStampsViewAction, DInventoryDeltaAction>;

    void TearDown() override {
        _actions.Reset();
        Journey::TearDown();
    }

    PlayerDomainController& Player() { return *Get<PlayerDomainController>(); }

    void Listen() {
        _actions = New<Actions>();
        Get<DispatchSystem>()->Register(&*_actions);
    }

    std::vector<std::string> Alerts() {
        return Lists::Transform(_actions->All<DAlertTextAction>(),
                                [](const auto& alert) { return alert.Text; });
    }

    /// A card with this many slots stamped already.
    void StampCard(int stamped) {
        Server().Edit([stamped](Sandbox::World& world) {
            auto& card = Sandbox::StampCardOf(world);
            for (int slot = 0; slot < stamped; ++slot) {
                card.set_stamped_slots(slot, serverproto::STAMPTYPE_SILVER);
            }
        });
    }

    void BuyHeroChest() {
        Tap(FIRST_TILE + std::string("._buyButtons._buyWithIngameCurrencyButton"));
        Tap(FIRST_TILE + std::string("._buyButtons._buyWithIngameCurrencyButton"));
        WaitForView("PackOpeningView");
    }

    void OpenShipments() {
        Tap("HomeView.ShipmentsButton");
        WaitForState<StoreGameState>();
        WaitForView("ShipmentView");
        Settle();
    }

    /// The rows of the list that show, in list order: a pooled list keeps rows of no entry, and places its
    /// rows in any order.
    template <class Row>
    std::vector<Engine::Ref<Row>> RowsShown(std::string_view list) {
        auto rows = FindAll<Row>(list);
        std::erase_if(rows,
                      [](const auto& row) { return !row->IsVisible() || row->ListItemDataIndex() < 0; });
        std::ranges::stable_sort(rows, {}, &Row::ListItemDataIndex);
        return rows;
    }

    std::vector<Engine::Ref<ShipmentListItem>> ShipmentRows() {
        return RowsShown<ShipmentListItem>("ShipmentView.ItemsScrollRect");
    }

    std::string ShipmentRow(int index) {
        return "ShipmentView.ItemsScrollRect/ShipmentListItem[" + std::to_string(index) + "]";
    }

    Engine::Ref<Actions> _actions;
    int64_t Count(uint64_t itemId) { return Player().GetItemCount(itemId); }
    size_t CallsOf(const std::string& rpc) { return std::ranges::count(Server().Calls(), rpc); }

    /// Home, the store's button, and the packs' tab.
    void OpenStore() {
        Give(Sample::GOLD, 20000);
        StartAtHome();
        Tap("HomeView.StoreButton");
        WaitForState<StoreGameState>();
        WaitForView("StoreView");
        Tap("StoreTabView.TabScrollRect/StoreUiTab[1]");
        Settle();
    }

    void OpenDetails(const std::string& tile) {
        Tap(tile + "._detailsButton");
        WaitForView("StoreItemDetailsView");
        Settle();
    }

    /// Turns every card, a group at a time, and leaves the reveal for the store. The hero chest's skin, which
    /// the sample collection wears already, comes as gold: what it became is shown, and put away.
    void FinishReveal(bool convertsTheSkin = false) {
        TurnEveryCard();
        if (convertsTheSkin) {
            WaitForView("ItemConversionPopupView");
            PressBack();
            WaitUntilGone("ItemConversionPopupView");
        }
        Tap("PackOpeningView.ContinueButton");
    }

    std::vector<std::string> GrantHeadings() {
        std::vector<std::string> headings;
        for (const auto& row :
             RowsShown<StoreItemOddsPopupListItem>("StoreItemDetailsView.GrantsScrollRect")) {
            headings.push_back(
                Text(std::string("StoreItemDetailsView.GrantsScrollRect/StoreItemOddsPopupListItem[") +
                     std::to_string(row->ListItemDataIndex()) + "]._groupPrefixLabel"));
        }
        return headings;
    }

    /// A unit's details, its shards' details and their Find button.
    void FindShardsOf(uint64_t unitId) {
        Enter<UnitDetailsGameState>(New<UnitDetailsGameState::Context>(Player().Record().id(), unitId));
        WaitForView("UnitDetailsView");
        Wait(1.5f);
        Tap("UnitDetailsView.PromotionMaterialButton");
        WaitForView("InventoryItemDetailsView");
        Tap("InventoryItemDetailsView.FindButton");
        WaitForState<ItemFindGameState>();
        WaitForView("ItemFindView");
        Settle();
    }

    /// The rows in view, in list order.
    std::vector<Engine::Ref<ItemFindListItem>> Rows() {
        return RowsShown<ItemFindListItem>("ItemFindView.ItemFindScrollRect");
    }

    /// The heroes' battle that may be tried only so often a day.
    static constexpr DCampaignAddress LIMITED{10001, 0, 2, 0};

    static bool IsLimited(const Engine::Ref<ItemFindListItem>& row) {
        return row->CampaignIdentifier() &&
               DCampaignAddress::FromProto(*row->CampaignIdentifier()) == LIMITED;
    }

    /// The finder of Brindle's shards, on the row of the limited battle, whose attempts are used up while a
    /// club mate's help waits. Gives the row's index, or -1 when the battle is not listed.
    int FindShardsWithHelpForTheLimitedBattle() {
        Server().Edit([](Sandbox::World& world) {
            serverproto::CampaignProgress& progress = Sandbox::ProgressAt(world, LIMITED.ToProto());
            progress.set_limited_attempt_count(3);
            progress.set_limited_attempt_reset_time(world.DayEnd());
            Sandbox::JoinFirstSampleClub(world);
            Sandbox::PostAnsweredSupport(world, serverproto::CLUB_SUPPORT_REQUEST_CAMPAIGN_ATTEMPT_LIMIT);
        });
        StartAtHome();
        FindShardsOf(Sample::BRINDLE);
        const auto list = Cast<WrappedScrollRect>(Find("ItemFindView.ItemFindScrollRect"));
        int index = -1;
        for (int at = 0; list && at < list->DataCount() && index < 0; ++at) {
            list->GoToIndex(at);
            Wait(0.3f);
            for (const auto& row : Rows()) {
                if (IsLimited(row)) {
                    index = row->ListItemDataIndex();
                }
            }
        }
        if (index >= 0) {
            list->GoToIndex(index);
            Wait(0.3f);
        }
        return index;
    }

    std::vector<std::string> Calls(std::initializer_list<std::string_view> names) {
        std::vector<std::string> seen;
        for (const auto& call : Server().Calls()) {
            if (std::ranges::find(names, call) != names.end()) {
                seen.push_back(call);
            }
        }
        return seen;
    }
};

// No activity of the player rewards the shards: the search lists none, only the places that do.
// An item's details offer to go where the item names a place: not where no screen answers the place, nor to a
// place that needs an id the item does not give, nor to a spell or an offer that is not there.
TEST_F(ItemDetails, OnlyALinkThatLeadsSomewhereIsOffered) {
    struct Case {
        const char* Link;
        bool Offered;
    };
    const Case cases[] = {
        {R"(deep_link_location: "Store", deep_link_sublocation: "31001")", true},
        {R"(deep_link_location: "StoreTab", deep_link_sublocation: "30002")", true},
        {R"(deep_link_location: "ThaumarTome")", false},
        {R"(deep_link_location: "UnitDetails", deep_link_sublocation: "")", false},
        {R"(deep_link_location: "SpellUpgrade", deep_link_sublocation: "a spell")", false},
        {R"(deep_link_location: "SpellUpgrade", deep_link_sublocation: "987654")", false},
        {R"(deep_link_location: "Store", deep_link_sublocation: "987654")", false},
    };
    StartAtHome();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Link);
        Get<GamedataDomainController>()->SetGamedata(SampleGamedataWith(
            "{inventory_item: [{id: " + std::to_string(Sample::GOLD) + ", " + test.Link + "}]}"));
        OpenPopup<InventoryItemDetailsController>(
            New<InventoryItemDetailsController::Context>(Sample::GOLD, true));
        WaitForView("InventoryItemDetailsView");
        Settle();
        EXPECT_EQ(IsShowing("InventoryItemDetailsView.DeepLinkButton"), test.Offered);
        PressBack();
        WaitUntilGone("InventoryItemDetailsView");
    }
}

TEST_F(ItemDetails, AUnitsShardsAreFoundInTheStoreAndTheCampaign) {
    StartAtHome();
    FindShardsOf(Sample::BRINDLE);

    EXPECT_THAT(Calls({"get_daily_events", "get_scheduled_events", "item_find"}),
                ElementsAre("get_daily_events", "get_scheduled_events", "item_find"));
    EXPECT_FALSE(IsShowing("ItemFindView.NoLocationsLabel"));
    const auto rows = Rows();
    // The store's gem offers come first, in the store's order.
    std::vector<uint64_t> offers;
    for (const auto& row : rows) {
        if (row->StoreData()) {
            offers.push_back(row->StoreData()->Item->id());
        }
    }
    EXPECT_THAT(offers, ElementsAre(HERO_CHEST, VETERAN_CHEST, BRINDLE_SHARD_BUNDLE));
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(rows.front()->StoreData());
    const auto list = Cast<WrappedScrollRect>(Find("ItemFindView.ItemFindScrollRect"));
    ASSERT_TRUE(list);
    for (int at = 0; at < list->DataCount(); ++at) {
        list->GoToIndex(at);
        Wait(0.3f);
        for (const auto& row : Rows()) {
            EXPECT_EQ(row->ActivityType(), Serverproto::INVALID_PLAYER_ACTIVITY)
                << "row " << row->ListItemDataIndex();
        }
    }
    list->GoToIndex(0);
    Wait(0.3f);
    PhotographAtEveryShape("item_find");
}

TEST_F(ItemDetails, AScheduleWhoseAnswerIsLostLeavesWhatItGrantedCountedOnceTheRecordIsReadAgain) {
    StartAtHome();
    const auto reads = std::ranges::count(Server().Calls(), "player");
    // The server settles a milestone table that ran out as it answers, but the answer comes after the client
    // has given up on it; the schedule's next answer no longer says what was granted.
    Server().Inject("get_scheduled_events", Sandbox::Fault::Delay(TimeSpan::FromSeconds(9)));
    ExpectError("Failed to get scheduled events");
    FindShardsOf(Sample::BRINDLE);
    WaitUntil([&] { return std::ranges::count(Server().Calls(), "player") > reads; },
              "the record read again");
    WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, "the record to be shown");
    Settle();
    EXPECT_FALSE(Rows().empty()) << "the finder still shows where the item is";
    for (const uint64_t itemId : {Sample::GOLD, Sample::GEMS}) {
        int64_t held = 0;
        Server().Edit([&](Sandbox::World& world) { held = Sandbox::CountOf(world, itemId); });
        EXPECT_EQ(Player().GetItemCount(itemId), held) << "item " << itemId;
    }
}

TEST_F(ItemDetails, OnlyABattleWhoseAttemptsAreUsedUpOffersTheClubsHelp) {
    ASSERT_GE(FindShardsWithHelpForTheLimitedBattle(), 0) << "the limited battle is not listed";
    // The rows that the list has shown for the limited battle and then for others offer no help to them.
    const auto offersHelp = [](const Engine::Ref<ItemFindListItem>& row) {
        const auto button = row->GetTransform()->FindDescendant("_clubSupportRequestButton");
        return button && button->GetSceneObject()->IsActiveInHierarchy();
    };
    AtEveryShape([&](const std::string& shape) {
        Wait(0.3f);
        for (const auto& row : Rows()) {
            EXPECT_EQ(offersHelp(row), IsLimited(row))
                << "row " << row->ListItemDataIndex() << " at " << shape;
        }
    });
}

// The used-up battle's attempts say when they return on one line, beside their clock and clear of the title.
TEST_F(ItemDetails, AUsedUpBattleSaysWhenItsAttemptsReturnOnOneLine) {
    ASSERT_GE(FindShardsWithHelpForTheLimitedBattle(), 0) << "the limited battle is not listed";
    const auto part = [](const Engine::Ref<ItemFindListItem>& row, std::string_view name) {
        return row->GetTransform()->FindDescendant(name)->GetSceneObject()->GetComponent<TextGraphic>();
    };
    AtEveryShape([&](const std::string& shape) {
        Wait(0.3f);
        const auto rows = Rows();
        const auto row = std::ranges::find_if(rows, IsLimited);
        ASSERT_NE(row, rows.end()) << shape;
        const auto words = part(*row, "_limitedAttemptLabel");
        const auto clock = part(*row, "_attemptResetTimerLabel");
        EXPECT_EQ(words->CurrentLayout().LineCount(), 1) << shape << ": " << words->PlainText();
        EXPECT_EQ(clock->CurrentLayout().LineCount(), 1) << shape << ": " << clock->PlainText();
        const Rect panel = OnScreen((*row)->GetTransform()->FindDescendant("_limitedAttemptsRoot"));
        for (const auto& text : {words, clock}) {
            const Rect box = OnScreen(text);
            EXPECT_GE(box.x, panel.x) << shape << ": " << text->PlainText();
            EXPECT_LE(box.XMax(), panel.XMax()) << shape << ": " << text->PlainText();
        }
        EXPECT_LE(OnScreen(part(*row, "_titleLabel")).XMax(), panel.x) << shape;
    });
    PhotographAtEveryShape("ItemFindAttemptsUsedUp");
}

// The item's picture, its name and the words over the sources start where the sources' rows start, and the
// name runs no further than they do, at every shape: at 20:9 the list widens with the screen.
TEST_F(ItemDetails, TheItemsHeadingLinesUpWithItsSourcesAtEveryShape) {
    StartAtHome();
    FindShardsOf(Sample::BRINDLE);
    AtEveryShape([&](const std::string& shape) {
        Wait(0.3f);
        const auto rows = Rows();
        ASSERT_FALSE(rows.empty()) << shape;
        const Rect row = OnScreen(rows.front()->GetTransform());
        const Rect picture = OnScreen("ItemFindView.ItemImage");
        const Rect name = OnScreen("ItemFindView.ItemNameLabel");
        const Rect words = OnScreen("ItemFindView/SourcesLabel");
        EXPECT_NEAR(picture.x, row.x, 1.0f) << shape;
        EXPECT_NEAR(words.x, row.x, 1.0f) << shape;
        EXPECT_LE(name.XMax(), row.XMax() + 1.0f) << shape;
        EXPECT_LE(words.XMax(), row.XMax() + 1.0f) << shape;
    });
}

TEST_F(ItemDetails, AClubMatesAttemptsClaimedWhoseAnswerIsLostAreShownBackAndNotClaimedAgain) {
    const int index = FindShardsWithHelpForTheLimitedBattle();
    ASSERT_GE(index, 0) << "the limited battle is not listed";
    const auto list = Cast<WrappedScrollRect>(Find("ItemFindView.ItemFindScrollRect"));
    PhotographAtEveryShape("item_find_club_attempts");
    // The list's pooled rows stand in no order of their own: the limited battle's is found by what it shows.
    list->GoToIndex(index);
    Wait(0.3f);
    const auto shown = Rows();
    const auto limited = std::ranges::find_if(shown, &ItemDetails::IsLimited);
    ASSERT_NE(limited, shown.end());
    const auto claim = (*limited)->GetTransform()->FindDescendant("_clubSupportRequestButton");
    ASSERT_TRUE(claim && claim->GetSceneObject()->IsActiveInHierarchy());
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(Sample::GEMS);

    // The server gives the attempts back for the club mate's help, but its answer never comes.
    const auto reads = std::ranges::count(Server().Calls(), "player");
    Server().LoseNextChangeOf("buy_pve_refresh");
    ExpectError("Failed to claim free club support limited attempt refresh");
    Tap(Engine::Ref<Engine::Component>(claim));
    Wait(61.0f);
    EXPECT_EQ(Server().LostChanges(), 1u);
    WaitUntil([&] { return std::ranges::count(Server().Calls(), "player") > reads; },
              "the record read again");
    WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, "the record to be shown");
    Settle();
    EXPECT_EQ(Count(Sample::GEMS), gems) << "the help is free";
    list->GoToIndex(index);
    Wait(0.3f);
    const auto rows = Rows();
    const auto row = std::ranges::find_if(rows, &ItemDetails::IsLimited);
    ASSERT_NE(row, rows.end());
    const auto shows = [&](const char* part) {
        const auto found = (*row)->GetTransform()->FindDescendant(part);
        return found && found->GetSceneObject()->IsActiveInHierarchy();
    };
    EXPECT_FALSE(shows("_clubSupportRequestButton")) << "the attempts are back";
    EXPECT_TRUE(shows("_battleButton"));
    EXPECT_EQ(CallsOf("buy_pve_refresh"), 1u);
}

TEST_F(ItemDetails, AFailedSearchShowsThatTheItemIsNowhere) {
    Server().Inject("item_find", Sandbox::Fault::Fail(Serverproto::BadRequest));
    ExpectError("Inventory service failed to find item with Id 2001");
    StartAtHome();
    FindShardsOf(Sample::BRINDLE);
    EXPECT_TRUE(IsShowing("ItemFindView.NoLocationsLabel"));
    EXPECT_TRUE(Rows().empty());
}

TEST_F(ItemDetails, AnOffersOddsAreShownBeforeItIsBoughtAndTheStoreReturnsToIt) {
    OpenStore();
    Server().ClearCalls();
    OpenDetails(FIRST_TILE);
    EXPECT_EQ(CallsOf("store_item"), 1u);
    const auto view = View<StoreItemDetailsView>();
    // The sure grants first, then the bonus draw with its quarter chance; the grant that opens first is the
    // likeliest, and the bonus draw's options run from most likely to least.
    ASSERT_FALSE(view->Grants().empty());
    EXPECT_EQ(view->Grants().back()->title_loc_key(), "STORE_ODDS_BONUS_DRAW");
    EXPECT_EQ(view->PageCount(), 2);
    Tap("StoreItemDetailsView.GrantsScrollRect/StoreItemOddsPopupListItem[0]");
    EXPECT_FALSE(IsShowing("StoreItemDetailsView.GrantOptionsRoot"));
    PhotographAtEveryShape("store_item_details");

    const int64_t goldBefore = Count(Sample::GOLD);
    Server().ClearCalls();
    // Gold asks for a second tap, to confirm.
    Tap("StoreItemDetailsView.BuyButtons._buyWithIngameCurrencyButton");
    Tap("StoreItemDetailsView.BuyButtons._buyWithIngameCurrencyButton");
    WaitForView("PackOpeningView");
    const auto& request = Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item");
    EXPECT_EQ(request.store_item_id(), HERO_CHEST);
    EXPECT_EQ(request.cost_item_id(), Sample::GOLD);
    EXPECT_EQ(Count(Sample::GOLD), goldBefore - HERO_CHEST_GOLD + SPARE_SKIN_GOLD);
    FinishReveal(true);
    WaitForState<StoreGameState>();
    WaitForView("StoreView");
    Settle();
    EXPECT_TRUE(IsShowing(FIRST_TILE));
}

TEST_F(ItemDetails, DetailsThatCannotBeHadCloseAndLeaveTheStoreAsItWas) {
    OpenStore();
    Server().Inject("store_item", Sandbox::Fault::Fail(Serverproto::BadRequest));
    ExpectError("error 2005 getting details for item 31010");
    ExpectError("failed to initialize store item details");
    Tap(FIRST_TILE + std::string("._detailsButton"));
    Wait(1.0f);
    EXPECT_FALSE(View("StoreItemDetailsView") && View("StoreItemDetailsView")->IsShowing());
    // The store still sells.
    Server().ClearCalls();
    Tap(FIRST_TILE + std::string("._buyButtons._buyWithIngameCurrencyButton"));
    Tap(FIRST_TILE + std::string("._buyButtons._buyWithIngameCurrencyButton"));
    WaitForView("PackOpeningView");
    EXPECT_EQ(CallsOf("buy_store_item"), 1u);
}

TEST_F(ItemDetails, StampsThatFillTheCardOpenItsChestInASecondReveal) {
    StampCard(3);
    OpenStore();
    ASSERT_TRUE(IsShowing("StampsView.StampRoot"));
    PhotographAtEveryShape("store_stamps");
    BuyHeroChest();
    Listen();
    FinishReveal(true);
    WaitForState<StoreGameState>();
    WaitForView("StampsView");
    const int64_t goldBefore = Count(Sample::GOLD);
    Wait(1.0f);
    Screenshot("store_stamps_playing");
    // The card plays the three new stamps, announces its chest and leaves for the chest's own reveal.
    WaitUntil([&] { return !_actions->All<DStampsViewAction>().empty(); }, "the card's chest");
    EXPECT_THAT(Alerts(), Contains(Localize("STAMPS_FINAL_CHEST_REWARD")));
    WaitForState<PackOpeningGameState>();
    WaitForView("PackOpeningView");
    const auto chest = _actions->All<DStampsViewAction>();
    ASSERT_EQ(chest.size(), 1u);
    ASSERT_TRUE(chest.front().StampReward->has_set_reward());
    // The chest is the hero chest's contents, granted once: of gold, only what its skin became.
    EXPECT_EQ(Count(Sample::GOLD), goldBefore + SPARE_SKIN_GOLD);
    EXPECT_EQ(Lists::Count(_actions->All<DInventoryDeltaAction>(),
                           [&](const auto& action) {
                               return action.Delta == Share(chest.front().StampReward->set_reward());
                           }),
              1);
    FinishReveal(true);
    WaitForState<StoreGameState>();
}

TEST_F(ItemDetails, LeavingTheStoreWhileTheCardStampsGrantsEachRewardOnce) {
    OpenStore();
    const int64_t tonicBefore = Count(Sample::TRAINING_TONIC);
    BuyHeroChest();
    FinishReveal(true);
    WaitForState<StoreGameState>();
    WaitForView("StampsView");
    // The first three stamps bring the special slot's tonic supply and the tonic of their slots' tokens.
    Listen();
    Tap("HudView.HomeButton");
    WaitForHome();
    Wait(6.0f);
    // The card never reached its rewards' own steps: the shutdown granted them, without their announcements.
    EXPECT_THAT(Alerts(), Not(Contains(Localize("STAMPS_SPECIAL_SLOT_REWARD"))));
    const auto deltas = _actions->All<DInventoryDeltaAction>();
    EXPECT_EQ(deltas.size(), 2u);
    constexpr int64_t CHEST_TONIC = 20;
    constexpr int64_t SLOT_TONIC = 10;
    /// The first three slots show 5 tokens each.
    constexpr int64_t BAR_TONIC = 15;
    EXPECT_EQ(Count(Sample::TRAINING_TONIC), tonicBefore + CHEST_TONIC + SLOT_TONIC + BAR_TONIC);
}

// A server that tells a count of stamps far outside the card's slots: the card plays what its slots hold,
// and the store stays usable.
TEST_F(ItemDetails, AStampCountFarOutsideTheCardIsHeldToItsSlots) {
    Server().Override<serverproto::BuyStoreItemRequest, serverproto::BuyStoreItemResponse>(
        "buy_store_item", [](Sandbox::World& world, const serverproto::BuyStoreItemRequest& request,
                             serverproto::BuyStoreItemResponse& response) {
            Sandbox::Answer(world, "buy_store_item", request, response);
            for (serverproto::StoreStampRewardInfo& stamped : *response.mutable_store_stamp_rewards()) {
                stamped.set_stamps_awarded_count(std::numeric_limits<int32_t>::min());
            }
        });
    OpenStore();
    BuyHeroChest();
    FinishReveal(true);
    WaitForState<StoreGameState>();
    WaitForView("StampsView");
    Wait(STAMPS_PLAY_S);
    Settle();
    EXPECT_TRUE(IsShowing("StampsView.StampRoot"));
    EXPECT_TRUE(IsShowing(FIRST_TILE));
}

TEST_F(ItemDetails, AFullCardWithoutItsChestInTheRecordOpensNoReveal) {
    // The card's status holds only its progress: a full card there has no chest to give.
    StampCard(6);
    OpenStore();
    Listen();
    ASSERT_TRUE(IsShowing("StampsView.StampRoot"));
    Wait(6.0f);
    EXPECT_THAT(Alerts(), Not(Contains(Localize("STAMPS_FINAL_CHEST_REWARD"))));
    EXPECT_TRUE(_actions->All<DStampsViewAction>().empty());
    EXPECT_TRUE(IsIn<StoreGameState>());
    EXPECT_TRUE(View<StampsView>()->IsSequenceCompleted());
}

TEST_F(ItemDetails, TheOverridePricedChestIsBoughtInGoldFromItsFindRow) {
    Give(Sample::GOLD, 20000);
    StartAtHome();
    FindShardsOf(Sample::BRINDLE);
    const auto rows = Rows();
    ASSERT_FALSE(rows.empty());
    ASSERT_TRUE(rows.front()->StoreData());
    ASSERT_EQ(rows.front()->StoreData()->Item->id(), HERO_CHEST);
    Server().ClearCalls();
    // Gold, the chest's second price, asks for a second tap.
    const std::string buy =
        "ItemFindView.ItemFindScrollRect/ItemFindListItem[0]._storeBuyButtons._buyWithIngameCurrencyButton";
    Tap(buy);
    Tap(buy);
    WaitForView("PackOpeningView");
    const auto& request = Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item");
    EXPECT_EQ(request.store_item_id(), HERO_CHEST);
    EXPECT_EQ(request.cost_item_id(), Sample::GOLD);
    // The chest opened, the player is back on the find row it was bought from, not in the store.
    FinishReveal(/*convertsTheSkin=*/true);
    WaitUntil([this] { return !IsIn<PackOpeningGameState>(); }, "the way out of the chest");
    Settle();
    EXPECT_TRUE(IsIn<ItemFindGameState>()) << DescribeScreen();
    EXPECT_FALSE(IsIn<StoreGameState>());
}

// The flash sale bought from the finder a moment before it ends: the store it leads to opens once the sale
// has gone, and says so rather than leave the player on its first shelf with nothing bought and nothing said.
TEST_F(ItemDetails, AnOfferBoughtFromItsFindRowAsItEndsSaysThatItIsGone) {
    constexpr uint64_t FLASH_SALE = 31032;
    Give(Sample::GEMS, 5000);
    StartAtHome();
    Enter<ItemFindGameState>(New<ItemFindGameState::Context>(Sample::GOLD));
    WaitForView("ItemFindView");
    Settle();
    const auto rows = Rows();
    ASSERT_FALSE(rows.empty());
    ASSERT_TRUE(rows.front()->StoreData());
    ASSERT_EQ(rows.front()->StoreData()->Item->id(), FLASH_SALE);
    ASSERT_TRUE(rows.front()->StoreData()->Expiry);
    const DateTime ends = *rows.front()->StoreData()->Expiry;
    Skip(ends - Chronos::SyncedRealTimeUtc() - TimeSpan::FromSeconds(5));
    Settle();
    WaitUntil([&] { return ends - Chronos::SyncedRealTimeUtc() < TimeSpan::FromSeconds(1.5); },
              "the sale's end");
    Server().ClearCalls();
    Server().DelayReplies(TimeSpan::FromSeconds(2));
    const std::string buy =
        "ItemFindView.ItemFindScrollRect/ItemFindListItem[0]._storeBuyButtons._buyWithIngameCurrencyButton";
    Tap(buy);
    if (IsIn<ItemFindGameState>()) {
        Tap(buy);  // The price asks to be confirmed.
    }
    WaitForState<StoreGameState>();
    Server().DelayReplies(TimeSpan::Zero());
    ExpectError("Failed to buy item via context: 31032");
    WaitForText(Localize("STORE_ITEM_EXPIRED"));
    EXPECT_EQ(CallsOf("buy_store_item"), 0u);
    TapText("OK");
    Settle();
    EXPECT_TRUE(IsShowing("StoreView")) << DescribeScreen();
}

// The server switches the store off: an offer of the finder says that it is not available, and buys nothing.
TEST_F(ItemDetails, AFindRowsOfferWhileTheStoreIsSwitchedOffSaysSo) {
    Give(Sample::GOLD, 20000);
    Server().Edit([](Sandbox::World& world) {
        world.Player().add_disabled_features(static_cast<uint64_t>(Gamedata::LockableFeature::Store));
    });
    StartAtHome();
    FindShardsOf(Sample::BRINDLE);
    ASSERT_FALSE(Rows().empty());
    ASSERT_TRUE(Rows().front()->StoreData());
    Server().ClearCalls();
    const std::string buy =
        "ItemFindView.ItemFindScrollRect/ItemFindListItem[0]._storeBuyButtons._buyWithIngameCurrencyButton";
    Tap(buy);
    if (!IsShowing("SystemDialogView")) {
        Tap(buy);  // The price asks to be confirmed.
    }
    WaitForText(Localize("FEATURE_LOCKED_GENERIC"));
    TapText("OK");
    WaitUntilGone("SystemDialogView");
    EXPECT_TRUE(IsIn<ItemFindGameState>()) << DescribeScreen();
    EXPECT_EQ(CallsOf("buy_store_item"), 0u);
}

// The chest bought from its find row brings its stamps and what they earn, though the store's card is not
// shown on the way: once the reveal returns to the finder, the player holds what the server granted, the
// special slot's and the token bar's rewards, and the chest of a card that the stamps filled.
TEST_F(ItemDetails, AChestBoughtFromItsFindRowGrantsWhatItsStampsEarn) {
    for (const int stampedBefore : {0, 3}) {
        SCOPED_TRACE(stampedBefore);
        Give(Sample::GOLD, 20000);
        StampCard(stampedBefore);
        if (IsLaunched()) {
            Restart();
        } else {
            StartAtHome();
        }
        FindShardsOf(Sample::BRINDLE);
        const std::string buy =
            "ItemFindView.ItemFindScrollRect/"
            "ItemFindListItem[0]._storeBuyButtons._buyWithIngameCurrencyButton";
        Tap(buy);
        Tap(buy);
        WaitForView("PackOpeningView");
        FinishReveal(true);
        WaitForState<ItemFindGameState>();
        WaitForView("ItemFindView");
        Wait(1.0f);
        for (const uint64_t item : {Sample::TRAINING_TONIC, Sample::GOLD, Sample::GEMS}) {
            int64_t onServer = 0;
            Server().Edit(
                [&onServer, item](Sandbox::World& world) { onServer = Sandbox::CountOf(world, item); });
            EXPECT_EQ(Count(item), onServer) << "item " << item;
        }
        EXPECT_FALSE(View("StampsView"));
    }
}

TEST_F(ItemDetails, APushedSpecialOfferIsBoughtInTheCurrencyItsTileShows) {
    OpenStore();
    // A first purchase earns the special offers, which pop up over the activities screen.
    Tap("StoreView.MediumStoreItemScrollRect/StoreItemWidget[1]._buyButtons._buyWithIngameCurrencyButton");
    Tap("StoreView.MediumStoreItemScrollRect/StoreItemWidget[1]._buyButtons._buyWithIngameCurrencyButton");
    WaitForView("PackOpeningView");
    FinishReveal();
    WaitForState<StoreGameState>();
    WaitForView("StoreView");
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    if (View("CardUnlockTrackerView")) {
        Tap("CardUnlockTrackerView.CloseButton");
        WaitUntilGone("CardUnlockTrackerView");
    }
    Tap("HomeView.DailyActivityButton");
    WaitForView("SpecialOfferPopupView");
    Settle();
    PhotographAtEveryShape("special_offer");
    // The popup's tile is shorter than the shelf's: the count of contents left out stays off the subtitle.
    AtEveryShape([&](const std::string& shape) {
        Wait(0.3f);
        const std::string tile = "SpecialOfferPopupView.MediumItem.";
        ASSERT_TRUE(IsShowing(tile + "_contentPreviewOverflowRoot")) << shape;
        EXPECT_FALSE(
            OnScreen(tile + "_contentPreviewOverflowRoot").Overlaps(OnScreen(tile + "_packSubtitleLabel")))
            << shape;
    });
    Wait(0.3f);
    Server().ClearCalls();
    const std::string buy = "SpecialOfferPopupView.MediumItem._buyButtons._buyWithIngameCurrencyButton";
    Tap(buy);
    Tap(buy);
    WaitForView("PackOpeningView");
    const auto& request = Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item");
    EXPECT_EQ(request.store_item_id(), HERO_CHEST);
    EXPECT_EQ(request.cost_item_id(), Sample::GOLD);
}

// An offer once popped up comes again at the next start, however its last popup was kept on the device: one
// kept ahead of now counts as now, and does not hold the offer back until that date.
TEST_F(ItemDetails, ASpecialOfferKeptAsSeenAheadOfNowPopsUpAtTheNextStart) {
    constexpr uint64_t WEEKEND_BUNDLE = 31030;
    Server().Edit(&Sandbox::EarnSpecialOffers);
    StartAtHome();
    for (const KeptMomentKind& kind : KeptMomentKinds()) {
        if (!IsKeptMomentSampled(kind)) {
            continue;
        }
        SCOPED_TRACE(kind.Name);
        const auto prefs = Get<AccountPrefs>();
        for (const uint64_t offer : {HERO_CHEST, WEEKEND_BUNDLE}) {
            prefs->SetPlayerString(PlayerPrefsKeys::GetSpecialOfferSeenKey(offer),
                                   kind.Stored(Chronos::SyncedRealTimeUtc()));
        }
        prefs->SetPlayerInt(PlayerPrefsKeys::SPECIAL_OFFER_SEEN_LIMIT_COUNT, 0);
        prefs->Save();
        Restart();
        // The store's list brings the offers.
        Tap("HomeView.StoreButton");
        WaitForView("StoreView");
        Tap("HudView.HomeButton");
        WaitForHome();
        Settle();
        if (View("CardUnlockTrackerView")) {
            Tap("CardUnlockTrackerView.CloseButton");
            WaitUntilGone("CardUnlockTrackerView");
        }
        Tap("HomeView.DailyActivityButton");
        WaitForView("SpecialOfferPopupView");
    }
}

TEST_F(ItemDetails, AShipmentOfferBoughtFromTheFinderWhoseAnswerIsLostIsNotOfferedAgain) {
    constexpr uint64_t TRAINING_TONIC = 42;
    Give(Sample::GOLD, 20000);
    Give(Sample::GEMS, 5000);
    StartAtHome();
    Enter<ItemFindGameState>(New<ItemFindGameState::Context>(TRAINING_TONIC));
    WaitForView("ItemFindView");
    Settle();
    const auto list = Cast<WrappedScrollRect>(Find("ItemFindView.ItemFindScrollRect"));
    // The buy button of the offer at that place in the list, scrolled into view, or null.
    const auto buyButton = [this, list](int index) {
        list->ScrollToIndex(index, 0.0f);
        Settle();
        for (const auto& row : FindAll<ItemFindListItem>("ItemFindView.ItemFindScrollRect")) {
            for (const auto& button : row->GetComponentsInChildren<Selectable>()) {
                // The cost button's object is named for the confirmation that it carries.
                if (row->ListItemDataIndex() == index &&
                    button->GetSceneObject()->Name() == "_shipmentCostConfirmation" &&
                    UiDriver::IsReachable(button)) {
                    return button;
                }
            }
        }
        return Engine::Ref<Selectable>();
    };
    // The places of the live offers.
    const auto offers = [&] {
        std::vector<int> places;
        for (int index = 0; index < list->DataCount(); ++index) {
            if (buyButton(index)) {
                places.push_back(index);
            }
        }
        return places;
    };
    const size_t offered = offers().size();
    ASSERT_GT(offered, 0u);

    // The server sells it, but its answer never comes: the client gives up after a minute.
    const int64_t tonics = Count(TRAINING_TONIC);
    const size_t finds = CallsOf("item_find");
    Server().LoseNextChangeOf("buy_shipment_item");
    ExpectError("request buy shipment item failed, code: 1001");
    const int place = offers().front();
    // A first tap asks to be sure.
    Tap(buyButton(place));
    Tap(buyButton(place));
    Wait(61.0f);
    EXPECT_EQ(Server().LostChanges(), 1u);
    WaitUntil([&] { return CallsOf("item_find") == finds + 1; }, "the item looked up again");
    WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, "the list to settle");
    Settle();

    int64_t tonicsOnServer = 0;
    Server().Edit([&](Sandbox::World& world) { tonicsOnServer = Sandbox::CountOf(world, TRAINING_TONIC); });
    EXPECT_GT(tonicsOnServer, tonics);
    EXPECT_EQ(Count(TRAINING_TONIC), tonicsOnServer);
    EXPECT_EQ(offers().size(), offered - 1) << "what was bought is not offered again";
}

TEST_F(ItemDetails, AShipmentOfferIsBoughtTheShipmentRefreshedAndReloadedWhenItTurnsOver) {
    Give(Sample::GOLD, 20000);
    Give(Sample::GEMS, 500);
    StartAtHome();
    OpenShipments();
    EXPECT_THAT(Server().Calls(), Contains("shipments"));
    PhotographAtEveryShape("shipments");
    const auto view = View<ShipmentView>();
    ASSERT_TRUE(view->SelectedShipment());
    EXPECT_EQ(view->SelectedShipment()->def_id(), 32002u);

    // One offer, through the item buy popup.
    const auto rows = ShipmentRows();
    ASSERT_GE(rows.size(), 1u);
    const uint64_t boughtItem = rows.front()->ShipmentItem()->item().item_id();
    const int64_t ownedBefore = Count(boughtItem);
    const int64_t goldBefore = Count(Sample::GOLD);
    Tap(ShipmentRow(0));
    WaitForView("InventoryItemBuyView");
    Tap("InventoryItemBuyView.BuyButton");
    WaitUntil([&] { return CallsOf("buy_shipment_item") == 1u; }, "the purchase");
    Settle();
    EXPECT_EQ(Count(boughtItem),
              ownedBefore + static_cast<int64_t>(rows.front()->ShipmentItem()->item().count()));
    EXPECT_EQ(Count(Sample::GOLD),
              goldBefore - static_cast<int64_t>(rows.front()->ShipmentItem()->cost().count()));
    EXPECT_TRUE(view->SelectedShipment()->items(0).purchased());

    // New offers for gems.
    const int64_t gemsBefore = Count(Sample::GEMS);
    Tap("ShipmentView.PurchaseRefreshButton");
    WaitForView("DialogView");
    Tap("DialogView.CostButtonOne");
    WaitUntil([&] { return CallsOf("refresh_shipment") == 1u; }, "the refresh");
    Settle();
    EXPECT_EQ(Count(Sample::GEMS), gemsBefore - 50);
    EXPECT_FALSE(view->SelectedShipment()->items(0).purchased());

    // The hill's shipment turns over within minutes; three seconds after it does, the screen says so and
    // reloads.
    Server().ClearCalls();
    uint64_t hillReset = 0;
    for (const auto& shipment : view->Shipments()->Shipments) {
        if (shipment->def_id() == 32005u) {
            hillReset = shipment->reset_timestamp();
        }
    }
    ASSERT_NE(hillReset, 0u);
    const auto untilReset = Chronos::FromServerTimestampS(hillReset) - Chronos::SyncedRealTimeUtc();
    Skip(untilReset + TimeSpan::FromSeconds(1));
    Settle();
    EXPECT_FALSE(View("DialogView") && View("DialogView")->IsShowing());
    Skip(TimeSpan::FromSeconds(3));
    Settle();
    WaitForView("DialogView");
    EXPECT_EQ(Text("DialogView.Text"), Localize("SHIPMENT_EXPIRED_TEXT"));
    Tap("DialogView.ButtonOne");
    WaitUntil([&] { return CallsOf("shipments") == 1u; }, "the reload");
    WaitForView("ShipmentView");
}

// A popup that opens while a shipment's refresh is on its way leaves its scrim up: a second tap asks for no
// second refresh, and the one answer shows the new offers.
TEST_F(ItemDetails, APopupThatOpensWhileAShipmentsRefreshIsOnItsWayLeavesItsScrimUp) {
    Give(Sample::GEMS, 500);
    StartAtHome();
    OpenShipments();
    const auto view = View<ShipmentView>();
    const int64_t gemsBefore = Count(Sample::GEMS);
    const std::string refresh = "ShipmentView.PurchaseRefreshButton";
    OpenAPopupUnderALateAnswer(
        {.Call = "refresh_shipment", .LateS = 6},
        [&] {
            Tap(refresh);
            WaitForView("DialogView");
            Tap("DialogView.CostButtonOne");
        },
        UiDriver::PointOn(Find(refresh)));
    EXPECT_EQ(Count(Sample::GEMS), gemsBefore - 50) << "paid for once";
    EXPECT_FALSE(IsShowing("DialogView")) << "no second refresh was offered";
    PressBack();
    WaitUntilGone("EnergyRefreshView");
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    ASSERT_TRUE(view->SelectedShipment());
    EXPECT_FALSE(view->SelectedShipment()->items(0).purchased());
}

TEST_F(ItemDetails, AShipmentsGearNamesTheUnitsThatNeedItAndOneOfThemOpensTheirDetails) {
    constexpr uint64_t FIRST_BLADE = 411;
    Give(Sample::GOLD, 20000);
    StartAtHome();
    OpenShipments();
    Tap("ShipmentView.TabGroup/Tab[1]");
    Settle();
    const auto rows = ShipmentRows();
    const auto gear = std::ranges::find_if(rows, [](const auto& row) {
        return row->ShipmentItem() && row->ShipmentItem()->item().item_id() == FIRST_BLADE;
    });
    ASSERT_NE(gear, rows.end());
    Tap(ShipmentRow((*gear)->ListItemDataIndex()));
    WaitForView("InventoryItemBuyView");
    PhotographAtEveryShape("item_buy_gear");

    ASSERT_TRUE(IsShowing("InventoryItemBuyView.UnitGearUsedByContainer"));
    auto units = FindAll<UnitListItem>("InventoryItemBuyView.UnitGearUsedByWidget");
    std::erase_if(units, [](const auto& row) { return !row->IsVisible() || row->ListItemDataIndex() < 0; });
    ASSERT_FALSE(units.empty());
    Tap(units.front());
    WaitForState<UnitDetailsGameState>();
    EXPECT_THAT(Server().Calls(), Not(Contains("buy_shipment_item")));
}

TEST_F(ItemDetails, AShipmentRowOfAnItemTheGameDataLacksShowsNoIconsOfTheOfferBefore) {
    StartAtHome();
    OpenShipments();
    const auto rows = ShipmentRows();
    ASSERT_GE(rows.size(), 1u);
    const auto row = rows.front();
    const std::string path = ShipmentRow(row->ListItemDataIndex());
    const auto imageOf = [&](const std::string& field) { return Cast<RawImage>(Find(path + "." + field)); };
    const auto offerOf = [](uint64_t itemId, uint64_t costItemId) {
        const auto offer = NewMessage<Serverproto::ShipmentItem>();
        offer->set_id("lost-offer");
        offer->mutable_item()->set_item_id(itemId);
        offer->mutable_item()->set_count(3);
        offer->mutable_cost()->set_item_id(costItemId);
        offer->mutable_cost()->set_count(40);
        return offer;
    };
    row->SetData(offerOf(Sample::GOLD, Sample::GEMS));
    Settle();
    ASSERT_TRUE(imageOf("_itemImage")->GetTexture());
    ASSERT_TRUE(imageOf("_costImage")->GetTexture());

    // Content that the game data does not know yet; the row still shows the counts.
    constexpr uint64_t UNKNOWN_ITEM = 987654322;
    row->SetData(offerOf(UNKNOWN_ITEM, UNKNOWN_ITEM));
    Settle();
    EXPECT_FALSE(imageOf("_itemImage")->GetTexture());
    EXPECT_FALSE(imageOf("_costImage")->GetTexture());
    EXPECT_EQ(Text(path + "._itemCountLabel"), "3");
    EXPECT_EQ(Text(path + "._costLabel"), "40");
}

TEST_F(ItemDetails, ShipmentsThatCannotBeHadReturnHome) {
    StartAtHome();
    Server().Inject("shipments", Sandbox::Fault::Fail(Serverproto::BadRequest));
    ExpectError("request shipments failed, code: 2005");
    ExpectError("Shipment Initialize failed");
    Tap("HomeView.ShipmentsButton");
    WaitForHome();
    EXPECT_FALSE(View("ShipmentView"));
}

TEST_F(ItemDetails, ARefusedShipmentPurchaseChangesNothing) {
    Give(Sample::GOLD, 20000);
    StartAtHome();
    OpenShipments();
    const int64_t goldBefore = Count(Sample::GOLD);
    Server().Inject("buy_shipment_item", Sandbox::Fault::Fail(Serverproto::BadRequest));
    ExpectError("request buy shipment item failed, code: 2005");
    Tap(ShipmentRow(0));
    WaitForView("InventoryItemBuyView");
    Tap("InventoryItemBuyView.BuyButton");
    WaitUntil([&] { return CallsOf("buy_shipment_item") == 1u; }, "the purchase");
    Settle();
    EXPECT_EQ(Count(Sample::GOLD), goldBefore);
    EXPECT_FALSE(View<ShipmentView>()->SelectedShipment()->items(0).purchased());
    EXPECT_FALSE(View("LoadingScrimView") && View("LoadingScrimView")->IsShowing());
    EXPECT_FALSE(View("TransientScrimView") && View("TransientScrimView")->IsShowing());
}

TEST_F(ItemDetails, AShipmentPurchaseWhoseAnswerIsLostIsReadAgainAndNotOfferedTwice) {
    Give(Sample::GOLD, 20000);
    StartAtHome();
    OpenShipments();
    const int64_t goldBefore = Count(Sample::GOLD);
    const auto offer = ShipmentRows().front()->ShipmentItem();
    const auto cost = static_cast<int64_t>(offer->cost().count());
    // The server makes the purchase, but its answer comes after the client has given up on it.
    Server().Inject("buy_shipment_item", Sandbox::Fault::Delay(LOST_ANSWER));
    ExpectError("request buy shipment item failed, code: 1001");
    Tap(ShipmentRow(0));
    WaitForView("InventoryItemBuyView");
    Tap("InventoryItemBuyView.BuyButton");
    WaitUntil([&] { return CallsOf("shipments") == 2u; }, "the shipments read again");
    Settle();

    EXPECT_EQ(CallsOf("buy_shipment_item"), 1u);
    EXPECT_TRUE(View<ShipmentView>()->SelectedShipment()->items(0).purchased());
    EXPECT_EQ(Count(Sample::GOLD), goldBefore - cost);
    int64_t goldOnServer = 0;
    Server().Edit([&](Sandbox::World& world) { goldOnServer = Sandbox::CountOf(world, Sample::GOLD); });
    EXPECT_EQ(Count(Sample::GOLD), goldOnServer);
    EXPECT_FALSE(View("LoadingScrimView") && View("LoadingScrimView")->IsShowing());
    // What has been bought is not for sale again.
    Tap(ShipmentRow(0));
    Settle();
    EXPECT_EQ(CallsOf("buy_shipment_item"), 1u);
}

TEST_F(ItemDetails, AShipmentPurchaseLostWithItsSecondLookIsLookedAtAgainBeforeItIsBought) {
    Give(Sample::GOLD, 20000);
    StartAtHome();
    OpenShipments();
    Server().Inject("buy_shipment_item", Sandbox::Fault::Delay(LOST_ANSWER));
    ExpectError("request buy shipment item failed, code: 1001");
    ExpectError("request shipments failed, code: 1001");
    Tap(ShipmentRow(0));
    WaitForView("InventoryItemBuyView");
    // The look at the shipments after the lost answer is lost too.
    Server().Inject("shipments", Sandbox::Fault::Ignore());
    Tap("InventoryItemBuyView.BuyButton");
    WaitUntil([&] { return CallsOf("shipments") == 2u; }, "the shipments read again");
    Settle();

    // The screen still shows the offer for sale; a tap on it looks first, and then shows it bought.
    Tap(ShipmentRow(0));
    if (View("InventoryItemBuyView")) {
        Tap("InventoryItemBuyView.BuyButton");
    }
    WaitUntil([&] { return CallsOf("shipments") == 3u; }, "another look at the shipments");
    Settle();
    EXPECT_EQ(CallsOf("buy_shipment_item"), 1u);
    EXPECT_TRUE(View<ShipmentView>()->SelectedShipment()->items(0).purchased());
}

TEST_F(ItemDetails, ALiveShipmentOfferBoughtInPlaceSearchesAgain) {
    Give(Sample::GOLD, 20000);
    StartAtHome();
    FindShardsOf(Sample::BRINDLE);
    const auto rows = Rows();
    const auto live = std::ranges::find_if(
        rows, [](const auto& row) { return row->ShipmentDefId() != 0 && row->ListItemDataIndex() < 4; });
    ASSERT_NE(live, rows.end());
    const int index = (*live)->ListItemDataIndex();
    const int64_t shardsBefore = Count(Sample::ShardsOf(Sample::BRINDLE));
    // The live offer is below the store's three rows.
    Drag("ItemFindView.ItemFindScrollRect", {0, 400});
    Settle();
    Server().ClearCalls();
    const std::string buy =
        "ItemFindView.ItemFindScrollRect/ItemFindListItem[" + std::to_string(index) + "]._shipmentCostButton";
    Tap(buy);
    if (CallsOf("buy_shipment_item") == 0) {
        Tap(buy);  // The price asks to be confirmed.
    }
    WaitUntil([&] { return CallsOf("item_find") == 1u; }, "the search again");
    Settle();
    EXPECT_THAT(Calls({"buy_shipment_item", "item_find"}), ElementsAre("buy_shipment_item", "item_find"));
    EXPECT_EQ(Count(Sample::ShardsOf(Sample::BRINDLE)), shardsBefore + 5);
    // The offer is gone from the live offers, and the shipment is still one that can hold the shards.
    EXPECT_TRUE(std::ranges::none_of(Rows(), [](const auto& row) {
        return row->ShipmentDefId() == 32002u && row->ListItemDataIndex() < 4;
    }));
}

TEST_F(ItemDetails, AnOddsRowOfAnItemTheGameDataLacksDoesNotShowTheItemItShowedBefore) {
    OpenStore();
    OpenDetails(FIRST_TILE);
    // An item the content does not know yet: its lookups are logged as misses.
    AllowErrors();
    constexpr uint64_t UNKNOWN_ITEM = 987654321;
    const auto grantOf = [](uint64_t itemId) {
        const auto grant = NewMessage<Serverproto::StoreItemGrant>();
        grant->set_percent_chance(1.0f);
        auto& range = *grant->add_options()->mutable_item();
        range.set_item_id(itemId);
        range.set_count_min(5);
        range.set_count_max(5);
        return grant;
    };
    const auto rows = FindAll<StoreItemOddsPopupListItem>("StoreItemDetailsView.GrantsScrollRect");
    ASSERT_FALSE(rows.empty());
    const auto row = rows.front();
    const auto rowPath = "StoreItemDetailsView.GrantsScrollRect/StoreItemOddsPopupListItem[" +
                         std::to_string(row->ListItemDataIndex()) + "]";
    // One of the row's previews of a grant's options.
    const auto options =
        row->GetComponentsInChildren<StoreItemGrantOddsPopupListItem>(Search::IncludeInactive);
    ASSERT_FALSE(options.empty());
    const auto option = options.front();
    const auto optionItem = [&] {
        return option->GetComponentInChildren<InventoryItemListItem>(Search::IncludeInactive)
            ->GetSceneObject();
    };

    row->SetData(grantOf(Sample::GOLD), "gold");
    option->SetData(Share(grantOf(Sample::GOLD)->options(0)));
    ASSERT_TRUE(IsShowing(rowPath + "._guaranteedItem"));
    ASSERT_TRUE(optionItem()->IsActiveSelf());

    row->SetData(grantOf(UNKNOWN_ITEM), "unknown");
    option->SetData(Share(grantOf(UNKNOWN_ITEM)->options(0)));
    EXPECT_FALSE(IsShowing(rowPath + "._guaranteedItem"));
    EXPECT_EQ(Text(rowPath + "._descriptionLabel"), "");
    EXPECT_EQ(Text(rowPath + "._quantityLabel"), "5");
    EXPECT_FALSE(optionItem()->IsActiveSelf());
}

// The arrows of the pages stand greyed at their ends, and a tap on one says that it is the end.
TEST_F(ItemDetails, TheArrowsAtTheEndsOfTheChestsPagesSaySo) {
    OpenStore();
    OpenDetails(FIRST_TILE);
    const auto view = View<StoreItemDetailsView>();
    ASSERT_FALSE(IsInteractable("StoreItemDetailsView.LeftNavMoreRewards"));
    Tap("StoreItemDetailsView.LeftNavMoreRewards");
    WaitForText(Localize("STORE_ITEM_DETAIL_FIRST_PAGE"));
    EXPECT_EQ(view->CurrentPage(), 0);
    for (int page = 0; page < 10 && IsInteractable("StoreItemDetailsView.RightNavMoreRewards"); ++page) {
        Tap("StoreItemDetailsView.RightNavMoreRewards");
        Settle();
    }
    const int last = view->CurrentPage();
    ASSERT_GT(last, 0);
    Tap("StoreItemDetailsView.RightNavMoreRewards");
    WaitForText(Localize("STORE_ITEM_DETAIL_LAST_PAGE"));
    EXPECT_EQ(view->CurrentPage(), last);
}

TEST_F(ItemDetails, TheChestsSecondPageShowsTheUnitsItUpgradesWithTheirStatsAndAbilities) {
    OpenStore();
    OpenDetails(FIRST_TILE);
    Tap("StoreItemDetailsView.RightNavMoreRewards");
    Settle();
    const auto view = View<StoreItemDetailsView>();
    EXPECT_EQ(view->CurrentPage(), 1);
    EXPECT_TRUE(IsShowing("StoreItemDetailsView.UnitUpgradesContainer"));
    EXPECT_FALSE(IsShowing("StoreItemDetailsView.GrantsContainer"));
    EXPECT_EQ(Text("StoreItemDetailsView.RewardsNavigattionProgress"), "2/2");
    EXPECT_TRUE(IsShowing("StoreItemDetailsView.StatsScrollRect"));
    PhotographAtEveryShape("store_item_details_units");
    // The list on show is chosen: its button takes no tap and stands lit, not greyed, beside the other.
    const auto standsChosen = [this](std::string_view path) {
        const auto button = Cast<Selectable>(Find(path));
        return !button->IsInteractable() && button->Colors().DisabledColor == Color::White();
    };
    EXPECT_TRUE(standsChosen("StoreItemDetailsView.LeftNav"));
    EXPECT_TRUE(IsInteractable("StoreItemDetailsView.RightNav"));
    Tap("StoreItemDetailsView.RightNav");
    Settle();
    EXPECT_TRUE(IsShowing("StoreItemDetailsView.AbilitiesScrollRect"));
    EXPECT_FALSE(IsShowing("StoreItemDetailsView.StatsScrollRect"));
    EXPECT_TRUE(standsChosen("StoreItemDetailsView.RightNav"));
    Screenshot("store_item_details_abilities");
    Tap("StoreItemDetailsView.LeftNav");
    Settle();
    EXPECT_TRUE(IsShowing("StoreItemDetailsView.StatsScrollRect"));
    Tap("StoreItemDetailsView.LeftNavMoreRewards");
    Settle();
    EXPECT_EQ(view->CurrentPage(), 0);
    EXPECT_TRUE(IsShowing("StoreItemDetailsView.GrantsContainer"));
}

TEST_F(ItemDetails, TheStampRulesSlideOnByThemselvesUntilTheirLastPage) {
    OpenStore();
    Tap("StampsView.StampsInfoButton");
    WaitForView("StampsInfoView");
    Settle();
    const auto info = Engine::Cast<StampsInfoView>(View("StampsInfoView"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->CurrentPage(), 0);
    PhotographAtEveryShape("stamps_info");
    WaitUntil([&] { return info->CurrentPage() == 1; }, "the second page");
    WaitUntil([&] { return info->CurrentPage() == 2; }, "the last page");
    Wait(7.0f);
    EXPECT_EQ(info->CurrentPage(), 2);
    EXPECT_FALSE(IsShowing("StampsInfoView.NavigateRight"));
    Tap("StampsInfoView.NavigateLeft");
    EXPECT_EQ(info->CurrentPage(), 1);
}

/// Offers of the store reached as a player reaches them: the hyperdrive's drives, whose details end on how
/// far each carries the player, and a bundle that sends gifts to the club.
class OfferDetails : public EventWays {
protected:
    /// The drives' lines of progress, on the last page of the details of the drive of that sub-tab and tile.
    std::vector<std::string> LinesOf(int subTab, int tile) {
        ChooseTheStoreTabOf(HYPERDRIVE_TAB);
        Tap("StoreView.SpecialOfferHyperDriveTabScrollRect/StoreUiTab[" + std::to_string(subTab) + "]");
        Settle();
        Tap("StoreView.SpecialOfferHyperDriveItemscrollRect/StoreItemTile[" + std::to_string(tile) +
            "]._detailsButton");
        WaitForView("StoreItemDetailsView");
        Settle();
        const auto view = View<StoreItemDetailsView>();
        while (view->CurrentPage() + 1 < view->PageCount()) {
            Tap("StoreItemDetailsView.RightNavMoreRewards");
            Settle();
        }
        const std::vector<std::string> lines =
            IsShowing("StoreItemDetailsView.HyperDriveProgressionContainer")
                ? Texts("StoreItemDetailsView.HyperDriveRewardsScrollRect")
                : std::vector<std::string>{};
        PressBack();
        WaitUntilGone("StoreItemDetailsView");
        return lines;
    }

    /// The bundle that sends club gifts, on its tab.
    void OpenTheClubFeast() {
        ChooseTheStoreTabOf(BUNDLES_TAB);
        Tap("StoreView.WideStoreItemScrollRect/StoreItemWidget[2]._detailsButton");
        WaitForView("StoreItemDetailsView");
        Settle();
    }

    static constexpr uint64_t HYPERDRIVE_TAB = 30050;
    static constexpr uint64_t BUNDLES_TAB = 30040;
    static constexpr uint64_t CLUB_FEAST = 31082;
};

// The bundle's details offer to send its club gifts without the buyer's name; the choice is kept for the next
// purchase and goes with this one. An offer without club gifts does not ask.
TEST_F(OfferDetails, AClubGiftBundleSendsItsGiftsWithoutTheBuyersNameOnceAskedTo) {
    StartAsCollector();
    OpenTheStore();
    ChooseTheStoreTabOf(BUNDLES_TAB);
    Tap("StoreView.WideStoreItemScrollRect/StoreItemWidget[1]._detailsButton");
    WaitForView("StoreItemDetailsView");
    Settle();
    EXPECT_FALSE(IsShowing("StoreItemDetailsView.ClubGiftAnonToggle")) << "the traveller's bundle sends none";
    PressBack();
    WaitUntilGone("StoreItemDetailsView");

    OpenTheClubFeast();
    ASSERT_TRUE(IsShowing("StoreItemDetailsView.ClubGiftAnonToggle"));
    const auto toggle = Find("StoreItemDetailsView.ClubGiftAnonToggle")->GetComponent<Toggle>();
    EXPECT_FALSE(toggle->IsOn());
    Tap("StoreItemDetailsView.ClubGiftAnonToggle");
    EXPECT_TRUE(toggle->IsOn());
    PressBack();
    WaitUntilGone("StoreItemDetailsView");

    OpenTheClubFeast();
    EXPECT_TRUE(Find("StoreItemDetailsView.ClubGiftAnonToggle")->GetComponent<Toggle>()->IsOn())
        << "the choice is kept";
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(Sample::GEMS);
    Tap("StoreItemDetailsView.BuyButtons._buyWithIngameCurrencyButton");
    Tap("StoreItemDetailsView.BuyButtons._buyWithIngameCurrencyButton");
    WaitForView("PackOpeningView");
    const auto& request = Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item");
    EXPECT_EQ(request.store_item_id(), CLUB_FEAST);
    EXPECT_TRUE(request.club_gift_anon());
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sample::GEMS), gems - 1200 + 300);
}

TEST_F(OfferDetails, ADrivesLastPageSaysHowFarEachOfItsStepsCarriesThePlayer) {
    StartAsCollector();
    OpenTheStore();
    struct Case {
        int SubTab;
        int Tile;
        std::vector<std::string> Lines;
    };
    const Case cases[] = {
        // Each drive takes its festival a stage on, with the points that it brings, and wins the road's next
        // battles from where the player stands (past the first): four, to the last of the first map, and the
        // surge eight, of which seven are left, to the road's end. The embers' drive opens the tower's next
        // map, the surge the two after the first; the surge also multiplies the festival's rewards for a few
        // days.
        {0,
         0,
         {"The Heroes' Road: map 1, battle 4 3★", "Ember Keep: floor 2", "Trial of Embers +150: stage 1"}},
        {0,
         1,
         {"The Heroes' Road: map 2, battle 3 3★", "Storm Needle: floor 3", "Trial of Embers +300: stage 1",
          "Rewards ×1.5 for 3 days"}},
        // The regatta's drive carries the player along the road, not up the tower; its race has not begun, so
        // it drives no festival on.
        {1, 0, {"The Heroes' Road: map 1, battle 4 3★"}},
    };
    for (const Case& drive : cases) {
        SCOPED_TRACE(testing::Message() << "sub-tab " << drive.SubTab << ", tile " << drive.Tile);
        EXPECT_THAT(LinesOf(drive.SubTab, drive.Tile), ElementsAreArray(drive.Lines));
    }
    // Once the race is on, the regatta's drive takes it a stage on too.
    Skip(TimeSpan::FromSeconds(static_cast<double>(Sandbox::TIDE_DELAY_S + 60)));
    EXPECT_THAT(LinesOf(1, 0),
                ElementsAre("The Heroes' Road: map 1, battle 4 3★", "Harbour Dash +100: stage 1"));
}

// A line whose attributes come short, or whose place is no number, is left out; with no line left, the drive
// has no page of progress, and its details end on what it grants.
TEST_F(OfferDetails, ADrivesLinesThatTheServerSendsIncompleteAreLeftOut) {
    StartAsCollector();
    const auto answerWith = [this](std::function<void(serverproto::HyperdriveProgressionInfo&)> progress) {
        Server().Override<serverproto::StoreItemRequest, serverproto::StoreItemResponse>(
            "store_item", [progress](Sandbox::World&, const auto&, serverproto::StoreItemResponse& reply) {
                reply.set_title_loc_key("STORE_HYPERDRIVE_BOOST");
                auto& option = *reply.add_grants()->add_options();
                option.mutable_item()->set_item_id(Sample::GOLD);
                option.mutable_item()->set_count_min(2000);
                option.mutable_item()->set_count_max(2000);
                option.set_percent_chance(1.0f);
                reply.mutable_grants(0)->set_percent_chance(1.0f);
                progress(*reply.mutable_progression_info());
            });
    };
    const auto line = [](serverproto::LocalizableMessage& message, std::vector<std::string> attributes) {
        for (std::string& attribute : attributes) {
            message.add_attributes(std::move(attribute));
        }
    };
    answerWith([&](serverproto::HyperdriveProgressionInfo& info) {
        line(*info.add_campaign_progress(), {"CAMPAIGN_NAME_HERO", "second", "0", "3★"});
        line(*info.add_campaign_progress(), {"CAMPAIGN_NAME_HERO", "1", "0"});
        line(*info.add_campaign_progress(), {"CAMPAIGN_NAME_HERO", "2", "3", "3★"});
        line(*info.mutable_tower_progress(), {"TOWER_MAP_EMBER_NAME"});
        line(*info.add_summoners_challenges_progress(), {"EVENT_EMBER_TRIAL_NAME", "I", "x"});
        line(*info.add_summoners_challenges_progress(), {"EVENT_EMBER_TRIAL_NAME", "II", "0"});
        line(*info.add_summoners_challenges_progress(),
             {"EVENT_EMBER_TRIAL_NAME", "III", "9223372036854775807"});
    });
    OpenTheStore();
    EXPECT_THAT(LinesOf(0, 0),
                ElementsAre("The Heroes' Road: map 3, battle 4 3★", "Trial of Embers II: stage 1"));

    answerWith([&](serverproto::HyperdriveProgressionInfo& info) {
        line(*info.mutable_tower_progress(), {"TOWER_MAP_EMBER_NAME", "top"});
        info.set_multiplier_valid_days(3);
    });
    ChooseTheStoreTabOf(HYPERDRIVE_TAB);
    Tap("StoreView.SpecialOfferHyperDriveItemscrollRect/StoreItemTile[0]._detailsButton");
    WaitForView("StoreItemDetailsView");
    Settle();
    EXPECT_EQ(View<StoreItemDetailsView>()->PageCount(), 1) << "a line that cannot show makes no page";
    EXPECT_FALSE(IsShowing("StoreItemDetailsView.HyperDriveProgressionContainer"));
    EXPECT_TRUE(IsShowing("StoreItemDetailsView.GrantsContainer"));
}

// The feast's gift for the club is a club's own item: to a player in no club its details show the lock and
// lead to the clubs, in place of the ways to find it.
TEST_F(OfferDetails, AClubsItemInAnOfferLeadsAPlayerInNoClubToTheClubs) {
    StartAsCollector();
    OpenTheStore();
    OpenTheClubFeast();
    Drag("StoreItemDetailsView.GrantsScrollRect", Vector2{0.0f, 600.0f});
    Settle();
    Tap("StoreItemDetailsView.GrantsScrollRect/StoreItemOddsPopupListItem[2]._guaranteedItem");
    WaitForView("InventoryItemDetailsView");
    Settle();
    EXPECT_EQ(Text("InventoryItemDetailsView.ItemNameLabel"), Localize("ITEM_NAME_RAID_TICKETS"));
    EXPECT_TRUE(IsShowing("InventoryItemDetailsView.ClubItemLock"));
    EXPECT_FALSE(IsShowing("InventoryItemDetailsView.FindButton"));
    EXPECT_FALSE(IsShowing("InventoryItemDetailsView.DeepLinkButton"));
    Tap("InventoryItemDetailsView.JoinClubButton");
    WaitForState<SocialGameState>();
    EXPECT_FALSE(View("InventoryItemDetailsView") && View("InventoryItemDetailsView")->IsShowing());
}

// To a club member the same item's details show the ways that it has: the search for where it is found, and
// no link to a place, since it names none.
TEST_F(OfferDetails, AClubsItemInAnOfferShowsAClubMemberOnlyTheWaysItHas) {
    StartAsCollector();
    JoinClubFromHome();
    ComeBackHome();
    OpenTheStore();
    OpenTheClubFeast();
    Drag("StoreItemDetailsView.GrantsScrollRect", Vector2{0.0f, 600.0f});
    Settle();
    Tap("StoreItemDetailsView.GrantsScrollRect/StoreItemOddsPopupListItem[2]._guaranteedItem");
    WaitForView("InventoryItemDetailsView");
    Settle();
    EXPECT_EQ(Text("InventoryItemDetailsView.ItemNameLabel"), Localize("ITEM_NAME_RAID_TICKETS"));
    EXPECT_FALSE(IsShowing("InventoryItemDetailsView.ClubItemLock"));
    EXPECT_FALSE(IsShowing("InventoryItemDetailsView.JoinClubButton"));
    EXPECT_FALSE(IsShowing("InventoryItemDetailsView.DeepLinkButton")) << "a link that leads nowhere";
    PhotographAtEveryShape("club_item_details_member");
    Tap("InventoryItemDetailsView.FindButton");
    WaitForState<ItemFindGameState>();
}

// A reward that only a VIP's win brings says so in its details, which lead to the VIP's offer in the store.
TEST_F(OfferDetails, ARewardForVipsOnlyLeadsToTheVipsOffer) {
    const auto forVips = OpenTheFirstRewardForVipsOnly();
    ASSERT_TRUE(forVips) << DescribeScreen();
    EXPECT_EQ(forVips->ItemId(), Sample::GEMS);
    Tap(forVips);
    WaitForView("InventoryItemDetailsView");
    Settle();
    EXPECT_TRUE(IsShowing("InventoryItemDetailsView.VipExclusiveContainer"));
    Tap("InventoryItemDetailsView.VipExclusiveButton");
    WaitForState<StoreGameState>();
    WaitForView("StoreView");
    Settle();
    EXPECT_TRUE(IsShowing("StoreView.VipRoot")) << DescribeScreen();
}

// The chest's units stand as its boost would leave them: a level higher, with the abilities that the player
// has raised kept, and not dropped back to their first levels.
TEST_F(OfferDetails, AChestsUnitsKeepTheAbilitiesThatThePlayerRaised) {
    StartAsCollector();
    const auto brindle = Get<PlayerDomainController>()->GetUnit(Sample::BRINDLE);
    ASSERT_TRUE(brindle);
    OpenTheStore(1);
    Tap("StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]._detailsButton");
    WaitForView("StoreItemDetailsView");
    Settle();
    Tap("StoreItemDetailsView.RightNavMoreRewards");
    Settle();
    Tap("StoreItemDetailsView.RightNav");
    Settle();
    const std::vector<std::string> abilities = Texts("StoreItemDetailsView.AbilitiesScrollRect");
    ASSERT_FALSE(abilities.empty()) << DescribeScreen();
    for (const std::string& ability : abilities) {
        EXPECT_THAT(ability, testing::EndsWith("to level " + std::to_string(brindle->ability_level(0))));
    }
    EXPECT_GT(brindle->ability_level(0), 1u) << "the sample upgrades raise Brindle's abilities";
}

/// What an offer's purchase gave against what its details promised, as findings that name the offer and the
/// item: each certain grant's item within its range, no item granted that no grant names, each unit that the
/// details preview left as they show it, and the drive's progress as they preview it.
std::vector<std::string> BrokenPromises(uint64_t offer, const serverproto::StoreItemResponse& promise,
                                        const serverproto::BuyStoreItemResponse& bought,
                                        const serverproto::ItemCount& price) {
    std::vector<std::string> findings;
    const auto finding = [&](const std::string& what) {
        findings.push_back("offer " + std::to_string(offer) + ": " + what);
    };
    std::map<uint64_t, int64_t> given;
    for (const serverproto::InventoryItem& item : bought.inventory_delta().items()) {
        given[item.id()] += item.count();
    }
    given[price.item_id()] += static_cast<int64_t>(price.count());
    // What the player's collection turned into something else, as a skin already held into gold, counts as
    // the grant that it was.
    for (const serverproto::InventoryItemConversion& conversion :
         bought.inventory_delta().item_conversions()) {
        given[conversion.to().id()] -= conversion.to().count();
        given[conversion.from().id()] += conversion.from().count();
    }
    std::map<uint64_t, std::pair<int64_t, int64_t>> promised;
    for (const serverproto::StoreItemGrant& grant : promise.grants()) {
        // A club gift goes to the buyer's club mates, not to the buyer.
        const bool certain = grant.percent_chance() >= 1.0f && !grant.is_club_gift();
        for (const serverproto::StoreItemGrantOption& option : grant.options()) {
            auto& [least, most] = promised[option.item().item_id()];
            if (certain && grant.options_size() == 1) {
                least += option.item().count_min();
            }
            most += option.item().count_max();
        }
    }
    for (const auto& [itemId, range] : promised) {
        const auto found = given.find(itemId);
        const int64_t count = found == given.end() ? 0 : found->second;
        // A grant that the player's collection turns into something else, as a unit or a skin, shows in the
        // answer under what it became.
        if (count == 0 && range.first > 0 && bought.inventory_delta().units_size() == 0 &&
            bought.inventory_delta().item_conversions_size() == 0) {
            finding("item " + std::to_string(itemId) + " promised, not given");
        } else if (count > range.second && range.second > 0) {
            finding("item " + std::to_string(itemId) + " given " + std::to_string(count) +
                    ", promised at most " + std::to_string(range.second));
        }
    }
    for (const auto& [itemId, count] : given) {
        if (count > 0 && !promised.contains(itemId)) {
            finding("item " + std::to_string(itemId) + " given, never promised");
        }
    }
    for (const serverproto::Unit& preview : promise.upgradeunits()) {
        const auto& units = bought.inventory_delta().units();
        const auto unit =
            std::ranges::find(units, preview.definition_id(), &serverproto::Unit::definition_id);
        if (unit == units.end()) {
            finding("unit " + std::to_string(preview.definition_id()) + " promised raised, not given");
        } else if (unit->level() != preview.level()) {
            finding("unit " + std::to_string(preview.definition_id()) + " left at level " +
                    std::to_string(unit->level()) + ", promised " + std::to_string(preview.level()));
        }
    }
    if (promise.has_progression_info() != bought.has_progression_info() ||
        promise.progression_info().SerializeAsString() != bought.progression_info().SerializeAsString()) {
        finding("progress promised {" + promise.progression_info().ShortDebugString() + "}, given {" +
                bought.progression_info().ShortDebugString() + "}");
    }
    return findings;
}

/// Every offer of the store that a player may buy with gold or gems, or for nothing: its details opened by
/// its tile, read for what they promise, and the offer bought there; what the purchase's answer gave.
class OfferPromises : public CollectionWays {
protected:
    static constexpr uint64_t OFFERS_TAB = 30020;
    static constexpr uint64_t HYPERDRIVE_TAB = 30050;
    static constexpr int64_t ENOUGH_GEMS = 20000;
};

// Each offer's purchase gives what its details said: the hero chest draws the bonus that its details list,
// and a drive carries the player along the road and up the tower as well as through its festival.
TEST_F(OfferPromises, EveryOffersPurchaseGivesWhatItsDetailsPromise) {
    // Each offer with the tab of the bar that shows it, and for a drive, the place of its sub-tab there.
    struct Offer {
        uint64_t TabId;
        int SubTab;
        serverproto::StoreItem Item;
    };
    std::vector<Offer> offers;
    StartAsCollector([&offers](Sandbox::World& world) {
        world.Player().set_level(40);
        // Enough to buy every offer once.
        serverproto::InventoryDelta delta;
        Sandbox::Grant(world, &delta, world.GemsId(), ENOUGH_GEMS);
        const serverproto::StoreResponse store = Sandbox::StoreOf(world);
        int drives = 0;
        for (const serverproto::StoreTab& tab : store.tabs()) {
            const bool isDrive = tab.item_size() == serverproto::HYPER_DRIVE;
            const bool isGrouped = tab.item_size() == serverproto::SPECIAL_OFFER_STORE_ITEM_SIZE ||
                                   tab.item_size() == serverproto::MAGIC_LEAP;
            const uint64_t shownUnder = isDrive ? HYPERDRIVE_TAB : isGrouped ? OFFERS_TAB : tab.id();
            for (const serverproto::StoreItem& item : tab.items()) {
                const bool sold = !item.is_item_locked() && item.iap_product_id_android().empty() &&
                                  item.kelvo_sdk_video_ad_type() == 0 && item.store_pack_type() == 0;
                if (sold && !tab.hidden() && tab.item_size() != serverproto::SHIPMENT_STORE_ITEM_SIZE &&
                    tab.item_size() != serverproto::HYPER_DRIVE_GROUP &&
                    std::ranges::find(offers, item.id(), [](const Offer& o) { return o.Item.id(); }) ==
                        offers.end()) {
                    offers.push_back({shownUnder, isDrive ? drives : -1, item});
                }
            }
            drives += isDrive ? 1 : 0;
        }
    });
    serverproto::StoreItemResponse promise;
    serverproto::BuyStoreItemResponse bought;
    Server().Override<serverproto::StoreItemRequest, serverproto::StoreItemResponse>(
        "store_item", [&promise](Sandbox::World& world, const auto& request, auto& response) {
            Sandbox::Answer(world, "store_item", request, response);
            promise = response;
        });
    Server().Override<serverproto::BuyStoreItemRequest, serverproto::BuyStoreItemResponse>(
        "buy_store_item", [&bought](Sandbox::World& world, const auto& request, auto& response) {
            Sandbox::Answer(world, "buy_store_item", request, response);
            bought = response;
        });
    OpenTheStore();
    std::vector<std::string> findings;
    int checked = 0;
    for (const auto& [tabId, subTab, offer] : offers) {
        SCOPED_TRACE(testing::Message() << "offer " << offer.id());
        ChooseTheStoreTabOf(tabId);
        if (subTab >= 0) {
            Tap("StoreView.SpecialOfferHyperDriveTabScrollRect/StoreUiTab[" + std::to_string(subTab) + "]");
            Settle();
        }
        const Engine::Ref<StoreItemWidget> tile = TheStoresTileOf(offer.id());
        if (!tile) {
            continue;
        }
        const Engine::Ref<Transform> details = tile->GetTransform()->FindDescendant("_detailsButton");
        ASSERT_TRUE(details) << DescribeScreen();
        promise.Clear();
        Tap(details->GetSceneObject()->GetComponent<Button>());
        WaitForView("StoreItemDetailsView");
        Settle();
        ASSERT_NE(promise.ByteSizeLong(), 0U) << "the details asked for nothing";
        bought.Clear();
        // The popup's active button buys; a price in gold or gems asks for a second tap, to confirm.
        const auto buttons = Find("StoreItemDetailsView.BuyButtons")->GetComponent<StoreItemBuyButtons>();
        ASSERT_TRUE(buttons && buttons->ActiveButton()) << DescribeScreen();
        const bool confirms = buttons->GetIngameCurrencyCostItemId() != 0;
        Tap(buttons->ActiveButton());
        if (confirms) {
            Tap(buttons->ActiveButton());
        }
        WaitForView("PackOpeningView");
        ASSERT_TRUE(bought.has_inventory_delta()) << "bought nothing";
        serverproto::ItemCount price;
        if (!offer.is_free()) {
            const uint64_t paidWith =
                Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item").cost_item_id();
            const auto chosen =
                std::ranges::find(offer.override_costs(), paidWith, &serverproto::ItemCount::item_id);
            price = chosen != offer.override_costs().end() ? *chosen : offer.cost();
        }
        std::ranges::move(BrokenPromises(offer.id(), promise, bought, price), std::back_inserter(findings));
        ++checked;
        OpenThePackAndGoBackToTheStore();
    }
    EXPECT_GE(checked, 10) << "the store's tiles showed too few offers";
    EXPECT_THAT(findings, IsEmpty());
    EXPECT_THAT(Server().ClientFaults(), IsEmpty());
}

}  // namespace
}  // namespace Taviolo
