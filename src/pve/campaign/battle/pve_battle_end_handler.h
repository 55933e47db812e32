/*
 * Takes a campaign battle from its finished or quit event through one request and its response to
 * the results screen. The two overrides are the ways in, and the private methods pass the outcome
 * along. The transition context is the one the game state was entered with.
 */
#pragma once

#include "battle/services/local_battle_end_handler.h"
#include "pve/campaign/battle/pve_battle_game_state.h"

namespace Tessark {
class AccountPrefs;
}

namespace Taviolo {

class GamedataDomainController;
class KelvoSdkController;
class PlayerDomainController;

/// Reports a campaign battle's outcome to the server, remembers it as the last one played, and leaves for
/// the results, which continue to the campaign's map.
class PveBattleEndHandler final : public ALocalBattleEndHandler {
public:
    explicit PveBattleEndHandler(Ref<PveBattleGameState::TransitionContext> context)
        : _context(std::move(context)) {}

private:
    void BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) override;
    void BattleQuit() override;
    void SendBattleEnd(const Outcome& outcome, BattleUpdate::BattleEnded::Reason reason, bool quit);
    // The quit flag, the delay and the previous stars are settled before the request is sent, not
    // when the response arrives.
    void BattleEndSucceeded(const Message<Serverproto::PveBattleEndRequest>& request,
                            const Message<Serverproto::PveBattleEndResponse>& response,
                            BattleUpdate::BattleEnded::Reason reason, bool quit, bool delayExit,
                            uint64_t previousStars);
    void LogBattleComplete(const Serverproto::PveBattleEndRequest& request,
                           const Message<Serverproto::PveBattleEndResponse>& response, bool quit,
                           uint64_t previousStars);
    void SetMarketingAttributes(bool win);

    // Kept for the handler's whole life, since the identifier, squad and telemetry info are read
    // again on the response.
    Ref<PveBattleGameState::TransitionContext> _context;
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<AccountPrefs> _accountPrefs{this};
    Inject<KelvoSdkController> _kelvoSdk{this};
};

}  // namespace Taviolo
