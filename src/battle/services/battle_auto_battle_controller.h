#pragma once

#include "battle/model/battle_actions.h"
#include "battle/model/battle_hud_actions.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/logging/log.h"

namespace Tessark {
class AccountPrefs;
class DispatchSystem;
}  // namespace Tessark

namespace Taviolo {

namespace BattleLib {
class ABattle;
}

class BattleConfig;
class FeatureLockController;
class PlayerDomainController;

/// Whether the engine plays the player's turns, and how fast the battle runs. Both start from the player's
/// preferences, as far as the mode allows, and are stored again at the end.
class BattleAutoBattleController final
    : public Object,
      public Loggable<LogCategory::Battle>,
      public Handles<DBattleAutoBattleAction, DBattleAutoBattleStateChangedAction,
                     DBattleAbilityCardWidgetAction, DBattleEndedAction, DBattleSelectTargetAction> {
public:
    /// The unscaled time over which the starting speed is eased in.
    static constexpr float RAMP_DURATION_S = 4.0f;

    void Initialize();
    void TickUpdate();
    void Shutdown();

    bool AutoBattleEnabled() const { return _autoBattleEnabled; }
    bool AutoBattleEverEnabled() const { return _autoBattleEverEnabled; }
    AutoBattle::Speed Speed() const { return _speed; }
    /// Tells nobody.
    void SetAutoBattleEnabled(bool enabled);

private:
    void HandleDispatchAction(DBattleAutoBattleAction action) override;
    void HandleDispatchAction(DBattleAutoBattleStateChangedAction action) override;
    void HandleDispatchAction(DBattleAbilityCardWidgetAction action) override;
    void HandleDispatchAction(DBattleEndedAction action) override;
    void HandleDispatchAction(DBattleSelectTargetAction action) override;

    AutoBattle::Speed StoredSpeed() const;
    bool IsVipUnlocked() const;
    void ToggleSpeed();
    void TogglePlay(bool isPlayOn);
    void SetTimeScale(float timeScale);
    void EndTimeScale();

    Inject<AccountPrefs> _accountPrefs{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<BattleLib::ABattle> _battle{this};
    Inject<BattleConfig> _battleConfig{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<FeatureLockController> _featureLockController{this};
    bool _autoBattleEnabled = false;
    bool _autoBattleEverEnabled = false;
    AutoBattle::Speed _speed{};
    uint32_t _timeScaleId = 0;
    float _prevTimeScale = 1.0f;
    float _rampTimer = 0.0f;
};

}  // namespace Taviolo
