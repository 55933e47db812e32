/*
 * Shows the popup for one raid enemy: it finds the gamedata entry whose boss is the unit named in
 * the transition context, loads the view and hands it that entry. The controller passes itself to
 * the view as owner; the rows send it back with each tap, which is how the dispatch handler knows
 * its own list. The load scrim is held from Initialize until InitComplete or Shutdown.
 */
#include "events/raid/aura/raid_details_aura_popup_controller.h"

#include "events/raid/aura/raid_details_aura_popup_view.h"
#include "framework/jobs/job_executor.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "units/details/unit_details_game_state.h"
#include "units/model/card_list_actions.h"

namespace Taviolo {

REGISTER_TYPE(RaidDetailsAuraPopupController);

void RaidDetailsAuraPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _enemyDetailsContext = Cast<EnemyDetailsContext>(context);
    _loadScrim.Take(_dispatchSystem.Get());
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({Weak{this}, &RaidDetailsAuraPopupController::GetRaidInfo});
    jobs->Add({Weak{this}, &RaidDetailsAuraPopupController::LoadRaidView});
    jobs->Execute({this, [this, completed] { InitComplete(completed); }});
}

// Takes the first entry whose boss matches. Without constants, context or a match, _raidInfo stays
// null and finished still runs, since InitComplete waits on it.
void RaidDetailsAuraPopupController::GetRaidInfo(Action finished) {
    const Gamedata::RaidConstants* constants = _gamedataDC->GetRaidConstants();
    if (constants != nullptr && _enemyDetailsContext) {
        for (const Gamedata::RaidInfo* info : List(constants->RaidInfo())) {
            if (info->Boss() == _enemyDetailsContext->unitDefinitionID) {
                _raidInfo = info;
                break;
            }
        }
    }
    finished();
}

void RaidDetailsAuraPopupController::LoadRaidView(Action finished) {
    LoadView<RaidDetailsAuraPopupView>({this, [this, finished](const Ref<RaidDetailsAuraPopupView>& view) {
                                            _view = view;
                                            finished();
                                        }});
}

void RaidDetailsAuraPopupController::InitComplete(Action completed) {
    if (_view) {
        _view->Initialize(_raidInfo, Ref<Object>(this));
    }
    _loadScrim.Release();
    completed();
}

// Taps from other unit lists arrive here too, so the owner must be the object given to the view in
// InitComplete.
void RaidDetailsAuraPopupController::HandleDispatchAction(DUnitListItemAction action) {
    if (action.OwnerIdentifier != Ref<Object>(this) ||
        action.Type != DUnitListItemAction::ActionType::Clicked) {
        return;
    }
    EnterState<UnitDetailsGameState>(
        New<UnitDetailsGameState::Context>(_playerDC->Player()->id(), action.UnitDefinitionId));
}

void RaidDetailsAuraPopupController::Shutdown() {
    // Covers a popup closed while still loading.
    _loadScrim.Release();
    _dispatchSystem->Unregister(this);
    APopupController::Shutdown();
}

}  // namespace Taviolo
