#pragma once

#include <string>
#include <vector>

#include "battle/services/local_battle_end_handler.h"
#include "pve/tower/battle/tower_battle_game_state.h"
#include "pve/tower/battle/tower_event_battle_game_state.h"

namespace Taviolo {

class GamedataDomainController;
class KelvoSdkController;
class PlayerDomainController;

/// What the end of a battle of either tower kind tells the server, and where it leads: the results, which
/// go back to the tower screen, or home when the report fails.
class ATowerBattleEndHandler : public ALocalBattleEndHandler {
protected:
    void BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) override;
    void BattleQuit() override;
    void RememberBattle() override;
    virtual void Send(const Outcome& outcome, BattleUpdate::BattleEnded::Reason reason, bool quit) = 0;
    void Succeeded(const Outcome& outcome, const Message<Serverproto::InventoryDelta>& delta,
                   BattleUpdate::BattleEnded::Reason reason, bool quit, bool delayExit,
                   Ref<GameStateTransitionContext> continueContext);
    virtual Ref<TelemetryInfo> Telemetry() const = 0;
    /// Only a standard tower counts wins.
    virtual bool IsStandardTower() const = 0;

    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<KelvoSdkController> _kelvoSdk{this};

private:
    void SendBattleCompleteTelemetry(bool quit, const Outcome& outcome,
                                     const Message<Serverproto::InventoryDelta>& delta);

    /// The squad, for the health that each unit ended with.
    std::vector<Message<BattleBootstrap::Unit>> _squad;
};

/// Reports a standard tower's battle.
class TowerBattleEndHandler final : public ATowerBattleEndHandler {
public:
    explicit TowerBattleEndHandler(Ref<TowerBattleGameState::TransitionContext> context)
        : _context(std::move(context)) {}

private:
    void Send(const Outcome& outcome, BattleUpdate::BattleEnded::Reason reason, bool quit) override;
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
    void Send(const Outcome& outcome, BattleUpdate::BattleEnded::Reason reason, bool quit) override;
    Ref<TelemetryInfo> Telemetry() const override;
    bool IsStandardTower() const override { return false; }

    Ref<TowerEventBattleGameState::TransitionContext> _context;
};

}  // namespace Taviolo
