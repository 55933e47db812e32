/*
 * Binds the websocket engine as the battle and ties the desaturator's life to the state.
 * InstallRejoinableBattle starts it after binding the engine and the end handler, and Exiting ends
 * it.
 */
#include "battle/flow/remote_battle_game_state.h"

#include "app/kit/components/opponent_desaturator.h"
#include "battle/services/remote_battle_websocket.h"

namespace Taviolo {

namespace {
/// The battle server numbers its players in one byte.
constexpr uint64_t PLAYER_ID_MASK = 0xff;
}  // namespace

void BindRemoteBattle(Container& container, uint64_t playerId,
                      const Message<Serverproto::BattleLib_Bootstrap>& battleData, std::string bootstrapBytes,
                      std::string serverAddress, std::string battleId, std::string playerToken) {
    // A player id of 300 reaches the engine as 44, its low byte.
    container.Bind<BattleLib::ABattle, BattleLib::RemoteBattleWebsocket>(
        static_cast<uint8_t>(playerId & PLAYER_ID_MASK), battleData, std::move(bootstrapBytes),
        std::move(serverAddress), std::move(battleId), std::move(playerToken));
}

void ARemoteBattleGameState::StartDesaturator(Container& container) {
    _desaturator = container.Instantiate<OpponentDesaturator>();
    _desaturator->Initialize();
}

void ARemoteBattleGameState::Exiting() {
    // There is none if the state exits without that install.
    if (_desaturator) {
        _desaturator->Shutdown();
    }
    _desaturator = nullptr;
    ABattleGameState::Exiting();
}

}  // namespace Taviolo
