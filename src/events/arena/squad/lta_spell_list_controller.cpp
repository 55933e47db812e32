/*
 * Runs the arena's spell picker on top of the shared one: it loads its own view, hands that view
 * the arena once the shared start-up has called back, and closes when an action from the units and
 * rewards tabs calls for it.
 */
#include "events/arena/squad/lta_spell_list_controller.h"

namespace Taviolo {

REGISTER_TYPE(LtaSpellListController);
REGISTER_VIEW(LtaSpellListView);

void LtaSpellListController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    const auto lta = Cast<LtaSpellListContext>(context);
    // The arena is set from the callback because LoadSpellListView has to fill _view first. A
    // context of another type leaves the view without an arena, yet `completed` still runs.
    SpellListController::Initialize(context, {this, [this, lta, completed] {
                                                  if (lta && _view) {
                                                      _view->SetData(lta->LimitedTimeArenaData);
                                                  }
                                                  if (completed) {
                                                      completed();
                                                  }
                                              }});
}

void LtaSpellListController::LoadSpellListView(Callback<void(Ref<SpellListView>)> viewLoadedCallback) {
    LoadView<LtaSpellListView>({this, [this, viewLoadedCallback](const Ref<LtaSpellListView>& view) {
                                    _view = view;
                                    viewLoadedCallback(view);
                                }});
}

void LtaSpellListController::HandleDispatchAction(DLtaUnitsRewardsTabViewAction action) {
    if (LtaUnitsRewardsTabRules::ClosesSpellPicker(action.ActionType)) {
        Close();
    }
}

}  // namespace Taviolo
