#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sandbox/core/handlers.h"
#include "sandbox/social/clubs.h"
#include "sandbox/social/rivals.h"
#include "sandbox/store/iap_catalog.h"

namespace Taviolo::Sandbox {
namespace {

const std::string FRIENDS_RECORD = "friends";

/// The players whom the player can find and befriend are the leaderboards' rivals, whose profiles open.
/// Some of them also talk in the global chat.
std::optional<size_t> FindSample(const std::string& playerId) {
    return RivalIndex(playerId);
}

void FillProfile(World& world, PlayerProfileSimple& profile, size_t rival) {
    profile = Rival(world, rival);
    // Every other player is in the game now, and so came today; the rest left some days ago.
    const bool isOnline = rival % 2 == 0;
    profile.set_dayssincelastlogin(isOnline ? 0 : (rival * 5) % 9);
    profile.set_availabilitystatus(isOnline ? PLAYER_AVAILABLE : PLAYER_UNAVAILABLE);
}

auto FindFriend(FriendsListResponse& friends, const std::string& playerId) {
    return std::ranges::find_if(*friends.mutable_friends(), [&playerId](const Friend& entry) {
        return entry.profile().id() == playerId;
    });
}

/// Free gifts a day: how many the player may send, and collect.
constexpr int64_t DAILY_SOCIAL_GIFTS = 5;
/// What one gift from a friend brings.
constexpr int64_t SOCIAL_GIFT_AMOUNT = 10;

const std::string GIFTS_SENT = "friends.gifts_sent";
const std::string GIFTS_COLLECTED = "friends.gifts_collected";

/// However two players become friends, the day's gift to the new friend is open at once. A request from the
/// other player carries it already, so that the list the player holds lets the gift go once it is accepted.
void OpenGifting(Friend& entry) {
    entry.mutable_socialinfo()->set_canfriendgrantitem(true);
}

void MakeFriends(Friend& entry) {
    entry.set_status(FRIEND_STATUS_FRIEND);
    OpenGifting(entry);
}

void FriendsList(World& world, const FriendsListRequest&, FriendsListResponse& response) {
    response = world.Record<FriendsListResponse>(FRIENDS_RECORD);
    response.set_nextrefreshtimestamp(static_cast<int64_t>(world.DayEnd()));
    response.set_social_free_gift_count(
        static_cast<int32_t>(std::max<int64_t>(DAILY_SOCIAL_GIFTS - world.DailyNumber(GIFTS_SENT), 0)));
}
SANDBOX_READ("friends_list", FriendsList);

/// The other players are made up: one asked becomes a friend only when they ask back, which nobody does here.
/// One whose invitation link the player follows has asked already, by sharing it: they are friends at once.
void FriendsListModify(World& world, const FriendsListModifyRequest& request, FriendsListModifyResponse&) {
    CallOutUnless(!request.id().empty(), BadRequest, "no player named");
    RefuseUnless(request.id() != world.Player().id(), RequestedFriendSelf);
    auto& friends = world.Record<FriendsListResponse>(FRIENDS_RECORD);
    const auto entry = FindFriend(friends, request.id());
    const bool isListed = entry != friends.mutable_friends()->end();
    switch (request.action()) {
        case FRIENDS_LIST_ADD:
        case FRIENDS_LIST_ADD_BY_TOKEN: {
            const bool isByLink = request.action() == FRIENDS_LIST_ADD_BY_TOKEN;
            CallOutUnless(!isByLink || !request.token().empty(), BadRequest, "a link without its token");
            // Asking one who has asked the player already answers their request: both asked, so they are
            // friends, as an acceptance makes them.
            if (!isByLink && isListed && entry->status() == FRIEND_STATUS_PENDING_SELF_ACCEPT) {
                MakeFriends(*entry);
                break;
            }
            // A request on its way between the two is not a friendship.
            RefuseUnless(!isListed || (isByLink && entry->status() != FRIEND_STATUS_FRIEND),
                         RequestedFriendshipExist);
            RefuseUnless(!isListed, RequestedFriendHasPendingInvite);
            // A link from outside the game, or an id kept from one, may name nobody who plays: a link's
            // invitation is then no longer good, a request finds no one, and no nameless row joins the list.
            const std::optional<size_t> rival = FindSample(request.id());
            const std::optional<ClubRosterEntry> clubMate =
                rival ? std::nullopt : ClubMember(world, request.id());
            const bool isSomebody = rival.has_value() || clubMate.has_value();
            RefuseUnless(!isByLink || isSomebody, RequestedFriendInviteExpired);
            RefuseUnless(isSomebody, NotFound, "no such player");
            RefuseUnless(static_cast<uint64_t>(friends.friends_size()) < world.Constants().FriendListSize(),
                         PlayerHasFullFriendList);
            Friend& added = *friends.add_friends();
            if (rival) {
                FillProfile(world, *added.mutable_profile(), *rival);
            } else {
                *added.mutable_profile() = clubMate->player();
            }
            added.mutable_profile()->set_id(request.id());
            added.set_status(FRIEND_STATUS_PENDING_FRIEND_ACCEPT);
            if (isByLink) {
                MakeFriends(added);
            }
            added.set_telemetry_ref_id(request.telemetry_ref_id());
            break;
        }
        case FRIENDS_LIST_ACCEPT_FRIEND_REQUEST:
            RefuseUnless(isListed && entry->status() == FRIEND_STATUS_PENDING_SELF_ACCEPT, NotFound);
            MakeFriends(*entry);
            break;
        case FRIENDS_LIST_DELETE:
        case FRIENDS_LIST_REJECT_FRIEND_REQUEST:
        case FRIENDS_LIST_CANCEL_FRIEND_REQUEST:
            RefuseUnless(isListed, NotFound);
            friends.mutable_friends()->erase(entry);
            break;
        default:
            CallOut(BadRequest, "no such change");
    }
}
SANDBOX_CHANGE("friends_list_modify", FriendsListModify);

/// The friends list has shown the player the challenges these friends sent while they were away.
void ResetMissedInvites(World& world, const ResetMissedSocialPvpInvitesRequest& request,
                        ResetMissedSocialPvpInvitesResponse&) {
    auto& friends = world.Record<FriendsListResponse>(FRIENDS_RECORD);
    for (const std::string& playerId : request.player_ids()) {
        const auto entry = FindFriend(friends, playerId);
        if (entry != friends.mutable_friends()->end()) {
            entry->mutable_socialpvpstats()->set_invitesmissed(0);
        }
    }
}
SANDBOX_CHANGE("reset_missed_social_pvp_invites", ResetMissedInvites);

/// A new day lets the player send every friend a gift again, and keeps it open for those who asked.
void RefreshSocialGifts(World& world) {
    for (Friend& entry : *world.Record<FriendsListResponse>(FRIENDS_RECORD).mutable_friends()) {
        if (entry.status() == FRIEND_STATUS_FRIEND || entry.status() == FRIEND_STATUS_PENDING_SELF_ACCEPT) {
            OpenGifting(entry);
        }
    }
}
SANDBOX_ON(NewDay, RefreshSocialGifts);

/// One friend's gift, sent or collected, within the day's caps.
SocialGrantItemActionStatus GrantOne(World& world, Friend& entry, bool isCollect, InventoryDelta& delta) {
    FriendSocialStatusInfo& info = *entry.mutable_socialinfo();
    if (isCollect) {
        if (info.countofitemstoclaim() <= 0) {
            return FAILED;
        }
        const int64_t left = DAILY_SOCIAL_GIFTS - world.DailyNumber(GIFTS_COLLECTED);
        if (left <= 0) {
            return CAP_LIMIT_REACHED;
        }
        const int64_t taken = std::min<int64_t>(info.countofitemstoclaim(), left);
        world.DailyNumber(GIFTS_COLLECTED) += taken;
        Grant(world, &delta, world.Constants().CurrencyIds()->Social(), taken * SOCIAL_GIFT_AMOUNT);
        // What the day's cap leaves waits for the next day.
        info.set_countofitemstoclaim(static_cast<int32_t>(info.countofitemstoclaim() - taken));
        return SUCCESS;
    }
    if (!info.canfriendgrantitem()) {
        return FAILED;
    }
    if (world.DailyNumber(GIFTS_SENT) >= DAILY_SOCIAL_GIFTS) {
        return CAP_LIMIT_REACHED;
    }
    ++world.DailyNumber(GIFTS_SENT);
    info.set_canfriendgrantitem(false);
    return SUCCESS;
}

void SocialGrantItem(World& world, const SocialGrantItemRequest& request, SocialGrantItemResponse& response) {
    const bool isCollect = request.action() == RECEIVE || request.action() == RECEIVE_ALL;
    const bool isAll = request.action() == SEND_ALL || request.action() == RECEIVE_ALL;
    auto& friends = world.Record<FriendsListResponse>(FRIENDS_RECORD);
    if (!isAll) {
        const auto entry = FindFriend(friends, request.friend_id());
        RefuseUnless(entry != friends.mutable_friends()->end() && entry->status() == FRIEND_STATUS_FRIEND,
                     NotFound);
    }
    for (Friend& entry : *friends.mutable_friends()) {
        const bool isNamed = isAll || entry.profile().id() == request.friend_id();
        const FriendSocialStatusInfo& info = entry.socialinfo();
        const bool hasSomething = isCollect ? info.countofitemstoclaim() > 0 : info.canfriendgrantitem();
        if (!isNamed || entry.status() != FRIEND_STATUS_FRIEND || (isAll && !hasSomething)) {
            continue;
        }
        SocialGrantItemStatus& status = *response.add_status();
        status.set_player_id(entry.profile().id());
        status.set_status(GrantOne(world, entry, isCollect, *response.mutable_inventory_delta()));
    }
}
SANDBOX_CHANGE("social_grant_item", SocialGrantItem);

/// A new player starts with two friends and a request from a third, so that the friends screen has rows.
void SeedFriends(World& world) {
    auto& friends = world.Record<FriendsListResponse>(FRIENDS_RECORD);
    const auto add = [&](size_t rival, FriendStatus status) {
        Friend& entry = *friends.add_friends();
        FillProfile(world, *entry.mutable_profile(), rival);
        entry.set_status(status);
        entry.set_telemetry_ref_id(static_cast<int64_t>(world.Now()));
        return &entry;
    };
    // The first has sent the player two gifts; both can be sent one.
    Friend* first = add(0, FRIEND_STATUS_FRIEND);
    first->mutable_socialinfo()->set_countofitemstoclaim(2);
    first->mutable_socialinfo()->set_canfriendgrantitem(true);
    add(1, FRIEND_STATUS_FRIEND)->mutable_socialinfo()->set_canfriendgrantitem(true);
    OpenGifting(*add(2, FRIEND_STATUS_PENDING_SELF_ACCEPT));
}
SANDBOX_ON(NewPlayer, SeedFriends);

/// Finds the players whose names hold the query, ignoring case, a page at a time: the made-up ones, and the
/// player too, as a search of everyone does.
void FindPlayers(World& world, const FindPlayersRequest& request, FindPlayersResponse& response) {
    const auto lower = [](std::string text) {
        std::ranges::transform(text, text.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    const std::string query = lower(request.searchquery());
    std::vector<PlayerProfileSimple> matches;
    for (size_t rival = 0; rival < RIVAL_COUNT; ++rival) {
        if (lower(Rival(world, rival).username()).find(query) != std::string::npos) {
            matches.emplace_back();
            FillProfile(world, matches.back(), rival);
        }
    }
    if (PlayerProfileSimple self = SelfProfile(world);
        lower(self.username()).find(query) != std::string::npos) {
        matches.push_back(std::move(self));
    }
    const uint64_t pageSize = std::max<uint64_t>(world.Constants().PlayerFindPageSize(), 1);
    auto& friends = world.Record<FriendsListResponse>(FRIENDS_RECORD);
    for (uint64_t index = request.offset(); index < matches.size() && index < request.offset() + pageSize;
         ++index) {
        FindPlayerProfile& found = *response.add_players();
        *found.mutable_profile() = matches[index];
        const auto entry = FindFriend(friends, found.profile().id());
        found.set_status(entry != friends.mutable_friends()->end() ? entry->status() : FRIEND_STATUS_INVALID);
    }
    response.set_offset(request.offset());
    response.set_has_next_page(request.offset() + pageSize < matches.size());
}
SANDBOX_READ("find_player", FindPlayers);

/// Whether the player may give a store offer to the other player: a friend, whose request has been answered,
/// or a member of the player's club.
bool IsFriendOrClubMate(World& world, const std::string& playerId) {
    auto& friends = world.Record<FriendsListResponse>(FRIENDS_RECORD);
    const auto entry = FindFriend(friends, playerId);
    if (entry != friends.mutable_friends()->end() && entry->status() == FRIEND_STATUS_FRIEND) {
        return true;
    }
    const std::string& clubId = world.Player().club_id();
    if (clubId.empty()) {
        return false;
    }
    const std::optional<Club> club = ClubShown(world, clubId);
    return club && std::ranges::any_of(club->roster(), [&playerId](const ClubRosterEntry& member) {
               return member.player().id() == playerId;
           });
}

/// Registers the friend who is to receive a store offer that the player is about to buy.
void FriendGiftSelect(World& world, const FriendGiftSelectRequest& request,
                      FriendGiftSelectResponse& response) {
    CallOutUnless(request.sender_id() == world.Player().id(), BadRequest, "sent in another player's name");
    CallOutUnless(!request.receiver_id().empty() && request.receiver_id() != world.Player().id(), BadRequest,
                  "no one to give to");
    CallOutUnless(request.product_id() == FRIEND_GIFT_PRODUCT.Id, BadRequest, "no product sold as a gift");
    RefuseUnless(IsFriendOrClubMate(world, request.receiver_id()), NotFound,
                 "the receiver is neither a friend nor a club mate");
    response.set_gift_id("gift" + std::to_string(++world.Number("friends.next_gift")));
    // The purchase that follows names the gift, and so whom it is for.
    world.Keep<FriendGiftSelectRequest>(FriendGiftRecord(response.gift_id())) = request;
}
SANDBOX_CHANGE("friend_gift_select", FriendGiftSelect);

}  // namespace
SANDBOX_FEATURE(Friends, "reset_missed_social_pvp_invites", "social_grant_item", "find_player");

}  // namespace Taviolo::Sandbox
