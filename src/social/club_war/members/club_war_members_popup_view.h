/*
 * Declares a popup view that keeps the member rows itself and lends them to a scrolling list by
 * index.
 */
#pragma once

#include <vector>

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"

namespace Taviolo {

class ClubWarDomainController;
class PlayerListItem;
class PlayerListItemData;
class UiColorPalette;

/// The list of the members signed up for the war, and how many more the club needs.
class ClubWarMembersPopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<WrappedScrollRect>, MembersScrollRect);
        SERIALIZED(Ref<Taviolo::UiColorPalette>, ColorPalette);
        SERIALIZED(Ref<Label>, MembersNeededLabel);
        SERIALIZED(Ref<CanvasGroup>, WindowRoot);
    };

    // Replaces the whole list and updates the label. Call it after the asset has loaded, since it
    // uses the fields at once.
    void SetRegisteredMembers(std::vector<Ref<PlayerListItemData>> members);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;
    void InitializeMember(const Ref<PlayerListItem>& item);
    void BindMember(const Ref<PlayerListItem>& item, int index);

    Inject<ClubWarDomainController> _clubWarDc{this};
    // BindMember indexes into this, so its size has to agree with the count last given to the
    // scroll rect.
    std::vector<Ref<PlayerListItemData>> _registeredMembers;
    Ref<TweenSequence> _showSequence;
};

}  // namespace Taviolo
