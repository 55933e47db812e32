// What the stamps of a purchase pay: each slot that they stamp pays the tokens that it shows, of the card's
// token item, which the card's bar counts up to its whole.

#include <gmock/gmock.h>

#include <optional>
#include <vector>

#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/server.h"
#include "sandbox/store/stamp_card.h"
#include "sandbox/store/store_catalogue.h"
#include "support/feature_calls.h"

namespace Taviolo::Sandbox {
namespace {

/// One a day, in gold, with a bronze stamp.
constexpr uint64_t GOLD_ID = 1;
constexpr int64_t ENOUGH_GOLD = 100000;

class StampCards : public testing::Test {
protected:
    StampCards() : _server(std::in_place, Folders::Data(), TAVIOLO_BUILD_DIR) {
        _server->Edit([](World& world) { PutAtLevelOf(world, Gamedata::LockableFeature::Store); });
    }

    /// Buys the offer in gold, and gives what its stamps did.
    StoreStampRewardInfo Buy(World& world, uint64_t offerId) {
        const StoreResponse store = StoreOf(world);
        const StoreItem* offer = FindStoreItem(store, offerId);
        EXPECT_NE(offer, nullptr);
        if (offer == nullptr) {
            return {};
        }
        SetCount(world, GOLD_ID, ENOUGH_GOLD);
        BuyStoreItemRequest request;
        request.set_store_item_id(offerId);
        request.set_cost_item_id(GOLD_ID);
        request.set_is_stamps_feature_enabled(true);
        BuyStoreItemResponse bought;
        EXPECT_TRUE(Answer(world, "buy_store_item", request, bought));
        EXPECT_EQ(bought.store_stamp_rewards_size(), 1);
        return bought.store_stamp_rewards_size() > 0 ? bought.store_stamp_rewards(0) : StoreStampRewardInfo();
    }

    SteppedClock _clock;
    std::optional<Server> _server;
};

TEST_F(StampCards, EachStampedSlotPaysTheTokensThatItShows) {
    _server->Edit([&](World& world) {
        const Gamedata::StampSet* set =
            Gamedata::List(world.Data().StampSet()).Find(&Gamedata::StampSet::Id, FIRST_STAMP_CARD_ID);
        ASSERT_NE(set, nullptr);
        const auto slots = Gamedata::List(set->Slots());
        struct Purchase {
            uint64_t Offer;
            int FirstSlot;
            int Stamps;
        };
        // A bronze stamp, then gold ones of three, the last of which has two slots left to fill.
        const std::vector<Purchase> purchases{
            {DAILY_SUPPLY_ID, 0, 1}, {HERO_CHEST_ID, 1, 3}, {HERO_CHEST_ID, 4, 2}};
        for (const Purchase& purchase : purchases) {
            SCOPED_TRACE(testing::Message() << "from slot " << purchase.FirstSlot);
            const StoreStampRewardInfo stamped = Buy(world, purchase.Offer);
            EXPECT_EQ(stamped.stamps_awarded_count(), purchase.Stamps);
            int64_t tokens = 0;
            for (int slot = purchase.FirstSlot; slot < purchase.FirstSlot + purchase.Stamps; ++slot) {
                tokens += slots[slot]->CumulativeRewardTokens();
            }
            ASSERT_EQ(stamped.cummulative_reward().items_size(), 1);
            EXPECT_EQ(stamped.cummulative_reward().items(0).id(), set->CumulativeReward());
            EXPECT_EQ(stamped.cummulative_reward().items(0).count(), tokens);
        }
    });
}

}  // namespace
}  // namespace Taviolo::Sandbox
