/*
 * Takes the method calls made to a plug-in, notes them in a ring and leaves the answers to the
 * derived class. CallsOf reads the ring back by method name, while Send and SendText carry events
 * the other way, to the SDK's scene object.
 */
#include "sandbox/sdk/stand_in.h"

#include <algorithm>

#include "sdk/hub/kelvo_sdk.h"
#include "sdk/json/json_stringer.h"

namespace Taviolo::Sandbox {
namespace {

constexpr size_t MAX_CALLS_KEPT = 1000;

bool IsHandle(const NativeValue& value) {
    return value.TryAs<Plosk::JavaRef>() || value.TryAs<int64_t>();
}

}  // namespace

StandIn::StandIn() {
    _calls.reserve(MAX_CALLS_KEPT);
}

size_t StandIn::MethodIndex(std::string_view method) {
    const auto known = std::ranges::find(_methods, method);
    if (known != _methods.end()) {
        return static_cast<size_t>(known - _methods.begin());
    }
    // Names are only ever appended, so the indices in noted calls stay valid.
    _methods.emplace_back(method);
    return _methods.size() - 1;
}

NativeValue StandIn::Call(std::string_view method, const NativeArguments& arguments) {
    const bool hasHandle = !arguments.empty() && IsHandle(arguments.front());
    // The bool counts as 0 or 1: {handle, "a"} leaves {"a"}, and {"a"} stays whole.
    const NativeArguments rest(arguments.begin() + hasHandle, arguments.end());
    if (_calls.size() < MAX_CALLS_KEPT) {
        _calls.emplace_back();
    }
    // The ring grows to 1000 entries, then wraps: call 1001 has _callCount 1000 and overwrites
    // slot 0.
    NotedCall& noted = _calls[_callCount % MAX_CALLS_KEPT];
    noted.Method = MethodIndex(method);
    noted.Arguments.assign(rest.begin(), rest.end());
    ++_callCount;

    if (method.starts_with("create")) {
        Created();
        return Plosk::JavaRef(shared_from_this());
    }
    return Answer(method, rest);
}

std::vector<NativeArguments> StandIn::CallsOf(std::string_view method) const {
    std::vector<NativeArguments> found;
    // Oldest first: once the ring is full, the oldest is the one written next.
    const size_t oldest = _calls.size() < MAX_CALLS_KEPT ? 0 : _callCount % MAX_CALLS_KEPT;
    for (size_t offset = 0; offset < _calls.size(); ++offset) {
        // After 1003 calls the oldest is slot 3, so the walk goes from 3 to 999, then 0 to 2.
        const NotedCall& call = _calls[(oldest + offset) % _calls.size()];
        if (_methods[call.Method] == method) {
            found.push_back(call.Arguments);
        }
    }
    return found;
}

void StandIn::Send(std::string_view method, const JsonMap& message) {
    SendText(method, Plosk::JsonUtil::ToJson(message));
}

void StandIn::SendText(std::string_view method, std::string_view text) {
    Plosk::SendToSceneObject(Plosk::Revenue::KelvoSDK::OBJECT_NAME, method, text);
}

}  // namespace Taviolo::Sandbox
