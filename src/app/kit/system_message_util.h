#pragma once

#include <string_view>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Tessark {
class DispatchSystem;
}

namespace Taviolo {

/// A system message has arrived: a `ClubAdminMsg`, a `BattleInviteMsg` or a `CancelBattleInviteMsg`.
template <class T>
struct DSystemMessageAction {
    Engine::Message<T> Message{};
};

/// Reads the server's system messages, which come as a type name and a Base64 payload. An unknown name is
/// ignored; a malformed payload throws `std::invalid_argument`.
class SystemMessageUtil final : public Object {
public:
    void Dispatch(std::string_view messageType, std::string_view encodedData);
    /// Null for an unknown name.
    Message<google::protobuf::Message> Parse(std::string_view messageType,
                                             std::string_view encodedData) const;

private:
    Inject<DispatchSystem> _dispatch{this};
};

}  // namespace Taviolo
