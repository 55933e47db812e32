#include "social/club_war/a_club_war_popup_controller.h"

#include "app/kit/dialogs/dialog_manager.h"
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
                       LogError(failure);
                       completed();
                       Close();
                   }});
}

void AClubWarPopupController::Shutdown() {
    _dialogManager->Shutdown();
    APopupController::Shutdown();
}

void AClubWarPopupController::TickUpdate() {
    APopupController::TickUpdate();
    _dialogManager->TickUpdate();
}

}  // namespace Taviolo
