#pragma once

#include "battle/flow/remote_battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// An attack on one defence squad of a club war's node, fought on the battle server. Its start is kept so
/// that an interrupted attack can be rejoined; its end reports the result and shows both clubs' scores.
class ClubWarBattleGameState : public ARemoteBattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<Serverproto::ClubWarBattleStartResponse> StartBattleResponse;
        Message<Serverproto::BattleLib_Bootstrap> BattleData;
        bool IsReconnect = false;
        // Both are empty in a resumed battle.
        std::string GdNodeId;
        std::string OpponentClubWarTelemetryId;
    };

    static constexpr const char* AUTO_BATTLE_SPEED_PREF_KEY = "autobattle-speed-club-war";

protected:
    void Install(Container& container, const Ref<ITransitionContext>& context, Action finished) override;

    bool ShowRounds() const override { return false; }
    bool AutoBattleEnabled() const override { return true; }
    bool BattleSpeedToggleEnabled() const override { return true; }
    /// Unread: every war battle starts with auto battle off.
    std::string AutoBattleStartsOnPrefKey() const override { return {}; }
    AutoBattle::Speed DefaultBattleSpeed() const override { return AutoBattle::Speed::High; }
    std::string AutoBattleSpeedPlayerPrefKey() const override { return AUTO_BATTLE_SPEED_PREF_KEY; }
    bool AllowEmotes() const override { return false; }
    bool PlayVictoryOnDefeat() const override { return true; }
    bool IgnoreAutoBattlePref() const override { return true; }
};

}  // namespace Taviolo
