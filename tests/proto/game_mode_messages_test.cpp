/*
 * Pins the bytes of the messages for battles, campaign, towers, store, events, raids and
 * expeditions. As in the other wire tests, each example sets a message in text form beside its hex
 * bytes and the list goes to ExpectWireForms. Several messages share field names but not field
 * numbers or integer encodings, so an example for one says nothing about its neighbour and a new
 * message needs its own.
 */
#include <gtest/gtest.h>

#include "proto/all_messages.h"
#include "wire_examples.h"

namespace Serverproto {
namespace {

using namespace serverproto;

// The damage amount is zigzag-encoded, which keeps small negatives short: -120 becomes 2 * 120 - 1
// = 239, written EF 01. A plain signed field would take ten bytes for it. The events turn_limit
// and event_cinematic_start are written even when empty, as a tag and a zero length, so their mere
// presence reaches the reader. The two cinematic messages spell their index differently,
// encounterIndex and encounter_index, and the text must match each spelling.
TEST(GameModeMessages, BattleEngine) {
    ExpectWireForms({
        Example<BattleLib_UpdateResult::PlayerMana>("mana: 1.5 player_id: 2", "0D 00 00 C0 3F 10 02"),
        Example<BattleLib_UpdateResult::Damage>("amount: -120 strength: Weak", "08 EF 01 20 02"),
        Example<BattleLib_UpdateResult>("turn_limit { turns_left: 3 }", "9A 02 02 08 03"),
        Example<BattleLib_UpdateResult>("turn_limit {}", "9A 02 00"),
        Example<BattleLib_UpdateResult>("event_cinematic_start {}", "BA 02 00"),
        Example<BattleLib_PlayerMessage>(
            "casts { source_type: 1 source_id: 7 ability_id: 3 target_unit: 12 }",
            "0A 08 08 01 10 07 18 03 20 0C"),
        Example<BattleLib_PlayerMessage>("auto_battle { enabled: true preferred_target: 255 }",
                                         "12 05 08 01 10 FF 01"),
        Example<BattleLib_PlayerMessage>(
            "cinematic_done { encounterIndex: 2 } encounter_end_cinematic_done { encounter_index: 2 }",
            "1A 02 08 02 42 02 08 02"),
    });
}

// Similar messages are numbered apart: player_battle_id is field 8 in PvpFindMatchResponse but
// field 6 in the arena's response, and bootstrap_bytes is field 5 for PvE but field 1 for events.
// The raid's battle_index also differs between its two requests: -1 at the start takes ten bytes,
// while 4294967295 at the end takes five. Lengths cover the whole nested record, so the activity
// result of 2 + 3 + 2 + 3 bytes is announced as 0A. Copying bytes from one example to another is
// therefore wrong even where the text looks alike.
TEST(GameModeMessages, BattleStartAndEnd) {
    ExpectWireForms({
        Example<MatchMakerPlayerInfo>("emotes: [3, 300]", "42 03 03 AC 02"),
        Example<PvpFindMatchRequest>("units: [10, 20, 30] spells: 7", "0A 03 0A 14 1E 12 01 07"),
        Example<PvpFindMatchResponse>("player_battle_id: 2 result: MATCHMAKER_RESULT_SUCCESS", "40 02 48 01"),
        Example<LimitedTimeArenaBattleStartResponse>("player_battle_id: 2 result: MATCHMAKER_RESULT_SUCCESS",
                                                     "30 02 38 01"),
        Example<LimitedTimeArenaBattleStartRequest>(
            "limited_time_arena { definition_id: 12 start_time: 900 } units: 101 "
            "squad_save { game_mode: 14 } leader_unit: 101",
            "0A 05 08 0C 10 84 07 12 01 65 22 02 08 0E 28 65"),
        Example<PveBattleStartRequest>(
            "campaign_identifier { campaign_id: 7 node_index: 1 } units: [101, 102, 300] spells: 9 "
            "squad_save { game_mode: 1 slot: 7 } leader_unit: 101",
            "0A 04 08 07 18 01 12 04 65 66 AC 02 1A 01 09 22 04 08 01 10 07 28 65"),
        Example<PveBattleStartResponse>("bootstrap_bytes: '\\1\\2\\3' player_id: 1", "2A 03 01 02 03 38 01"),
        Example<EventBattleStartResponse>("bootstrap_bytes: '\\1\\2\\3' player_id: 1",
                                          "0A 03 01 02 03 10 01"),
        Example<EventBattleEndRequest>("win: true star_level: 3 "
                                       "activity_results { battle_player_id: 1 activity_def_id: 500 "
                                       "activity_value: 2 tracker_def_id: 600 }",
                                       "08 01 10 03 1A 0A 08 01 10 F4 03 18 02 20 D8 04"),
        Example<TowerBattleStartRequest>("units: [101, 102] spells: 9 squad_save { game_mode: 6 } "
                                         "leader_unit: 101 id { tower_id: 3 map_id: 2 }",
                                         "0A 02 65 66 12 01 09 1A 02 08 06 20 65 2A 04 08 03 10 02"),
        Example<TowerBattleEndRequest>(
            "win: true units { persistent_id: 4 is_alive: true health_percent: 0.5 }",
            "08 01 12 09 08 04 10 01 1D 00 00 00 3F"),
        Example<InstantBattleEventRequest>("event_id { event_content_id: 1001 tier_index: 2 } num_battles: 1",
                                           "0A 05 08 E9 07 10 02 10 01"),
        Example<InstantBattleTowerEventRequest>(
            "tower_id { tower_id: 40 map_id: 2 } node_id: 17 num_battles: 3",
            "0A 04 08 28 10 02 10 11 18 03"),
        Example<RaidBattleStartRequest>(
            "raid { raid_id: 7 tier_index: 1 } units: [1, 300] squad_save { game_mode: 13 } leader_unit: 1 "
            "attempt_id: 'a1' battle_index: -1",
            "0A 04 08 07 10 01 12 03 01 AC 02 22 02 08 0D 28 01 32 02 61 31 38 FF FF FF FF FF FF FF FF FF "
            "01"),
        Example<RaidBattleEndRequest>(
            "win: true attempt_id: 'a1' raid_id: 7 tier_index: 1 battle_index: 4294967295",
            "08 01 1A 02 61 31 28 07 30 01 38 FF FF FF FF 0F"),
        Example<ClubExpeditionBattleStartRequest>(
            "battle_index: 2 room_x: 3 room_y: 4 floor_depth: 1 units: 5 spells: 9 leader_unit: 5",
            "08 02 10 03 18 04 20 01 2A 01 05 32 01 09 40 05"),
        Example<ClubExpeditionBattleEndResponse>("room_completed: true new_health_percent: 0.25",
                                                 "20 01 2D 00 00 80 3E"),
    });
}

// Field 15 is the last whose tag fits in one byte. The definition_id of a Quest has that number
// and is written 78 09, while that of a Chapter is field 16 and needs 80 01 before the same 9. An
// override_boss_index of -1 is a real value that must survive, at ten bytes, since 0 would be left
// out.
TEST(GameModeMessages, CampaignTowersAndQuests) {
    ExpectWireForms({
        Example<BattleNode>("override_boss_index: -1", "70 FF FF FF FF FF FF FF FF FF 01"),
        Example<TowerMap>("showcase_items: [1, 2] auto_complete_cost_id: 3 auto_complete_cost_count: 4",
                          "42 02 01 02 80 01 03 88 01 04"),
        Example<Quest>("reward {} definition_id: 9", "22 00 78 09"),
        Example<Chapter>("definition_id: 9 locked_desc_loc_key: 'a'", "80 01 09 8A 01 01 61"),
    });
}

// The slots of a stamp card are a packed list of enumerators, so the trailing STAMPTYPE_INVALID is
// written as 00 and the list keeps its length of 3. High field numbers cost only a second tag
// byte: is_item_locked is field 50, and 50 * 8 = 400 gives 90 03.
TEST(GameModeMessages, Store) {
    ExpectWireForms({
        Example<BuyStoreItemRequest>("is_stamps_feature_enabled: true", "60 01"),
        Example<StoreItem>("vip_data {} is_item_locked: true", "82 02 00 90 03 01"),
        Example<BuyAllShipmentItemsResponse>("inventory_delta {}", "12 00"),
        Example<BasicStampProgressInfo>(
            "stamped_slots: [STAMPTYPE_GOLD, STAMPTYPE_BRONZE, STAMPTYPE_INVALID]", "1A 03 02 03 00"),
        Example<ItemFindResponse>("Arena: true shipment_def_ids: [1, 2] expeditions: true",
                                  "38 01 62 02 01 02 C0 01 01"),
    });
}

// Field numbers belong to their own record. In the activation request the tag 10 appears twice,
// first inside challenge_id for start_time 100, then outside it for end_time 200; only the length
// 04 separates them. The rank_delta of -2 is sign-extended to ten bytes, unlike the zigzag damage
// amount above, so changing either kind of integer would break the exchange.
TEST(GameModeMessages, EventsAndLeaderboards) {
    ExpectWireForms({
        Example<GetEventStatusRequest>("event_content_ids: [5, 300]", "12 03 05 AC 02"),
        Example<ClaimEventMilestoneRewardRequest>(
            "reward_table_id: 7 reward_id: 3 is_club_reward: true bonus_game_mode: 7",
            "08 07 10 03 18 01 20 07"),
        Example<LimitedTimeArena>(
            "entry_cost { item_id: 5 count: 20 } rewards_increase_multipler: 1.5 info_body_key: 'ab'",
            "82 01 04 08 05 10 14 B5 01 00 00 C0 3F A2 02 02 61 62"),
        Example<LimitedTimeArenaPendingReward>("type: GLOBAL reward_claimed: true", "10 01 28 01"),
        Example<LeaderboardChallengeStatus>(
            "challenge_id: 7 start_time: 1000 personal_score_info { rank: 1 points: 250 }",
            "08 07 10 E8 07 1A 05 08 01 10 FA 01"),
        Example<ActivateLeaderboardChallengeRequest>(
            "challenge_id { definition_id: 12 start_time: 100 } end_time: 200", "0A 04 08 0C 10 64 10 C8 01"),
        Example<PlayerLeaderboardEntry>("current_score: 300 rank_delta: -2 rank: 7",
                                        "10 AC 02 18 FE FF FF FF FF FF FF FF FF 01 20 07"),
        Example<PlayerLeaderboardRequest>("type: PLAYER_LEADERBOARD_TYPE_KOTH", "08 03"),
    });
}

// Floats in a list are packed at four bytes apiece, so floor_progress has a length of 8 and its
// second entry, 0, is written out. Dropping it would lose a floor. The room's visibility is field
// 4 in ExpRoomStub but field 7 in ExpeditionGetRoomInfoResponse, where the empty deploy_room is
// still announced by 22 00.
TEST(GameModeMessages, RaidsAndExpeditions) {
    ExpectWireForms({
        Example<RaidDefinition>("store_tab_deep_link: 3 raid_type: NON_SEQUENTIAL", "90 01 03 98 01 01"),
        Example<RaidStatus>("currentHealth: 0.25 used_spell_ids: [7, 9]", "35 00 00 80 3E 82 01 02 07 09"),
        Example<RaidTiersStatus>("raid_id: 7 statuses { is_locked: true }", "08 07 12 02 08 01"),
        Example<PendingRaidReward>("source: Expedition", "40 01"),
        Example<GetRaidStatusRequest>("raid_ids: 7 get_unit_spell_status: true initialize_milestones: true",
                                      "12 01 07 18 01 20 01"),
        Example<ExpeditionStatus>("floor_progress: [0.5, 0]", "3A 08 00 00 00 3F 00 00 00 00"),
        Example<ExpRoomStub>("x: 2 y: 3 type: Boss visibility: Unlocked index: 7",
                             "08 02 10 03 18 05 20 02 28 07"),
        Example<ExpeditionGetRoomInfoResponse>("deploy_room {} visibility: Completed", "22 00 38 03"),
    });
}

}  // namespace
}  // namespace Serverproto
