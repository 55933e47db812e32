// The ways to more energy: refills for gems, and the rewards of videos.

#include "engine/core/saturating.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"

namespace Taviolo::Sandbox {
namespace {

const Gamedata::EnergyConstants& RulesOf(World& world, uint64_t itemId) {
    for (const auto* energy : List(world.Data().EnergyConstants())) {
        if (energy->InventoryItem() == itemId) {
            return *energy;
        }
    }
    CallOut(NotFound, "no such energy");
}

int64_t VipRefreshBonus(World& world, uint64_t itemId) {
    const auto perks = List(world.Data().VipPerks());
    if (perks.empty() || world.Player().vip_expire_timestamp() <= world.Now()) {
        return 0;
    }
    for (const auto* perk : List(perks.front()->EnergyPerks())) {
        if (perk->EnergyItem() == itemId) {
            return perk->PerRefreshBonus();
        }
    }
    return 0;
}

void Refresh(World& world, const EnergyRefreshRequest& request, EnergyRefreshResponse& response) {
    const uint64_t itemId = request.energy_item_id();
    const auto& energy = RulesOf(world, itemId);
    PlayerEnergyTracker& tracker = Given(FindEnergyTracker(world, itemId), "energy");
    const auto prices = List(energy.RefreshCostAmount());
    const auto bought = Saturating::Cast<int64_t>(tracker.daily_refreshes_purchased());
    const int64_t amount = EnergyLimits(world, energy).RefreshGrantAmount();
    CallOutUnless(bought < prices.size(), BadRequest, "no refresh left today");
    RefuseUnless(CountOf(world, itemId) + amount < energy.GlobalCap(), BadRequest,
                 "the energy is near its cap");

    tracker.set_daily_refreshes_purchased(bought + 1);
    Take(world, response.mutable_inventory_delta(), energy.RefreshCostItemId(), prices[bought]);
    Grant(world, response.mutable_inventory_delta(), itemId, amount + VipRefreshBonus(world, itemId));
    response.set_daily_purchases(bought + 1);
    response.set_energy_item_id(itemId);
}
SANDBOX_CHANGE("energy_refresh", Refresh);

void GrantForVideo(World& world, const AdRewardedEnergyRequest& request, AdRewardedEnergyResponse& response) {
    const uint64_t itemId = request.energy_item_id();
    const auto& energy = RulesOf(world, itemId);
    PlayerEnergyTracker& tracker = Given(FindEnergyTracker(world, itemId), "energy");
    if (std::cmp_greater_equal(tracker.daily_ad_reward_count(), energy.AdRewardedCap())) {
        return;
    }
    tracker.set_daily_ad_reward_count(tracker.daily_ad_reward_count() + 1);
    response.set_daily_ad_reward_count(tracker.daily_ad_reward_count());
    response.set_energy_item_id(itemId);
    response.set_validated(true);
    Grant(world, response.mutable_inventory_delta(), itemId, EnergyLimits(world, energy).AdRewardedAmount());
}
SANDBOX_CHANGE("ad_rewarded_energy", GrantForVideo);

void BeginBonus(World& world, const GenerateBonusEnergyRequest& request,
                GenerateBonusEnergyResponse& response) {
    const auto& energy = RulesOf(world, request.energy_item_id());
    PlayerEnergyTracker& tracker = Given(FindEnergyTracker(world, request.energy_item_id()), "energy");
    if (std::cmp_greater_equal(tracker.daily_bonus_generate_claims(), energy.MaxDailyBonusGenerateCap())) {
        return;
    }
    const uint64_t durationS =
        uint64_t{energy.TimesToApplyGeneratedBonus()} * energy.GeneratedFrequencySeconds();
    tracker.set_daily_bonus_generate_claims(tracker.daily_bonus_generate_claims() + 1);
    tracker.set_bonus_generate_end_timestamp(world.Now() + durationS);
    response.set_bonus_generate_end_timestamp(tracker.bonus_generate_end_timestamp());
    response.set_validated(true);
}
SANDBOX_CHANGE("generate_bonus_energy", BeginBonus);

}  // namespace
SANDBOX_FEATURE(AdRewardedEnergy, "ad_rewarded_energy");
SANDBOX_FEATURE(BonusGenerateEnergy, "generate_bonus_energy");

}  // namespace Taviolo::Sandbox
