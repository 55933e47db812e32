// Campaign battles won with every star, won again at once.

#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/home/activities.h"
#include "sandbox/pve/campaign_content.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t INSTANT_WIN_STARS = 3;

/// Takes the entry cost and the attempts of every battle, and grants each battle's sure rewards and what its
/// chance rewards come to.
void InstantBattle(World& world, const InstantBattleRequest& request, InstantBattleResponse& response) {
    const CampaignIdentifier& id = request.campaign_identifier();
    const uint64_t battles = request.num_battles();
    CallOutUnless(battles > 0, BadRequest, "no battles asked for");
    CallOutUnlessOpen(world, Gamedata::LockableFeature::InstantBattle);
    CallOutUnlessCampaignOpen(world, id.campaign_id());
    CampaignProgress* progress = FindProgress(world, id);
    CallOutUnless(progress != nullptr && progress->star_level() >= INSTANT_WIN_STARS, BadRequest,
                  "not won with every star");
    CallOutUnless(!IsBehindAWaitingReward(world, id), BadRequest,
                  "a reward before the battle waits to be claimed");
    const Gamedata::BattleNode& battle = BattleOf(world, id);
    const uint32_t limit = AttemptLimitOf(world, id);
    if (limit != 0) {
        if (progress->limited_attempt_reset_time() < world.Now()) {
            progress->set_limited_attempt_count(0);
            progress->set_limited_attempt_reset_time(world.DayEnd());
        }
        CallOutUnless(battles <= limit && progress->limited_attempt_count() <= limit - battles, BadRequest,
                      "not enough attempts left");
    }
    if (battle.EntryCostId() != 0) {
        const int64_t cost = TimesBattles(battle.EntryCostCount(), battles);
        Take(world, response.mutable_inventory_delta(), battle.EntryCostId(), cost);
        // Energy spent on battles won at once is spent in the campaign, as a fought battle's is.
        if (IsEnergy(world, battle.EntryCostId())) {
            CountDeed(world, Deed::CampaignEnergy, static_cast<uint64_t>(cost));
        }
    }
    if (limit != 0) {
        progress->set_limited_attempt_count(progress->limited_attempt_count() + battles);
    }
    const BattleNode described = DescribeBattle(world, id);
    for (const ItemCountRange& range : described.possible_reward_ranges()) {
        if (range.loot_tag() == FIRST_TIME_REWARD || !range.guaranteed()) {
            continue;
        }
        Grant(world, response.mutable_inventory_delta(), range.item_id(),
              TimesBattles(range.count_min(), battles));
    }
    GrantChanceRewards(world, id, described, battles, response.mutable_inventory_delta());
    *response.mutable_updated_progress() = *progress;
    // Each is a campaign battle won, as the day's and the season's wins count them; none is a first win or
    // earns a star more.
    CountDeed(world, Deed::CampaignWin, battles);
}
SANDBOX_CHANGE("instant_battle", InstantBattle);

}  // namespace
}  // namespace Taviolo::Sandbox
