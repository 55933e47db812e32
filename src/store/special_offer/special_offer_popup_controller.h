#pragma once

#include "framework/dispatch/dispatch_handler.h"
#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"
#include "store/model/store_actions.h"

namespace Taviolo {

class GamedataDomainController;
class SpecialOfferPopupView;
class StoreDomainController;

/// The popup that advertises one special offer over the current screen, with the store's own tile. Buying or
/// inspecting the offer leads into the store; closing the popup in any way marks the offer seen.
class SpecialOfferPopupController final : public APopupController, public Handles<DStoreItemAction> {
public:
    struct Context : ITransitionContext {
        explicit Context(Message<Serverproto::StoreItem> storeItem) : StoreItem(std::move(storeItem)) {}

        Message<Serverproto::StoreItem> StoreItem;
    };

    static constexpr uint32_t GEMS_SUBSCRIPTION_PACK_TYPE = 4;
    static constexpr uint32_t HYPER_DRIVE_BUNDLE_PACK_TYPE = 9;

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void TickUpdate() override;
    void Shutdown() override;
    bool ShouldBeRestoredFromHistory() const override { return false; }

private:
    void HandleDispatchAction(DStoreItemAction action) override;

    Inject<StoreDomainController> _storeDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};

    Message<Serverproto::StoreItem> _storeItem;
    Ref<SpecialOfferPopupView> _offerView;
};

}  // namespace Taviolo
