#pragma once

#include "framework/dispatch/dispatch_system.h"
#include "home/model/title_actions.h"

namespace Taviolo {

/// Waits for the title screen to open on the tutorial battle, and then deals the cards.
class TutorialBattleController final : public Object, public Handles<DTitleViewAction> {
public:
    explicit TutorialBattleController(Action showCards) : _showCards(std::move(showCards)) {}

    void Initialize() { _dispatch->Register(this); }
    void Shutdown() { _dispatch->Unregister(this); }
    bool TitleWasDismissed() const { return _titleWasDismissed; }

private:
    void HandleDispatchAction(DTitleViewAction action) override;

    Inject<DispatchSystem> _dispatch{this};

    Action _showCards;
    bool _titleWasDismissed = false;
};

}  // namespace Taviolo
