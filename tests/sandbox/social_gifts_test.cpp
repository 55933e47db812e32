// Free gifts between friends as the sandbox keeps them: a collection takes what the day's cap lets it, and
// what it leaves waits for the next day.

#include <algorithm>
#include <filesystem>

#include <gmock/gmock.h>

#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "sandbox/core/handlers.h"
#include "sandbox/server.h"
#include "sandbox/social/clubs.h"
#include "support/feature_calls.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t DAY_S = 86400;

class SocialGifts : public testing::Test {
protected:
    SocialGifts() {
        // The first friend has four gifts waiting, the second three: more than a day's cap of five.
        _server.Edit([](World& world) {
            PutAtLevelOf(world, Gamedata::LockableFeature::Friends);
            auto& friends = *world.Record<FriendsListResponse>("friends").mutable_friends();
            friends.Mutable(0)->mutable_socialinfo()->set_countofitemstoclaim(4);
            friends.Mutable(1)->mutable_socialinfo()->set_countofitemstoclaim(3);
        });
    }

    SocialGrantItemResponse CollectAll() {
        SocialGrantItemRequest request;
        request.set_action(RECEIVE_ALL);
        SocialGrantItemResponse response;
        _server.Edit([&](World& world) { Answer(world, "social_grant_item", request, response); });
        return response;
    }

    std::vector<int32_t> Waiting() {
        std::vector<int32_t> counts;
        _server.Edit([&](World& world) {
            for (const Friend& entry : world.Record<FriendsListResponse>("friends").friends()) {
                if (entry.status() == FRIEND_STATUS_FRIEND) {
                    counts.push_back(entry.socialinfo().countofitemstoclaim());
                }
            }
        });
        return counts;
    }

    static int64_t Collected(const SocialGrantItemResponse& response) {
        int64_t count = 0;
        for (const InventoryItem& item : response.inventory_delta().items()) {
            count += item.count();
        }
        return count;
    }

    SteppedClock _clock;
    Server _server{Folders::Data(), TAVIOLO_BUILD_DIR};
};

TEST_F(SocialGifts, AFriendsGiftsPastTheDaysCapWaitForTheNextDay) {
    const SocialGrantItemResponse first = CollectAll();
    ASSERT_EQ(first.status_size(), 2);
    EXPECT_EQ(first.status(0).status(), SUCCESS);
    EXPECT_EQ(first.status(1).status(), SUCCESS) << "one of three fits in the day's cap";
    EXPECT_THAT(Waiting(), testing::ElementsAre(0, 2)) << "what was not collected still waits";
    const int64_t firstCount = Collected(first);

    EXPECT_EQ(CollectAll().status(0).status(), CAP_LIMIT_REACHED);
    EXPECT_THAT(Waiting(), testing::ElementsAre(0, 2));

    _clock.Advance(TimeSpan::FromSeconds(DAY_S));
    const SocialGrantItemResponse next = CollectAll();
    ASSERT_EQ(next.status_size(), 1);
    EXPECT_EQ(next.status(0).status(), SUCCESS);
    EXPECT_THAT(Waiting(), testing::ElementsAre(0, 0));
    EXPECT_EQ(Collected(next) * 5, firstCount * 2) << "each gift brings as much on either day";
}

// A friends link comes from outside the game, and a request may carry an id kept from one: one that names
// nobody who plays is refused (a link as an invitation no longer good, a request as no such player) and
// leaves no nameless row; a link from a player who plays makes a friend at once, and a request to one is
// sent.
TEST(FriendLinks, AnIdNamingNobodyWhoPlaysIsRefusedAndAddsNoRow) {
    const SteppedClock clock;
    Server server{Folders::Data(), TAVIOLO_BUILD_DIR};
    struct Case {
        FriendsListModifyAction Action;
        std::string Id;
        std::optional<ResponseCode> Refused;
    };
    const std::string clubMate = SampleMemberId(0, 1);
    const std::vector<Case> cases = {
        {FRIENDS_LIST_ADD_BY_TOKEN, "RIVL0004", std::nullopt},
        {FRIENDS_LIST_ADD_BY_TOKEN, "RIVL9999", RequestedFriendInviteExpired},
        {FRIENDS_LIST_ADD_BY_TOKEN, "somebody-made-up", RequestedFriendInviteExpired},
        {FRIENDS_LIST_ADD_BY_TOKEN, std::string(4096, '7'), RequestedFriendInviteExpired},
        {FRIENDS_LIST_ADD_BY_TOKEN, "RIVL0004<b>x</b>", RequestedFriendInviteExpired},
        {FRIENDS_LIST_ADD, "RIVL0005", std::nullopt},
        {FRIENDS_LIST_ADD, clubMate, std::nullopt},
        {FRIENDS_LIST_ADD, "RIVL9999", NotFound},
        {FRIENDS_LIST_ADD, "somebody-made-up", NotFound},
        {FRIENDS_LIST_ADD, std::string(4096, '7'), NotFound},
        {FRIENDS_LIST_ADD, "RIVL0005<b>x</b>", NotFound},
    };
    for (const Case& row : cases) {
        server.Edit([&](World& world) {
            PutAtLevelOf(world, Gamedata::LockableFeature::Friends);
            const int before = world.Record<FriendsListResponse>("friends").friends_size();
            FriendsListModifyRequest request;
            request.set_action(row.Action);
            request.set_id(row.Id);
            if (row.Action == FRIENDS_LIST_ADD_BY_TOKEN) {
                request.set_token("a-link-token");
            }
            FriendsListModifyResponse response;
            std::optional<ResponseCode> refused;
            try {
                Answer(world, "friends_list_modify", request, response);
            } catch (const Refusal& refusal) {
                refused = refusal.Code;
            }
            const std::string what = std::to_string(row.Action) + " " + row.Id.substr(0, 20);
            EXPECT_EQ(refused, row.Refused) << what;
            const auto& friends = world.Record<FriendsListResponse>("friends").friends();
            EXPECT_EQ(friends.size(), before + (row.Refused ? 0 : 1)) << what;
            for (const Friend& entry : friends) {
                EXPECT_FALSE(entry.profile().username().empty()) << "a nameless row from " << what;
            }
            if (!row.Refused) {
                EXPECT_EQ(friends.rbegin()->profile().id(), row.Id) << what;
            }
        });
    }
}

// However a friend is made (a request accepted, a link followed, or a request sent to one who had asked the
// player), the player can send the new friend the day's gift at once, and the friends list says so.
TEST(NewFriends, EveryWayOfBecomingFriendsLetsAGiftGoAtOnce) {
    struct Case {
        std::string Way;
        FriendsListModifyAction Action;
        std::string Id;
    };
    // RIVL0003 is the seeded request from another player; RIVL0004 has shared a link.
    const std::vector<Case> cases = {
        {"a request accepted", FRIENDS_LIST_ACCEPT_FRIEND_REQUEST, "RIVL0003"},
        {"a link followed", FRIENDS_LIST_ADD_BY_TOKEN, "RIVL0004"},
        {"a request to one who asked", FRIENDS_LIST_ADD, "RIVL0003"},
    };
    for (const Case& row : cases) {
        // Each way starts from a new player's list, the seeded request from another player on it.
        const std::filesystem::path folder = Folders::Data() / "new-friends" / row.Way;
        std::filesystem::remove_all(folder);
        const SteppedClock clock;
        Server server{folder, TAVIOLO_BUILD_DIR};
        server.Edit([&](World& world) {
            PutAtLevelOf(world, Gamedata::LockableFeature::Friends);
            FriendsListModifyRequest request;
            request.set_action(row.Action);
            request.set_id(row.Id);
            request.set_token("a-link-token");
            FriendsListModifyResponse modified;
            ASSERT_NO_THROW(Answer(world, "friends_list_modify", request, modified)) << row.Way;

            FriendsListResponse list;
            Answer(world, "friends_list", FriendsListRequest{}, list);
            const auto entry = std::ranges::find_if(
                list.friends(), [&](const Friend& one) { return one.profile().id() == row.Id; });
            ASSERT_NE(entry, list.friends().end()) << row.Way;
            EXPECT_EQ(entry->status(), FRIEND_STATUS_FRIEND) << row.Way;
            EXPECT_TRUE(entry->socialinfo().canfriendgrantitem()) << row.Way;

            SocialGrantItemRequest send;
            send.set_action(SEND);
            send.set_friend_id(row.Id);
            SocialGrantItemResponse sent;
            Answer(world, "social_grant_item", send, sent);
            ASSERT_EQ(sent.status_size(), 1) << row.Way;
            EXPECT_EQ(sent.status(0).status(), SUCCESS) << row.Way;
        });
    }
}

}  // namespace
}  // namespace Taviolo::Sandbox
