/*
 * Pins the protobuf encoding of account, inventory, home, club and chat messages. Every example
 * pairs a message in text form with its expected bytes in hex, and ExpectWireForms takes them as a
 * list. A changed field number or type in the schema shows up here as different bytes, which a
 * peer using the old numbers would misread.
 */
#include <gtest/gtest.h>

#include "proto/serverproto.h"
#include "wire_examples.h"

namespace Serverproto {
namespace {

// A zero scalar leaves no bytes, so correlation_id 0 is absent from the first example while 3
// appears as 30 03 in the second. A tag is the field number times 8 plus the wire type: 0x30 is
// field 6 as a varint.
TEST(AccountMessages, EnvelopesAndLogin) {
    ExpectWireForms({
        Example<RequestEnvelope>("auth_token: '' rpc_name: 'meta' correlation_id: 0", "2A 04 6D 65 74 61"),
        Example<ResponseEnvelope>("response_code: InvalidAuthToken correlation_id: 3", "10 DF 0F 30 03"),
        Example<ResponseEnvelope>(
            "dynamic_messages { type: PLAYER_ONLINE_DYNAMIC_MESSAGE } out_of_band: true",
            "22 02 08 16 38 01"),
        Example<AuthTokenRequest>("auth_type: ANON_ANDROID push_notification_provider: FCM", "08 05 38 02"),
    });
}

// Varints hold seven bits a byte, lowest first: 86400 is 0 + 35 * 128 + 5 * 16384, hence 80 A3 05.
// A telemetry_ref_id of -1 is sign-extended to 64 bits and takes ten bytes. The double potency is
// eight bytes, little-endian.
TEST(AccountMessages, SharedRecords) {
    ExpectWireForms({
        Example<ItemCount>("item_id: 5 count: 3 loot_tag: FIRST_TIME_REWARD guaranteed: true",
                           "08 05 10 03 18 01 20 01"),
        Example<PlayerProfileSimple>("daysSinceLastLogin: 3 availabilityStatus: PLAYER_AVAILABLE",
                                     "60 03 68 01"),
        Example<PlayerProfileSimple>("id: 'p1' username: 'abc' level: 12 club_role: LEADER_ROLE",
                                     "0A 02 70 31 12 03 61 62 63 18 0C 40 03"),
        Example<ClubSupportRequest>("request_type: 2 expiry_timestamp: 86400 state: 2",
                                    "10 02 28 80 A3 05 30 02"),
        Example<ClubInvite>("telemetry_ref_id: -1", "70 FF FF FF FF FF FF FF FF FF 01"),
        Example<Unit>("thaumar_stone_id: 1 potency: 2", "80 01 01 91 01 00 00 00 00 00 00 00 40"),
    });
}

// A singular zero is dropped, but zeros inside a list are written, so emote_deck keeps its five
// places. An empty inventory_delta that is set still writes its tag and a length of 0.
TEST(AccountMessages, Inventory) {
    ExpectWireForms({
        Example<InventoryDelta>("items { id: 7 count: -1 }", "0A 0D 08 07 10 FF FF FF FF FF FF FF FF FF 01"),
        Example<InventoryDelta>("player_level_up { player_level: 12 inventory_delta {} }",
                                "1A 04 08 0C 12 00"),
        Example<InventoryItem>("boost_amount: 0.25", "35 00 00 80 3E"),
        Example<EquipGearRequest>("unit_id: 7 slot: 2", "08 07 10 02"),
        Example<EquipEmoteRequest>("emote_deck: [3, 0, 0, 0, 0]", "0A 05 03 00 00 00 00"),
    });
}

// The number 99 has no name in the text, yet it stays in rewards_claim_status as 63 hex instead of
// being dropped.
TEST(AccountMessages, Player) {
    ExpectWireForms({
        Example<PlayerRequest>("", ""),
        Example<Player>("club_role: MEMBER_ROLE quest_reward_multiplier_expiry: 9", "80 01 01 F8 03 09"),
        Example<StreakReward>("rewards_claim_status: [STREAK_REWARD_CLAIMED, 99]", "1A 02 02 63"),
        Example<RefreshKothAttemptsRequest>("use_free_club_support: true", "08 01"),
        Example<AgeGateRequest>("age: 100", "08 64"),
    });
}

// An empty section is told apart from an absent one by its tag and zero length, so these requests
// and responses carry information although their sections hold no fields.
TEST(AccountMessages, Home) {
    ExpectWireForms({
        Example<HomeRequest>("home_battle_select {} home_pvp {}", "9A 01 00 AA 01 00"),
        Example<HomeResponse>("home_inbox {}", "DA 01 00"),
        Example<HomeTowerStatusResponse>("current_node: 3 total_nodes: 10 tower_id { tower_id: 7 map_id: 2 }",
                                         "08 03 10 0A 1A 04 08 07 10 02"),
        Example<HomeClubWarResponse>(
            "club_war_id: 'w1' club_war_def_id: 5 current_phase: 2 is_player_registered: true",
            "0A 02 77 31 10 05 18 02 28 01"),
        Example<HomeBattleSelectResponse>("bonus_loot_game_mode_ids: [101, 300]", "12 03 65 AC 02"),
    });
}

// Bytes follow field numbers, not the order of the text: message_id is field 13 and precedes
// profile_frame_id, field 14. A list of one, such as spells: 300, is still packed behind a length.
TEST(AccountMessages, ClubsChatAndFriends) {
    ExpectWireForms({
        Example<FilterClubsRequest>("policy: 7 show_full_clubs: true", "18 07 28 01"),
        Example<ChatMessage>("profile_frame_id: 5 message_id: 'm'", "6A 01 6D 70 05"),
        Example<ChatMessage>("social_challenge_post_id: 'p'", "82 01 01 70"),
        Example<ClubAdminMsg>("local_param: [LocalizeValid, LocalizeInvalid]", "1A 02 01 00"),
        Example<FriendsListModifyRequest>(
            "action: FRIENDS_LIST_ACCEPT_FRIEND_REQUEST id: 'ab' telemetry_ref_id: 300",
            "08 04 12 02 61 62 20 AC 02"),
        Example<FindPlayersRequest>("searchQuery: 'ab' offset: 20", "0A 02 61 62 18 14"),
        Example<KothClearCooldownRequest>("reward_type: ResetKothCooldown", "08 0A"),
        Example<SocialPvpSquadUpdateRequest>(
            "units: [1, 2] spells: 300 leader_unit: 1 challenge_id: 'c' isBolsterApplied: true",
            "0A 02 01 02 12 02 AC 02 18 01 22 01 63 28 01"),
    });
}

}  // namespace
}  // namespace Serverproto
