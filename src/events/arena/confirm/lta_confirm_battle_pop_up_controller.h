#pragma once

#include "events/arena/model/lta_actions.h"
#include "framework/popups/popup_controller.h"

namespace Taviolo {

class LtaConfirmBattlePopUpView;

/// Asks before gems pay for an arena refresh, or for the battle that follows it; with too few gems, it
/// leads to where more are sold.
class LtaConfirmBattlePopUpController final : public APopupController,
                                              public Handles<DLtaConfirmBattlePopUpViewAction> {
public:
    struct Context : GameStateTransitionContext {
        Context(LtaUnitsRefreshContext refreshContext, Message<Serverproto::LimitedTimeArena> arena,
                LtaStaminaPurchaseWithGemsAttemptContext gemPurchaseAttemptContext)
            : RefreshContext(std::move(refreshContext)),
              LimitedTimeArena(std::move(arena)),
              GemPurchaseAttemptContext(gemPurchaseAttemptContext) {}

        LtaUnitsRefreshContext RefreshContext;
        Message<Serverproto::LimitedTimeArena> LimitedTimeArena;
        LtaStaminaPurchaseWithGemsAttemptContext GemPurchaseAttemptContext;
    };

    bool ShouldBeRestoredFromHistory() const override { return false; }
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    Ref<ITransitionContext> GetCurrentContext() override { return _currentContext; }

private:
    void HandleDispatchAction(DLtaConfirmBattlePopUpViewAction action) override;

    Ref<Context> _currentContext;
    Ref<LtaConfirmBattlePopUpView> _view;
};

}  // namespace Taviolo
