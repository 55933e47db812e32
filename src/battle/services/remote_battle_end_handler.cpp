#include "battle/services/remote_battle_end_handler.h"

#include "battle/services/remote_battle.h"

namespace Taviolo {

void ARemoteBattleEndHandler::BattleQuit() {
    LogError("Remote Battles don't support quitting");
}

void ARemoteBattleEndHandler::RequestBattleResults(
    Callback<void(const Message<Serverproto::MultiplayerBattleResultResponse>&)> success, Action failure) {
    const auto* remoteBattle = dynamic_cast<BattleLib::RemoteBattle*>(_battle.Get());
    if (remoteBattle == nullptr) {
        LogError("Tried to handle the end of a remote battle, but battle was of type [{0}]",
                 _battle->GetType().Name());
        failure();
        return;
    }
    const auto request = NewMessage<Serverproto::MultiplayerBattleResultRequest>();
    request->set_battle_id(remoteBattle->BattleId());
    const auto failed = [this, failure](int64_t code) {
        LogError("Request battle results call failed, code: {0}", code);
        failure();
    };
    _battleService->MultiplayerBattleResult(request, {.success = success, .failure = {this, failed}});
}

}  // namespace Taviolo
