// The ways to more energy: refills for gems, and the rewards of videos.

#include "engine/core/saturating.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/social/clubs.h"

namespace Taviolo::Sandbox {
namespace {

// Finds the rules by the item that the energy is held as. An id without rules ends in the
// call-out, so callers can use the reference without a check.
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
    // A VIP time that ends exactly now has already run out. Without any perks in the game data the
    // bonus is 0 too, and the test keeps front() from being called on an empty list.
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

/// What a club mate's help with the energy grants, as the game data has it for the energy's kind of help.
int64_t SupportGrant(World& world, const Gamedata::EnergyConstants& energy) {
    const auto kind = energy.ClubSupportEnergyType();
    // An energy without a kind of club help is called out here, before the caller has claimed
    // anything.
    CallOutUnless(kind != Gamedata::ClubSupportRequestType::Invalid, BadRequest,
                  "no help is asked for this energy");
    for (const auto* support : List(world.Data().ClubSupport())) {
        for (const auto* each : List(support->Requests())) {
            if (each->RequestType() == kind) {
                return each->AmountGranted();
            }
        }
    }
    return 0;
}

/// A refill that a club mate's help pays for: the help's energy, as a refill of the day's would not count it.
void ClaimSupport(World& world, const Gamedata::EnergyConstants& energy, EnergyRefreshResponse& response) {
    const uint64_t itemId = energy.InventoryItem();
    // The amount is looked up before the claim, so that the help is not used up for an energy that
    // takes none.
    const int64_t amount = SupportGrant(world, energy);
    ClaimOwnSupport(world, static_cast<ClubSupportRequestType>(energy.ClubSupportEnergyType()));
    Grant(world, response.mutable_inventory_delta(), itemId, amount);
    // The day's count is reported as it stands and is not raised: this refill leaves the number
    // and price of the bought ones alone.
    response.set_daily_purchases(
        Given(FindEnergyTracker(world, itemId), "energy").daily_refreshes_purchased());
    response.set_energy_item_id(itemId);
}

void Refresh(World& world, const EnergyRefreshRequest& request, EnergyRefreshResponse& response) {
    const uint64_t itemId = request.energy_item_id();
    const auto& energy = RulesOf(world, itemId);
    // Club help branches off before the checks below, so neither the day's number of refills, nor
    // the price, nor the cap test applies to it.
    if (request.use_free_club_support()) {
        ClaimSupport(world, energy, response);
        return;
    }
    PlayerEnergyTracker& tracker = Given(FindEnergyTracker(world, itemId), "energy");
    const auto prices = List(energy.RefreshCostAmount());
    const auto bought = Saturating::Cast<int64_t>(tracker.daily_refreshes_purchased());
    const int64_t amount = EnergyLimits(world, energy).RefreshGrantAmount();
    // The price list also sets the day's limit, since the count bought is the index of the next
    // price. With three prices, counts 0, 1 and 2 pay the first, second and third; a count of 3 is
    // called out, which also keeps the index in range.
    CallOutUnless(bought < prices.size(), BadRequest, "no refresh left today");
    // The sum must stay below the cap, not reach it: with a cap of 1000 and a refill of 100, a
    // player holding 899 may buy and one holding 900 is refused.
    RefuseUnless(CountOf(world, itemId) + amount < energy.GlobalCap(), BadRequest,
                 "the energy is near its cap");

    tracker.set_daily_refreshes_purchased(bought + 1);
    // The price is that of the count before it was raised. The cost and the energy go into the
    // same delta, so the client learns of both at once.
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
    // At the day's cap the reply goes back empty, with validated unset, and nothing is granted; it
    // is no refusal. The std::cmp function compares rightly even if the two counts differ in
    // signedness.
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

// Grants no energy itself: it only counts the claim and records until when the bonus runs. At the
// day's cap it returns an empty reply, as the video reward does.
void BeginBonus(World& world, const GenerateBonusEnergyRequest& request,
                GenerateBonusEnergyResponse& response) {
    const auto& energy = RulesOf(world, request.energy_item_id());
    PlayerEnergyTracker& tracker = Given(FindEnergyTracker(world, request.energy_item_id()), "energy");
    if (std::cmp_greater_equal(tracker.daily_bonus_generate_claims(), energy.MaxDailyBonusGenerateCap())) {
        return;
    }
    // Widened before multiplying, so that the product is worked out in 64 bits. A bonus applied 48
    // times, every 300 seconds, lasts 14400 seconds.
    const uint64_t durationS =
        uint64_t{energy.TimesToApplyGeneratedBonus()} * energy.GeneratedFrequencySeconds();
    tracker.set_daily_bonus_generate_claims(tracker.daily_bonus_generate_claims() + 1);
    // The end is counted from now and replaces any earlier one.
    tracker.set_bonus_generate_end_timestamp(world.Now() + durationS);
    response.set_bonus_generate_end_timestamp(tracker.bonus_generate_end_timestamp());
    response.set_validated(true);
}
SANDBOX_CHANGE("generate_bonus_energy", BeginBonus);

}  // namespace
SANDBOX_FEATURE(AdRewardedEnergy, "ad_rewarded_energy");
SANDBOX_FEATURE(BonusGenerateEnergy, "generate_bonus_energy");

}  // namespace Taviolo::Sandbox
