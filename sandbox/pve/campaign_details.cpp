// The maps of a campaign, and new attempts at its limited battles.

#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/social/clubs.h"

namespace Taviolo::Sandbox {
namespace {

void CampaignDetail(World& world, const CampaignDetailRequest& request, CampaignDetailResponse& response) {
    DescribeCampaign(world, request.campaign_id(), response);
}
SANDBOX_READ("campaign_detail", CampaignDetail);

/// Gives back the day's attempts, for gems or for a club's help.
void BuyPveRefresh(World& world, const BuyPveRefreshRequest& request, BuyPveRefreshResponse& response) {
    const CampaignIdentifier& id = request.campaign_identifier();
    // AttemptLimitOf gives 0 for a battle without a daily limit, so there would be no attempts to
    // give back and nothing is charged.
    CallOutUnless(AttemptLimitOf(world, id) != 0, BadRequest, "the battle has no limit");
    CampaignProgress* progress = FindProgress(world, id);
    CallOutUnless(progress != nullptr, BadRequest, "the battle is not open");
    if (!request.use_free_club_support()) {
        const auto costs = List(world.Constants().HardRefreshCosts());
        // This check must come before the price is picked, since with an empty list the size less
        // one would wrap round and the index would point at nothing.
        RefuseUnless(!costs.empty(), NotFound, "refreshes have no price");
        const uint64_t bought = progress->limited_attempt_refresh_count();
        // The price climbs with the refreshes already bought and then stays at the last entry:
        // with three prices, the first purchase pays entry 0, the third entry 2, and the sixth
        // still entry 2.
        const uint32_t cost = costs[static_cast<int>(std::min<uint64_t>(bought, costs.size() - 1))];
        Take(world, response.mutable_inventory_delta(), world.Constants().HardRefreshCostItem(), cost);
        progress->set_limited_attempt_refresh_count(bought + 1);
    } else {
        // Help from the club leaves the refresh count alone, so it does not raise the price of the
        // next refresh paid for.
        ClaimOwnSupport(world, CLUB_SUPPORT_REQUEST_CAMPAIGN_ATTEMPT_LIMIT);
    }
    progress->set_limited_attempt_count(0);
    // A reset time of 0 lies in the past, so the next InstantBattle on the battle starts a new
    // count that lasts until the day's end.
    progress->set_limited_attempt_reset_time(0);
    *response.mutable_updated_progress() = *progress;
}
SANDBOX_CHANGE("buy_pve_refresh", BuyPveRefresh);

}  // namespace
}  // namespace Taviolo::Sandbox
