#pragma once

#include <optional>

#include "battle/model/battle_actions.h"
#include "battle/model/battle_hud_actions.h"
#include "engine/core/time_span.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/states/application_lifecycle_actions.h"

namespace Tessark {
class DispatchSystem;
}

namespace Taviolo {

namespace BattleLib {
class ABattle;
}

class GamedataDomainController;

/// A battle server goes on while the app is paused. After a long pause this runs the replay fast, until the
/// player is seen to be back in the present.
class BattleCatchup final
    : public Object,
      public Handles<DApplicationPauseAction, DPlayerThinkingHeartbeatAction, DCastAttemptAction> {
public:
    void Initialize();
    void Shutdown();

private:
    void HandleDispatchAction(DApplicationPauseAction action) override;
    void HandleDispatchAction(DPlayerThinkingHeartbeatAction) override { End(); }
    void HandleDispatchAction(DCastAttemptAction action) override;
    void Resume(double pausedS);
    void End();

    Inject<BattleLib::ABattle> _battle{this};
    Inject<DispatchSystem> _dispatch{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    std::optional<TimeSpan> _applicationPauseTime;
    /// 0 for none.
    uint32_t _battleCatchupTimeScale = 0;
};

}  // namespace Taviolo
