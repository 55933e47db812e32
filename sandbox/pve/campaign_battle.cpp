// Starting and ending a campaign battle.

#include "sandbox/battle/battle_setup.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/home/activities.h"
#include "sandbox/player/squads.h"
#include "sandbox/pve/campaign_content.h"

namespace Taviolo::Sandbox {
namespace {

/// The battle that has been started and not yet reported.
constexpr const char* UNDER_WAY = "campaign.battle";

constexpr int64_t TUTORIAL_GOLD = 500;
constexpr int64_t TUTORIAL_GEMS = 25;
/// All that level 1 asks for: the tutorial's first victory makes a new player level 2.
constexpr int64_t TUTORIAL_XP = 20;
/// The game data's battle script raises the first battle's guidance for the battle of this id.
constexpr uint64_t TUTORIAL_BATTLE_ID = 18001;

/// The first battle of the campaign is the tutorial's until it has been won: after that it is fought again
/// from the campaign map like any other, at its entry cost and without the tutorial's guidance.
bool IsTheTutorial(World& world, const CampaignIdentifier& id) {
    if (!IsSameBattle(id, TutorialBattleId(world))) {
        return false;
    }
    const CampaignProgress* progress = FindProgress(world, id);
    return progress == nullptr || progress->star_level() == 0;
}

void StartBattle(World& world, const PveBattleStartRequest& request, PveBattleStartResponse& response) {
    const CampaignIdentifier& id = request.campaign_identifier();
    const bool isTutorial = IsTheTutorial(world, id);
    const Gamedata::BattleNode& battle = BattleOf(world, id);
    if (!isTutorial) {
        CallOutUnlessCampaignOpen(world, id.campaign_id());
    }
    CallOutUnless(isTutorial || FindProgress(world, id) != nullptr, BadRequest, "the battle is not open");
    CallOutUnless(!IsBehindAWaitingReward(world, id), BadRequest,
                  "a reward before the battle waits to be claimed");
    if (!isTutorial && battle.EntryCostId() != 0) {
        Take(world, response.mutable_inventory_delta(), battle.EntryCostId(), battle.EntryCostCount());
        if (IsEnergy(world, battle.EntryCostId())) {
            CountDeed(world, Deed::CampaignEnergy, battle.EntryCostCount());
        }
    }
    Lineup own = OwnLineup(world, request);
    RefuseUnlessSquadMeets(world, battle.BattleRestriction(), own);
    UseAttempt(world, id);
    const CampaignFoes foes = FoesOf(id);
    BattlePlan plan{.Own = std::move(own), .Waves = {EnemyLineup(world, foes.Units, foes.Level)}};
    if (isTutorial) {
        plan.BattleId = TUTORIAL_BATTLE_ID;
    }
    BattleLib_Bootstrap setup = MakeBootstrap(world, plan);
    for (BattleLib_Bootstrap::Player& player : *setup.mutable_players()) {
        if (player.player_id() == OWN_PLAYER_ID) {
            GiveBattleTrackers(world, player);
        }
    }
    response.set_bootstrap_bytes(setup.SerializeAsString());
    response.set_player_id(OWN_PLAYER_ID);
    KeepSquadSave(world, request.squad_save(), request.units(), request.spells(), request.leader_unit());
    world.Keep<CampaignIdentifier>(UNDER_WAY) = id;
}
SANDBOX_CHANGE("pve_battle_start", StartBattle);

/// Keeps the best stars, grants the battle's rewards and opens what comes after it.
void EndBattle(World& world, const PveBattleEndRequest& request, PveBattleEndResponse& response) {
    // The player's other device may have ended the battle first.
    RefuseUnless(world.HasRecord(UNDER_WAY), BadRequest, "no battle under way");
    const CampaignIdentifier id = world.Record<CampaignIdentifier>(UNDER_WAY);
    world.Forget(UNDER_WAY);
    // What the battle's trackers counted, of which no more than its enemies.
    TakeBattleActivityResults(world, request.activity_results(), FoesOf(id).Units.size());
    const bool isTutorial = IsTheTutorial(world, id);
    CampaignProgress& progress = ProgressAt(world, id);
    if (!request.win()) {
        *response.mutable_updated_progress() = progress;
        return;
    }
    const bool firstWin = progress.star_level() == 0;
    const uint64_t starsBefore = progress.star_level();
    // A win is worth a star at least, told or not, or its first-win rewards would come again.
    progress.set_star_level(
        std::clamp<uint64_t>(std::max<uint64_t>(request.star_level(), 1), progress.star_level(), 3));
    if (isTutorial) {
        Grant(world, response.mutable_inventory_delta(), world.GoldId(), TUTORIAL_GOLD);
        Grant(world, response.mutable_inventory_delta(), world.GemsId(), TUTORIAL_GEMS);
        Grant(world, response.mutable_inventory_delta(),
              OrEmpty(world.Constants().PlayerLevelTable()).XpInventoryItem(), TUTORIAL_XP);
    } else {
        const BattleNode described = DescribeBattle(world, id);
        GrantSureRewards(world, described, firstWin, response.mutable_inventory_delta());
        GrantChanceRewards(world, id, described, 1, response.mutable_inventory_delta());
    }
    *response.mutable_updated_progress() = progress;
    OpenBattlesAfter(world, id);
    CountWin(world, id);
    // The tutorial's battle is the campaign's first, which its map shows won with its stars: it counts as
    // any other win does.
    CountDeed(world, Deed::CampaignWin);
    CountDeed(world, Deed::CampaignClear, firstWin ? 1 : 0);
    CountDeed(world, Deed::CampaignStar, progress.star_level() - starsBefore);
}
SANDBOX_CHANGE("pve_battle_end", EndBattle);

}  // namespace
}  // namespace Taviolo::Sandbox
