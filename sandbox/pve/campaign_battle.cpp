// Starting and ending a campaign battle.

#include "sandbox/battle/battle_setup.h"
#include "sandbox/core/handlers.h"

namespace Taviolo::Sandbox {
namespace {

/// The battle that has been started and not yet reported.
constexpr const char* UNDER_WAY = "campaign.battle";

constexpr uint64_t MUDLING = 1101;
constexpr uint64_t CINDERLING = 1102;
constexpr int64_t TUTORIAL_GOLD = 500;
constexpr int64_t TUTORIAL_GEMS = 25;

bool IsSameBattle(const CampaignIdentifier& left, const CampaignIdentifier& right) {
    return left.SerializeAsString() == right.SerializeAsString();
}

CampaignIdentifier TutorialBattleId(const World& world) {
    const Gamedata::TutorialBattle& battle = OrEmpty(world.Constants().TutorialBattle());
    CampaignIdentifier id;
    id.set_campaign_id(battle.Campaign());
    id.set_map_index(battle.Map());
    id.set_node_index(battle.Node());
    id.set_battle_index(battle.Battle());
    return id;
}

CampaignProgress& ProgressAt(World& world, const CampaignIdentifier& id) {
    for (CampaignProgress& progress : *world.Player().mutable_campaign_progress()) {
        if (IsSameBattle(progress.campaign_identifier(), id)) {
            return progress;
        }
    }
    CampaignProgress& progress = *world.Player().add_campaign_progress();
    *progress.mutable_campaign_identifier() = id;
    return progress;
}

void StartBattle(World& world, const PveBattleStartRequest& request, PveBattleStartResponse& response) {
    RefuseUnless(IsSameBattle(request.campaign_identifier(), TutorialBattleId(world)), NotFound);
    const BattlePlan plan{.Own = OwnLineup(world, request),
                          .Waves = {EnemyLineup(world, {MUDLING, CINDERLING})}};
    response.set_bootstrap_bytes(MakeBootstrap(world, plan).SerializeAsString());
    response.set_player_id(OWN_PLAYER_ID);
    world.Record<CampaignIdentifier>(UNDER_WAY) = request.campaign_identifier();
}
SANDBOX_RPC("pve_battle_start", StartBattle);

void EndBattle(World& world, const PveBattleEndRequest& request, PveBattleEndResponse& response) {
    RefuseUnless(world.HasRecord(UNDER_WAY));
    const CampaignIdentifier id = world.Record<CampaignIdentifier>(UNDER_WAY);
    world.Forget(UNDER_WAY);
    if (!request.win()) {
        return;
    }
    CampaignProgress& progress = ProgressAt(world, id);
    progress.set_star_level(std::max(progress.star_level(), request.star_level()));
    *response.mutable_updated_progress() = progress;
    Grant(world, response.mutable_inventory_delta(), world.GoldId(), TUTORIAL_GOLD);
    Grant(world, response.mutable_inventory_delta(), world.GemsId(), TUTORIAL_GEMS);
}
SANDBOX_RPC("pve_battle_end", EndBattle);

}  // namespace
}  // namespace Taviolo::Sandbox
