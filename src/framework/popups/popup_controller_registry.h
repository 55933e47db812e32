#pragma once

#include <optional>
#include <vector>

#include "framework/dialogs/scrim_hold.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/logging/log.h"
#include "framework/popups/popup_actions.h"

namespace Tessark {

class DispatchSystem;
class IContextualMessageController;
class IFeatureLockController;

/// The open popups of one feature. It serves every `DPopupRequestAction` while that feature lives; a request
/// that may not open now is dropped.
class PopupControllerRegistry final : public Object,
                                      public Handles<DPopupControllerAction, DPopupRequestAction>,
                                      public Loggable<LogCategory::Popup> {
public:
    void Initialize();
    void Shutdown();
    void TickUpdate();
    void CloseAllPopups();

    /// True when the popup's feature is unlocked and no contextual message is showing.
    bool CanShow(Type popupControllerType, bool showLockedMessage);
    /// True while a popup of that type is open or still starting.
    bool IsOpen(Type popupControllerType) const;

    /// None when no popup is open.
    std::optional<std::vector<DPopupHistory>> CreateHistoryFromActivePopups() const;

    /// Reopens the popups, all at once or each when the one before is ready.
    void Restore(const std::vector<DPopupHistory>& history, Action completed, bool restoreInSyncOrder);

private:
    void HandleDispatchAction(DPopupControllerAction action) override;
    void HandleDispatchAction(DPopupRequestAction action) override;

    void Show(Type popupControllerType, Action completed, const Ref<ITransitionContext>& context,
              const Predicate& canShow);
    Ref<APopupController> Instantiate(Type popupControllerType);
    /// Ends a popup's pending start once: when it reports ready, or when it closes before that.
    void FinishPendingInitialization(APopupController* popup);
    void ReportActiveCount();

    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<IFeatureLockController> _featureLockController{this};
    Inject<IContextualMessageController> _contextualMessageController{this};

    /// Oldest first.
    std::vector<Ref<APopupController>> _activePopups;
    std::vector<Ref<APopupController>> _iterationList;
    /// A popup still starting, with the answer of whoever opened it and the registry's own claim on the
    /// scrim, which its start lets go of and no other hide can take away.
    struct PendingInitialization {
        Weak<APopupController> Popup;
        Action Completed;
        ScrimHold Scrim;
    };
    /// Oldest first.
    std::vector<PendingInitialization> _pendingInitializations;
    bool _isShutdown = false;
};

}  // namespace Tessark
