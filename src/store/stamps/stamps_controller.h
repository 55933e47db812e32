#pragma once

#include "framework/dialogs/scrim_hold.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/logging/log.h"
#include "framework/tessark.h"
#include "home/model/hud_actions.h"
#include "proto/serverproto.h"
#include "store/stamps/stamps_view.h"

namespace Serverproto {
class StoreService;
}

namespace Tessark {
class AccountPrefs;
class DispatchSystem;
namespace UI {
class ViewController;
}
}  // namespace Tessark

namespace Taviolo {

class HudController;
class StoreDomainController;

/// Asked of the store by the stamp card.
struct DStampsViewAction {
    enum class Type { PackOpening, StampReward };

    Type ActionType{};
    Message<Serverproto::StoreStampRewardInfo> StampReward{};
};

/// Shows the stamp card of a reward over the store: the stamps that a purchase has just earned, or the
/// player's progress. Its owner creates it through the container, and ticks and shuts it down. It hides while
/// the top bar is crowded.
class StampsController final : public Object,
                               public Loggable<LogCategory::Store>,
                               public Handles<DStampRewardDetailsAction, DHudItemsCount> {
public:
    /// The top bar hides the card from this many items on.
    static constexpr int MAX_HUD_ITEMS = 4;

    /// `finished` runs once the card's view has loaded.
    void Initialize(Action finished, const Message<Serverproto::StoreStampRewardInfo>& stampReward);
    void TickUpdate();
    void Shutdown();

    const Ref<StampsView>& View() const { return _view; }

private:
    void HandleDispatchAction(DStampRewardDetailsAction action) override;
    void HandleDispatchAction(DHudItemsCount action) override;
    void IsShowView(int hudItemsCount);

    Inject<UI::ViewController> _viewController{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<AccountPrefs> _accountPrefs{this};
    Inject<StoreDomainController> _storeDC{this};
    Inject<Serverproto::StoreService> _storeService{this};
    Inject<HudController> _hudController{this};

    Ref<StampsView> _view;
    bool _isShutdown = false;
    /// Holds the player's taps while a reward's details are on their way.
    ScrimHold _detailsScrim;
};

}  // namespace Taviolo
