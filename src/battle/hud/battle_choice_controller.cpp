/*
 * Runs the popup for one offered choice: the context is checked, the view is loaded and filled,
 * and the popup closes on a decision, on a message that settles its ChoiceId, or at the end of the
 * battle.
 */
#include "battle/hud/battle_choice_controller.h"

#include "battle/hud/battle_choice_view.h"

namespace Taviolo {

REGISTER_TYPE(BattleChoiceController);

void BattleChoiceController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    if (!_context) {
        LogError("Invalid BattleChoiceContext");
        // The completion is reported on failure too, so whoever waits for the opening isn't left
        // waiting.
        completed();
        Close();
        return;
    }
    // Captures completed by value because the view may load after Initialize has returned. It is
    // called once the view holds its data.
    const auto showOffer = [this, completed](const Ref<BattleChoiceView>& view) {
        view->SetData(_context->ChoiceId, _context->Description, _context->AcceptDescription,
                      _context->DeclineDescription, _context->Image);
        completed();
    };
    LoadView<BattleChoiceView>({this, showOffer});
}

void BattleChoiceController::HandleDispatchAction(DBattleChoiceDecidedAction) {
    Close();
}

void BattleChoiceController::HandleDispatchAction(
    DBattleMsgAction<BattleUpdate::BattleChoiceAccepted> action) {
    CloseIfOffering(action.Msg->id());
}

void BattleChoiceController::HandleDispatchAction(DBattleMsgAction<BattleUpdate::BattleChoiceEnded> action) {
    CloseIfOffering(action.Msg->id());
}

/// An ended battle takes no more decisions: its offer would stay over the end's film, and an answer would go
/// to an engine that has stopped.
void BattleChoiceController::HandleDispatchAction(DBattleEndedAction) {
    Close();
}

void BattleChoiceController::CloseIfOffering(uint64_t choiceId) {
    // Messages about other choices leave this popup open, and _context is null if the cast failed.
    if (_context && _context->ChoiceId == choiceId) {
        Close();
    }
}

}  // namespace Taviolo
