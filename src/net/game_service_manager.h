#pragma once

#include "framework/rpc/service_manager.h"

namespace Taviolo {

struct DPlayerChangeProcessedAction;
class SystemMessageUtil;

/// The game's service manager. It turns the messages that the server pushes into actions, hands the system
/// messages among them to their reader, and drops every cached reply when a new player record has arrived.
class GameServiceManager final : public ServiceManager, public Handles<DPlayerChangeProcessedAction> {
private:
    /// A message that does not parse, or whose handler throws, is logged and skipped.
    void HandleDynamicMessage(const Serverproto::DynamicMessage& message) override;
    void HandleDispatchAction(DPlayerChangeProcessedAction action) override;

    Inject<SystemMessageUtil> _systemMessageUtil{this};
};

}  // namespace Taviolo
