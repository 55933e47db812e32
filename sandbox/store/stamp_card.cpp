// Stamp cards: purchases of the packs that carry stamps fill the card's slots; a special slot pays its own
// reward, every stamped slot the tokens that it shows, of the card's token item, and a full card its chest.
// The first card waits until it is full; the weekly ones that follow run out after their week.

#include "sandbox/store/stamp_card.h"

#include <algorithm>

#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/store/store_catalogue.h"

namespace Taviolo::Sandbox {
namespace {

constexpr const char* CARD_RECORD = "stamps.card";
constexpr float MINUTE_S = 60.0f;

const Gamedata::StampSet& SetOf(World& world, uint64_t setId) {
    return Found(Gamedata::List(world.Data().StampSet()).Find(&Gamedata::StampSet::Id, setId));
}

void StartCard(World& world, BasicStampProgressInfo& card, uint64_t setId) {
    const Gamedata::StampSet& set = SetOf(world, setId);
    card.Clear();
    card.set_set_id(set.Id());
    if (set.SetExpiryType() == Gamedata::SetExpiryType::OnTimerExpiry) {
        card.set_end_time(world.Now() + static_cast<uint64_t>(set.DurationInMinutes() * MINUTE_S));
    }
    const auto slots = static_cast<int>(Gamedata::List(set.Slots()).size());
    card.set_total_slots(slots);
    for (int slot = 0; slot < slots; ++slot) {
        card.add_stamped_slots(STAMPTYPE_INVALID);
    }
}

int StampedOf(const BasicStampProgressInfo& card) {
    return static_cast<int>(
        std::ranges::count_if(card.stamped_slots(), [](int type) { return type != STAMPTYPE_INVALID; }));
}

/// The items of a store item, granted into one delta of the stamp card's rewards.
void GrantStoreItemInto(World& world, uint64_t storeItemId, InventoryDelta* delta) {
    const StoreResponse store = StoreOf(world);
    const StoreItem& item = Found(FindStoreItem(store, storeItemId));
    for (const ItemCountRange& range : item.item_counts()) {
        Grant(world, delta, range.item_id(), range.count_min());
    }
}

void StampStatus(World& world, const StampStatuRequest&, StampStatusResponse& response) {
    *response.mutable_stamp_progress() = StampCardOf(world);
}
SANDBOX_READ("stamp_status", StampStatus);

void StoreItemInfo(World& world, const StoreItemInfoRequest& request, StoreItemInfoResponse& response) {
    const StoreResponse store = StoreOf(world);
    *response.mutable_item() = Found(FindStoreItem(store, request.store_item_id()));
}
SANDBOX_READ("store_item_info", StoreItemInfo);

}  // namespace

BasicStampProgressInfo& StampCardOf(World& world) {
    // The first card has stood since the player began, and each week's follows the last as it ends.
    const World::Beforehand beforehand(world);
    BasicStampProgressInfo& card = world.Record<BasicStampProgressInfo>(CARD_RECORD);
    if (card.set_id() == 0) {
        StartCard(world, card, FIRST_STAMP_CARD_ID);
    } else if (card.end_time() != 0 && world.Now() >= card.end_time()) {
        StartCard(world, card, WEEKLY_STAMP_CARD_ID);
    }
    return card;
}

void AwardStamps(World& world, const StoreItem& item, BuyStoreItemResponse& response) {
    if (item.stamp_type() == STAMPTYPE_INVALID || item.stamp_tokens() <= 0) {
        return;
    }
    BasicStampProgressInfo& card = StampCardOf(world);
    const Gamedata::StampSet& set = SetOf(world, card.set_id());
    const auto slots = Gamedata::List(set.Slots());
    StoreStampRewardInfo& info = *response.add_store_stamp_rewards();
    info.set_stamp_type(item.stamp_type());
    const int before = StampedOf(card);
    int awarded = 0;
    int64_t tokens = 0;
    for (int slot = before; slot < card.stamped_slots_size() && awarded < item.stamp_tokens();
         ++slot, ++awarded) {
        card.set_stamped_slots(slot, item.stamp_type());
        if (slot < static_cast<int>(slots.size())) {
            tokens += slots[slot]->CumulativeRewardTokens();
            if (slots[slot]->SlotReward() != 0) {
                GrantStoreItemInto(world, slots[slot]->SlotReward(), info.mutable_slot_reward());
            }
        }
    }
    info.set_stamps_awarded_count(awarded);
    const int after = before + awarded;
    // The bar counts the tokens of the slots stamped, which are what it pays.
    if (tokens > 0 && set.CumulativeReward() != 0) {
        Grant(world, info.mutable_cummulative_reward(), set.CumulativeReward(), tokens);
    }
    *info.mutable_progress() = card;
    if (after >= card.total_slots()) {
        if (set.Reward()) {
            GrantStoreItemInto(world, set.Reward()->StampReward(), info.mutable_set_reward());
        }
        StartCard(world, card, WEEKLY_STAMP_CARD_ID);
    }
}

}  // namespace Taviolo::Sandbox
