// The club's mates answer the player's own requests as time passes: help is given a while after it was asked
// for, and items are given to a request one after another, in turn, until it is complete, when they reach the
// player through the inbox.

#include <gmock/gmock.h>

#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/refusal.h"
#include "sandbox/server.h"
#include "sandbox/social/clubs.h"

namespace Taviolo::Sandbox {
namespace {

using testing::IsEmpty;

constexpr uint64_t ABILITY_PAGE = 43;
constexpr double MINUTE_S = 60;

class ClubMates : public testing::Test {
protected:
    ClubMates() {
        _server.Edit([](World& world) {
            world.Player().set_level(20);
            JoinFirstSampleClub(world);
        });
    }

    template <class Response, class Request>
    Response Ask(const std::string& rpc, const Request& request) {
        Response response;
        _server.Edit([&](World& world) { Answer(world, rpc, request, response); });
        return response;
    }

    HomeClubDonationsResponse Donations() {
        return Ask<HomeClubDonationsResponse>("home_club_donations", HomeClubDonationsRequest());
    }

    std::vector<ClubItemRequest> OwnItemRequests() {
        std::string self;
        _server.Edit([&](World& world) { self = world.Player().id(); });
        std::vector<ClubItemRequest> own;
        const HomeClubDonationsResponse donations = Donations();
        for (const ClubItemRequest& request : donations.item_requests()) {
            if (request.owner().id() == self) {
                own.push_back(request);
            }
        }
        return own;
    }

    std::vector<InboxMessage> ClubMessages() {
        std::vector<InboxMessage> found;
        const auto inbox = Ask<InboxMessagesResponse>("get_inbox_messages", InboxMessagesRequest());
        for (const InboxMessage& message : inbox.messages()) {
            if (message.id().starts_with("club-request-")) {
                found.push_back(message);
            }
        }
        return found;
    }

    void Advance(double seconds) { _clock.Advance(TimeSpan::FromSeconds(seconds)); }

    SteppedClock _clock;
    Server _server{Folders::Data(), TAVIOLO_BUILD_DIR};
};

TEST_F(ClubMates, AMateHelpsAWhileAfterThePlayerAsks) {
    RequestClubSupportRequest request;
    request.set_support_request_type(CLUB_SUPPORT_REQUEST_PVE_ENERGY);
    Ask<RequestClubSupportResponse>("request_club_support", request);
    GetPlayerClubSupportStatusRequest status;
    status.set_support_request_type(CLUB_SUPPORT_REQUEST_PVE_ENERGY);
    const struct {
        double afterS;
        ClubSupportRequestState state;
    } cases[] = {{5 * MINUTE_S, CLUB_SUPPORT_REQUEST_STATE_UNFULFILLED},
                 {6 * MINUTE_S, CLUB_SUPPORT_REQUEST_STATE_FULFILLED}};
    for (const auto& c : cases) {
        Advance(c.afterS);
        EXPECT_EQ(Ask<GetPlayerClubSupportStatusResponse>("get_player_club_support_status", status)
                      .support_request()
                      .state(),
                  c.state);
    }
    // The help is the player's to claim.
    _server.Edit([](World& world) { ClaimOwnSupport(world, CLUB_SUPPORT_REQUEST_PVE_ENERGY); });
}

TEST_F(ClubMates, TheMatesGiftsToARequestReachThePlayerOnceItIsComplete) {
    RequestClubItemRequest request;
    request.set_item_id(ABILITY_PAGE);
    const auto posted = Ask<RequestClubItemResponse>("request_club_item", request).request();
    const uint64_t capacity = posted.donation_capacity();
    ASSERT_GE(capacity, 2u);

    Advance(21 * MINUTE_S);
    std::vector<ClubItemRequest> own = OwnItemRequests();
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].donation_count(), 1u);
    EXPECT_THAT(ClubMessages(), IsEmpty()) << "nothing reaches the player before the request is complete";

    Advance(static_cast<double>(capacity) * 20 * MINUTE_S);
    EXPECT_THAT(OwnItemRequests(), IsEmpty()) << "a complete request leaves the club's list";
    const std::vector<InboxMessage> gifts = ClubMessages();
    ASSERT_EQ(gifts.size(), 1u);
    const InboxMessage& message = gifts[0];
    EXPECT_EQ(message.body_key(), "CLUB_INBOX_MESSAGE_BODY_ITEM_REQUEST_FULFILLED");
    ASSERT_EQ(message.attachments_size(), 1);
    EXPECT_EQ(message.attachments(0).id(), ABILITY_PAGE);
    EXPECT_EQ(message.attachments(0).count(), static_cast<int64_t>(capacity));
    // Pairs of a mate and what they gave, which add up to what is attached.
    ASSERT_EQ(message.additional_parameters_size() % 2, 0);
    ASSERT_GT(message.additional_parameters_size(), 0);
    EXPECT_THAT(message.additional_parameters(1), testing::EndsWith("Ability Page"));
    uint64_t given = 0;
    for (int index = 1; index < message.additional_parameters_size(); index += 2) {
        given += std::stoull(message.additional_parameters(index));
    }
    EXPECT_EQ(given, capacity);

    InboxMarkAsClaimedRequest claim;
    claim.set_message_id(message.id());
    const auto claimed = Ask<InboxMarkAsClaimedResponse>("mark_inbox_message_as_claimed", claim);
    ASSERT_EQ(claimed.inventory_delta().items_size(), 1);
    EXPECT_EQ(claimed.inventory_delta().items(0).id(), ABILITY_PAGE);
}

TEST_F(ClubMates, NoMateAnswersARequestOfAnotherMember) {
    const HomeClubDonationsResponse first = Donations();
    const std::vector<ClubItemRequest> before(first.item_requests().begin(), first.item_requests().end());
    Advance(3 * 60 * MINUTE_S);
    const HomeClubDonationsResponse after = Donations();
    for (const ClubItemRequest& request : after.item_requests()) {
        const auto was =
            std::ranges::find_if(before, [&](const auto& each) { return each.id() == request.id(); });
        ASSERT_NE(was, before.end());
        EXPECT_EQ(request.donation_count(), was->donation_count()) << request.id();
    }
    EXPECT_THAT(ClubMessages(), IsEmpty());
}

// The mates' own requests run out, and on a later day they ask again, so that the player has someone to give
// to on every day they come.
TEST_F(ClubMates, TheMatesAskAgainOnALaterDayOnceTheirRequestsHaveRunOut) {
    std::string self;
    _server.Edit([&](World& world) { self = world.Player().id(); });
    const auto others = [&] {
        std::vector<std::string> ids;
        const HomeClubDonationsResponse donations = Donations();
        for (const ClubItemRequest& request : donations.item_requests()) {
            if (request.owner().id() != self) {
                ids.push_back(request.id());
            }
        }
        for (const ClubSupportRequest& request : donations.support_requests()) {
            if (request.owner().id() != self) {
                ids.push_back(request.id());
            }
        }
        return ids;
    };
    const std::vector<std::string> first = others();
    ASSERT_EQ(first.size(), 4u);
    // The sandbox's clock starts at noon: by eleven at night the day's requests have run out, and the first
    // look of the next day finds new ones.
    Advance(11 * 60 * MINUTE_S);
    EXPECT_THAT(others(), IsEmpty()) << "the day's requests have run out";
    Advance(2 * 60 * MINUTE_S);
    const std::vector<std::string> next = others();
    ASSERT_EQ(next.size(), 4u);
    for (const std::string& id : next) {
        EXPECT_THAT(first, testing::Not(testing::Contains(id))) << "a new request has an id of its own";
    }
}

// A mate's request that has run out is no longer shown, and the club takes no help for it: neither a gift nor
// a fulfilment, which a screen left open over its end could still send.
TEST_F(ClubMates, AMatesRequestThatHasRunOutTakesNoHelp) {
    const HomeClubDonationsResponse shown = Donations();
    ASSERT_GT(shown.item_requests_size(), 0);
    ASSERT_GT(shown.support_requests_size(), 0);
    const ClubItemRequest item = shown.item_requests(0);
    const ClubSupportRequest support = shown.support_requests(0);
    uint64_t now = 0;
    _server.Edit([&](World& world) { now = world.Now(); });
    const uint64_t end = std::max(item.expiry(), static_cast<uint64_t>(support.expiry_timestamp()));
    Advance(static_cast<double>(end - now) + 1);
    const auto refusal = [this](const std::string& rpc, const auto& request, auto response) {
        std::optional<ResponseCode> code;
        _server.Edit([&](World& world) {
            try {
                Answer(world, rpc, request, response);
            } catch (const Refusal& refused) {
                code = refused.Code;
            }
        });
        return code;
    };
    DonateClubItemRequest donate;
    donate.set_request_id(item.id());
    EXPECT_EQ(refusal("donate_club_item", donate, DonateClubItemResponse()), NotFound);
    FulfillClubSupportRequest fulfil;
    fulfil.set_request_id(support.id());
    EXPECT_EQ(refusal("fulfill_club_support", fulfil, FulfillClubSupportResponse()), NotFound);
}

}  // namespace
}  // namespace Taviolo::Sandbox
