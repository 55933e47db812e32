#pragma once

#include <deque>

#include "engine/core/callback.h"
#include "engine/scene/scene_object.h"
#include "sdk/bridge/record.h"

namespace Plosk::ZarvoIAP::Implementation::Network {

/// Gets the error of a failed connection, or else the response, whatever its status.
using OnComplete = Callback<void(const OptionalText& response, const OptionalText& error)>;

namespace NetworkUtil {

/// The request is abandoned when the component goes.
void Request(Component& component, const std::string& url, const std::string& method, const TextMap& headers,
             const OptionalText& body, OnComplete onComplete);

/// As JSON, except that an absent member is the text "null". An absent value on its own throws.
std::string ToJson(const JsonValue& value);
/// An absent map is an empty one.
std::string ToJson(const OptionalMap& map);

}  // namespace NetworkUtil

/// Runs HTTP requests one after another. Each is asked of its owner only when its turn has come.
class NetworkQueue final : public Object {
public:
    using OnPrepare = Callback<void(bool isReady, const std::string& url, const std::string& method,
                                    const TextMap& headers, const OptionalText& body)>;

    explicit NetworkQueue(const Ref<Component>& component) : mComponentInstance(component) {}

    /// `prepare` calls its argument once, now or later. If it is not ready, `onComplete` never runs.
    void Request(std::string name, Callback<void(const OnPrepare&)> prepare, OnComplete onComplete);
    /// A job of any kind. One that takes time holds the queue with `SetRunningState`.
    void Add(std::string name, Action job);
    void Run();
    void SetRunningState(bool isRunning);

private:
    std::deque<std::pair<std::string, Action>> mQueue;
    Weak<Component> mComponentInstance;
    bool mIsRunning = false;
};

}  // namespace Plosk::ZarvoIAP::Implementation::Network
