#pragma once

#include "battle/flow/battle_game_state.h"
#include "player/model/player_prefs_keys.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// Binds the battle that the client runs from a tower's start reply.
void BindTowerBattle(Container& container, uint64_t playerId, const std::string& bootstrapBytes);

/// A battle of a tower of either kind, begun by its start reply `TStartResponse`: the rounds show, auto
/// battle runs at any speed, and the player may pause and quit. Each kind remembers its own auto battle.
template <class TStartResponse>
class ATowerBattleGameState : public ABattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<TStartResponse> StartBattleResponse;
        Message<Serverproto::TowerIdentifier> TowerId;
    };

protected:
    ATowerBattleGameState(std::string autoBattleStartsOnKey, std::string autoBattleSpeedKey)
        : _autoBattleStartsOnKey(std::move(autoBattleStartsOnKey)),
          _autoBattleSpeedKey(std::move(autoBattleSpeedKey)) {}

    void Install(Container& container, const Ref<ITransitionContext>& context, Action finished) final {
        const auto tower = Cast<TransitionContext>(context);
        BindTowerBattle(container, tower->StartBattleResponse->player_id(),
                        tower->StartBattleResponse->bootstrap_bytes());
        BindEndHandler(container, tower);
        if (finished) {
            finished();
        }
    }
    /// Binds the `IBattleEndHandler` of the tower's kind.
    virtual void BindEndHandler(Container& container, const Ref<TransitionContext>& context) = 0;

    bool ShowRounds() const override { return true; }
    bool AutoBattleEnabled() const override { return true; }
    bool BattleSpeedToggleEnabled() const override { return true; }
    std::string AutoBattleStartsOnPrefKey() const override { return _autoBattleStartsOnKey; }
    std::string AutoBattleSpeedPlayerPrefKey() const override { return _autoBattleSpeedKey; }
    bool AllowQuit() const override { return true; }
    bool AllowPause() const override { return true; }

private:
    std::string _autoBattleStartsOnKey;
    std::string _autoBattleSpeedKey;
};

/// A battle of a standard tower.
class TowerBattleGameState final : public ATowerBattleGameState<Serverproto::TowerBattleStartResponse> {
public:
    TowerBattleGameState()
        : ATowerBattleGameState(PlayerPrefsKeys::AUTOBATTLE_ENABLED_TOWER_PLAYER_PREF_KEY,
                                PlayerPrefsKeys::AUTOBATTLE_SPEED_TOWER_PLAYER_PREF_KEY) {}

private:
    void BindEndHandler(Container& container, const Ref<TransitionContext>& context) override;
};

}  // namespace Taviolo
