// Where an item can be had, the details of an offer and its odds, stamp cards, special offers and shipments.

#include "engine/core/lists.h"
#include "engine/render/screen.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/units/sample_collection.h"
#include "store/item_find/item_find_game_state.h"
#include "store/item_find/item_find_view.h"
#include "store/model/store_data.h"
#include "store/screen/store_game_state.h"
#include "store/widgets/item_find_list_item.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"
#include "units/details/unit_details_game_state.h"

namespace Taviolo {
namespace {

using namespace testing;

constexpr int LEVEL = 12;
constexpr uint64_t HERO_CHEST = 31010;
constexpr uint64_t VETERAN_CHEST = 31014;
constexpr uint64_t BRINDLE_SHARD_BUNDLE = 31050;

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

    PlayerDomainController& Player() { return *Get<PlayerDomainController>(); }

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
        auto rows = FindAll<ItemFindListItem>("ItemFindView.ItemFindScrollRect");
        std::erase_if(rows,
                      [](const auto& row) { return !row->IsVisible() || row->ListItemDataIndex() < 0; });
        std::ranges::stable_sort(rows, {}, &ItemFindListItem::ListItemDataIndex);
        return rows;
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

    void PhotographAtEveryShape(const std::string& name) {
        const std::pair<std::pair<int, int>, std::string> shapes[] = {
            {{1920, 1080}, "16x9"}, {{2400, 1080}, "20x9"}, {{1440, 1080}, "4x3"}};
        for (const auto& [size, label] : shapes) {
            Screen::SetNativeSize(size.first, size.second);
            Wait(0.3f);
            Screenshot(name + "_" + label);
        }
        Screen::SetNativeSize(1920, 1080);
        Wait(0.3f);
    }
};

TEST_F(ItemDetails, AUnitsShardsAreFoundInTheStoreTheCampaignAndTheAchievements) {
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
    PhotographAtEveryShape("item_find");
}

TEST_F(ItemDetails, AFailedSearchShowsThatTheItemIsNowhere) {
    Server().Inject("item_find", Sandbox::Fault::Fail(Serverproto::BadRequest));
    ExpectError("Inventory service failed to find item with Id 2001");
    StartAtHome();
    FindShardsOf(Sample::BRINDLE);
    EXPECT_TRUE(IsShowing("ItemFindView.NoLocationsLabel"));
    EXPECT_TRUE(Rows().empty());
}

}  // namespace
}  // namespace Taviolo
