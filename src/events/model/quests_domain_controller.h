#pragma once

#include "events/model/event_actions.h"
#include "framework/dispatch/dispatch_system.h"

namespace Taviolo {

/// The domain of the quests. The server keeps their statuses and no screen shows them, so it holds nothing.
class QuestsDomainController final : public Object, public Handles<DQuestStatusLoadedAction> {
public:
    void Initialize() { _dispatch->Register(this); }
    void Shutdown() { _dispatch->Unregister(this); }

private:
    void HandleDispatchAction(DQuestStatusLoadedAction) override {}

    Inject<DispatchSystem> _dispatch{this};
};

}  // namespace Taviolo
