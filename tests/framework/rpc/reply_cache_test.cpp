// The rules by which a service client keeps replies and serves them again.

#include <gmock/gmock.h>

#include "engine/core/clock.h"
#include "engine/core/stepped_clock.h"
#include "engine/scene/runtime.h"
#include "framework/rpc/service_client.h"
#include "proto/serverproto.h"

namespace Tessark {
namespace {

using Serverproto::CacheSettings;
using Request = Serverproto::ExpireRpcCacheMessage;
using Reply = Serverproto::ChatMessageDeleted;

constexpr std::string_view RPC = "item_find";

// Speaks to the cache in plain strings: a request is told apart by its rpc_name and a reply by its
// message_id.
class CachingClient final : public AServiceClient {
public:
    using AServiceClient::CacheResponse;

    /// The text of the reply that the cache serves for this request, or "none".
    std::string Serve(const std::string& asked) {
        const Message<Reply> reply = TryGetCachedResponse<Reply>(RPC, RequestFor(asked).Get());
        return reply ? reply->message_id() : "none";
    }

    // The count and the expiry travel with each reply, so one store can change how many replies of
    // the RPC are kept.
    void Store(const std::string& asked, const std::string& answer, uint64_t numToKeep,
               uint64_t expireTimestamp) {
        const auto reply = NewMessage<Reply>();
        reply->set_message_id(answer);
        CacheSettings settings;
        settings.set_num_to_keep(numToKeep);
        settings.set_expire_timestamp(expireTimestamp);
        CacheResponse(RPC, RequestFor(asked), reply, settings);
    }

    // Builds a new message at each call, so a reply can only be found by what its request
    // contains, not by which object it is.
    static Message<Request> RequestFor(const std::string& asked) {
        const auto request = NewMessage<Request>();
        request->set_rpc_name(asked);
        return request;
    }
};

class ReplyCache : public testing::Test {
protected:
    // Reads the same clock that the tests move by hand, so the hour counts from the moment of the
    // call.
    uint64_t InAnHour() const { return (Clock::UtcNow() + TimeSpan::FromHours(1)).ToUnixSeconds(); }

    const Runtime _runtime;
    SteppedClock _clock;
    Ref<CachingClient> _client = New<CachingClient>();
};

// The 64-bit count is cut to its low 32 bits and read with a sign. So 2^32 becomes 0 and 2^31 a
// negative number, and both keep nothing, while 2^32 + 2 becomes 2 and keeps the last two, "d" and
// "e". The oldest replies go first.
TEST_F(ReplyCache, TheCountToKeepIsReadAsASigned32BitNumber) {
    struct Case {
        uint64_t numToKeep;
        std::vector<std::string> served;
    };
    // Five replies to distinct requests, each stored with the same count.
    const Case cases[] = {
        {0, {"none", "none", "none", "none", "none"}},
        {1, {"none", "none", "none", "none", "e"}},
        {3, {"none", "none", "c", "d", "e"}},
        {uint64_t{1} << 32, {"none", "none", "none", "none", "none"}},
        {uint64_t{1} << 31, {"none", "none", "none", "none", "none"}},
        {(uint64_t{1} << 32) + 2, {"none", "none", "none", "d", "e"}},
    };
    for (const Case& test : cases) {
        // Each case starts from an empty cache, so that what is served follows from its own count.
        _client->ClearCaches();
        for (const char* asked : {"a", "b", "c", "d", "e"}) {
            _client->Store(asked, asked, test.numToKeep, InAnHour());
        }
        std::vector<std::string> served;
        for (const char* asked : {"a", "b", "c", "d", "e"}) {
            served.push_back(_client->Serve(asked));
        }
        EXPECT_EQ(served, test.served) << test.numToKeep;
    }
}

// The count holds for the whole RPC and not for one request: storing "b" with 0 also drops the
// reply to "a".
TEST_F(ReplyCache, AStoreWithNothingToKeepDropsWhatWasKept) {
    _client->Store("a", "first", 5, InAnHour());
    _client->Store("b", "second", 0, InAnHour());
    EXPECT_EQ(_client->Serve("a"), "none");
    EXPECT_EQ(_client->Serve("b"), "none");
}

TEST_F(ReplyCache, OnlyAReplyStillGoodIsServedAndTheOldestOfEqualOnes) {
    _client->Store("a", "expired", 5, 0);
    EXPECT_EQ(_client->Serve("a"), "none") << "a time in the past is never served";

    const uint64_t soon = (Clock::UtcNow() + TimeSpan::FromSeconds(10)).ToUnixSeconds();
    _client->Store("a", "older", 5, soon);
    _client->Store("a", "newer", 5, InAnHour());
    // Both replies answer the same request and are still good, so the one stored first wins,
    // though the other lasts longer.
    EXPECT_EQ(_client->Serve("a"), "older");
    // Now equals the expiry to the second, and a reply is dropped only once the time is past it.
    _clock.Advance(TimeSpan::FromSeconds(10));
    EXPECT_EQ(_client->Serve("a"), "older") << "its last second is still good";
    _clock.Advance(TimeSpan::FromSeconds(1));
    EXPECT_EQ(_client->Serve("a"), "newer");

    // Drops "newer" as well, which still had most of its hour left.
    _client->ExpireResponseCache(RPC);
    EXPECT_EQ(_client->Serve("a"), "none");
}

TEST_F(ReplyCache, AKeptReplyOfAnotherKindIsPassedOver) {
    CacheSettings settings;
    settings.set_num_to_keep(5);
    settings.set_expire_timestamp(InAnHour());
    // Stored first, this reply of the wrong type is the first match for "a"; the search must go on
    // past it rather than give up.
    _client->CacheResponse(RPC, CachingClient::RequestFor("a"), NewMessage<Request>(), settings);
    _client->Store("a", "right kind", 5, InAnHour());
    EXPECT_EQ(_client->Serve("a"), "right kind");
}

}  // namespace
}  // namespace Tessark
