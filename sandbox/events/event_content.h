#pragma once

// The sample events: their groups, their battles, their chests and their milestone tables.

#include <optional>
#include <string>

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

inline constexpr uint64_t EMBER_GROUP_ID = 701;
inline constexpr uint64_t EMBER_TRIAL_ID = 7011;
/// The shipment that the ember trial's screens open.
inline constexpr uint64_t EMBER_TRIAL_SHIPMENT_ID = 32005;
inline constexpr uint64_t ASH_GAUNTLET_ID = 7012;
inline constexpr uint64_t EMBER_LORE_ID = 7013;
inline constexpr uint64_t EMBER_TOWER_ID = 7014;
inline constexpr uint64_t TIDE_GROUP_ID = 702;
inline constexpr uint64_t TIDE_RACE_ID = 7021;
/// A group of one co-op event, fought beside a friend, a clubmate or whoever the search finds.
inline constexpr uint64_t LANTERN_GROUP_ID = 703;
inline constexpr uint64_t TWIN_LANTERNS_ID = 7031;
/// The ruleset of a tier that two players fight together.
inline constexpr uint32_t COOP_RULESET = 3;
inline constexpr uint64_t DAILY_DUEL_ID = 7101;
inline constexpr uint64_t DAILY_HUNT_ID = 7102;
/// The energy that a battle of the daily hunt's second tier costs to enter.
inline constexpr uint32_t HUNT_ENTRY_ENERGY = 6;
inline constexpr uint64_t EMBER_MILESTONES_ID = 7501;
inline constexpr uint64_t OLD_MILESTONES_ID = 7502;
inline constexpr uint64_t ARENA_MILESTONES_ID = 7503;
/// The gale cup's own table: a personal track, and a club track that its club board's members fill.
inline constexpr uint64_t GALE_MILESTONES_ID = 7504;
/// The raids' table, counted in the raid marks that a raid battle's damage earns: its points of the week,
/// which its run's end takes back. The raid coins that raids also give are the player's to keep.
inline constexpr uint64_t RAID_MILESTONES_ID = 7505;
inline constexpr uint64_t RAID_COINS_ID = 11;
inline constexpr uint64_t RAID_MARKS_ID = 16;
/// Raid tickets belong to the club, not to its members: the club's pool of them.
inline constexpr uint64_t RAID_TICKETS_ID = 20;
inline constexpr const char* CLUB_RAID_TICKETS = "raids.club_tickets";
/// The sample raids: the Thornwood, fought in its order, and the Bramble Court, fought in any order, which
/// the world schedules beside it only where it asks for it (`BRAMBLE_COURT_SCHEDULED`), opening at once or at
/// `BRAMBLE_COURT_OPENS`, a Unix time.
inline constexpr uint64_t THORNWOOD_RAID_ID = 501;
inline constexpr uint64_t BRAMBLE_RAID_ID = 502;
inline constexpr const char* BRAMBLE_COURT_SCHEDULED = "raids.bramble_court";
inline constexpr const char* BRAMBLE_COURT_OPENS = "raids.bramble.opens";
/// The club's standing in each raid, the damage that the player has dealt in the Thornwood's running attempt,
/// and the chests that wait for the player.
inline constexpr const char* THORNWOOD_RAID_STATUS = "raids.thornwood.status";
inline constexpr const char* BRAMBLE_RAID_STATUS = "raids.bramble.status";
inline constexpr const char* THORNWOOD_RAID_DEALT = "raids.thornwood.dealt";
inline constexpr const char* RAIDS_PENDING_REWARDS = "raids.pending";
/// When the raids' milestone table's run ends: it runs a week at a time from the player's first look, and the
/// raid details roll it over to the next once it has ended.
uint64_t RaidMilestonesEnd(World& world);
/// Changes the club's pool of raid tickets by `count`, and tells the club's inventory of it in `delta`.
void PoolRaidTickets(World& world, InventoryDelta* delta, int64_t count);
/// The profile trophies that the first win of an event's last tier earns: the trial's, the gauntlet's and the
/// race's.
inline constexpr uint64_t EMBER_CREST_ID = 80;
inline constexpr uint64_t FORGE_CROWN_ID = 81;
inline constexpr uint64_t TIDE_BELL_ID = 82;
/// The points of the milestone tables. The arena's are its own cinder marks, which only its battles earn: the
/// arena coins that the arena and the hill pay out are no standing in it.
inline constexpr uint64_t EMBER_POINTS_ID = 4;
inline constexpr uint64_t ARENA_POINTS_ID = 17;
/// An arena, the challenge that ranks it, and a challenge of its own. The player sees them from their
/// features' levels on.
inline constexpr uint64_t CINDER_ARENA_ID = 7601;
inline constexpr uint64_t CINDER_ARENA_CHALLENGE_ID = 7602;
inline constexpr uint64_t EMBER_SPRINT_ID = 7701;
/// The squad rule that a run of the arena may carry: heroes of two stars and of level 10 at least. A run
/// carries it once the world's `CINDER_ARENA_RESTRICTED` is set.
inline constexpr uint64_t CINDER_ARENA_RESTRICTION = 17301;
inline constexpr const char* CINDER_ARENA_RESTRICTED = "lta.restricted";
/// A challenge that opens with the tide group and counts for the player only once they have joined it.
inline constexpr uint64_t GALE_CUP_ID = 7703;
/// The arena opens as the tide group starts, and closes for a while a day later.
inline constexpr uint64_t ARENA_CLOSES_AFTER_S = 24 * 60 * 60;
inline constexpr uint64_t ARENA_CLOSED_FOR_S = 2 * 60 * 60;
inline constexpr uint64_t ARENA_CLOSING_NOTICE_S = 6 * 60 * 60;
/// The tide group starts this long after the day's schedule was made.
inline constexpr uint64_t TIDE_DELAY_S = 10 * 60;

/// The schedule as it stands now: ended events left out, statuses brought up to date.
void FillScheduledEvents(World& world, GetScheduledEventsResponse& response);
/// Grants, once, what the player had reached and left unclaimed of each milestone table that ran out, and
/// says so in the reply: only a reply that carries the grant may make it.
void SettleExpiredMilestones(World& world, GetScheduledEventsResponse& response);
std::vector<serverproto::Event> DailyEvents(World& world);
/// The battle events of the schedule, those that have ended or not yet begun too.
std::vector<serverproto::Event> ScheduledEvents(World& world);
/// The tower events of the schedule, with their maps.
std::vector<TowerEvent> TowerEvents(World& world);
/// The feature whose screens offer the event's battles: the daily events' for a daily event, else the
/// scheduled events'.
Gamedata::LockableFeature EventFeature(World& world, uint64_t eventContentId);
/// None for an event that is not on now.
std::optional<serverproto::Event> FindEvent(World& world, uint64_t eventContentId);
/// The player's record, with its battles back once its reset has passed.
EventStatus& StatusOf(World& world, const serverproto::Event& event);
EventProgress* FindProgress(World& world, const EventIdentifier& id);
/// The tiers of the event that is on; 0 when it is not.
uint64_t TierCountOf(World& world, uint64_t eventContentId);
/// Carries the player through the event that is on up to its tier of that index: each tier before it won with
/// those stars, as a win keeps it but without its rewards, and that tier open.
void CarryThroughEvent(World& world, uint64_t eventContentId, uint64_t tierIndex, uint64_t stars);
EventProgress& ProgressAt(World& world, const EventIdentifier& id);
EventMilestoneRewardTable MilestoneTable(World& world, uint64_t tableId);
/// The sample arena as it is listed.
LimitedTimeArena CinderArena(World& world);
/// The challenge that ranks the sample arena, with what its places pay, as it is listed.
LeaderboardChallengeDefinition CinderArenaChallenge(World& world);
/// The player's own points in the arena's challenge: the arena points that they hold, which the arena's
/// battles earn.
int32_t CinderArenaPoints(World& world);
/// When the ember sprint's run began: the one that runs now, or the one whose day of rest this is.
uint64_t EmberSprintStart(World& world);
/// When that run ends; its rest lasts a day after it.
uint64_t EmberSprintEnd(World& world);
/// The player's own points in the ember sprint's run: its seeded standing and what they have earned since.
int32_t EmberSprintPoints(World& world);
/// The player's place on the board of a challenge's run: its contest group's, or with `global` its global
/// one, as the board shows it.
int32_t ChallengeBoardPlace(World& world, const LeaderboardChallengeIdentifier& run, bool global);
/// The place of the player's club on a challenge's board of clubs, as the board shows it; 0 outside a club.
int32_t ClubBoardPlace(World& world);
/// The gale cup as it is listed, joined or not.
LeaderboardChallengeDefinition GaleCup(World& world);

/// The player's own points on a table: their count of its point item.
uint64_t PointsOf(World& world, const EventMilestoneRewardTable& table);
/// What each member of the club has given to the table's club track, in the roster's order: the player their
/// own points, the others a share that falls down the roster.
void AddContributions(World& world, const Club& club, const EventMilestoneRewardTable& table,
                      google::protobuf::RepeatedPtrField<EventMilestoneRewardClubMemberEntry>& members);
/// The points of the player's club on the table, the sum of its members' contributions; 0 out of a club.
uint64_t ClubPoints(World& world, const EventMilestoneRewardTable& table);
/// The player's standing on the table: its track bound to the club they are in now, with that club's points.
EventMilestoneRewardStatus MilestoneStatus(World& world, const EventMilestoneRewardTable& table);

/// How long the expedition's rest lasts, from the first unit that fights or is deployed in it.
inline constexpr uint64_t EXPEDITION_UNIT_REST_S = 4 * 3600;
/// Puts the units to rest until the running rest's refresh, or starts a rest; those whose rest was over
/// before are up again first.
void RestExpeditionUnits(World& world, ExpeditionUnitStatus& rest,
                         const google::protobuf::RepeatedField<uint64_t>& units);

/// The club's expedition run of this season, once a leader has set out; null before.
ExpeditionStatus* ExpeditionRun(World& world);
/// Refuses a battle that the floor's board does not offer: of no battle or warden's room at that place, of a
/// room not yet open, or of a battle that the room does not have. One that a club mate fights, or has won, is
/// refused as the server refuses a battle taken on another device.
void CheckExpeditionBattle(World& world, const ClubExpeditionBattleStartRequest& request);
/// What the battle's room asks of the squad that enters it; 0 for nothing.
uint64_t ExpeditionBattleRestriction(World& world, const ClubExpeditionBattleStartRequest& request);
/// Clears the battle or boss room at that place of the floor's board, opening the rooms beside it; a place
/// without such a room changes nothing.
void CompleteExpeditionBattleRoom(World& world, uint32_t floor, int32_t x, int32_t y);
/// The rewards of the chests of the run's floors that the player has opened and not yet claimed.
void AddWaitingExpeditionChests(World& world, google::protobuf::RepeatedPtrField<PendingRaidReward>& rewards);
/// Every room of the floor's board, with what it asks of the units and how far the club has come.
ExpFloorProgress ExpeditionFloorProgress(World& world, uint32_t floor);
/// What one battle of a room costs in expedition energy, a boss's or another's.
int32_t ExpeditionBattleEnergy(bool isBoss);
/// What the floor's warden has left of its health, as the club's battles have left it.
float ExpeditionWardenHealth(World& world, uint32_t floor);
/// Also counts what the player dealt it, in the health of the warden that they fought.
void SetExpeditionWardenHealth(World& world, uint32_t floor, float health, uint64_t fullHealth);
/// The number that is set once the player has joined the gale cup.
std::string GaleCupJoinedKey();

}  // namespace Taviolo::Sandbox
