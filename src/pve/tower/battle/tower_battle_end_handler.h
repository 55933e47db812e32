#pragma once

#include <string>

#include "battle/model/i_battle_end_handler.h"
#include "pve/tower/battle/tower_battle_game_state.h"
#include "pve/tower/battle/tower_event_battle_game_state.h"

namespace Serverproto {
class BattleService;
}

namespace Tessark {
class DispatchSystem;
}

namespace Taviolo::BattleLib {
class ABattle;
}

namespace Taviolo {

class BattleAutoBattleController;
class BattleHandler;
class GamedataDomainController;
class KelvoSdkController;
class PlayerDomainController;
class TelemetryTranslator;
class TelemetryInfo;

/// What the end of a battle of either tower kind tells the server, and where it leads: the results, which
/// go back to the tower screen, or home when the report fails.
class ATowerBattleEndHandler : public Object, public IBattleEndHandler, public Loggable<LogCategory::Battle> {
public:
    void HandleBattleEnd(const Message<BattleUpdate::BattleEnded>& battleEnded) override;
    void HandleBattleQuit() override;

protected:
    /// What both requests hold.
    struct Report {
        bool Win = false;
        google::protobuf::RepeatedPtrField<Serverproto::UnitBattleResult> Units;
        google::protobuf::RepeatedPtrField<Serverproto::BattleActivityResult> ActivityResults;
    };

    virtual void Send(const Report& report, BattleUpdate::BattleEnded::Reason reason, bool quit) = 0;
    void Succeeded(const Report& report, const Message<Serverproto::InventoryDelta>& delta,
                   BattleUpdate::BattleEnded::Reason reason, bool quit, bool delayExit,
                   Ref<GameStateTransitionContext> continueContext);
    void Failed(std::string_view message, int64_t code, bool delayExit);
    virtual Ref<TelemetryInfo> Telemetry() const = 0;
    /// Only a standard tower counts wins.
    virtual bool IsStandardTower() const = 0;

    Inject<BattleLib::ABattle> _battle{this};
    Inject<BattleHandler> _battleHandler{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<Serverproto::BattleService> _battleService{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};
    Inject<BattleAutoBattleController> _autoBattleController{this};
    Inject<KelvoSdkController> _kelvoSdk{this};

private:
    void SendBattleCompleteTelemetry(bool quit, const Report& report,
                                     const Message<Serverproto::InventoryDelta>& delta);
};

/// Reports a standard tower's battle.
class TowerBattleEndHandler final : public ATowerBattleEndHandler {
public:
    explicit TowerBattleEndHandler(Ref<TowerBattleGameState::TransitionContext> context)
        : _context(std::move(context)) {}

private:
    void Send(const Report& report, BattleUpdate::BattleEnded::Reason reason, bool quit) override;
    Ref<TelemetryInfo> Telemetry() const override;
    bool IsStandardTower() const override { return true; }

    Ref<TowerBattleGameState::TransitionContext> _context;
};

/// Reports a tower event's battle.
class TowerEventBattleEndHandler final : public ATowerBattleEndHandler {
public:
    explicit TowerEventBattleEndHandler(Ref<TowerEventBattleGameState::TransitionContext> context)
        : _context(std::move(context)) {}

private:
    void Send(const Report& report, BattleUpdate::BattleEnded::Reason reason, bool quit) override;
    Ref<TelemetryInfo> Telemetry() const override;
    bool IsStandardTower() const override { return false; }

    Ref<TowerEventBattleGameState::TransitionContext> _context;
};

}  // namespace Taviolo
