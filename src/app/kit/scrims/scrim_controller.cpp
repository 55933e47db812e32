#include "app/kit/scrims/scrim_controller.h"

#include "app/kit/scrims/backdrop_scrim_view.h"
#include "app/kit/scrims/loading_scrim_view.h"
#include "framework/jobs/job_executor.h"
#include "framework/views/view_controller.h"

namespace Taviolo {

template <class TView>
void ScrimController::LoadScrim(Ref<TView>& scrim, Action finished) {
    const auto keepView = [member = &scrim, finished](const Ref<TView>& view) {
        *member = view;
        finished();
    };
    _viewController->Load<TView>({this, keepView}, {this, &ScrimController::IsShutdown}, false, nullptr,
                                 finished);
}

void ScrimController::Initialize(Action finished) {
    const auto loads = New<AsyncJobExecutor>();
    loads->Add({this, [this](Action loaded) { LoadScrim(_backdropScrimView, loaded); }});
    loads->Add({this, [this](Action loaded) { LoadScrim(_loadingScrimView, loaded); }});
    const auto start = [this, finished] {
        finished();
        if (_backdropScrimView && _loadingScrimView) {
            _dispatchSystem->Register(this);
        }
    };
    loads->Execute({this, start});
}

void ScrimController::Shutdown() {
    _isShutdown = true;
    _dispatchSystem->Unregister(this);
    _viewController->Release(std::exchange(_loadingScrimView, nullptr));
    _viewController->Release(std::exchange(_backdropScrimView, nullptr));
}

void ScrimController::HandleDispatchAction(DShowScrimAction action) {
    if (action.Backdrop()) {
        // A cover that is still fading out would otherwise vanish over the next change of screen.
        if (_backdropScrimView->IsHiding()) {
            _backdropScrimView->Show(false);
        }
        _backdropScrimView->ShowImmediately = true;
        _backdropScrimView->Show(true);
    }
    _loadingScrimView->ShowImmediately = action.Immediate();
    _loadingScrimView->HeavyScrim = action.Heavy();
    _loadingScrimView->SetLabelText(action.LabelText, action.LabelTextArg);
    _loadingScrimView->Show(true);
}

void ScrimController::HandleDispatchAction(DHideScrimsAction action) {
    _loadingScrimView->Show(false);
    if (action.HideImmediate) {
        _backdropScrimView->Show(false);
    } else if (_backdropScrimView->IsShowing() && !_backdropScrimView->IsHiding()) {
        _backdropScrimView->Hide();
    }
}

}  // namespace Taviolo
