// The rows of the club requests screen: which of the club's requests are listed, and in what order.

#include <gtest/gtest.h>

#include "framework/time/chronos.h"
#include "social/club/requests/club_item_donate_controller.h"

namespace Taviolo {
namespace {

using namespace serverproto;
using Controller = ClubItemDonateController;

// Expiry and creation times are offsets from this second, which the tests also pass in as the
// current time.
constexpr int64_t NOW_S = 1'800'000'000;

// A positive expiresInS lies in the future, while a positive createdAgoS lies in the past.
void AddItem(Club& club, const std::string& id, const std::string& owner, int64_t expiresInS,
             int64_t createdAgoS) {
    ClubItemRequest& request = *club.add_item_requests();
    request.set_id(id);
    request.mutable_owner()->set_id(owner);
    request.set_expiry(static_cast<uint64_t>(NOW_S + expiresInS));
    request.set_created(static_cast<uint64_t>(NOW_S - createdAgoS));
}

// Sets no creation time, so these requests give the latest creation time nothing to work with.
void AddSupport(Club& club, const std::string& id, const std::string& owner, int64_t expiresInS,
                ClubSupportRequestState state = CLUB_SUPPORT_REQUEST_STATE_UNFULFILLED) {
    ClubSupportRequest& request = *club.add_support_requests();
    request.set_id(id);
    request.mutable_owner()->set_id(owner);
    request.set_expiry_timestamp(NOW_S + expiresInS);
    request.set_state(state);
}

// Joins the ids in listed order, so one string comparison checks both the selection and the order.
std::string Ids(const Controller::Requests& requests) {
    std::string ids;
    for (const auto& request : requests) {
        ids += request->Id();
    }
    return ids;
}

TEST(ClubRequests, OwnRequestsComeFirstThenTheSoonestToExpire) {
    Club club;
    AddItem(club, "a", "mate", 300, 10);
    AddItem(club, "b", "me", 900, 20);
    AddSupport(club, "c", "mate", 100);
    AddSupport(club, "d", "me", 600);
    AddItem(club, "e", "mate", 200, 5);
    DateTime latest;
    // The player's own d (600) and b (900) come first by expiry, then the mates' c (100), e (200)
    // and a (300). The two kinds of request are mixed in one list. The last argument receives the
    // newest creation time of the listed items, here that of e, 5 seconds ago.
    const auto requests = Controller::BuildRequests(club, "me", Chronos::FromServerTimestampS(NOW_S), latest);
    EXPECT_EQ(Ids(requests), "dbcea");
    EXPECT_EQ(latest, Chronos::FromServerTimestampS(NOW_S - 5));
    EXPECT_TRUE(requests[0]->IsLocalPlayer);
    EXPECT_FALSE(requests[2]->IsLocalPlayer);
}

TEST(ClubRequests, ExpiredAndAnsweredRequestsAreLeftOut) {
    Club club;
    // Expiring exactly now counts as expired; f, with one second left, is still listed.
    AddItem(club, "a", "mate", 0, 10);
    AddItem(club, "b", "mate", -60, 10);
    AddSupport(club, "c", "mate", 100, CLUB_SUPPORT_REQUEST_STATE_FULFILLED);
    AddSupport(club, "d", "mate", 100, CLUB_SUPPORT_REQUEST_STATE_CLAIMED);
    AddSupport(club, "e", "mate", -1);
    AddSupport(club, "f", "mate", 1);
    DateTime latest;
    const auto requests = Controller::BuildRequests(club, "me", Chronos::FromServerTimestampS(NOW_S), latest);
    EXPECT_EQ(Ids(requests), "f");
    // No item request was listed, so none has been seen.
    EXPECT_EQ(latest, DateTime::Min());
}

}  // namespace
}  // namespace Taviolo
