/*
 * Loads the popup's view through a job, fills in its two texts from the context's localization
 * keys and animates it as it is shown. The view owns the pop-in tween and ends it both when hidden
 * and when shut down.
 */
#include "events/expedition/floor_select/expedition_info_popup_controller.h"

#include "app/kit/tween_util.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"

namespace Taviolo {

REGISTER_VIEW(ExpeditionInfoPopupView);
REGISTER_TYPE(ExpeditionInfoPopupController);

void ExpeditionInfoPopupView::SetData(const std::string& nameKey, const std::string& infoKey) {
    Fields().InfoText->SetText(_lm->Localize(infoKey));
    Fields().Title->SetText(_lm->Localize(nameKey));
}

void ExpeditionInfoPopupView::ViewShuttingDown() {
    KillTween(_popInSequence);
    APopupView::ViewShuttingDown();
}

void ExpeditionInfoPopupView::ViewShown() {
    APopupView::ViewShown();
    if (Fields().AnimationRoot) {
        // A pop-in left from an earlier showing is ended first, so that two tweens never work on
        // the same root.
        KillTween(_popInSequence);
        _popInSequence = TweenUtil::CreatePopInSequence(Fields().AnimationRoot);
        _popInSequence->Restart();
    }
}

void ExpeditionInfoPopupView::ViewHidden() {
    APopupView::ViewHidden();
    KillTween(_popInSequence);
}

void ExpeditionInfoPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    // A context of another type casts to null; without its keys there is nothing to show, so no
    // view is loaded.
    if (!_context) {
        Close();
        return;
    }
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({Weak{this}, [this](Action loaded) {
                   LoadView<ExpeditionInfoPopupView>(
                       {this, [this, loaded](const Ref<ExpeditionInfoPopupView>& view) {
                            _view = view;
                            _view->SetData(_context->NameKey, _context->InfoKey);
                            // Called after SetData, so the job ends with the texts already in
                            // place.
                            loaded();
                        }});
               }});
    jobs->Execute(completed);
}

void ExpeditionInfoPopupController::Shutdown() {
    APopupController::Shutdown();
}

}  // namespace Taviolo
