#pragma once

#include <optional>
#include <string>

#include "battle/flow/battle_game_state.h"
#include "battle/model/i_battle_end_handler.h"
#include "proto/serverproto.h"
#include "social/pvp/services/multiplayer_recovery.h"

namespace Taviolo {

class OpponentDesaturator;

/// Binds the battle server's engine for a battle's start reply: the server's address, the battle and the
/// player's token come from the reply, as do the bootstrap's bytes, which `battleData` was parsed from. The
/// server numbers its players in one byte, so only the low byte of `playerId` counts.
void BindRemoteBattle(Container& container, uint64_t playerId,
                      const Message<Serverproto::BattleLib_Bootstrap>& battleData, std::string bootstrapBytes,
                      std::string serverAddress, std::string battleId, std::string playerToken);

template <class Reply>
void BindRemoteBattle(Container& container, uint64_t playerId,
                      const Message<Serverproto::BattleLib_Bootstrap>& battleData, const Reply& reply) {
    BindRemoteBattle(container, playerId, battleData, reply.bootstrap_bytes(), reply.battle_server(),
                     reply.battle_id(), reply.player_token());
}

/// The base of the battles against another player on the battle server that can be rejoined after an
/// interruption. Its install binds the engine and the mode's end handler, lets the opponent's units keep
/// their colours for as long as the state is active, and keeps the start reply for recovery unless the battle
/// is itself a recovered one:
///
///     const auto arenaContext = Cast<TransitionContext>(context);
///     const auto& reply = *arenaContext->FindMatchResponse;
///     InstallRejoinableBattle<ArenaBattleEndHandler>(container, arenaContext, reply,
///     reply.player_battle_id(),
///                                                    MultiplayerRecovery::MpType::Pvp, finished);
///
/// The context has the start's `BattleData` and `IsReconnect`.
class ARemoteBattleGameState : public ABattleGameState {
public:
    void Exiting() override;

protected:
    template <class EndHandler, class Context, class Reply>
    void InstallRejoinableBattle(Container& container, const Ref<Context>& context, const Reply& reply,
                                 uint64_t playerId, MultiplayerRecovery::MpType recoveryType,
                                 const Action& finished,
                                 const std::optional<std::string>& recoveryExtra = std::nullopt) {
        BindRemoteBattle(container, playerId, context->BattleData, reply);
        container.Bind<IBattleEndHandler, EndHandler>(context);
        StartDesaturator(container);
        if (!context->IsReconnect) {
            _mpRecovery->CacheRecoveryData(recoveryType, reply.SerializeAsString(), recoveryExtra);
        }
        if (finished) {
            finished();
        }
    }

private:
    void StartDesaturator(Container& container);

    Ref<OpponentDesaturator> _desaturator;
};

}  // namespace Taviolo
