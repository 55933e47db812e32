/*
 * Asks the server to start the tutorial battle described in the game data, then enters the battle
 * state with the reply. There is no retry here: a failed start is dispatched as a fatal action.
 */
#include "app/tutorial/tutorial_entry_game_state.h"

#include "app/tutorial/tutorial_battle_game_state.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/missing_records.h"
#include "net/services/battle_service.h"
#include "pve/model/campaign_address.h"

namespace Taviolo {

REGISTER_TYPE(TutorialEntryGameState);

void TutorialEntryGameState::Entering(const Ref<ITransitionContext>&) {
    // A missing record is reported and read as an empty one, so the fields below need no null
    // check.
    const Gamedata::TutorialBattle& battle =
        OrEmpty(ReportIfMissing(_gamedataDC->Constants().TutorialBattle()));
    const auto request = NewMessage<Serverproto::PveBattleStartRequest>();
    *request->mutable_campaign_identifier() =
        DCampaignAddress{battle.Campaign(), battle.Map(), battle.Node(), battle.Battle()}.ToProto();
    for (const uint64_t unitId : List(battle.PlayerUnits())) {
        request->add_units(unitId);
    }

    // The request is captured because its campaign identifier is handed on when the reply arrives.
    const auto started = [this, request](const Message<Serverproto::PveBattleStartResponse>& response) {
        const auto context = New<TutorialBattleGameState::TransitionContext>();
        context->StartBattleResponse = response;
        context->CampaignIdentifier = request->mutable_campaign_identifier();
        _gameStateMachine->EnterState<TutorialBattleGameState>(context);
    };
    const auto failed = [this](int64_t code) {
        _dispatch->Dispatch(DFatalAction{.ReasonDetail = "tutorial_battle_start", .ErrorCode = code});
    };
    // A reply that comes after this state was left is dropped, so it can't pull the game into the
    // battle.
    _battleService->PveBattleStart(request, {.success = {this, started},
                                             .failure = {this, failed},
                                             .silence = {this, &TutorialEntryGameState::HasExited}});
}

}  // namespace Taviolo
