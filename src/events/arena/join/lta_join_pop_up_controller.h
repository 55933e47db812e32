#pragma once

#include "events/arena/model/lta_actions.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/popups/popup_controller.h"

namespace Serverproto {
class LtaService;
}

namespace Taviolo {

class EventDomainController;
class LtaJoinPopUpView;

/// What the player gives to enter a run of an arena, and how long the run still lasts; joins it, or leads
/// to where the entry fee is had.
struct DLtaJoinPopUpViewAction {
    enum class Type { EventInfo, Joined };

    Type ActionType{};
};

class LtaJoinPopUpController final : public APopupController, public Handles<DLtaJoinPopUpViewAction> {
public:
    struct Context : GameStateTransitionContext {
        explicit Context(LtaJoinContext joinContext) : JoinContext(std::move(joinContext)) {}

        LtaJoinContext JoinContext;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override {
        // An answer silenced by the shutdown never lifts the scrim.
        _requestScrim.Release();
        APopupController::Shutdown();
    }
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }
    void TickUpdate() override;

private:
    void HandleDispatchAction(DLtaJoinPopUpViewAction action) override;
    void Join();

    Inject<Serverproto::LtaService> _ltaService{this};
    Inject<EventDomainController> _eventDc{this};
    Ref<Context> _context;
    Ref<LtaJoinPopUpView> _view;
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
};

}  // namespace Taviolo
