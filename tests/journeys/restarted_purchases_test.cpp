// Purchases for real money whose grant the app's end cuts short, from each place that sells for money: the
// store's gem tab, an offer that the maker's backend shows, and a gift for a friend. The phone's store hands
// each over again at the next sign-in, and the client must grant it once, to whom it was bought for, at the
// price the catalogue names.

#include "support/restarted_purchases.h"
#include "sandbox/core/world.h"
#include "sandbox/store/iap_catalog.h"
#include "sdk/kelvo_sdk_controller.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {
namespace {

using testing::IsEmpty;

constexpr const char* STORE_PRODUCT = "taviolo.starter.5";
constexpr const char* OFFER_PRODUCT = "taviolo.gems.20";
constexpr const char* GIFT = "gift-9";
constexpr int TAB_BAR_GEMS = 2;
constexpr const char* FIRST_GEM_PACK =
    "StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]._buyButtons._buyWithRealCurrencyButton";

class Restarted : public RestartedPurchases {
protected:
    void SetUp() override {
        RestartedPurchases::SetUp();
        SetLevel(8);
        StartAtHome();
    }

    std::vector<RestartedPurchase> Purchases() {
        const auto inTheStore = [this] {
            Tap("HomeView.StoreButton");
            WaitForState<StoreGameState>();
            WaitForView("StoreView");
            Tap("StoreTabView.TabScrollRect/StoreUiTab[" + std::to_string(TAB_BAR_GEMS) + "]");
            Settle();
            Tap(FIRST_GEM_PACK);
        };
        const auto offeredByTheBackend = [this] {
            Get<KelvoSdkController>()->QueryIapProducts({OFFER_PRODUCT}, nullptr);
            Settle();
            Sandbox::StandIn::Send("OnCustomAction", {{"action", "purchaseIAP"},
                                                      {"data", Plosk::JsonMap{{"product", OFFER_PRODUCT}}}});
        };
        const std::string giftProduct = Sandbox::FRIEND_GIFT_PRODUCT.Id;
        const auto forAFriend = [this, giftProduct] {
            // Chosen on the friends' screen, which asks the server for the gift's id.
            Server().Edit([&](Sandbox::World& world) {
                auto& chosen =
                    world.Keep<serverproto::FriendGiftSelectRequest>(Sandbox::FriendGiftRecord(GIFT));
                chosen.set_product_id(giftProduct);
                chosen.set_receiver_id("RIVL0001");
            });
            Get<KelvoSdkController>()->QueryIapProducts({giftProduct}, nullptr);
            Settle();
            ASSERT_TRUE(Get<KelvoSdkController>()->RequestIapPurchase(giftProduct, GIFT));
        };
        return {{"the store's gem pack", STORE_PRODUCT, inTheStore},
                {"the backend's offer", OFFER_PRODUCT, offeredByTheBackend},
                {"a gift for a friend", giftProduct, forAFriend, GIFT}};
    }
};

TEST_F(Restarted, APurchaseWhoseGrantFailedIsGrantedAfterARestart) {
    for (const RestartedPurchase& purchase : Purchases()) {
        EXPECT_THAT(BuyAndRestart(purchase, PurchaseCut::GrantFailed), IsEmpty());
    }
}

TEST_F(Restarted, APurchaseWhoseGrantsAnswerWasLostIsSettledAfterARestart) {
    for (const RestartedPurchase& purchase : Purchases()) {
        EXPECT_THAT(BuyAndRestart(purchase, PurchaseCut::GrantAnswerLost), IsEmpty());
    }
}

}  // namespace
}  // namespace Taviolo
