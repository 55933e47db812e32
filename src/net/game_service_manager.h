#pragma once

#include "framework/rpc/service_manager.h"

namespace Taviolo {

struct DPlayerChangeProcessedAction;

/// The game's service manager. It turns the messages that the server pushes into actions, and drops every
/// cached reply when a new player record has arrived.
class GameServiceManager final : public ServiceManager, public Handles<DPlayerChangeProcessedAction> {
private:
    /// A message that does not parse, or whose handler throws, is logged and skipped.
    void HandleDynamicMessage(const Serverproto::DynamicMessage& message) override;
    void HandleDispatchAction(DPlayerChangeProcessedAction action) override;
};

}  // namespace Taviolo
