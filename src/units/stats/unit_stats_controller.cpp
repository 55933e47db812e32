/*
 * Shows one unit's stats in a popup. Initialize runs three jobs through one executor: load and
 * fill the view, and start the two controllers for stat descriptions and role details. The
 * caller's completion is handed to the executor as its final step. Those two controllers are then
 * ticked and shut down from here, ahead of the base popup.
 */
#include "units/stats/unit_stats_controller.h"

#include "framework/jobs/job_executor.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "units/stats/unit_stats_view.h"
#include "units/widgets/unit_role_detail_controller.h"
#include "units/widgets/unit_stats_description_controller.h"

namespace Taviolo {

REGISTER_TYPE(UnitStatsController);

void UnitStatsController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    if (!_context) {
        // The completion is called on this path too, so that a caller waiting for it goes on
        // although the popup closes.
        LogError("No context for the unit stats popup");
        Close();
        completed();
        return;
    }
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({Weak{this}, [this](Action done) {
                   LoadView<UnitStatsView>({this, [this, done](const Ref<UnitStatsView>& view) {
                                                // The job reports done only after filling, so the
                                                // popup is not announced with empty labels.
                                                FillView(view);
                                                done();
                                            }});
               }});
    jobs->Add({Weak{this}, [this](Action done) { _statsDescriptionController->Initialize(done); }});
    jobs->Add({Weak{this}, [this](Action done) { _roleDetailController->Initialize(done); }});
    jobs->Execute({this, [completed] { completed(); }});
}

void UnitStatsController::FillView(const Ref<UnitStatsView>& view) {
    // The branches reach different overloads: a message by reference, or a definition pointer,
    // which may be null because the view reads it through OrEmpty.
    if (const Message<Serverproto::Unit> unit = _playerDC->GetUnit(_context->UnitId)) {
        view->SetUnit(*unit);
    } else {
        view->SetUnit(_gamedataDC->GetUnitDefinition(_context->UnitId));
    }
}

void UnitStatsController::Shutdown() {
    _statsDescriptionController->Shutdown();
    _roleDetailController->Shutdown();
    APopupController::Shutdown();
}

void UnitStatsController::TickUpdate() {
    _statsDescriptionController->TickUpdate();
    _roleDetailController->TickUpdate();
    APopupController::TickUpdate();
}

}  // namespace Taviolo
