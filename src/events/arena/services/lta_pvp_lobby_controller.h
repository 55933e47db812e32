#pragma once

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A limited-time arena's lobby over the squad screen.
class LtaPvpLobbyController : public Object {
public:
    virtual void Initialize(const Message<Serverproto::LimitedTimeArena>& arena, Action completed) = 0;
    virtual void FinishFeatureInitialization() = 0;
    virtual void TickUpdate() = 0;
    virtual void Shutdown() = 0;
};

}  // namespace Taviolo
