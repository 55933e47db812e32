// A player handed the lead of a sample club holds it as its founder would: they stand in its roster once, as
// its only leader, and may answer the players who ask to join and raise its members.

#include <gmock/gmock.h>

#include "engine/device/folders.h"
#include "sandbox/core/handlers.h"
#include "sandbox/server.h"
#include "sandbox/social/clubs.h"

namespace Taviolo::Sandbox {
namespace {

using testing::SizeIs;

class ClubLeadership : public testing::Test {
protected:
    template <class Response, class Request>
    Response Ask(const std::string& rpc, const Request& request) {
        Response response;
        _server.Edit([&](World& world) { Answer(world, rpc, request, response); });
        return response;
    }

    Club TheClub() {
        ClubRequest request;
        request.set_id("sandbox-club-1");
        return Ask<ClubResponse>("get_club", request).club();
    }

    std::string Self() {
        std::string self;
        _server.Edit([&](World& world) { self = world.Player().id(); });
        return self;
    }

    Server _server{Folders::Data(), TAVIOLO_BUILD_DIR};
};

TEST_F(ClubLeadership, TheLeaderStandsOnceInTheRosterWithPlayersAskingToJoin) {
    // From no club, from the same club as a member, and from it as its leader already.
    _server.Edit([](World& world) {
        world.Player().set_level(20);
        LeadFirstSampleClub(world);
        JoinFirstSampleClub(world);
        LeadFirstSampleClub(world);
        LeadFirstSampleClub(world);
    });
    const Club club = TheClub();
    int leaders = 0;
    int selves = 0;
    for (const ClubRosterEntry& entry : club.roster()) {
        leaders += entry.player().club_role() == LEADER_ROLE ? 1 : 0;
        if (entry.player().id() == Self()) {
            ++selves;
            EXPECT_EQ(entry.player().club_role(), LEADER_ROLE);
        }
    }
    EXPECT_EQ(leaders, 1);
    EXPECT_EQ(selves, 1);
    ASSERT_THAT(club.invites(), SizeIs(2));
    _server.Edit([](World& world) {
        EXPECT_EQ(world.Player().club_id(), "sandbox-club-1");
        EXPECT_EQ(world.Player().club_role(), LEADER_ROLE);
    });

    // What a leader's screens send is taken.
    ApproveClubInviteRequest approve;
    approve.set_club_id(club.id());
    approve.set_player_id(club.invites(0).player_id());
    EXPECT_THAT(Ask<ApproveClubInviteResponse>("approve_invite_to_club", approve).club().invites(),
                SizeIs(1));
    PromoteClubMemberRequest promote;
    const Club approved = TheClub();
    for (const ClubRosterEntry& entry : approved.roster()) {
        if (entry.player().club_role() == MEMBER_ROLE) {
            promote.set_player_id(entry.player().id());
            break;
        }
    }
    ASSERT_FALSE(promote.player_id().empty());
    Ask<PromoteClubMemberResponse>("promote_club_member", promote);
    const Club promoted = TheClub();
    for (const ClubRosterEntry& entry : promoted.roster()) {
        if (entry.player().id() == promote.player_id()) {
            EXPECT_EQ(entry.player().club_role(), CO_LEADER_ROLE);
        }
    }
}

TEST_F(ClubLeadership, APlayerOutOfEveryClubMayJoinOneAtOnce) {
    _server.Edit([](World& world) {
        world.Player().set_level(20);
        LeadFirstSampleClub(world);
        LeaveEveryClub(world);
    });
    const Club left = TheClub();
    for (const ClubRosterEntry& entry : left.roster()) {
        EXPECT_NE(entry.player().id(), Self());
    }
    Ask<AutoJoinClubResponse>("autojoin_club", AutoJoinClubRequest());
    _server.Edit([](World& world) { EXPECT_EQ(world.Player().club_role(), MEMBER_ROLE); });
}

}  // namespace
}  // namespace Taviolo::Sandbox
