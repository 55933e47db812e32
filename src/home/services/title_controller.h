#pragma once

#include "framework/assets/asset_downloader.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/views/view_actions.h"
#include "home/model/title_actions.h"

namespace Tessark {
class DispatchSystem;
class LocalizationManager;
class SharedPrefs;
}  // namespace Tessark

namespace Tessark::UI {
class ViewController;
}

namespace Taviolo {

class SystemDialogManager;
class TitleView;

enum class TitleInitialState { PlayIntroCinematic, StartOnCaseWithoutIntro, StandaloneIntroCinematic };

/// Owns the title screen while the app starts, and shuts itself down once the case has opened.
class TitleController final : public Object,
                              public Handles<DTutorialAssetsDownloadCompletedAction, DTitleViewAction,
                                             DHideTitleViewAction, DViewAction> {
public:
    /// Loads the view, hidden. It may be called again after `Shutdown`.
    void Initialize(Action completed);
    void Shutdown();
    void Show(TitleInitialState initialState);

    /// Tells the first screen that it comes from the title.
    bool IsActive() const { return !_isShutdown; }

private:
    void HandleDispatchAction(DTutorialAssetsDownloadCompletedAction action) override;
    void HandleDispatchAction(DTitleViewAction action) override;
    void HandleDispatchAction(DHideTitleViewAction action) override;
    /// The back key at the title, past its film, asks whether to quit, as it does at home.
    void HandleDispatchAction(DViewAction action) override;

    bool IsShutdown() const { return _isShutdown; }

    Inject<ViewController> _viewController{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<SharedPrefs> _sharedPrefs{this};
    Inject<SystemDialogManager> _dialogManager{this};
    Inject<LocalizationManager> _lm{this};
    Ref<TitleView> _view;
    bool _isShutdown = true;
};

}  // namespace Taviolo
