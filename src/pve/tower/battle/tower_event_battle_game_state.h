#pragma once

#include "battle/flow/battle_game_state.h"
#include "player/model/player_prefs_keys.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A battle of a tower event.
class TowerEventBattleGameState final : public ABattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<Serverproto::TowerEventBattleStartResponse> StartBattleResponse;
        Message<Serverproto::TowerIdentifier> TowerId;
    };

protected:
    void Install(Container& container, const Ref<ITransitionContext>& context, Action finished) override;

    bool ShowRounds() const override { return true; }
    bool AutoBattleEnabled() const override { return true; }
    bool BattleSpeedToggleEnabled() const override { return true; }
    std::string AutoBattleStartsOnPrefKey() const override {
        return PlayerPrefsKeys::AUTOBATTLE_ENABLED_TOWER_EVENT_PLAYER_PREF_KEY;
    }
    std::string AutoBattleSpeedPlayerPrefKey() const override {
        return PlayerPrefsKeys::AUTOBATTLE_SPEED_TOWER_EVENT_PLAYER_PREF_KEY;
    }
    bool AllowQuit() const override { return true; }
    bool AllowPause() const override { return true; }
};

}  // namespace Taviolo
