#pragma once

#include "battle/model/battle_actions.h"
#include "framework/dispatch/dispatch_handler.h"

namespace Tessark {
class DispatchSystem;
}

namespace Taviolo {

/// Listens to the battle's units in the battles against other players, for as long as their state is
/// active. The opponent's units keep their colours.
class OpponentDesaturator final : public Object, public Handles<DBattleUnitsControllerAction> {
public:
    void Initialize();
    void Shutdown();

    void HandleDispatchAction(DBattleUnitsControllerAction action) override;

private:
    Inject<DispatchSystem> _dispatchSystem{this};
};

}  // namespace Taviolo
