#pragma once

#include <string>

#include "framework/assets/asset_dependent_lifecycle_object.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/views/view_actions.h"
#include "gamedata/tables.h"
#include "player/model/player_actions.h"
#include "pve/campaign/model/campaign_actions.h"

namespace Tessark {
class DispatchSystem;
namespace UI {
class ViewController;
}
}  // namespace Tessark

namespace Taviolo {

class OutsideLinks;

class AppRatingView;
class ContextualMessageController;
class GamedataDomainController;

struct DAppRatingViewAction {
    enum class Type { Go, Cancel };

    Type ActionType{};
};

/// Asks once, right after the first win of one campaign battle, for a rating in the app's store. A player who
/// had already won it is never asked.
class AppRatingController final : public Object,
                                  public IAssetDependentLifecycleObject,
                                  public Handles<DCampaignFirstTimeCompletedAction, DPlayerChangeAction,
                                                 DAppRatingViewAction, UI::DViewAction> {
public:
    /// The app's package on the other store, whose page it then opens instead.
    static inline const std::string s_samsungBundleId = "com.taviolo.game.samsung";

    void Initialize(Action finished) override;
    void Shutdown() override;
    void LoadAssets(Action finished) override { finished(); }
    void ReleaseAssets() override {}

    /// Whether the identifier names the battle after which the prompt is asked for. A negative index of the
    /// trigger names no battle.
    static bool CampaignIdentifierTriggersAppRating(const Gamedata::AppRatingData& trigger,
                                                    const Serverproto::CampaignIdentifier& identifier);

    bool IsReadyToShowAppRatingPrompt() const;
    void ShowAppRatingPrompt();

private:
    void HandleDispatchAction(DCampaignFirstTimeCompletedAction action) override;
    void HandleDispatchAction(DPlayerChangeAction action) override;
    void HandleDispatchAction(DAppRatingViewAction action) override;
    /// The back key on the prompt declines it, as its close button does.
    void HandleDispatchAction(UI::DViewAction action) override;

    bool IsShutdown() const { return _isShutdown; }
    void OpenStorePage();

    /// While the prompt's template loads.
    ScrimHold _loadScrim;
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<OutsideLinks> _outsideLinks{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<ViewController> _viewController{this};
    Inject<ContextualMessageController> _contextualMessageController{this};
    Ref<AppRatingView> _view;
    bool _readyToShowAppRatingPrompt = false;
    bool _isShutdown = false;
};

}  // namespace Taviolo
