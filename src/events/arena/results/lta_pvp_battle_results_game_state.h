#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "battle/model/battle_records.h"
#include "framework/states/game_state.h"
#include "framework/states/game_state_envelope.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// What an arena battle ended with: the two squads with their dead, the combat points, and the way back in.
class LtaPvpBattleResultsGameState final : public AGameState {
public:
    struct TransitionContext : GameStateTransitionContext {
        using Units = std::vector<Message<BattleBootstrap::Unit>>;
        using DeathReports = std::vector<Message<BattleUpdate::DeathReport>>;
        using Points = std::vector<Message<Serverproto::CombatPoints>>;

        TransitionContext(Message<Serverproto::LimitedTimeArena> limitedTimeArena, bool victory, bool draw,
                          Message<Serverproto::PlayerProfileSimple> localPlayer,
                          Message<Serverproto::PlayerProfileSimple> otherPlayer, Units localPlayerBattleUnits,
                          Units otherPlayerBattleUnits, DeathReports deadUnitReport, Points combatPoints,
                          Message<Serverproto::PvpTakeoverResultResponse> pvpTakeoverResult,
                          std::optional<DGameStateEnvelope> continueState)
            : LimitedTimeArena(std::move(limitedTimeArena)),
              Victory(victory),
              Draw(draw),
              LocalPlayer(std::move(localPlayer)),
              OtherPlayer(std::move(otherPlayer)),
              LocalPlayerBattleUnits(std::move(localPlayerBattleUnits)),
              OtherPlayerBattleUnits(std::move(otherPlayerBattleUnits)),
              DeadUnitReport(std::move(deadUnitReport)),
              CombatPoints(std::move(combatPoints)),
              PvpTakeoverResult(std::move(pvpTakeoverResult)),
              ContinueState(std::move(continueState)) {}

        Message<Serverproto::LimitedTimeArena> LimitedTimeArena;
        bool Victory;
        bool Draw;
        Message<Serverproto::PlayerProfileSimple> LocalPlayer;
        Message<Serverproto::PlayerProfileSimple> OtherPlayer;
        Units LocalPlayerBattleUnits;
        Units OtherPlayerBattleUnits;
        DeathReports DeadUnitReport;
        Points CombatPoints;
        Message<Serverproto::PvpTakeoverResultResponse> PvpTakeoverResult;
        std::optional<DGameStateEnvelope> ContinueState;
        /// The battle's numbers of the two players, where known. A unit's id is unique only together with its
        /// player's, so a death report marks a unit of the squad whose player it names.
        std::optional<uint32_t> LocalPlayerId;
        std::optional<uint32_t> OtherPlayerId;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
};

}  // namespace Taviolo
