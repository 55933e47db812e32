// Every buy button of the game, tapped as a careless player on a slow network does: twice 0.1 s apart while
// each answer comes a second late, and once while the answer to its purchase is lost, so that the client
// gives up on it, reads again and the player taps once more where it is still offered. The shops are the
// store's every tab (its packs, gems, offers, VIP and season passes among them), every shipment, the season
// pass with its activities and its upgrade, and the reveal that a purchase ends on, with its buy-again.
// Afterwards the sandbox has called out no client fault, the app has logged no exception, each purchase went
// once, the screen can still be used, and the client counts the items as the server holds them. A finding
// names the shop and the button.
//
// CI plays a sample of the shops; `scripts/soak` plays every one: BUY_BUTTONS=all.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "events/season_pass/screen/passport_season_game_state.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/world.h"
#include "store/screen/store_game_state.h"
#include "store/stamps/stamps_view.h"
#include "support/collection_ways.h"
#include "support/double_tap.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

/// The tabs of the store's tab bar in the sample store.
constexpr int STORE_TABS = 9;
/// The shipments of the sample game data, each on a tab of its own.
constexpr int SHIPMENT_TABS = 5;
constexpr uint64_t TOWER_SHIPMENT = 32003;
constexpr int TOWER_SHIPMENT_TAB = 1;
/// The tabs from this one on lie past the bar's right edge, and are dragged into view first.
constexpr int FIRST_TAB_OFF_THE_BAR = 5;
constexpr float TAB_DRAG_PX = 900.0f;
constexpr float DRAG_SETTLE_S = 0.3f;
constexpr const char* PACK_TILE = "StoreView.MediumStoreItemScrollRect/StoreItemWidget[{0}]";
/// A pack that the store sells for gold again and again.
constexpr const char* HERO_CHEST = "Hero Chest";
constexpr int MAX_PACK_TILES = 8;

/// A screen that sells, and how a player reaches it from home.
struct Shop {
    std::string Name;
    enum class Kind {
        StoreTab,
        ShipmentTab,
        /// The tower's shipment, bought whole by a VIP: its buy-all and its offers greyed.
        ShipmentBoughtWhole,
        SeasonPass,
        SeasonPassActivities,
        SeasonPassUpgrade,
        Reveal
    } What;
    /// The tab of the store's tab bar, or of the shipments' tabs.
    int Tab = 0;
};

void PrintTo(const Shop& shop, std::ostream* os) {
    *os << shop.Name;
}

std::vector<Shop> AllShops() {
    std::vector<Shop> shops;
    for (int tab = 0; tab < STORE_TABS; ++tab) {
        shops.push_back({"StoreTab" + std::to_string(tab), Shop::Kind::StoreTab, tab});
    }
    for (int tab = 0; tab < SHIPMENT_TABS; ++tab) {
        shops.push_back({"ShipmentTab" + std::to_string(tab), Shop::Kind::ShipmentTab, tab});
    }
    shops.push_back({"ShipmentBoughtWhole", Shop::Kind::ShipmentBoughtWhole, TOWER_SHIPMENT_TAB});
    shops.push_back({"SeasonPass", Shop::Kind::SeasonPass});
    shops.push_back({"SeasonPassActivities", Shop::Kind::SeasonPassActivities});
    shops.push_back({"SeasonPassUpgrade", Shop::Kind::SeasonPassUpgrade});
    shops.push_back({"Reveal", Shop::Kind::Reveal});
    return shops;
}

/// CI's sample: the store's packs and gems, which sell for game currency and for money, the first
/// shipment, a shipment with nothing left to sell, the season pass's upgrade, and the reveal's buy-again;
/// soak plays every shop.
std::vector<Shop> Shops() {
    std::vector<Shop> shops = AllShops();
    const char* all = std::getenv("BUY_BUTTONS");
    if (all != nullptr && std::string_view(all) == "all") {
        return shops;
    }
    std::erase_if(shops, [](const Shop& shop) {
        return shop.Name != "StoreTab1" && shop.Name != "StoreTab2" && shop.Name != "ShipmentTab0" &&
               shop.Name != "ShipmentBoughtWhole" && shop.Name != "SeasonPassUpgrade" &&
               shop.Name != "Reveal";
    });
    return shops;
}

class BuyButtons : public DoubleTap, public testing::WithParamInterface<std::tuple<Shop, int>> {
public:
    static constexpr std::array WAY_NAMES{"TwiceQuickly", "AnswerLost"};
    static constexpr std::array WAYS{Way::TwiceQuickly, Way::WithItsAnswerLost};
    /// More than the tower's shipment costs whole.
    static constexpr int64_t SHIPMENT_IN_GOLD = 100000;

protected:
    void OpenTheStoreAt(int tab) {
        Tap("HomeView.StoreButton");
        WaitForState<StoreGameState>();
        WaitForView("StoreView");
        Settle();
        // After a purchase the stamp card plays its new stamps over the shelves first.
        if (const Ref<StampsView> stamps = Cast<StampsView>(View("StampsView"))) {
            WaitUntil([stamps] { return !stamps || stamps->IsSequenceCompleted(); }, "the stamps played");
            Settle();
        }
        Drag("StoreTabView.TabScrollRect", {tab >= FIRST_TAB_OFF_THE_BAR ? -TAB_DRAG_PX : TAB_DRAG_PX, 0});
        Wait(DRAG_SETTLE_S);
        Tap("StoreTabView.TabScrollRect/StoreUiTab[" + std::to_string(tab) + "]");
        Settle();
    }

    /// The gold price of the hero chest, wherever the packs' shelf shows it.
    std::string HeroChestsPrice() const {
        for (int tile = 0; tile < MAX_PACK_TILES; ++tile) {
            const std::string path = Format(PACK_TILE, tile);
            const std::vector<std::string> texts = IsShowing(path) ? Texts(path) : std::vector<std::string>();
            if (std::ranges::find(texts, HERO_CHEST) != texts.end()) {
                return path + "._buyButtons._buyWithIngameCurrencyButton";
            }
        }
        ADD_FAILURE() << "The packs' shelf shows no " << HERO_CHEST << ". " << DescribeScreen();
        return Format(PACK_TILE, 0);
    }

    void OpenTheSeasonPass() {
        Tap("HomeView.PassportActivityButton");
        WaitForState<PassportSeasonGameState>();
        WaitForView("PassportSeasonLevelsView");
        Settle();
    }

    /// From wherever the app is, as a player reaches it from home.
    void Open(const Shop& shop) {
        ComeHome(BattleButton());
        switch (shop.What) {
            case Shop::Kind::StoreTab:
                OpenTheStoreAt(shop.Tab);
                break;
            case Shop::Kind::ShipmentTab:
            case Shop::Kind::ShipmentBoughtWhole:
                Tap("HomeView.ShipmentsButton");
                WaitForView("ShipmentView");
                Settle();
                Tap("ShipmentView.TabGroup/Tab[" + std::to_string(shop.Tab) + "]");
                Settle();
                break;
            case Shop::Kind::SeasonPass:
                OpenTheSeasonPass();
                break;
            case Shop::Kind::SeasonPassActivities:
                OpenTheSeasonPass();
                Tap("PassportSeasonTabView.TabGroup/Tab[1]");
                WaitForView("PassportSeasonActivitiesView");
                Settle();
                break;
            case Shop::Kind::SeasonPassUpgrade:
                OpenTheSeasonPass();
                Tap("PassportSeasonTabView.UpgradeToGoldButton");
                WaitForView("PassportSeasonUpgradePreviewView");
                Settle();
                break;
            case Shop::Kind::Reveal:
                // Gold asks for a second tap, to confirm.
                OpenTheStoreAt(1);
                Tap(HeroChestsPrice());
                Tap(HeroChestsPrice());
                WaitForView("PackOpeningView");
                TurnEveryCard();
                Settle();
                break;
        }
    }
};

TEST_P(BuyButtons, EveryButtonOf) {
    const auto [shop, way] = GetParam();
    if (shop.What == Shop::Kind::ShipmentBoughtWhole) {
        // At the tour's level, where the shipments are open.
        SetLevel(30);
        Server().Edit([](Sandbox::World& world) {
            CollectionWays::MakeVip(world);
            Sandbox::SetCount(world, Sample::GOLD, BuyButtons::SHIPMENT_IN_GOLD);
            serverproto::BuyAllShipmentItemsRequest request;
            request.set_shipment_def_id(TOWER_SHIPMENT);
            serverproto::BuyAllShipmentItemsResponse response;
            Sandbox::Answer(world, "buy_all_shipment_items", request, response);
        });
    }
    StartTour();
    PlayScreen(shop.Name, [this, shop] { Open(shop); }, WAYS.at(static_cast<size_t>(way)));
}

INSTANTIATE_TEST_SUITE_P(Each, BuyButtons,
                         testing::Combine(testing::ValuesIn(Shops()),
                                          testing::Range(0, static_cast<int>(BuyButtons::WAYS.size()))),
                         [](const testing::TestParamInfo<std::tuple<Shop, int>>& info) {
                             return std::get<0>(info.param).Name + "_" +
                                    BuyButtons::WAY_NAMES.at(static_cast<size_t>(std::get<1>(info.param)));
                         });

}  // namespace
}  // namespace Taviolo
