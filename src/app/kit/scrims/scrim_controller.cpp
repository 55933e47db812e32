/*
 * Keeps one loading scrim and one backdrop in step with everyone who asks for cover. Dispatched
 * actions change three records, the claims, the single show without a holder and the standing
 * dialogs, and the views are then set from what those records say. Standing picks the look and
 * Words picks the label, and both pass over whatever has given way to a dialog. The handlers use
 * both views without a null check, so the controller registers for actions only once both have
 * loaded.
 */
#include "app/kit/scrims/scrim_controller.h"

#include <algorithm>

#include "app/kit/scrims/backdrop_scrim_view.h"
#include "app/kit/scrims/loading_scrim_view.h"
#include "framework/jobs/job_executor.h"
#include "framework/views/view_controller.h"

namespace Taviolo {

template <class TView>
void ScrimController::LoadScrim(Ref<TView>& scrim, Action finished) {
    // The captured pointer leads to one of the controller's own fields, which is filled when the
    // view arrives. A load that fails leaves that field null but still calls finished, so the job
    // ends either way.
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
        // Checked after finished, because that callback may itself shut the controller down and so
        // empty both fields.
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
    _claims.clear();
    _shown.reset();
    _dialogs.clear();
}

void ScrimController::HandleDispatchAction(DShowScrimAction action) {
    _shown = std::move(action);
    // Shows and claims draw on one counter, so Words can tell which came last. A second show
    // replaces the first, and one hide answers both.
    _shownOrder = ++_lastOrder;
    _shownGivenWay = false;
    ShowLoadingScrim(*_shown);
}

void ScrimController::ShowLoadingScrim(const DShowScrimAction& action) {
    if (action.Backdrop()) {
        RaiseBackdrop();
    }
    _loadingScrimView->ShowImmediately = action.Immediate();
    _loadingScrimView->HeavyScrim = action.Heavy();
    // The label is chosen from the records and not from the action, so callers must store their
    // show or claim before they come here.
    ShowWords();
    _loadingScrimView->Show(true);
}

void ScrimController::RaiseBackdrop() {
    // A cover that is still fading out would otherwise vanish over the next change of screen.
    if (_backdropScrimView->IsHiding()) {
        _backdropScrimView->Show(false);
    }
    // The backdrop comes up without delay or fade, whatever the action's Immediate says; that flag
    // sets only the loading scrim.
    _backdropScrimView->ShowImmediately = true;
    _backdropScrimView->Show(true);
}

void ScrimController::HandleDispatchAction(DHideScrimsAction action) {
    _shown.reset();
    _shownGivenWay = false;
    HideLoadingScrimUnlessHeld();
    // A claim that covers the screen keeps the backdrop through a hide; its own release takes it
    // down later.
    if (IsBackdropHeld()) {
        return;
    }
    if (action.HideImmediate) {
        _backdropScrimView->Show(false);
    } else if (_backdropScrimView->IsShowing() && !_backdropScrimView->IsHiding()) {
        _backdropScrimView->Hide();
    }
}

void ScrimController::HandleDispatchAction(DTakeScrimAction action) {
    // Holder 0 cannot claim, and a holder has one claim at most: a second take changes neither its
    // look nor its order.
    if (action.Holder == 0 || std::ranges::find(_claims, action.Holder, &Claim::Holder) != _claims.end()) {
        return;
    }
    _claims.push_back({.Holder = action.Holder, .Show = std::move(action.Show), .Order = ++_lastOrder});
    ShowLoadingScrim(_claims.back().Show);
}

void ScrimController::HandleDispatchAction(DReleaseScrimAction action) {
    const auto claim = std::ranges::find(_claims, action.Holder, &Claim::Holder);
    if (claim == _claims.end()) {
        return;
    }
    // Read before the erase, which destroys the claim that the iterator points to.
    const bool heldTheBackdrop = claim->Show.Backdrop();
    _claims.erase(claim);
    HideLoadingScrimUnlessHeld();
    // A show without a holder that raised it too keeps it until its hide.
    if (heldTheBackdrop && !IsBackdropRaised() && _backdropScrimView->IsShowing() &&
        !_backdropScrimView->IsHiding()) {
        _backdropScrimView->Hide();
    }
}

void ScrimController::HandleDispatchAction(DDialogStandsAction action) {
    const auto standing = std::ranges::find(_dialogs, action.Dialog);
    // A repeated report changes nothing. If dialog 7 is reported twice it is listed once, so a
    // single departure removes it.
    if (action.Stands == (standing != _dialogs.end())) {
        return;
    }
    if (action.Stands) {
        _dialogs.push_back(action.Dialog);
        if (_dialogs.size() == 1) {
            GiveWay();
        }
        return;
    }
    _dialogs.erase(standing);
    if (_dialogs.empty()) {
        ComeBack();
    }
}

void ScrimController::GiveWay() {
    // Only what stands now is marked. A claim or show that arrives while the dialog is up starts
    // unmarked, and so covers the screen at once.
    for (Claim& claim : _claims) {
        claim.GivenWay = true;
    }
    _shownGivenWay = _shown.has_value();
    _loadingScrimView->Show(false);
    if (_backdropScrimView->IsShowing() && !_backdropScrimView->IsHiding()) {
        _backdropScrimView->Hide();
    }
}

void ScrimController::ComeBack() {
    for (Claim& claim : _claims) {
        claim.GivenWay = false;
    }
    _shownGivenWay = false;
    const DShowScrimAction* const standing = Standing();
    if (!standing) {
        return;
    }
    // The newest look comes back; the backdrop too when an older claim still keeps it.
    ShowLoadingScrim(*standing);
    if (IsBackdropRaised()) {
        RaiseBackdrop();
    }
}

// The result points into _claims or _shown, so it must not be kept past a change to either. Any
// covering claim goes before the show, even when the show is newer.
const DShowScrimAction* ScrimController::Standing() const {
    const auto covering = std::ranges::find_if(_claims.rbegin(), _claims.rend(),
                                               [](const Claim& claim) { return !claim.GivenWay; });
    if (covering != _claims.rend()) {
        return &covering->Show;
    }
    return _shown && !_shownGivenWay ? &*_shown : nullptr;
}

bool ScrimController::IsBackdropHeld() const {
    return std::ranges::any_of(_claims,
                               [](const Claim& claim) { return !claim.GivenWay && claim.Show.Backdrop(); });
}

bool ScrimController::IsBackdropRaised() const {
    return IsBackdropHeld() || (_shown && !_shownGivenWay && _shown->Backdrop());
}

void ScrimController::HideLoadingScrimUnlessHeld() {
    const DShowScrimAction* const standing = Standing();
    if (!standing) {
        _loadingScrimView->Show(false);
        return;
    }
    // The scrim stays as it is; only the words of whoever still waits under it come back.
    ShowWords();
}

const DShowScrimAction* ScrimController::Words() const {
    const DShowScrimAction* words = nullptr;
    uint64_t newest = 0;
    for (const Claim& claim : _claims) {
        if (!claim.GivenWay && !claim.Show.LabelText.empty() && claim.Order > newest) {
            words = &claim.Show;
            newest = claim.Order;
        }
    }
    // The show competes by order here, unlike in Standing. With a worded claim of order 1 and a
    // show of order 2, newest is 1: the show's text wins if it has one, otherwise the claim's text
    // stays.
    if (_shown && !_shownGivenWay && !_shown->LabelText.empty() && _shownOrder > newest) {
        words = &*_shown;
    }
    return words;
}

void ScrimController::ShowWords() {
    const DShowScrimAction* const words = Words();
    _loadingScrimView->SetLabelText(words ? words->LabelText : std::string(),
                                    words ? words->LabelTextArg : std::nullopt);
}

}  // namespace Taviolo
