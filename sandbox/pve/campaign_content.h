#pragma once

// What the sandbox's campaigns hold besides their game data: the enemies and rewards of each battle, the
// activities that pay for clearing a map, and the player's progress through them.

#include <cstdint>
#include <vector>

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

inline constexpr uint64_t MUDLING = 1101;
inline constexpr uint64_t CINDERLING = 1102;
inline constexpr uint64_t THORNLING = 1103;
inline constexpr uint64_t GLOOMWYRM = 1104;

/// The enemies of one campaign battle, and the one among them that is its boss.
struct CampaignFoes {
    std::vector<uint64_t> Units;
    uint64_t Level = 1;
    /// Into `Units`; -1 for none.
    int32_t BossIndex = -1;
};

bool IsSameBattle(const serverproto::CampaignIdentifier& left, const serverproto::CampaignIdentifier& right);
serverproto::CampaignIdentifier TutorialBattleId(const World& world);
/// Refuses for a battle that the game data lacks.
const Gamedata::BattleNode& BattleOf(const World& world, const serverproto::CampaignIdentifier& id);
CampaignFoes FoesOf(const serverproto::CampaignIdentifier& id);

/// The battle as the campaign's details describe it.
serverproto::BattleNode DescribeBattle(World& world, const serverproto::CampaignIdentifier& id);
/// What a win of a battle so described pays: each sure reward at the least of its range, its first-win
/// rewards only on the first win. A first win's or an event's bonus says so, so that it does not look like
/// the same reward twice.
void GrantSureRewards(World& world, const serverproto::BattleNode& battle, bool isFirstWin,
                      serverproto::InventoryDelta* delta);
/// What `wins` more wins of the battle pay by chance: each of its chance rewards, at the least of its range,
/// comes with one win in three, counted on through the battle's wins.
void GrantChanceRewards(World& world, const serverproto::CampaignIdentifier& id,
                        const serverproto::BattleNode& battle, uint64_t wins,
                        serverproto::InventoryDelta* delta);
/// The one campaign whose battles pay bonus loot, its hard twin's with it, as home's battle choice names it.
inline constexpr uint64_t BONUS_LOOT_CAMPAIGN = 10001;
/// When that bonus loot runs out, as the campaign's details and home's battle choice tell it: with the day.
uint64_t BonusLootEnd(const World& world);
/// Both twins, map by map.
void DescribeCampaign(World& world, uint64_t normalCampaignId, serverproto::CampaignDetailResponse& response);

/// The campaign that stays locked until the day on which home first tells of it is over, whatever else the
/// player has done.
inline constexpr uint64_t TIME_LOCKED_CAMPAIGN_ID = 10003;
/// The end of the day on which the time-locked campaign was first told of, which the first look makes up.
uint64_t TimeLockEnd(World& world);
/// Whether the player meets every lock of the campaign that its card tells: its time, level, the stars and
/// the campaigns finished. A feature whose requirement names the campaign opens with it.
bool IsCampaignLockMet(World& world, uint64_t campaignId);

/// Refuses, as a client fault, a battle of a campaign that the player cannot open: one whose own feature or
/// whose group's is not open to them, or whose level they have not reached. A hard twin asks what its normal
/// campaign asks as well.
void CallOutUnlessCampaignOpen(World& world, uint64_t campaignId);

/// Null when the player has not reached the battle.
serverproto::CampaignProgress* FindProgress(World& world, const serverproto::CampaignIdentifier& id);
serverproto::CampaignProgress& ProgressAt(World& world, const serverproto::CampaignIdentifier& id);
/// The battles that a win has opened, told to the client.
void OpenBattlesAfter(World& world, const serverproto::CampaignIdentifier& won);
/// Counts a win towards the map's rewards.
void CountWin(World& world, const serverproto::CampaignIdentifier& won);
/// The battles of the campaign that the player has yet to win, in the order of play: at most `count`.
std::vector<serverproto::CampaignIdentifier> BattlesToWin(World& world, uint64_t campaignId, size_t count);
/// Counts the battle won with those stars, as a win would keep it and tell it, without its rewards: what
/// comes after it opens, and its map's rewards count it.
void WinOutright(World& world, const serverproto::CampaignIdentifier& id, uint64_t stars);

/// Whether the item is one of the game's energies, which the campaign's activities count when spent.
bool IsEnergy(const World& world, uint64_t itemId);

/// Whether a node's or a map's reward before the battle waits to be claimed, which keeps the battle shut
/// though the player has reached it (the reward of the battle's own node does not).
bool IsBehindAWaitingReward(World& world, const serverproto::CampaignIdentifier& id);

/// The attempts a battle allows each day, a VIP's bonus attempts included; 0 for no limit.
uint32_t AttemptLimitOf(World& world, const serverproto::CampaignIdentifier& id);
/// Refuses when the day's attempts are used up.
void UseAttempt(World& world, const serverproto::CampaignIdentifier& id);
/// What `battles` battles won at once come to at `each` apiece, an entry cost or a reward; a count of battles
/// so large that the sum would overflow a count is refused.
int64_t TimesBattles(uint64_t each, uint64_t battles);

}  // namespace Taviolo::Sandbox
