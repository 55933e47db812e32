#pragma once

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The arena's lobby over the squad screen: the player's rank, its rewards and the daily reward.
class PvpLobbyController : public Object {
public:
    virtual void Initialize(Action completed) = 0;
    /// With the reply of "pvp_lobby", or null when it failed.
    virtual void FinishFeatureInitialization(const Message<Serverproto::PvpLobbyResponse>& lobby) = 0;
    virtual void TickUpdate() = 0;
    virtual void Shutdown() = 0;
};

}  // namespace Taviolo
