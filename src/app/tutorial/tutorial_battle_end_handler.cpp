#include "app/tutorial/tutorial_battle_end_handler.h"

#include "battle/results/battle_results_game_state.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/missing_records.h"

namespace Taviolo {

class InitialGameState;

namespace {

constexpr int32_t FULL_STARS = 3;

}  // namespace

void TutorialBattleEndHandler::HandleBattleEnd(const Message<BattleUpdate::BattleEnded>& battleEnded) {
    const auto request = NewMessage<Serverproto::PveBattleEndRequest>();
    request->set_win(true);
    request->set_star_level(FULL_STARS);
    request->set_tutorial_campaign_id(
        OrEmpty(ReportIfMissing(_gamedataDC->Constants().TutorialBattle())).Campaign());

    const auto reported = [this, battleEnded](const Message<Serverproto::PveBattleEndResponse>& response) {
        _battleHandler->ExitBattle<BattleResultsGameState>(New<BattleResultsGameState::TransitionContext>(
            true, battleEnded->reason(), FULL_STARS, Share(response->inventory_delta()), std::nullopt, true));
    };
    const auto failed = [this](int64_t code) {
        LogError("End battle call failed, code: {0}", code);
        _battleHandler->ExitBattle<InitialGameState>();
    };
    const Ref<BattleLib::ABattle> battle = _battle;
    _transport->CheckNetworkConnection();
    _battleService->PveBattleEnd(request, {.success = {this, reported},
                                           .failure = {this, failed},
                                           .silence = {battle, &BattleLib::ABattle::IsShutdown}});
}

}  // namespace Taviolo
