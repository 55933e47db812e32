#pragma once

#include <deque>
#include <string>

#include "framework/assets/asset_dependent_lifecycle_object.h"
#include "framework/dispatch/dispatch_handler.h"
#include "home/model/alert_text_actions.h"

namespace Tessark {
class DispatchSystem;
namespace UI {
class ViewController;
}
}  // namespace Tessark

namespace Taviolo {

class AlertTextView;

/// Shows the alert texts that are dispatched. A single one replaces whatever shows; those of a sequence wait
/// their turn.
class AlertTextController final : public Object,
                                  public IAssetDependentLifecycleObject,
                                  public Handles<DAlertTextAnimationCompletedAction, DAlertTextHideAction,
                                                 DAlertTextAction, DAlertTextSequenceAction> {
public:
    void Initialize(Action finished) override { LoadAssets(std::move(finished)); }
    void Shutdown() override;
    void LoadAssets(Action finished) override;
    void ReleaseAssets() override;
    bool IsShutdown() const { return _isShutdown; }

private:
    void HandleDispatchAction(DAlertTextAnimationCompletedAction action) override;
    void HandleDispatchAction(DAlertTextHideAction action) override;
    void HandleDispatchAction(DAlertTextAction action) override;
    void HandleDispatchAction(DAlertTextSequenceAction action) override;

    /// Hides the view when nothing is pending.
    void ShowNextPendingText();

    Inject<ViewController> _viewController{this};
    Inject<DispatchSystem> _dispatch{this};
    Ref<AlertTextView> _view;
    std::deque<std::string> _pendingTexts;
    DAlertTextViewConfig _sequenceConfig;
    bool _isShutdown = false;
};

}  // namespace Taviolo
