#include "engine/net/http_transfer.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/stepped_clock.h"
#include "engine/net/loopback_server.h"

namespace Engine {
namespace {

using testing::HasSubstr;
using namespace std::chrono_literals;

constexpr std::chrono::milliseconds PACE = 5ms;

/// Waits in the machine's time, for at most a few seconds, until `done`.
template <class Done>
bool AwaitReal(Done done) {
    for (int wait = 0; wait < 500 && !done(); ++wait) {
        std::this_thread::sleep_for(10ms);
    }
    return done();
}

/// Answers "/trickle" a byte each `PACE` and the rest at once.
void Trickle(const HttpRequest& request, const LoopbackServer::Respond& respond) {
    respond({.Status = HttpStatus::OK,
             .Body = std::string(1 << 20, 'x'),
             .TrickleEvery = request.Url == "/trickle" ? std::optional(PACE) : std::nullopt});
}

// A server that sends a byte now and then, more than enough to keep a connection alive, holds nobody beyond
// the time-out: neither a call that waits for its answer nor a download, which goes on only while it moves.
TEST(HttpTransfer, ATricklingServerIsGivenUpAtTheTimeOutOrOnceTooSlow) {
    struct Case {
        const char* name;
        HttpRequest request;
        TimeSpan lastWaited;
        const char* error;
    };
    LoopbackServer server({.request = &Trickle});
    const Case cases[] = {
        {"a call",
         {.Method = HttpMethod::Post,
          .Url = server.Url() + "/trickle",
          .Body = "envelope",
          .Timeout = TimeSpan::FromSeconds(7)},
         TimeSpan::FromSeconds(7),
         "Timed out after 7 s"},
        {"a download", {.Url = server.Url() + "/trickle"}, TimeSpan::FromSeconds(19), "Too slow"},
    };
    for (const Case& trickled : cases) {
        SCOPED_TRACE(trickled.name);
        SteppedClock clock;
        HttpTransfer transfer(trickled.request);
        ASSERT_TRUE(AwaitReal([&] { return transfer.DownloadedBytes() > 2; }));
        clock.Advance(trickled.lastWaited);
        EXPECT_FALSE(transfer.IsFinished());

        clock.Advance(TimeSpan::FromSeconds(1.5));
        ASSERT_TRUE(transfer.IsFinished());
        const HttpResponse response = transfer.TakeResponse();
        EXPECT_EQ(response.Status, 0);
        EXPECT_THAT(response.ConnectionError, HasSubstr(trickled.error));
    }

    SteppedClock clock;
    HttpTransfer whole({.Url = server.Url() + "/whole", .Timeout = TimeSpan::FromSeconds(1)});
    ASSERT_TRUE(AwaitReal([&] { return whole.IsFinished(); }));
    EXPECT_EQ(whole.TakeResponse().Body.size(), size_t{1} << 20);
}

/// Two servers on two ports, which are two origins; the first sends its requests on by redirects.
class Redirects : public testing::Test {
protected:
    void First(const HttpRequest& request, const LoopbackServer::Respond& respond) {
        if (request.Url == "/elsewhere") {
            respond({.Status = 307, .Headers = {{"Location", _second.Url() + "/landed"}}});
        } else if (request.Url == "/here") {
            respond({.Status = 308, .Headers = {{"Location", "/landed"}}});
        } else if (request.Url == "/two") {
            respond({.Status = 307,
                     .MoreHeaders = {{"Location", _second.Url() + "/landed"}, {"Location", "/landed"}}});
        } else if (request.Url == "/same_twice") {
            respond({.Status = 307, .MoreHeaders = {{"Location", "/landed"}, {"location", "/landed"}}});
        } else if (request.Url == "/other") {
            respond({.Status = 303, .Headers = {{"Location", "/landed"}}});
        } else if (request.Url == "/loop") {
            respond({.Status = 302, .Headers = {{"Location", "/loop"}}});
        } else if (request.Url == "/plain") {
            respond({.Status = 302, .Headers = {{"Location", "http://example.com/landed"}}});
        } else {
            respond({.Status = HttpStatus::OK, .Body = "first " + request.Url + " " + request.Body});
        }
    }

    void Second(const HttpRequest& request, const LoopbackServer::Respond& respond) {
        {
            const std::lock_guard lock(_mutex);
            _reachedSecond.push_back(request.Url + " " + request.Body);
        }
        respond({.Status = HttpStatus::OK, .Body = "second"});
    }

    HttpResponse Exchange(HttpRequest request) {
        HttpTransfer transfer(std::move(request));
        EXPECT_TRUE(AwaitReal([&] { return transfer.IsFinished(); }));
        return transfer.TakeResponse();
    }

    std::vector<std::string> ReachedSecond() {
        const std::lock_guard lock(_mutex);
        return std::exchange(_reachedSecond, {});
    }

    std::string FirstUrl(const char* path) const { return _first.Url() + path; }

    std::mutex _mutex;
    std::vector<std::string> _reachedSecond;
    LoopbackServer _second{{.request = std::bind_front(&Redirects::Second, this)}};
    LoopbackServer _first{{.request = std::bind_front(&Redirects::First, this)}};
};

// The request envelope carries the token, and at sign-in the guest's id: a redirect takes neither to
// another origin. A bare download may be sent on anywhere, as content that a server keeps elsewhere.
TEST_F(Redirects, NoBodyOrHeaderFollowsARedirectToAnotherOrigin) {
    for (const HttpRequest& request : {
             HttpRequest{.Method = HttpMethod::Post, .Url = FirstUrl("/elsewhere"), .Body = "auth_token"},
             HttpRequest{.Url = FirstUrl("/elsewhere"), .Headers = {{"Authorization", "token"}}},
             HttpRequest{.Method = HttpMethod::Post, .Url = FirstUrl("/elsewhere"), .CustomMethod = "PUT"},
         }) {
        SCOPED_TRACE(request.Body + request.CustomMethod);
        const HttpResponse response = Exchange(request);
        EXPECT_EQ(response.Status, 0);
        EXPECT_THAT(response.ConnectionError, HasSubstr("Refused a redirect to http://127.0.0.1"));
        EXPECT_THAT(ReachedSecond(), testing::IsEmpty());
    }

    const HttpResponse bare = Exchange({.Url = FirstUrl("/elsewhere")});
    EXPECT_EQ(bare.Body, "second");
    EXPECT_THAT(ReachedSecond(), testing::ElementsAre("/landed "));

    const HttpResponse same =
        Exchange({.Method = HttpMethod::Post, .Url = FirstUrl("/here"), .Body = "envelope"});
    EXPECT_EQ(same.Status, HttpStatus::OK);
    EXPECT_EQ(same.Body, "first /landed envelope");
}

// A redirect that names two places is refused, whichever is first: the one checked would not have to be
// the one followed.
TEST_F(Redirects, ARedirectToTwoPlacesIsRefused) {
    for (const HttpRequest& request : {
             HttpRequest{.Method = HttpMethod::Post, .Url = FirstUrl("/two"), .Body = "auth_token"},
             HttpRequest{.Url = FirstUrl("/two")},
         }) {
        SCOPED_TRACE(request.Body);
        const HttpResponse response = Exchange(request);
        EXPECT_EQ(response.Status, 0);
        EXPECT_THAT(response.ConnectionError, HasSubstr("Refused a redirect to two places"));
        EXPECT_THAT(ReachedSecond(), testing::IsEmpty());
    }

    // The same place named twice is one.
    const HttpResponse twice =
        Exchange({.Method = HttpMethod::Post, .Url = FirstUrl("/same_twice"), .Body = "envelope"});
    EXPECT_EQ(twice.Body, "first /landed envelope");
}

// Followed by hand, a redirect still goes on as it did: a 303 as a GET without the body, and a loop given up.
TEST_F(Redirects, AFollowedRedirectKeepsTheRulesOfItsStatus) {
    const HttpResponse other = Exchange({.Method = HttpMethod::Post, .Url = FirstUrl("/other"), .Body = "x"});
    EXPECT_EQ(other.Status, HttpStatus::OK);
    EXPECT_EQ(other.Body, "first /landed ");

    const HttpResponse loop = Exchange({.Url = FirstUrl("/loop")});
    EXPECT_EQ(loop.Status, 0);
    EXPECT_THAT(loop.ConnectionError, HasSubstr("Refused more than 8 redirects"));
}

TEST_F(Redirects, NoRedirectLeadsToAnotherHostWithoutTls) {
    const HttpResponse response = Exchange({.Url = FirstUrl("/plain")});
    EXPECT_EQ(response.Status, 0);
    EXPECT_THAT(response.ConnectionError, HasSubstr("Refused a redirect to http://example.com"));
}

}  // namespace
}  // namespace Engine
