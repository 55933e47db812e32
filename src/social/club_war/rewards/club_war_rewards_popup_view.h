#pragma once

#include <vector>

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "proto/serverproto.h"

namespace Taviolo {

class ClubWarRewardsChestListItem;

/// The club's chests of a war, closed or opened, and the decoration of the club's final place.
class ClubWarRewardsPopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<WrappedScrollRect>, Rewards);
        SERIALIZED(Ref<SceneObject>, NoRewardsContainer);
        SERIALIZED(Ref<SceneObject>, FirstPlaceRoot);
        SERIALIZED(Ref<SceneObject>, SecondPlaceRoot);
        SERIALIZED(Ref<SceneObject>, ThirdPlaceRoot);
        SERIALIZED(Ref<CanvasGroup>, WindowRoot);
        /// The line under the empty list: before the club's first war has ended (place 0) it says so, and
        /// not that this war left no chest.
        SERIALIZED_OPTIONAL(Ref<Label>, NoRewardsLabel);
    };

    void SetRewards(const std::vector<Message<Serverproto::ClubWarReward>>& rewards);
    void SetPlace(int place);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;
    void InitializeChest(const Ref<ClubWarRewardsChestListItem>& item);
    void BindChest(const Ref<ClubWarRewardsChestListItem>& item, int index);

    std::vector<Message<Serverproto::ClubWarReward>> _rewards;
    Ref<TweenSequence> _showSequence;
};

}  // namespace Taviolo
