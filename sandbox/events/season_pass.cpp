// The season pass: the server sells the player's next season level.

#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/refusal.h"

namespace Taviolo::Sandbox {
namespace {

const Gamedata::PassportSeason* ActiveSeason(const World& world) {
    const Gamedata::PassportSeason* active = nullptr;
    for (const auto* season : Gamedata::List(world.Data().PassportSeason())) {
        const bool running = season->BeginTimestamp() <= world.Now() && world.Now() < season->EndTimestamp();
        if (running && (active == nullptr || season->BeginTimestamp() > active->BeginTimestamp())) {
            active = season;
        }
    }
    return active;
}

/// The level index that `xp` reaches, -1 below the first.
template <class XpTable>
int LevelOf(const XpTable& xpRequired, int64_t xp) {
    int level = -1;
    while (level + 1 < xpRequired.size() && xpRequired[level + 1] <= xp) {
        ++level;
    }
    return level;
}

bool Owns(World& world, uint64_t passItemId) {
    return passItemId != 0 && CountOf(world, passItemId) > 0;
}

/// Pays for the next level with the price of the table, and moves the player's xp on by one level's width,
/// so that they stand as far into the new level as they stood into the old one. The new level's rewards come
/// as a level-up, in the passes that the player holds.
void BuyPassportSeasonLevel(World& world, const BuyPassportSeasonLevelRequest&,
                            BuyPassportSeasonLevelResponse& response) {
    const auto* season = ActiveSeason(world);
    RefuseUnless(season != nullptr, BadRequest, "no season is running");
    const auto& table = Found(world.Constants().PassportSeasonLevelTable());
    const auto xpRequired = Gamedata::List(table.XpRequired());
    const auto prices = Gamedata::List(table.LevelPurchaseCost());
    const int64_t xp = CountOf(world, season->XpItem());
    const int level = LevelOf(xpRequired, xp);
    const int next = level + 1;
    RefuseUnless(level >= 0 && next < xpRequired.size() && next < prices.size(), BadRequest,
                 "no level is left to buy");

    InventoryDelta* delta = response.mutable_inventory_delta();
    Take(world, delta, table.LevelPurchaseCostItem(), prices[next]);
    Grant(world, delta, season->XpItem(), static_cast<int64_t>(xpRequired[next]) - xpRequired[level]);

    const auto* rewards = Gamedata::List(season->LevelRewards()).AtOrDefault(next);
    if (rewards == nullptr) {
        return;
    }
    InventoryDelta* levelUp = delta->mutable_passport_season_level_up()->mutable_inventory_delta();
    Grant(world, levelUp, Gamedata::List(rewards->Free()));
    if (Owns(world, season->PassportItem())) {
        Grant(world, levelUp, Gamedata::List(rewards->Premium()));
    }
    if (Owns(world, season->PlatinumPassportItem())) {
        Grant(world, levelUp, Gamedata::List(rewards->Platinum()));
    }
}
SANDBOX_RPC("buy_passport_season_level", BuyPassportSeasonLevel);

}  // namespace
}  // namespace Taviolo::Sandbox
