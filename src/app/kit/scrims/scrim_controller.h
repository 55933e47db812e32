#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/dialogs/dialog_stands_action.h"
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
/// claim that raised it keeps it up until the last such claim has gone, and then it fades out. While a dialog
/// of a screen stands, what stood before it gives way, so that the player can answer it; it comes back when
/// the last such dialog has gone, for whatever still stands then.
class ScrimController final : public Object,
                              public Handles<DShowScrimAction, DHideScrimsAction, DTakeScrimAction,
                                             DReleaseScrimAction, DDialogStandsAction> {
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
    void HandleDispatchAction(DDialogStandsAction action) override;

    void ShowLoadingScrim(const DShowScrimAction& action);
    void RaiseBackdrop();
    /// The look of what covers the screen now: the newest claim that has not given way, else the show
    /// without a holder; none when nothing does.
    const DShowScrimAction* Standing() const;
    /// Hides the loading scrim unless a claim or a show without a holder still stands; then it keeps the
    /// words of whoever still waits under it.
    void HideLoadingScrimUnlessHeld();
    /// The newest of what covers the screen that has words, for as long as it stands: one that came later
    /// without words, such as the request that a video's reward sends, or a change of screen, takes the
    /// player's taps but does not take away what the player is told to wait for. None when nothing has words.
    const DShowScrimAction* Words() const;
    void ShowWords();
    /// Whether a claim that has not given way, or a show without a holder, keeps the backdrop up.
    bool IsBackdropHeld() const;
    bool IsBackdropRaised() const;
    /// What stands gives way to the dialog that has come, and comes back when the last has gone.
    void GiveWay();
    void ComeBack();

    template <class TView>
    void LoadScrim(Ref<TView>& scrim, Action finished);

    Inject<ViewController> _viewController{this};
    Inject<DispatchSystem> _dispatchSystem{this};

    Ref<LoadingScrimView> _loadingScrimView;
    Ref<BackdropScrimView> _backdropScrimView;
    struct Claim {
        uint64_t Holder = 0;
        DShowScrimAction Show;
        /// It stood when a dialog came, and does not cover the screen until the last has gone.
        bool GivenWay = false;
        /// When it came, against the other claims and the shows without a holder.
        uint64_t Order = 0;
    };
    /// Each standing claim, oldest first.
    std::vector<Claim> _claims;
    /// A show without a holder that no hide has answered yet.
    std::optional<DShowScrimAction> _shown;
    bool _shownGivenWay = false;
    uint64_t _shownOrder = 0;
    uint64_t _lastOrder = 0;
    /// The dialogs that stand, by who shows them.
    std::vector<uint64_t> _dialogs;
    bool _isShutdown = false;
};

}  // namespace Taviolo
