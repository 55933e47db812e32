/*
 * Runs a NetworkQueue against a loopback HTTP server and notes what its callbacks hear. For each
 * job, one callback prepares the request and hands it to send, and another receives either a
 * response or an error.
 */
#include "sdk/iap/network_queue.h"

#include <gmock/gmock.h>

#include <thread>

#include "engine/net/loopback_server.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Plosk::ZarvoIAP::Implementation::Network {
namespace {

class Carrier final : public Component {};

TEST(NetworkQueue, RunsItsJobsInTurnAndTellsAFailedConnectionFromAnErrorStatus) {
    // Status 0 stands for a broken connection. The other requests get a 404 whose body must still
    // arrive as a response, not as an error.
    const LoopbackServer server({.request = [](const HttpRequest& request, LoopbackServer::Respond respond) {
        respond({.Status = request.Url == "/cut" ? 0 : HttpStatus::NOT_FOUND, .Body = "got " + request.Body});
    }});
    Runtime runtime;
    const auto queue =
        New<NetworkQueue>(Scene::Persistent()->CreateObject("Carrier")->AddComponent<Carrier>());
    std::vector<std::string> events;
    const auto ask = [&](const std::string& name, bool isReady) {
        // The name and the flag are captured by value because the queue prepares later jobs after
        // ask has returned.
        const auto prepare = [&, name, isReady](const NetworkQueue::OnPrepare& send) {
            events.push_back("prepare " + name);
            send(isReady, server.Url() + "/" + name, "POST", {{"Accept", "text/plain"}}, name);
        };
        const auto complete = [&](const OptionalText& response, const OptionalText& error) {
            events.push_back(error ? "failed" : response.value());
        };
        queue->Request(name, {Unowned, prepare}, {Unowned, complete});
    };

    ask("first", true);
    // Declining ends the job without a response or an error, and the queue goes on to the next.
    ask("declined", false);
    ask("cut", true);
    while (events.back() != "failed") {
        std::this_thread::yield();
        runtime.Step(0.01f);
    }
    EXPECT_THAT(events, testing::ElementsAre("prepare first", "got first", "prepare declined", "prepare cut",
                                             "failed"));
}

TEST(NetworkQueue, WritesAbsentMembersAsTextsAndEscapesQuotes) {
    // An absent value becomes the quoted text "null" here, in nested maps too, and an absent map
    // becomes {}.
    EXPECT_EQ(NetworkUtil::ToJson(JsonValue(JsonList{nullptr, true, "a\"b", JsonMap{{"k", nullptr}}})),
              R"(["null",true,"a\"b",{"k":"null"}])");
    EXPECT_EQ(NetworkUtil::ToJson(OptionalMap()), "{}");
}

}  // namespace
}  // namespace Plosk::ZarvoIAP::Implementation::Network
