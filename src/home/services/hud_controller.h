#pragma once

#include "framework/assets/asset_dependent_lifecycle_object.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/states/transition_context.h"
#include "home/model/hud_actions.h"
#include "home/model/hud_config.h"

namespace Tessark {
class DispatchSystem;
class GameStateMachine;
namespace UI {
class ViewController;
}
}  // namespace Tessark

namespace Taviolo {

class DeepLinkHandler;
class GamedataDomainController;
class HudView;

/// Owns the top bar: sets it up for each screen, and leads from its buttons and slots to where they go.
class HudController final : public Object,
                            public IAssetDependentLifecycleObject,
                            public Handles<DHudViewAction, DHudInputEnabledAction, DHudItemComponentAction,
                                           DHudShowAction, DHudHideAction> {
public:
    /// What a tap on a slot does that leads nowhere else.
    enum class ItemClickOverride { None, ShowItemDetails };

    void Initialize(Action finished) override;
    void Shutdown() override;
    void LoadAssets(Action finished) override;
    void ReleaseAssets() override;
    bool IsShutdown() const { return _isShutdown; }

    // These do nothing while the view is not loaded.
    void Configure(const DHudConfig& config);
    void Show(bool show);
    void PlayTitleAnimations();
    int GetHudShownItemsCount() const;

    void SetItemClickOverride(ItemClickOverride itemClickOverride) { _itemClickOverride = itemClickOverride; }

private:
    void HandleDispatchAction(DHudViewAction action) override;
    void HandleDispatchAction(DHudInputEnabledAction action) override;
    void HandleDispatchAction(DHudItemComponentAction action) override;
    void HandleDispatchAction(DHudShowAction action) override;
    void HandleDispatchAction(DHudHideAction action) override;

    template <class State>
    void EnterState(const Ref<ITransitionContext>& context);
    void ShowItemDetails(uint64_t itemId);

    Inject<GameStateMachine> _gameStateMachine{this};
    Inject<DispatchSystem> _dispatch{this};
    Inject<ViewController> _viewController{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<DeepLinkHandler> _deepLinkHandler{this};
    Ref<HudView> _view;
    ItemClickOverride _itemClickOverride = ItemClickOverride::None;
    bool _isShutdown = false;
};

}  // namespace Taviolo
