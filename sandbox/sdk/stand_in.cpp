#include "sandbox/sdk/stand_in.h"

#include "sdk/hub/kelvo_sdk.h"
#include "sdk/json/json_stringer.h"

namespace Taviolo::Sandbox {
namespace {

constexpr size_t MAX_CALLS_KEPT = 1000;

bool IsHandle(const NativeValue& value) {
    return value.TryAs<Plosk::JavaRef>() || value.TryAs<int64_t>();
}

}  // namespace

NativeValue StandIn::Call(std::string_view method, const NativeArguments& arguments) {
    const bool hasHandle = !arguments.empty() && IsHandle(arguments.front());
    const NativeArguments rest(arguments.begin() + hasHandle, arguments.end());
    if (_calls.size() == MAX_CALLS_KEPT) {
        _calls.pop_front();
    }
    _calls.emplace_back(method, rest);
    ++_callCount;

    if (method.starts_with("create")) {
        Created();
        return Plosk::JavaRef(shared_from_this());
    }
    return Answer(method, rest);
}

std::vector<NativeArguments> StandIn::CallsOf(std::string_view method) const {
    std::vector<NativeArguments> found;
    for (const auto& [name, arguments] : _calls) {
        if (name == method) {
            found.push_back(arguments);
        }
    }
    return found;
}

void StandIn::Send(const std::string& method, const JsonMap& message) {
    Plosk::SendToSceneObject(Plosk::Revenue::KelvoSDK::OBJECT_NAME, method, Plosk::JsonUtil::ToJson(message));
}

}  // namespace Taviolo::Sandbox
