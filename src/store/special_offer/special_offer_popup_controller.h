#pragma once

#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The popup that advertises one special offer.
class SpecialOfferPopupController final : public APopupController {
public:
    struct Context : ITransitionContext {
        explicit Context(Message<Serverproto::StoreItem> storeItem) : StoreItem(std::move(storeItem)) {}

        Message<Serverproto::StoreItem> StoreItem;
    };
};

}  // namespace Taviolo
