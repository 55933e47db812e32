/*
 * Opens a popup by running its data fetch, its view load and the dialogs' set-up as jobs of one
 * executor, and decides only in the final callback whether to show or close it. The guard reuses
 * the same fetch and fill steps to refresh a popup that is already open.
 */
#include "social/club_war/a_club_war_popup_controller.h"

#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "framework/jobs/job_executor.h"
#include "framework/popups/popup_view.h"

namespace Taviolo {

void AClubWarPopupController::Open(Action completed, std::string failure, Callback<void(Action)> loadView) {
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({Weak{this}, [this](Action done) { Fetch(done); }});
    jobs->Add(std::move(loadView));
    jobs->Add({Weak{this}, [this](Action done) { _dialogManager->Initialize(done); }});
    jobs->Execute({this, [this, completed, failure] {
                       if (HasData() && _view) {
                           PopulateView();
                           _view->Show(true);
                           completed();
                           return;
                       }
                       // Reached when the data or the view is missing. The caller's `completed`
                       // runs before `Close`, so the opener is never left waiting on a popup that
                       // is going away.
                       LogError(failure);
                       completed();
                       Close();
                   }});
}

UnansweredCallGuard& AClubWarPopupController::Guard() {
    // Built on first use, so a popup that never asks for the guard has none, and `Shutdown` has to
    // check.
    if (!_guard) {
        _guard = Scope().Instantiate<UnansweredCallGuard>();
        _guard->SetRead({Weak{this}, &AClubWarPopupController::FetchAgain});
    }
    return *_guard;
}

void AClubWarPopupController::FetchAgain(const Callback<void(bool)>& finished) {
    Fetch({this, [this, finished] {
               const bool isRead = HasData();
               if (isRead && _view) {
                   PopulateView();
               }
               // Reports the data alone: true even when there was no view to fill.
               finished(isRead);
           }});
}

void AClubWarPopupController::Shutdown() {
    if (_guard) {
        _guard->Shutdown();
    }
    _dialogManager->Shutdown();
    APopupController::Shutdown();
}

void AClubWarPopupController::TickUpdate() {
    APopupController::TickUpdate();
    _dialogManager->TickUpdate();
}

}  // namespace Taviolo
