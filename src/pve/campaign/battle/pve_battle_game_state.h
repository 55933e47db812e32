/*
 * Fixes the options of a campaign battle and defines the context it is entered with. Install
 * passes that context on to the end handler, so its fields serve both the set-up and the end of
 * the battle.
 */
#pragma once

#include "battle/flow/battle_game_state.h"
#include "framework/dispatch/dispatch_system.h"
#include "player/model/player_prefs_keys.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A campaign battle.
class PveBattleGameState : public ABattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        // Must be set: Install dereferences it to bind the battle.
        Message<Serverproto::PveBattleStartResponse> StartBattleResponse;
        // The end handler dereferences it for the progress lookup, the stored preferences and the
        // next address.
        Message<Serverproto::CampaignIdentifier> CampaignIdentifier;
        /// The saved squad that fights.
        Message<Serverproto::BattleSquadSaveInfo> SquadInfo;
    };

protected:
    void Install(Container& container, const Ref<ITransitionContext>& context, Action finished) override;

    bool ShowRounds() const override { return true; }
    bool AutoBattleEnabled() const override { return true; }
    bool BattleSpeedToggleEnabled() const override { return true; }
    std::string AutoBattleSpeedPlayerPrefKey() const override {
        return PlayerPrefsKeys::AUTOBATTLE_SPEED_PLAYER_PREF_KEY;
    }
    bool AllowQuit() const override { return true; }
    bool AllowPause() const override { return true; }

private:
    Inject<DispatchSystem> _dispatch{this};
};

}  // namespace Taviolo
