// What the details of a store offer show is what its purchase grants. Every offer that the store sells for a
// game currency, for a video or for nothing is bought once: each item that the purchase gives is one that the
// details list, in a count within the range they show; each grant that they show as certain comes with it;
// and the odds of the options of each drawn group add up to the whole, as the draw that the purchase makes.
// The tile's marks of a sure item and of a chance hold for every purchase, and a purchase that changes the
// store answers the new store.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/refusal.h"
#include "sandbox/server.h"
#include "sandbox/store/store_catalogue.h"
#include "support/feature_calls.h"

namespace Taviolo::Sandbox {
namespace {

using testing::IsEmpty;

/// Odds shown as per cent with two decimals: a sum further from the whole than this shows as another one.
constexpr double ODDS_TOLERANCE = 0.00005;
/// Enough draws that every option of a drawn group comes up.
constexpr int DRAWS = 400;

struct Shown {
    uint64_t Least = 0;
    uint64_t Most = 0;
    bool Certain = false;
};

/// What the details say of each item: the widest range that the grants show for it together, and whether one
/// of them is certain for the buyer.
std::map<uint64_t, Shown> ShownItems(const StoreItemResponse& details) {
    std::map<uint64_t, Shown> shown;
    for (const StoreItemGrant& grant : details.grants()) {
        // A club gift goes to the buyer's club, not to the buyer.
        const bool certain =
            grant.percent_chance() >= 1.0f && grant.options_size() == 1 && !grant.is_club_gift();
        for (const StoreItemGrantOption& option : grant.options()) {
            const ItemCountRange& range = option.item();
            auto [entry, added] =
                shown.try_emplace(range.item_id(), Shown{range.count_min(), range.count_max()});
            if (!added) {
                entry->second.Least = std::min<uint64_t>(entry->second.Least, range.count_min());
                entry->second.Most += range.count_max();
            }
            entry->second.Certain = entry->second.Certain || certain;
        }
    }
    return shown;
}

/// The count of each item that the purchase gave, the price paid back; a piece that the player had no use for
/// counts as the piece, not as what it became.
std::map<uint64_t, int64_t> Given(const BuyStoreItemResponse& bought, const StoreItem& offer,
                                  uint64_t priceItem) {
    std::map<uint64_t, int64_t> given;
    const InventoryDelta& delta = bought.inventory_delta();
    for (const InventoryItem& item : delta.items()) {
        given[item.id()] += item.count();
    }
    for (const InventoryItemConversion& conversion : delta.item_conversions()) {
        given[conversion.from().id()] += conversion.from().count();
        given[conversion.to().id()] -= conversion.to().count();
    }
    std::erase_if(given, [](const auto& entry) { return entry.second == 0; });
    if (priceItem != 0) {
        if ((given[priceItem] += static_cast<int64_t>(offer.cost().count())) == 0) {
            given.erase(priceItem);
        }
    }
    return given;
}

class StoreOffers : public testing::Test {
protected:
    StoreOffers() : _server(std::in_place, Folders::Data(), TAVIOLO_BUILD_DIR) {
        _server->Edit([](World& world) { PutAtLevelOf(world, Gamedata::LockableFeature::Store); });
    }

    SteppedClock _clock;
    std::optional<Server> _server;
};

TEST_F(StoreOffers, EachPurchaseGrantsWhatItsDetailsShowAtTheOddsTheyShow) {
    std::vector<std::string> findings;
    std::vector<uint64_t> offers;
    _server->Edit([&](World& world) {
        const StoreResponse store = StoreOf(world);
        for (const StoreTab& tab : store.tabs()) {
            for (const StoreItem& item : tab.items()) {
                if (item.iap_product_id_android().empty() && !item.is_item_locked() &&
                    std::ranges::find(offers, item.id()) == offers.end()) {
                    offers.push_back(item.id());
                }
            }
        }
    });
    ASSERT_THAT(offers, testing::Not(IsEmpty()));
    for (const uint64_t offerId : offers) {
        SCOPED_TRACE(testing::Message() << "offer " << offerId);
        _server->Edit([&](World& world) {
            const StoreResponse store = StoreOf(world);
            const StoreItem* offer = FindStoreItem(store, offerId);
            if (offer == nullptr || offer->purchase_limits().limit_elapsed_timestamp() > world.Now() ||
                !IsStoreChestOpen(world, *offer)) {
                return;
            }
            StoreItemRequest asked;
            asked.set_store_item_id(offerId);
            StoreItemResponse details;
            ASSERT_TRUE(Answer(world, "store_item", asked, details));
            for (const StoreItemGrant& grant : details.grants()) {
                if (grant.options_size() < 2) {
                    continue;
                }
                double sum = 0.0;
                for (const StoreItemGrantOption& option : grant.options()) {
                    sum += option.percent_chance();
                }
                if (std::abs(sum - 1.0) > ODDS_TOLERANCE) {
                    findings.push_back("offer " + std::to_string(offerId) + ": the odds of group \"" +
                                       grant.title_loc_key() + "\" add up to " + std::to_string(sum));
                }
            }
            const std::map<uint64_t, Shown> shown = ShownItems(details);
            const bool paid = !offer->is_free() && offer->kelvo_sdk_video_ad_type() == 0;
            const uint64_t priceItem = paid ? offer->cost().item_id() : 0;
            std::map<uint64_t, int> came;
            int purchases = 0;
            const bool byChance = std::ranges::any_of(details.grants(), [](const StoreItemGrant& grant) {
                return grant.percent_chance() < 1.0f || grant.options_size() != 1 ||
                       grant.options(0).item().count_min() != grant.options(0).item().count_max();
            });
            for (int draw = 0; draw < (byChance ? DRAWS : 1); ++draw) {
                if (paid) {
                    SetCount(world, priceItem, CountOf(world, priceItem) + offer->cost().count());
                }
                BuyStoreItemRequest request;
                request.set_store_item_id(offerId);
                request.set_cost_item_id(priceItem);
                BuyStoreItemResponse bought;
                const std::string storeBefore = StoreOf(world).SerializeAsString();
                try {
                    ASSERT_TRUE(Answer(world, "buy_store_item", request, bought));
                } catch (const Refusal&) {
                    // A limit or a chest filled by the draws before.
                    break;
                }
                ++purchases;
                // A purchase that changed what the store sells says so, or the client's shelves go on selling
                // what it sold.
                const std::string storeAfter = StoreOf(world).SerializeAsString();
                if (storeAfter != storeBefore && bought.refreshed_store().SerializeAsString() != storeAfter) {
                    findings.push_back("offer " + std::to_string(offerId) +
                                       " changed the store, and its answer does not carry the new one");
                }
                for (const auto& [itemId, count] : Given(bought, *offer, priceItem)) {
                    ++came[itemId];
                    const auto found = shown.find(itemId);
                    if (found == shown.end()) {
                        findings.push_back("offer " + std::to_string(offerId) + " gave " +
                                           std::to_string(count) + " of item " + std::to_string(itemId) +
                                           ", which its details do not show");
                    } else if (count < static_cast<int64_t>(found->second.Least) ||
                               count > static_cast<int64_t>(found->second.Most)) {
                        findings.push_back("offer " + std::to_string(offerId) + " gave " +
                                           std::to_string(count) + " of item " + std::to_string(itemId) +
                                           ", its details show " + std::to_string(found->second.Least) + "-" +
                                           std::to_string(found->second.Most));
                    }
                }
            }
            // The tile marks each of its contents as sure or as a chance: so must every purchase bear it out.
            for (const ItemCountRange& range : offer->item_counts()) {
                const int times = came.contains(range.item_id()) ? came.at(range.item_id()) : 0;
                if (range.guaranteed() && times < purchases) {
                    findings.push_back("offer " + std::to_string(offerId) + " marks item " +
                                       std::to_string(range.item_id()) + " as sure, given by " +
                                       std::to_string(times) + " of " + std::to_string(purchases) +
                                       " purchases");
                } else if (!range.guaranteed() && purchases >= DRAWS && times == purchases) {
                    findings.push_back("offer " + std::to_string(offerId) + " marks item " +
                                       std::to_string(range.item_id()) +
                                       " as a chance, given by every one of " + std::to_string(purchases) +
                                       " purchases");
                }
            }
            for (const auto& [itemId, each] : shown) {
                if (each.Certain && !came.contains(itemId)) {
                    findings.push_back("offer " + std::to_string(offerId) + " shows item " +
                                       std::to_string(itemId) +
                                       " as certain, but its purchase never gave it");
                }
            }
        });
    }
    EXPECT_THAT(findings, IsEmpty());
}

}  // namespace
}  // namespace Taviolo::Sandbox
