/*
 * Declares the view for possible drops, with a ranked and a plain form of SetData. The ranked form
 * derives the title and chest image, then delegates to the plain one. SetImage is separate, so a
 * custom texture can be added after the data.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "player/item_details/item_conversion_popup_controller.h"
#include "player/model/item_actions.h"
#include "proto/serverproto.h"

namespace Taviolo {

class GamedataDomainController;
class InventoryItemListItem;
class LootTableInfoListItem;

/// What a chest or a reward tier can drop.
class LootTableInfoPopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED_OPTIONAL(Ref<RectTransform>, PopupRoot);
        // Resized only together with PopupRoot; if either is missing, SetData leaves the layout
        // alone.
        SERIALIZED_OPTIONAL(Ref<RectTransform>, ResizingWindowRoot);
        // Optional: without it the popup appears with no pop-in.
        SERIALIZED_OPTIONAL(Ref<CanvasGroup>, TweenRoot);
        SERIALIZED(Ref<Label>, TitleLabel);
        SERIALIZED(Ref<SceneObject>, ChanceDropsRoot);
        SERIALIZED(Ref<WrappedScrollRect>, ChanceDropsScrollRect);
        SERIALIZED(Ref<Label>, ChangeTitle);
        // Exactly one of the three ranked images is activated by the ranked SetData, and none by
        // the plain one.
        SERIALIZED(Ref<SceneObject>, ChestImageRank1);
        SERIALIZED(Ref<SceneObject>, ChestImageRank2);
        SERIALIZED(Ref<SceneObject>, ChestImageRank3);
        SERIALIZED(Ref<RawImage>, CustomImage);
        SERIALIZED_OPTIONAL(Ref<Label>, Description);
    };

    void SetData(std::vector<Message<Serverproto::ItemCountRange>> details, int32_t currentRank,
                 std::string_view tierNameLocKey);
    void SetData(std::vector<Message<Serverproto::ItemCountRange>> details, std::string_view title);
    void SetImage(std::string_view assetPath);

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;

private:
    // Owned by the view; its size sets the row count and decides whether ChanceDropsRoot is shown.
    std::vector<Message<Serverproto::ItemCountRange>> _details;
    Ref<TweenSequence> _popIn;
};

}  // namespace Taviolo
