/*
 * Lays out the campaign info popup for its controller, which calls SetData when the view has
 * loaded and later points the guide at SeekerAnchor.
 */
#pragma once

#include <vector>

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "framework/popups/popup_view.h"
#include "gamedata/tables.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

/// The rules of a campaign: lines of text, and icons with a label each.
class CampaignInfoPopupView final : public APopupView {
public:
    // One slot of the layout; SetData switches Root on or off to show or hide it.
    struct Icon {
        SERIALIZED(Ref<SceneObject>, Root);
        SERIALIZED(Ref<RawImage>, Image);
        SERIALIZED(Ref<Label>, Text);
    };

    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, Title);
        SERIALIZED(Ref<SceneObject>, IconsContent);
        SERIALIZED(Ref<SceneObject>, NoIconsContent);
        SERIALIZED(Ref<Label>, IconsText);
        // Its length sets how many icons can be shown; further ones in the game data are left out.
        SERIALIZED(std::vector<Icon>, Icons);
        SERIALIZED(Ref<RectTransform>, SeekerAnchor);
        SERIALIZED(Ref<CanvasGroup>, AnimationRoot);
    };

    void SetData(const Gamedata::Campaign& campaign);
    Ref<RectTransform> SeekerAnchor() const { return Fields().SeekerAnchor; }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;
    void ViewHidden() override;

private:
    // One for each entry of Icons, in the same order.
    std::vector<Ref<SingleAssetRegistry>> _iconRegistries;
    // Null until the first showing.
    Ref<TweenSequence> _popIn;
};

}  // namespace Taviolo
