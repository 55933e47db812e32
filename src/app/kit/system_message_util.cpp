/*
 * Turns a type name and a Base64 payload into a typed protobuf message, which is either dispatched
 * or returned. Both public methods go through WithMessage, the one place that ties names to types,
 * so a new message type needs a branch there.
 */
#include "app/kit/system_message_util.h"

#include <stdexcept>

#include "engine/core/encoding.h"
#include "engine/core/format.h"
#include "framework/dispatch/dispatch_system.h"

namespace Taviolo {
namespace {

template <class T>
Message<T> Decode(std::string_view encodedData) {
    const std::optional<std::string> bytes = Encoding::FromBase64(encodedData);
    // Bad Base64 and bytes that do not parse both end as null, and so share one exception.
    const Message<T> message = bytes ? ParseMessage<T>(*bytes) : nullptr;
    if (!message) {
        throw std::invalid_argument(Format("Malformed system message of type {0}", TypeOf<T>().Name()));
    }
    return message;
}

/// Hands `use` the decoded message, as its own type.
void WithMessage(std::string_view messageType, std::string_view encodedData, const auto& use) {
    // Names are compared exactly, in lower case. With no match, use is not called.
    if (messageType == "serverproto.clubadminmsg") {
        use(Decode<Serverproto::ClubAdminMsg>(encodedData));
    } else if (messageType == "serverproto.battleinvitemsg") {
        use(Decode<Serverproto::BattleInviteMsg>(encodedData));
    } else if (messageType == "serverproto.cancelbattleinvitemsg") {
        use(Decode<Serverproto::CancelBattleInviteMsg>(encodedData));
    }
}

}  // namespace

void SystemMessageUtil::Dispatch(std::string_view messageType, std::string_view encodedData) {
    // The template keeps the concrete type, so each message goes out as its own action type.
    WithMessage(messageType, encodedData, [this]<class T>(const Message<T>& message) {
        _dispatch->Dispatch(DSystemMessageAction<T>{message});
    });
}

Message<google::protobuf::Message> SystemMessageUtil::Parse(std::string_view messageType,
                                                            std::string_view encodedData) const {
    // Stays null when no name matches.
    Message<google::protobuf::Message> parsed;
    WithMessage(messageType, encodedData, [&](const auto& message) { parsed = message; });
    return parsed;
}

}  // namespace Taviolo
