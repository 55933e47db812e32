#include "engine/net/http_transfer.h"

#include <gmock/gmock.h>
#include <zlib.h>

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

/// `bytes` in the gzip format, as a server sends a body that it encodes.
std::string Gzipped(const std::string& bytes) {
    z_stream stream{};
    constexpr int GZIP_WINDOW_BITS = 15 + 16;
    constexpr int MEMORY_LEVEL = 8;
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, MEMORY_LEVEL, Z_DEFAULT_STRATEGY);
    std::string packed(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

// Each kind has a whole time-out of its own: a small document a few seconds, however steadily a trickle
// comes, as a status that holds the start would; a download its start and its announced size at the slowest
// pace of a working network, or its limit while it announces none.
TEST(HttpTransfer, EachKindTimesOutAsItsLimitsSay) {
    LoopbackServer server({.request = &Trickle});
    SteppedClock clock;
    HttpTransfer document(
        HttpRequest::Of(HttpMethod::Get, server.Url() + "/trickle", HttpLimits::Document(2 << 20)));
    ASSERT_TRUE(AwaitReal([&] { return document.DownloadedBytes() > 2; }));
    clock.Advance(HttpLimits::DOCUMENT_TIMEOUT);
    EXPECT_FALSE(document.IsFinished());
    clock.Advance(TimeSpan::FromSeconds(0.5));
    ASSERT_TRUE(document.IsFinished());
    EXPECT_THAT(document.TakeResponse().ConnectionError, HasSubstr("Timed out after 10 s"));

    struct Case {
        uint64_t maxBytes;
        uint64_t announced;
        TimeSpan timeout;
    };
    const auto seconds = [](double count) { return TimeSpan::FromSeconds(count); };
    const TimeSpan start = HttpLimits::DOWNLOAD_START;
    const uint64_t pace = HttpLimits::SLOWEST_BYTES_PER_SECOND;
    for (const Case& download : {
             Case{100 * pace, 10 * pace, start + seconds(10)},
             Case{100 * pace, 0, start + seconds(100)},
             Case{100 * pace, 1000 * pace, start + seconds(100)},  // no more than it may hold
             Case{uint64_t{1} << 30, 0, HttpRequest::LONGEST},
         }) {
        SCOPED_TRACE(download.announced);
        EXPECT_EQ(HttpTransfer::TimeoutOf(HttpLimits::Download(download.maxBytes), download.announced),
                  download.timeout);
    }
}

// A body is held to its kind's limit as it is decoded: a small answer that inflates far past it, as a bomb
// does, is given up once it has, and one that announces more is refused at its head.
TEST(HttpTransfer, ABodyPastItsKindsLimitIsRefusedAsItArrives) {
    const std::string bomb = Gzipped(std::string(size_t{64} << 20, '\0'));
    LoopbackServer server(
        {.request = [&](const HttpRequest& request, const LoopbackServer::Respond& respond) {
            if (request.Url == "/bomb") {
                respond({.Status = HttpStatus::OK, .Body = bomb, .Headers = {{"Content-Encoding", "gzip"}}});
            } else {
                respond({.Status = HttpStatus::OK, .Body = std::string(4096, 'x')});
            }
        }});
    const auto exchange = [&](const char* path, std::uint64_t maxBytes) {
        HttpTransfer transfer(
            HttpRequest::Of(HttpMethod::Get, server.Url() + path, HttpLimits::Document(maxBytes)));
        EXPECT_TRUE(AwaitReal([&] { return transfer.IsFinished(); }));
        return transfer.TakeResponse();
    };
    EXPECT_LT(bomb.size(), size_t{1} << 20);
    const HttpResponse inflated = exchange("/bomb", 64 * 1024);
    EXPECT_EQ(inflated.Status, 0);
    EXPECT_THAT(inflated.ConnectionError, HasSubstr("Refused a body of more than 65536 bytes"));
    EXPECT_LE(inflated.Body.size(), 64u * 1024);

    const HttpResponse announced = exchange("/long", 4095);
    EXPECT_EQ(announced.Status, 0);
    EXPECT_THAT(announced.ConnectionError, HasSubstr("Refused a body of more than 4095 bytes"));
    EXPECT_EQ(exchange("/long", 4096).Body.size(), 4096u);
    EXPECT_EQ(exchange("/bomb", std::uint64_t{64} << 20).Body.size(), size_t{64} << 20);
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
