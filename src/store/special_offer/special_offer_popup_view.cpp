/*
 * Shows one store offer in one of two tiles that the layout already holds, chosen by the size the
 * offer asks for. SetData picks the tile, fills it, reveals its root and starts the pop-in. The
 * rest hangs on _activeItemWidget: once it is set, ticks go to it and shutdown closes it before
 * the base view.
 */
#include "store/special_offer/special_offer_popup_view.h"

#include "app/kit/tween_util.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/rect_transform.h"
#include "store/model/store_data.h"
#include "store/widgets/store_item_widget.h"

namespace Taviolo {

namespace {

/// The window around the medium tile: the tile and its margins, the popup's padding, header and frame.
constexpr Vector2 MEDIUM_WINDOW_SIZE{760, 880};

}  // namespace

REGISTER_VIEW(SpecialOfferPopupView);

void SpecialOfferPopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    // Both roots stay hidden until SetData reveals one, so the tile that isn't chosen never shows.
    Fields().SpecialOfferRoot->GetSceneObject()->SetActive(false);
    Fields().MediumRoot->GetSceneObject()->SetActive(false);
}

void SpecialOfferPopupView::SetData(const Message<Serverproto::StoreItem>& storeItem) {
    if (_activeItemWidget) {
        return;
    }
    auto& fields = Fields();
    Ref<CanvasGroup> root;
    bool isSpecialOffer = false;
    switch (storeItem->popup_item_size()) {
        case Serverproto::MEDIUM_STORE_ITEM_SIZE:
            root = fields.MediumRoot;
            _activeItemWidget = fields.MediumItem;
            // The window is cut for the wide tile; a medium tile gets one of its own width.
            if (const auto window = GetSceneObject()->GetTransform()->FindDescendant("Window")) {
                // A missing window or RectTransform only skips the resize; the tile is shown
                // regardless.
                if (const auto rect = window->GetComponent<RectTransform>()) {
                    rect->SetSizeDelta(MEDIUM_WINDOW_SIZE);
                }
            }
            break;
        case Serverproto::SPECIAL_OFFER_STORE_ITEM_SIZE:
        case Serverproto::HYPER_DRIVE:
            root = fields.SpecialOfferRoot;
            _activeItemWidget = fields.SpecialOfferItem;
            isSpecialOffer = true;
            break;
        default:
            LogError("Can't show special offer, invalid item size");
            // Leaves before a widget is chosen, so both roots stay hidden and a later call with a
            // supported size still works.
            return;
    }
    _activeItemWidget->Initialize(WidgetDependencies(), this);
    _activeItemWidget->SetData(New<StoreItemData>(storeItem), isSpecialOffer, true);
    ShowsToActOn("offer", std::to_string(storeItem->id()));
    // Revealed only now that the tile has its data, so the layout's own content doesn't flash up
    // first.
    root->GetSceneObject()->SetActive(true);
    if (_popInSequence) {
        _popInSequence->Kill();
    }
    _popInSequence = TweenUtil::CreatePopInSequence(root);
}

void SpecialOfferPopupView::TickUpdate() {
    if (_activeItemWidget) {
        _activeItemWidget->TickUpdate();
    }
}

void SpecialOfferPopupView::ViewShuttingDown() {
    // The tween works on the root's canvas group, so it is stopped before the view is taken down.
    if (_popInSequence) {
        _popInSequence->Kill();
        _popInSequence = nullptr;
    }
    if (_activeItemWidget) {
        _activeItemWidget->Shutdown();
    }
    _activeItemWidget = nullptr;
    APopupView::ViewShuttingDown();
}

}  // namespace Taviolo
