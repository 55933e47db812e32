#pragma once

#include "battle/squad/squad_select_game_state.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/views/view_actions.h"
#include "social/pvp/model/social_pvp_actions.h"

namespace Tessark::UI {
class ViewController;
}

namespace Taviolo {

class SocialPvpLobbyView;

/// The friendly challenge's lobby over the squad screen: the opponent, the count-down to the invite's
/// expiry or to the battle, and the bolster. The squad screen's state makes, ticks and ends it.
class SocialPvpLobbyController
    : public Object,
      public Handles<DSocialPvpInviteStatusUpdatedDynamicMessageAction, DViewShownAction> {
public:
    virtual void Initialize(const Ref<SquadSelectGameState::SocialPvpContext>& context, Action completed);
    virtual void FinishFeatureInitialization();
    virtual void TickUpdate();
    virtual void Shutdown();
    bool IsShutdown() const { return _isShutdown; }

private:
    void HandleDispatchAction(DSocialPvpInviteStatusUpdatedDynamicMessageAction action) override;
    void HandleDispatchAction(DViewShownAction action) override;

    bool _isShutdown = false;
    Ref<SocialPvpLobbyView> _view;
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<UI::ViewController> _viewController{this};
};

}  // namespace Taviolo
