#include "framework/popups/popup_controller_registry.h"

#include "engine/core/lists.h"
#include "framework/features/i_feature_lock_controller.h"
#include "framework/jobs/job_executor.h"
#include "framework/popups/i_contextual_message_controller.h"
#include "framework/popups/popup_controller.h"

namespace Tessark {

void PopupControllerRegistry::Initialize() {
    _isShutdown = false;
    _dispatchSystem->Register(this);
}

void PopupControllerRegistry::Shutdown() {
    _isShutdown = true;
    for (const Ref<APopupController>& popup : std::exchange(_activePopups, {})) {
        Guarded([&] { popup->Shutdown(); });
    }
    // A popup still coming holds the answer of whoever opened it, and that may hold this registry: a restore
    // of the history answers through its job list. Nobody waits for them once the screen is left.
    // Their claims on the scrim go with them.
    std::exchange(_pendingInitializations, {}).clear();
    _dispatchSystem->Unregister(this);
    ReportActiveCount();
}

void PopupControllerRegistry::TickUpdate() {
    _iterationList = _activePopups;
    for (const Ref<APopupController>& popup : _iterationList) {
        if (!popup->IsShutdown()) {
            popup->TickUpdate();
        }
    }
    _iterationList.clear();
}

void PopupControllerRegistry::CloseAllPopups() {
    while (!_activePopups.empty()) {
        const Ref<APopupController> oldest = _activePopups.front();
        oldest->Close();
        // Its action does not come back here while this registry's registration is still pending.
        HandleDispatchAction(DPopupControllerAction{DPopupControllerAction::ActionType::Close, oldest});
    }
}

bool PopupControllerRegistry::CanShow(Type popupControllerType, bool showLockedMessage) {
    return _featureLockController->IsUnlocked(popupControllerType, showLockedMessage) &&
           !_contextualMessageController->IsCurrentMessageShowing();
}

bool PopupControllerRegistry::IsOpen(Type popupControllerType) const {
    return Lists::Any(_activePopups, [popupControllerType](const Ref<APopupController>& popup) {
        return popup->GetType() == popupControllerType;
    });
}

std::optional<std::vector<DPopupHistory>> PopupControllerRegistry::CreateHistoryFromActivePopups() const {
    if (_activePopups.empty()) {
        return std::nullopt;
    }
    std::vector<DPopupHistory> history;
    for (const Ref<APopupController>& popup : _activePopups) {
        if (popup->ShouldBeRestoredFromHistory()) {
            history.push_back({popup->GetType(), popup->GetCurrentContext()});
        }
    }
    return history;
}

void PopupControllerRegistry::Restore(const std::vector<DPopupHistory>& history, Action completed,
                                      bool restoreInSyncOrder) {
    if (history.empty()) {
        completed();
        return;
    }
    const auto executor = restoreInSyncOrder ? Ref<AJobExecutor>(New<SyncJobExecutor>())
                                             : Ref<AJobExecutor>(New<AsyncJobExecutor>());
    for (const DPopupHistory& entry : history) {
        executor->Add({this, [this, entry](Action reopened) {
                           Show(entry.ControllerType, reopened, entry.ContextOnExit, nullptr);
                       }});
    }
    executor->Execute(std::move(completed));
}

void PopupControllerRegistry::HandleDispatchAction(DPopupControllerAction action) {
    const bool isOpen = Lists::Contains(_activePopups, action.PopupController);
    if (action.Action != DPopupControllerAction::ActionType::Close || !isOpen) {
        return;
    }
    Guarded([&] { action.PopupController->Shutdown(); });
    Lists::Remove(_activePopups, action.PopupController);
    ReportActiveCount();
    // A popup closed before it was ready would leave its scrim up for good.
    FinishPendingInitialization(action.PopupController.Get());
}

void PopupControllerRegistry::HandleDispatchAction(DPopupRequestAction action) {
    Show(action.PopupControllerType, action.PopupInitializedCallback, action.Context, action.CanShow);
}

void PopupControllerRegistry::Show(Type popupControllerType, Action completed,
                                   const Ref<ITransitionContext>& context, const Predicate& canShow) {
    // A request can still arrive after the shutdown, from the dispatch that caused it.
    const bool isAllowed = !_isShutdown && (canShow ? canShow() : CanShow(popupControllerType, true));
    const Ref<APopupController> popup = isAllowed ? Instantiate(popupControllerType) : nullptr;
    if (!popup) {
        completed();
        return;
    }
    // It counts from its start: what waits for the popups to go must not slip in while it loads.
    ReportActiveCount();
    ScrimHold scrim;
    scrim.Take(_dispatchSystem.Get());
    _pendingInitializations.push_back(
        {Weak<APopupController>(popup), std::move(completed), std::move(scrim)});
    APopupController* const started = popup.Get();
    const bool isStarting = Guarded(
        [&] {
            popup->Initialize(context,
                              {Weak{this}, [this, started] { FinishPendingInitialization(started); }});
        },
        popupControllerType.FullName());
    if (!isStarting) {
        // It has failed as one whose view cannot load: closed, it lets go of its scrim and answers its
        // opener, where the scrim would otherwise stay up over the screen for good.
        HandleDispatchAction(DPopupControllerAction{DPopupControllerAction::ActionType::Close, popup});
    }
}

void PopupControllerRegistry::FinishPendingInitialization(APopupController* popup) {
    // A popup that has gone matches no entry.
    const auto pending = std::ranges::find_if(
        _pendingInitializations, [popup](const auto& entry) { return entry.Popup.Lock().Get() == popup; });
    if (pending == _pendingInitializations.end()) {
        return;
    }
    const Action completed = std::move(pending->Completed);
    ScrimHold scrim = std::move(pending->Scrim);
    _pendingInitializations.erase(pending);
    // Only this start's own claim goes: a scrim that a request or another popup still waits under stays.
    scrim.Release();
    ReportActiveCount();
    completed();
}

Ref<APopupController> PopupControllerRegistry::Instantiate(Type popupControllerType) {
    const Ref<APopupController> popup = popupControllerType.CanCreate()
                                            ? Cast<APopupController>(Scope().Instantiate(popupControllerType))
                                            : nullptr;
    if (!popup) {
        LogError("Error instantiating popup of type {0}", popupControllerType.FullName());
        return nullptr;
    }
    _activePopups.push_back(popup);
    return popup;
}

void PopupControllerRegistry::ReportActiveCount() {
    _dispatchSystem->Dispatch(DPopupsActiveAction{static_cast<int>(_activePopups.size())});
}

}  // namespace Tessark
