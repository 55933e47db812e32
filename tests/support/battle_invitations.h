#pragma once

#include <string>

#include "sandbox/server.h"

namespace Taviolo {

class SystemMessageUtil;

/// A friend's invitation to a co-op battle, as the server's system messages bring one. The friend is one of
/// the player's at the sandbox, who may be answered, and the invitation is open for ten minutes.
class BattleInvitations {
public:
    static constexpr uint64_t OPEN_FOR_S = 600;

    BattleInvitations(Sandbox::Server& server, SystemMessageUtil& messages)
        : _server(server), _messages(messages) {}

    /// Makes them a friend of the player's, once, and sends their invitation.
    void Send(const std::string& friendId, const std::string& name);

private:
    Sandbox::Server& _server;
    SystemMessageUtil& _messages;
};

}  // namespace Taviolo
