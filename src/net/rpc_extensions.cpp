/*
 * Translates the server's numeric response codes into localization keys through one constant
 * table. The caller gets a key, not a finished text, and still has to localize it. A code without
 * a row is an ordinary case that yields the empty string, so callers need to be ready for it.
 */
#include "net/rpc_extensions.h"

#include <map>

#include "engine/core/lists.h"
#include "proto/serverproto.h"

namespace Taviolo::RpcExtensions {
namespace {

using enum Serverproto::ResponseCode;

// The texts can't be derived from the enum names, so each code needs its own row: the two
// RAID_ERR_ keys lack the usual prefix, and PlayerInCooldownError maps to a key about social PvP.
// The map sorts by code, so the order of rows has no effect, and a code entered twice would keep
// just one of them. The values are views and must point at text that outlives the table, as string
// literals do. The table is filled during static initialization, so static initializers in other
// source files must not rely on it.
const std::map<int32_t, std::string_view> LOCALIZATION_KEYS{
    {Error, "RPC_ERROR_GENERIC"},
    {InvalidClientVersion, "RPC_ERROR_INVALID_CLIENT_VERSION"},
    {NotFound, "RPC_ERROR_NOT_FOUND"},
    {Unauthorized, "RPC_ERROR_UNAUTHORIZED"},
    {BadRequest, "RPC_ERROR_BAD_REQUEST"},
    {DuplicateName, "RPC_ERROR_DUPLICATE_NAME"},
    {ClubIsFull, "RPC_ERROR_CLUB_IS_FULL"},
    {ClubInviteAlreadyExists, "RPC_ERROR_CLUB_INVITE_ALREADY_EXISTS"},
    {ClubInvitesAreClosed, "RPC_ERROR_CLUB_INVITES_ARE_CLOSED"},
    {ClubJoinIsLocked, "RPC_ERROR_CLUB_JOIN_IS_LOCKED"},
    {PlayerIsAlreadyInClub, "RPC_ERROR_PLAYER_IS_ALREADY_IN_A_CLUB"},
    {InsufficientPlayerLevel, "RPC_ERROR_INSUFFICIENT_PLAYER_LEVEL"},
    {TemporaryBan, "RPC_ERROR_TEMPORARY_BAN"},
    {PermanentBan, "RPC_ERROR_PERMANENT_BAN"},
    {KothPlayerRankHasChanged, "RPC_ERROR_KOTH_PLAYER_RANK_HAS_CHANGED"},
    {KothOpponentIsUnavailable, "RPC_ERROR_KOTH_OPPONENT_IS_UNAVAILABLE"},
    {KothAttackerIsUnavailable, "RPC_ERROR_KOTH_ATTACKER_IS_UNAVAILABLE"},
    {ClubWarDefenseNotAvailable, "RPC_ERROR_CLUB_WAR_DEFENSE_NOT_AVAILABLE"},
    {ClubWarNodeOwnerChanged, "RPC_ERROR_CLUB_WAR_NODE_OWNER_CHANGED"},
    {ClubWarDefenseAlreadyDefeated, "RPC_ERROR_CLUB_WAR_DEFENSE_ALREADY_DEFEATED"},
    {NoClub, "RPC_ERROR_NO_CLUB"},
    {PlayerAlreadyClaimedClubReward, "RPC_ERROR_CLUB_WAR_REWARD_ALREADY_CLAIMED"},
    {ClubWarNodeDefenseAlreadyUnderAttack, "RPC_ERROR_CLUB_WAR_DEFENSE_ALREADY_UNDER_ATTACK"},
    {ClubDonationFulfilled, "RPC_ERROR_CLUB_DONATION_FULFILLED"},
    {RequestedFriendHasFullFriendList, "RPC_ERROR_FRIEND_REQUEST_FAILED_FRIENDS_LIST_MAXED"},
    {KothOpponentSquadChanged, "RPC_ERROR_KOTH_OPPONENT_SQUAD_CHANGED"},
    {AccountLinkCodeDoesNotExist, "RPC_ERROR_ACCOUNT_LINK_CODE_DOES_NOT_EXIST"},
    {AccountLinkCodeConflictsGamecenter, "RPC_ERROR_ACCOUNT_LINK_CODE_CONFLICTS_GAMECENTER"},
    {AccountLinkCodeConflictsGooglePlay, "RPC_ERROR_ACCOUNT_LINK_CODE_CONFLICTS_GOOGLE_PLAY"},
    {AccountLinkVerifyCodeDoesNotExist, "RPC_ERROR_ACCOUNT_LINK_VERIFY_CODE_DOES_NOT_EXIST"},
    {ClubWarNodeHasBeenCutOff, "RPC_ERROR_CLUB_WAR_NODE_CUT_OFF"},
    {RaidHasAlreadyStarted, "RAID_ERR_ALREADY_STARTED"},
    {RaidIsNoLongerAvailable, "RAID_ERR_NO_LONGER_AVAILABLE"},
    {ClubNoLongerRankingOfficer, "RPC_ERROR_CLUB_NO_LONGER_RANKING_OFFICER"},
    {RaidRequirementFailedError, "RPC_ERROR_RAID_REQUIREMENT_FAILED"},
    {RaidUnitIsDeadError, "RPC_ERROR_RAID_UNIT_IS_DEAD"},
    {RaidSpellAlreadyUsedError, "RPC_ERROR_RAID_SPELL_ALREADY_USED"},
    {TowerTierIndexOutOfRangeError, "RPC_ERROR_TOWER_TIER_INDEX_OUT_OF_RANGE"},
    {PlayerInCooldownError, "RPC_ERROR_SOCIAL_PVP_COOLDOWN_AFTER_REJECTION"},
    {SocialInviteAlreadyExistsError, "RPC_ERROR_SOCIAL_PVP_INVITE_EXIST"},
    {SocialChallengeInviteExpiredError, "RPC_ERROR_SOCIAL_PVP_INVITE_EXPIRED"},
    {OpponentNotAvailableError, "RPC_ERROR_OPPONENT_PLAYER_NOT_AVAILABLE_FOR_SOCIAL_PVP"},
    {PlayerNotAvailbleError, "RPC_ERROR_PLAYER_NOT_AVAILABLE_FOR_SOCIAL_PVP"},
    {SocialChallengeRejectedError, "RPC_ERROR_SOCIAL_PVP_INVITE_REJECTED"},
    {SocialPvpNotUnlockedError, "RPC_ERROR_SOCIAL_PVP_LOCKED_FOR_FRIEND"},
    {PlayerReachedMaxBattlesError, "RPC_ERROR_SOCIAL_PVP_PLAYER_REACHED_MAXED_BATTLE"},
    {OpponentReachedMaxBattlesError, "RPC_ERROR_SOCIAL_PVP_OPPONENT_REACHED_MAXED_BATTLE"},
    {PlayerPostReachedMaxInvitesError, "RPC_ERROR_SOCIAL_PVP_POST_REACHED_MAX_INVITES"},
    {PlayerReachedMaxPostsPerDayError, "RPC_ERROR_SOCIAL_PVP_POST_MAX_POST_PER_DAY"},
    {PostExpiredError, "RPC_ERROR_SOCIAL_PVP_POST_EXPIRED"},
    {PlayerInCooldownToPostAgainError, "RPC_ERROR_SOCIAL_PVP_POST_COOLDOWN"},
    {InviteAlreadySentFromThisPostError, "RPC_ERROR_SOCIAL_PVP_POST_INVITE_ALREADY_SENT"},
};

}  // namespace

// The view found in the table is copied into a string of the caller's own. EnergyOutOfSyncError
// has no row and gives the empty string here; RpcFailHandler answers that code with its own
// dialog.
std::string GetLocalizationKey(int64_t responseCode) {
    // The cast matches the table's 32-bit keys and drops the upper half of the number: 4294967301,
    // which is 2^32 + 5, is looked up as 5.
    return std::string(Engine::Lists::ValueOr(LOCALIZATION_KEYS, static_cast<int32_t>(responseCode)));
}

}  // namespace Taviolo::RpcExtensions
