#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/bridge/native_platform.h"

namespace Taviolo::Sandbox {

using Plosk::JsonMap;
using Plosk::NativeArguments;
using Plosk::NativeValue;

/// Stands in for one plug-in or native library of the phone, on the main thread. For a plug-in it is the
/// factory, the handle and the marshalling class in one. As it is, it only notes its calls, the latest ones
/// in room that it reuses, so that a call that it has seen before allocates nothing.
class StandIn : public Plosk::IJavaObject,
                public Plosk::INativeLibrary,
                public std::enable_shared_from_this<StandIn> {
public:
    StandIn();

    NativeValue Call(std::string_view method, const NativeArguments& arguments) final;
    NativeValue GetField(std::string_view) override { return {}; }

    /// The arguments of the latest calls of a method, without the handle.
    std::vector<NativeArguments> CallsOf(std::string_view method) const;
    /// How often it has been called, in all.
    uint64_t CallCount() const { return _callCount; }
    /// Sends the SDK a message, which arrives in the next frame.
    static void Send(std::string_view method, const JsonMap& message);
    /// The same, with the message written already.
    static void SendText(std::string_view method, std::string_view text);

protected:
    virtual void Created() {}
    virtual NativeValue Answer(std::string_view method, const NativeArguments& arguments) { return {}; }

    static std::string TextAt(const NativeArguments& arguments, size_t index) {
        return arguments.at(index).As<std::string>();
    }

private:
    struct NotedCall {
        /// Into `_methods`.
        size_t Method = 0;
        NativeArguments Arguments;
    };

    size_t MethodIndex(std::string_view method);

    /// Every method name that it has been called with, once.
    std::vector<std::string> _methods;
    /// A ring of the latest calls; `_callCount` tells where it goes on.
    std::vector<NotedCall> _calls;
    uint64_t _callCount = 0;
};

}  // namespace Taviolo::Sandbox
