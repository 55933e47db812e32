/*
 * Turns the end of the tutorial battle into a server report and leaves the battle according to the
 * answer. Success opens the results, and failure shows a dialog whose closing leads back to the
 * initial state.
 */
#include "app/tutorial/tutorial_battle_end_handler.h"

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/services/localization_extensions.h"
#include "battle/results/battle_results_game_state.h"
#include "engine/core/format.h"
#include "framework/localization/localization_manager.h"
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
    // A missing tutorial record is reported and read as an empty one, so the request still goes
    // out.
    request->set_tutorial_campaign_id(
        OrEmpty(ReportIfMissing(_gamedataDC->Constants().TutorialBattle())).Campaign());

    // The results need the inventory delta from the answer, so they can't open before the server
    // has replied. Of the battle's own outcome only the reason is passed on.
    const auto reported = [this, battleEnded](const Message<Serverproto::PveBattleEndResponse>& response) {
        _battleHandler->ExitBattle<BattleResultsGameState>(New<BattleResultsGameState::TransitionContext>(
            true, battleEnded->reason(), FULL_STARS, Share(response->inventory_delta()), std::nullopt, true));
    };
    const Ref<BattleLib::ABattle> battle = _battle;
    // Held weakly, so that an open dialog doesn't keep a finished battle alive.
    const auto failed = [this, ended = Weak<BattleLib::ABattle>(battle)](int64_t code) {
        LogError("End battle call failed, code: {0}", code);
        // Back to the start, which fights the battle again; but a player sent there at once would not know
        // why the battle they had won began again, so the dialog says first that its result was not taken.
        const std::string why = Format("{0}\n{1}", _lm->Localize("BATTLE_RESULT_FAILED"),
                                       LocalizationExtensions::LocalizeErrorOrCode(*_lm, code));
        _dialogs->Alert(why, {this, [this, ended] {
                                  // Silencing covers the server's answer, not the dialog, which
                                  // may be closed much later. The battle is therefore checked
                                  // again before it is left.
                                  if (const Ref<BattleLib::ABattle> battle = ended.Lock();
                                      battle && !battle->IsShutdown()) {
                                      _battleHandler->ExitBattle<InitialGameState>();
                                  }
                              }});
    };
    _transport->CheckNetworkConnection();
    // Tied to the battle rather than to this handler: an answer that comes after the battle has
    // shut down must not exit it a second time.
    _battleService->PveBattleEnd(request, {.success = {this, reported},
                                           .failure = {this, failed},
                                           .silence = {battle, &BattleLib::ABattle::IsShutdown}});
}

}  // namespace Taviolo
