/*
 * Filters battle rewards down to the ones worth listing, then fills one list row for each. Both
 * filters share one rule, since the delta version hands its items to the vector version. Binding
 * looks up the reward's item in the game data and gives the tracked item a progress alert instead
 * of the plain display.
 */
#include "pve/instant_battle/instant_battle_reward_rows.h"

#include <limits>

#include "gamedata/gamedata_domain_controller.h"
#include "net/proto_util.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "store/model/item_find_tracker.h"

namespace Taviolo::InstantBattleRewardRows {

namespace {

/// A personal daily limit of all ones means that there is none.
constexpr uint32_t NO_DAILY_LIMIT = std::numeric_limits<uint32_t>::max();

// An id that the game data lacks counts as not exclusive, so such a reward is listed only when it
// is a gain.
bool IsClubExclusive(const GamedataDomainController& gamedataDc, uint64_t itemId) {
    const Gamedata::InventoryItem* item = gamedataDc.GetInventoryItem(itemId);
    return item != nullptr && item->IsClubInventoryExclusive();
}

}  // namespace

std::vector<Serverproto::InventoryItem> Listed(const std::vector<Serverproto::InventoryItem>& rewards,
                                               const GamedataDomainController& gamedataDc) {
    std::vector<Serverproto::InventoryItem> listed;
    listed.reserve(rewards.size());
    for (const Serverproto::InventoryItem& reward : rewards) {
        // A club's item past its daily limit is listed at 0, to say that the limit is reached.
        if (ProtoUtil::IsGain(reward) || IsClubExclusive(gamedataDc, reward.id())) {
            // Order and repeats are kept: two entries with the same id stay two entries.
            listed.push_back(reward);
        }
    }
    return listed;
}

std::vector<Serverproto::InventoryItem> Listed(const Serverproto::InventoryDelta& delta,
                                               const GamedataDomainController& gamedataDc) {
    return Listed(std::vector<Serverproto::InventoryItem>(delta.items().begin(), delta.items().end()),
                  gamedataDc);
}

void Bind(InventoryItemListItem& row, const Serverproto::InventoryItem& reward,
          const GamedataDomainController& gamedataDc, const ItemFindTracker& itemFindTracker,
          const PlayerDomainController& playerDc) {
    const Gamedata::InventoryItem* item = gamedataDc.GetInventoryItem(reward.id());
    // A gain with an unknown id still passes the filter, so this case can be reached from listed
    // rewards.
    if (item == nullptr) {
        return;
    }
    // Bonus loot keeps the plain display even when it is the tracked item.
    if (item->Id() != itemFindTracker.ItemId() || reward.loot_tag() == Serverproto::BONUS_LOOT) {
        row.SetItem(item, reward, false);
        return;
    }
    row.SetItem(item, static_cast<int64_t>(reward.count()));
    row.ShowAlert(InventoryItemListItem::AlertType::ItemFind);
    // Club exclusive items measure the amount earned against the daily limit and ignore the
    // tracker's goal.
    if (item->IsClubInventoryExclusive()) {
        const uint32_t limit = gamedataDc.GetClubItemPersonalDailyLimit(item->Id());
        // A limit of 50 is passed as 50, but the no-limit marker 4294967295 becomes 0, so it never
        // reaches the row as a real total.
        row.SetAlertFraction(playerDc.GetClubInventoryItemTrackerDailyLimitedAmountEarned(item->Id()),
                             limit == NO_DAILY_LIMIT ? 0 : static_cast<int64_t>(limit));
    } else {
        row.SetAlertFraction(playerDc.GetItemCount(item->Id()), itemFindTracker.GoalCount());
    }
}

}  // namespace Taviolo::InstantBattleRewardRows
