#pragma once

#include "engine/ui/canvas_group.h"
#include "framework/popups/popup_view.h"
#include "proto/serverproto.h"

namespace Engine {
class TweenSequence;
}

namespace Taviolo {

class StoreItemWidget;

/// One special offer in the store's own tile, medium or large by the offer's size.
class SpecialOfferPopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<CanvasGroup>, SpecialOfferRoot);
        SERIALIZED(Ref<CanvasGroup>, MediumRoot);
        SERIALIZED(Ref<StoreItemWidget>, SpecialOfferItem);
        SERIALIZED(Ref<StoreItemWidget>, MediumItem);
    };

    /// Once: a second call while a tile shows does nothing.
    void SetData(const Message<Serverproto::StoreItem>& storeItem);
    void TickUpdate();

    const Ref<StoreItemWidget>& ActiveItemWidget() const { return _activeItemWidget; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    Ref<StoreItemWidget> _activeItemWidget;
    Ref<TweenSequence> _popInSequence;
};

}  // namespace Taviolo
