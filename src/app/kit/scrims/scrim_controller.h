#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/dialogs/scrim_actions.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/dispatch/dispatch_system.h"

namespace Tessark::UI {
class ViewController;
}

namespace Taviolo {

class BackdropScrimView;
class LoadingScrimView;

/// Covers the screen while the player waits. A show without a holder stands until the next hide; each claim
/// (`ScrimHold`) stands until its own release. The loading scrim is up while either stands, so a hide from
/// one raiser never takes away the scrim that another is still waiting under. The backdrop is the same: a
/// claim that raised it keeps it up until the last such claim has gone, and then it fades out.
class ScrimController final
    : public Object,
      public Handles<DShowScrimAction, DHideScrimsAction, DTakeScrimAction, DReleaseScrimAction> {
public:
    /// Actions are heard only after `finished`, which also runs when a template cannot be had.
    void Initialize(Action finished);
    void Shutdown();
    bool IsShutdown() const { return _isShutdown; }

private:
    void HandleDispatchAction(DShowScrimAction action) override;
    void HandleDispatchAction(DHideScrimsAction action) override;
    void HandleDispatchAction(DTakeScrimAction action) override;
    void HandleDispatchAction(DReleaseScrimAction action) override;

    void ShowLoadingScrim(const DShowScrimAction& action);
    /// Hides the loading scrim unless a claim or a show without a holder still stands; then it keeps the
    /// label of the one that stands.
    void HideLoadingScrimUnlessHeld();
    bool IsBackdropHeld() const;

    template <class TView>
    void LoadScrim(Ref<TView>& scrim, Action finished);

    Inject<ViewController> _viewController{this};
    Inject<DispatchSystem> _dispatchSystem{this};

    Ref<LoadingScrimView> _loadingScrimView;
    Ref<BackdropScrimView> _backdropScrimView;
    struct Claim {
        uint64_t Holder = 0;
        DShowScrimAction Show;
    };
    /// Each standing claim, oldest first.
    std::vector<Claim> _claims;
    /// A show without a holder that no hide has answered yet.
    std::optional<DShowScrimAction> _shown;
    bool _isShutdown = false;
};

}  // namespace Taviolo
