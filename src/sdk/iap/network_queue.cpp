/*
 * Sends HTTP requests as routines of a component and lets a queue hold them to one at a time.
 * `Request` wraps each as a job; `Run` starts a job only while `mIsRunning` is false, and the
 * job's end clears that flag, which starts the next. Whoever sets the flag must clear it, or the
 * queue stands still.
 */
#include "sdk/iap/network_queue.h"

#include "engine/core/lists.h"
#include "engine/net/http_transfer.h"
#include "sdk/bridge/marshalling.h"
#include "sdk/json/json_stringer.h"

namespace Plosk::ZarvoIAP::Implementation::Network {
namespace {

// The request is taken by value because the routine outlives the call that starts it.
Routine Exchange(HttpRequest request, OnComplete onComplete) {
    HttpTransfer transfer(std::move(request));
    co_await Wait::Until{[&transfer] { return transfer.IsFinished(); }};

    const HttpResponse response = transfer.TakeResponse();
    // Status 0 means that no response came. A 404 is a response, so its body is delivered without
    // an error.
    if (response.Status == 0) {
        onComplete(std::nullopt, response.ConnectionError);
    } else {
        onComplete(response.Body, std::nullopt);
    }
}

// Works at every depth: a map with `a` null and `b` a list of one null gets the text "null" in
// both places.
JsonValue WithNullsAsTexts(const JsonValue& value) {
    if (const auto* list = value.As<JsonList>()) {
        return Lists::Transform(*list, WithNullsAsTexts);
    }
    if (const auto* map = value.As<JsonMap>()) {
        return Lists::Transform(*map, [](const auto& member) {
            return std::pair(member.first, WithNullsAsTexts(member.second));
        });
    }
    return value.HasValue() ? value : JsonValue("null");
}

}  // namespace

void NetworkUtil::Request(Component& component, const std::string& url, const std::string& method,
                          const TextMap& headers, const OptionalText& body, OnComplete onComplete) {
    // A body, even an empty one, makes the request a Post; the real method travels in
    // `CustomMethod`. So `PUT` with a body is a Post marked `PUT`, and `DELETE` without one is a
    // Get marked `DELETE`.
    const HttpMethod bodiless = method == "HEAD" ? HttpMethod::Head : HttpMethod::Get;
    component.StartRoutine(Exchange({.Method = body ? HttpMethod::Post : bodiless,
                                     .Url = url,
                                     .Body = body.value_or(""),
                                     .Headers = {headers.begin(), headers.end()},
                                     .CustomMethod = method},
                                    std::move(onComplete)));
}

std::string NetworkUtil::ToJson(const JsonValue& value) {
    RequireArgument(value.HasValue(), "value");
    return JsonUtil::ToJson(WithNullsAsTexts(value));
}

std::string NetworkUtil::ToJson(const OptionalMap& map) {
    return ToJson(JsonValue(map.value_or(JsonMap())));
}

void NetworkQueue::Request(std::string name, Callback<void(const OnPrepare&)> prepare,
                           OnComplete onComplete) {
    const auto complete = [this, onComplete](const OptionalText& response, const OptionalText& error) {
        // The handler runs while the queue is still held, so a request it adds waits its turn.
        onComplete(response, error);
        SetRunningState(false);
    };
    const auto send = [this, complete](bool isReady, const std::string& url, const std::string& method,
                                       const TextMap& headers, const OptionalText& body) {
        if (!isReady) {
            SetRunningState(false);
            return;
        }
        NetworkUtil::Request(*mComponentInstance, url, method, headers, body, {this, complete});
    };
    Add(std::move(name), {Weak{this}, [this, prepare, send] {
                              SetRunningState(true);
                              prepare({this, send});
                          }});
}

void NetworkQueue::Add(std::string name, Action job) {
    mQueue.emplace_back(std::move(name), std::move(job));
    Run();
}

void NetworkQueue::Run() {
    if (mIsRunning || mQueue.empty()) {
        return;
    }
    // Taken out of the queue before it runs, since the job may itself add to the queue or call
    // `Run` again.
    const Action job = std::move(mQueue.front().second);
    mQueue.pop_front();
    job();
}

void NetworkQueue::SetRunningState(bool isRunning) {
    mIsRunning = isRunning;
    Run();
}

}  // namespace Plosk::ZarvoIAP::Implementation::Network
