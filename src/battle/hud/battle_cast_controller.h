#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/model/battle_actions.h"
#include "battle/model/battle_hud_actions.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/logging/log.h"

namespace Tessark {
class DispatchSystem;
class IHapticController;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

namespace BattleLib {
class ABattle;
}
class BattleAbilityCardData;
class BattleAutoBattleController;
class BattleEnvironmentController;
class BattleHandController;
class BattleUnitsController;
class BattleWorldController;
struct DBattleFullscreenInputAction;

/// Turns taps on cards and on the stage into casts. It keeps the enemy that attacks go to, lets the player
/// choose an ally or a spawn point where a card needs one, and refuses what the engine would refuse.
class BattleCastController final
    : public Object,
      public Loggable<LogCategory::Battle>,
      public Handles<DBattleAbilityCardWidgetAction, DBattleFullscreenInputAction,
                     DBattleAbilityCastResultAction, DBattleUnitsControllerAction, DBattleEncounterAction,
                     DBattleMsgAction<BattleUpdate::UnitEffects>,
                     DBattleMsgAction<BattleUpdate::PlayerSpellCharge>, DBattleBusyAction,
                     DBattleMsgAction<BattleUpdate::UnitTurnStarted>> {
public:
    void Initialize();
    void TickUpdate() { UpdateHighlightedUnits(); }
    void Shutdown();

    /// 0 until the engine has reported one.
    float GetSpellCharge(uint32_t abilityId) const;

private:
    enum class State { WaitingForAbility, SelectTarget, SelectSpawnIndex };

    /// The rules of targeting that would leave no enemy to attack.
    struct TargetOption {
        bool IgnoreTaunt = false;
        bool IgnoreStealth = false;
    };

    void HandleDispatchAction(DBattleAbilityCardWidgetAction action) override;
    void HandleDispatchAction(DBattleFullscreenInputAction action) override;
    void HandleDispatchAction(DBattleAbilityCastResultAction action) override;
    void HandleDispatchAction(DBattleUnitsControllerAction action) override;
    void HandleDispatchAction(DBattleEncounterAction action) override;
    void HandleDispatchAction(DBattleMsgAction<BattleUpdate::UnitEffects> action) override;
    void HandleDispatchAction(DBattleMsgAction<BattleUpdate::PlayerSpellCharge> action) override;
    void HandleDispatchAction(DBattleBusyAction action) override;
    void HandleDispatchAction(DBattleMsgAction<BattleUpdate::UnitTurnStarted> action) override;

    // Casting
    void PlayCard(const Ref<BattleAbilityCardWidget>& card);
    CastAttemptStatus PredictAttemptStatus(const BattleAbilityCardData& card) const;
    void FailedPredictedCast(const BattleAbilityCardData& card, CastAttemptStatus status);
    /// Null once the pending card has been dealt away.
    Ref<BattleAbilityCardData> PendingCard() const;
    void TryCastPendingAt(const Ref<BattleUnit>& unit);
    void AttemptCast(const BattleAbilityCardData& card, const Ref<BattleUnit>& targetOverride,
                     std::optional<uint8_t> spawnIndex = {});
    void ShowProc(const DBattleAbilityId& id);

    // Targets
    void SelectTarget(const Ref<BattleUnit>& preferred);
    Ref<BattleUnit> ChooseTarget(const Ref<BattleUnit>& preferred);
    bool IsValidTarget(const Ref<BattleUnit>& unit, TargetOption options, bool showError);
    bool IsValidAlly(const Ref<BattleUnit>& unit, bool showError);
    void PointOutTauntingEnemies();
    void ShowAlert(const Ref<BattleUnit>& unit, std::string_view key);
    void UpdateAllowTargetSelection();

    // The stage while the player chooses
    void EnterState(State state);
    void HighlightSpawnPoints();
    void HighlightUnits(bool dimEnemies, bool highlightSource);
    void ClearHighlightedUnits();
    void UpdateHighlightedUnits();

    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<BattleLib::ABattle> _battle{this};
    Inject<BattleUnitsController> _unitsController{this};
    Inject<IHapticController> _hapticController{this};
    Inject<LocalizationManager> _locManager{this};
    Inject<BattleWorldController> _worldController{this};
    Inject<BattleHandController> _handController{this};
    Inject<BattleAutoBattleController> _autoBattleController{this};
    Inject<BattleEnvironmentController> _battleEnvController{this};

    Ref<BattleUnit> _currentTarget;
    State _currentState = State::WaitingForAbility;
    bool _allowTargetSelection = false;
    /// Also the turn of a teammate's unit.
    bool _isPlayersTurn = false;
    bool _battleIsBusy = false;
    /// The card whose target or spawn point is being chosen.
    Ref<BattleAbilityCardWidget> _pendingAbility;
    std::vector<Ref<BattleUnit>> _highlightedUnits;
    /// By ability id.
    std::map<uint32_t, float> _spellCharges;
};

}  // namespace Taviolo
