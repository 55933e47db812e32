/*
 * Runs club requests against a test server and checks what the client holds afterwards. A test
 * loads a club with Fetch, sends a call through ClubServiceUtility and answers it with Reply or
 * Fail; ClubDomainController is then asked what has changed, or a log shows which actions were
 * dispatched. Other tests cover the club inventory, the lock on joining after leaving clubs, and
 * which role may manage which.
 */
#include "app/kit/dialogs/system_dialog_manager.h"
#include "home/model/alert_text_actions.h"
#include "social/club/model/club_domain_controller.h"
#include "social/club/model/club_extensions.h"
#include "social/club/model/club_util.h"
#include "social/club/services/club_service_utility.h"
#include "support/social_fixture.h"

namespace Taviolo {
namespace {

using namespace serverproto;

class ClubTest : public SocialFixture {
protected:
    // Members are initialised before this body runs, so the domain controller has already been
    // started when the player signs in.
    ClubTest() { SignIn("club_id: 'c1' club_role: LEADER_ROLE"); }

    // Puts a club in place without a server call. The id is always c1, the signed-in player's
    // club; the text adds the other fields.
    void Fetch(const std::string& club) {
        _dispatch->Dispatch(DClubFetchedAction{FromText<Club>("id: 'c1' " + club)});
    }
    bool IsAlerting() { return _container->Resolve<SystemDialogManager>()->IsAnyDialogShowing(); }

    Ref<ClubDomainController> _club = Start<ClubDomainController>();
    Ref<ClubServiceUtility> _requests = _container->Resolve<ClubServiceUtility>();
};

TEST_F(ClubTest, InvitationsAndJoinRequestsAreToldApartUntilThePlayerChanges) {
    // The sender tells the two kinds apart. Player p9 invites p1 to c2, which is an incoming
    // invitation. Player p1 asks to join c3, and p2 asks to join c1, which is the one join request
    // for this club. The last entry was sent by p1 to p3, so it is neither.
    Fetch(
        "invites [{club_id: 'c2' player_id: 'p1' sender_id: 'p9'}, {club_id: 'c3' player_id: 'p1' sender_id: "
        "'p1'},"
        "{club_id: 'c1' player_id: 'p2' sender_id: 'p2'}, {club_id: 'c1' player_id: 'p3' sender_id: 'p1'}]");
    EXPECT_EQ(_club->NumIncomingClubInvites("p1"), 1);
    EXPECT_EQ(_club->NumClubJoinRequests(_playerDC->Record()), 1);

    // The invite found for c1 is that of p2, who is gone from the club's lists once the rejection
    // is answered.
    _requests->RejectInvite(CopyMessage(*_club->GetClubInvite("c1")), nullptr, nullptr, "");
    Reply<RejectClubInviteResponse>();
    EXPECT_FALSE(_club->IsPlayerInClubOrInvited("p2"));
    // Signing in again as the same player keeps the club data; signing in as p2 below clears it.
    SignIn("level: 2");
    EXPECT_TRUE(_club->IsPlayerInClubOrInvited("p3"));
    SignIn("id: 'p2'");
    EXPECT_FALSE(_club->IsPlayerInClubOrInvited("p3"));
}

TEST_F(ClubTest, TheInventoryTakesOnlyClubItemsAndNeverGoesNegative) {
    ApplyDelta("items [{id: 1 count: 5 club_exclusive: true}, {id: 2 count: 5}]");
    EXPECT_EQ(_club->GetItemCount(1), 5);
    EXPECT_EQ(_club->GetItemCount(2), 0);
    // 5 - 8 would be -3: the count stops at 0 and one error is reported.
    ApplyDelta("items {id: 1 count: -8 club_exclusive: true}");
    EXPECT_EQ(_club->GetItemCount(1), 0);
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(ClubTest, FulfillingAllKeepsThePlayersOwnRequests) {
    // The clock stands at 1000, so d, expiring at 1001, can still be fulfilled and e, expiring at
    // 1000, cannot. The requests of p1 do not count for p1, which leaves one.
    Fetch(
        "support_requests [{id: 'a' owner {id: 'p1'} request_type: 1 state: 2 created_timestamp: 5},"
        "{id: 'b' owner {id: 'p1'} request_type: 1 state: 2 created_timestamp: 5},"
        "{id: 'c' owner {id: 'p1'} request_type: 2}, {id: 'd' owner {id: 'p2'} expiry_timestamp: 1001},"
        "{id: 'e' owner {id: 'p2'} expiry_timestamp: 1000}]");
    EXPECT_EQ(_club->GetCountOfClubSupportRequestsThatPlayerCanFulfill("p1"), 1);
    _requests->FulfillAllSupportRequests({}, nullptr, nullptr, nullptr);
    Reply<FulfillAllClubSupportResponse>();
    EXPECT_EQ(_club->GetCountOfClubSupportRequestsThatPlayerCanFulfill("p1"), 0);
    // Both a and b match and were created at the same second; the one listed first is returned.
    // Finding it also shows that fulfilling all did not remove the player's own requests.
    EXPECT_EQ(_club->GetClubSupportRequest(CLUB_SUPPORT_REQUEST_PVE_ENERGY, "p1", 2)->id(), "a");
    EXPECT_FALSE(_club->GetClubSupportRequest(CLUB_SUPPORT_REQUEST_PVE_ENERGY, "p1", 3));

    // The scrim action is listened for as well, so that the sequence shows the alert text alone,
    // with no scrim.
    const auto log = Listen<DAlertTextAction, DShowScrimAction>();
    _requests->RequestClubSupport(CLUB_SUPPORT_REQUEST_GRAND_ENERGY, nullptr);
    EXPECT_TRUE(log->IsSequence<DAlertTextAction>());
}

TEST_F(ClubTest, ADonationRaisesBothCopiesOfTheRequest) {
    Fetch("item_requests {id: 'r' item_id: 1 donation_count: 2}");
    // A separate copy, like one a screen may hold, so the two counts have to be raised separately.
    const auto shown = CopyMessage(*_club->GetClubItemRequest("r"));
    _requests->DonateItem(shown, nullptr, nullptr);
    // The reply carries no request, so the step from 2 to 3 is made on the client.
    Reply<DonateClubItemResponse>("inventory_delta {}");
    EXPECT_EQ(shown->donation_count(), 3u);
    EXPECT_EQ(_club->GetClubItemRequest("r")->donation_count(), 3u);
}

TEST_F(ClubTest, ARoleAnswerWithoutTheClubKeepsTheRosterUntilTheClubIsReadAgain) {
    const std::string roster =
        "roster [{player {id: 'p1' club_role: LEADER_ROLE}}, {player {id: 'p2' club_role: CO_LEADER_ROLE}},"
        "{player {id: 'p3' club_role: MEMBER_ROLE}}]";
    const auto kick = [this](const std::string& id) {
        _requests->KickPlayer(*FromText<PlayerProfileSimple>("id: '" + id + "'"), nullptr, nullptr);
    };
    const auto demote = [this](const std::string& id) {
        _requests->DemotePlayer(*FromText<PlayerProfileSimple>("id: '" + id + "'"), nullptr, nullptr);
    };
    for (const auto& [change, reply] :
         {std::pair<std::function<void(const std::string&)>, std::function<void()>>{
              kick, [this] { Reply<KickClubMemberResponse>("joinLock {left_club_timestamp: 5}"); }},
          {demote, [this] { Reply<DemoteClubMemberResponse>(); }}}) {
        // Fetched before the log starts, so that loading the club is not recorded as a roster
        // change.
        Fetch(roster);
        const auto log = Listen<DClubRosterChangedAction>();
        const int calls = _server->CallCount;
        change("p2");
        reply();
        EXPECT_TRUE(_club->IsPlayerInClubOrInvited("p2"));
        EXPECT_TRUE(_club->IsPlayerInClubOrInvited("p3"));
        EXPECT_TRUE(log->All<DClubRosterChangedAction>().empty());
        // One call is the change itself, the other is the read of the club that follows a reply
        // without one. Until that read is answered, p2 stays in the roster and no roster change is
        // announced.
        ASSERT_EQ(_server->CallCount, calls + 2);

        // The roster is taken from this answer as a whole: p2 disappears after the demotion too,
        // because the server no longer lists that player.
        Reply<ClubResponse>(
            "club {id: 'c1' roster [{player {id: 'p1' club_role: LEADER_ROLE}}, {player {id: 'p3'}}]}");
        EXPECT_FALSE(_club->IsPlayerInClubOrInvited("p2"));
        EXPECT_TRUE(_club->IsPlayerInClubOrInvited("p3"));
        ASSERT_EQ(log->All<DClubRosterChangedAction>().size(), 1u);
        EXPECT_EQ(log->All<DClubRosterChangedAction>()[0].Club->id(), "c1");
    }
}

TEST_F(ClubTest, RepliesAreAppliedAfterTheCallerHasGone) {
    // Reports the caller as gone from the very start, so each reply below arrives with nobody
    // waiting for it.
    const Predicate gone = [] { return true; };
    const auto log =
        Listen<DTakeScrimAction, DKelvoSdkLogEventAction, DNewClubInviteAction, DReleaseScrimAction>();
    // The reply must still be applied in full, and above all the scrim released, or it would stay
    // up with no caller left to remove it.
    _requests->InviteToClub("p2", gone, nullptr);
    Reply<ClubInviteResponse>("invite {player_id: 'p2'}");
    EXPECT_TRUE((log->IsSequence<DTakeScrimAction, DKelvoSdkLogEventAction, DNewClubInviteAction,
                                 DReleaseScrimAction>()));

    _requests->AutoJoinAnyClub(gone, nullptr);
    Reply<AutoJoinClubResponse>("assigned_club {id: 'c2' roster {player {id: 'p1' club_role: MEMBER_ROLE}}}");
    EXPECT_TRUE(_playerDC->IsInClub("c2"));
    // Refusals: a failure that brought no answer would have the record read again first.
    _requests->AutoJoinAnyClub(gone, nullptr);
    _server->Fail(Serverproto::Error);
    // One release for the invitation and one for each of the two attempts to join, including the
    // refused one.
    EXPECT_EQ(log->All<DReleaseScrimAction>().size(), 3u);
    EXPECT_FALSE(IsAlerting());

    // Without a predicate the caller counts as still present, so the same refusal now raises a
    // dialog.
    _requests->AutoJoinAnyClub(nullptr, nullptr);
    _server->Fail(Serverproto::Error);
    EXPECT_TRUE(IsAlerting());
}

TEST_F(ClubTest, LeavingClubsInQuickSuccessionLocksJoining) {
    const Gamedata::Constants& constants = _gamedata->Constants();
    // The lock is one day both here and at the greatest possible level, so a very high level does
    // not lengthen it further.
    EXPECT_EQ(ClubUtil::GetJoinClubLockDuration(7, constants), 86400u);
    // A departure time of 0 means that no club was left, which gives level 0.
    EXPECT_EQ(ClubUtil::GetNextJoinClubLockLevel(0, 1, constants), 0u);
    // The clock is at 1000, ten seconds after the departure, so level 1 rises to 2. At the
    // greatest value the level stays put, since adding one would wrap to 0 and lift the lock.
    EXPECT_EQ(ClubUtil::GetNextJoinClubLockLevel(990, 1, constants), 2u);
    EXPECT_EQ(ClubUtil::GetNextJoinClubLockLevel(990, UINT64_MAX, constants), UINT64_MAX);
    EXPECT_EQ(ClubUtil::GetJoinClubLockDuration(UINT64_MAX, constants), 86400u);

    SignIn("left_club_timestamp: 990 join_club_lock_level: 1");
    // Joining and approving an invitation are both refused on the client: the call count stays 0
    // and a dialog explains it.
    _requests->JoinClub({}, nullptr, nullptr);
    _requests->ApproveInvite(FromText<ClubInvite>("player_id: 'p1'"), nullptr, nullptr, "");
    EXPECT_EQ(_server->CallCount, 0);
    EXPECT_TRUE(IsAlerting());
    // An hour after the departure the level 1 lock is over.
    SetServerTime(990 + 3600);
    EXPECT_TRUE(_requests->CanJoinClub());
    // Seven days after the departure the count of quick departures starts afresh at level 0.
    SetServerTime(990 + 604800);
    EXPECT_EQ(ClubUtil::GetNextJoinClubLockLevel(990, 1, constants), 0u);
}

// A departure at the end of 64 bits locks joining until then, as the server counts it, rather than wrap round
// to a lock that ended long ago.
TEST_F(ClubTest, ADepartureAtTheEndOf64BitsLocksJoining) {
    // This is 615 seconds short of the greatest 64-bit value, so adding a lock longer than that
    // would overflow.
    SignIn("left_club_timestamp: 18446744073709551000 join_club_lock_level: 1");
    EXPECT_FALSE(_requests->CanJoinClub());
}

TEST(ClubRolesTest, OnlyLeadersManageAndOnlyThoseBelowThem) {
    using namespace ClubExtensions;
    // Each row holds the acting role, the role acted upon and the expected answers. A co-leader
    // may promote and kick members but not other co-leaders, and may not demote; a leader may do
    // all three to a co-leader.
    for (const auto& [role, other, promotesAndKicks, demotes] :
         {std::tuple{MEMBER_ROLE, INVALID_ROLE, false, false},
          {CO_LEADER_ROLE, MEMBER_ROLE, true, false},
          {CO_LEADER_ROLE, CO_LEADER_ROLE, false, false},
          {LEADER_ROLE, CO_LEADER_ROLE, true, true}}) {
        EXPECT_EQ(AllowsPromoting(role, other), promotesAndKicks);
        EXPECT_EQ(AllowsKicking(role, other), promotesAndKicks);
        EXPECT_EQ(AllowsDemoting(role, other), demotes);
    }
}

}  // namespace
}  // namespace Taviolo
