/*
 * Draws the chests in a scrolling list and lights the decoration of the club's final place.
 * SetRewards keeps its own copy of the chests, and the list later fetches them by index through
 * BindChest. SetRewards and SetPlace are independent: the first decides whether the empty notice
 * shows, the second what it says.
 */
#include "social/club_war/rewards/club_war_rewards_popup_view.h"

#include "app/kit/tween_util.h"
#include "engine/scene/scene_object.h"
#include "framework/util/engine_util.h"
#include "social/club_war/rewards/club_war_rewards_chest_list_item.h"

namespace Taviolo {

REGISTER_VIEW(ClubWarRewardsPopupView);

void ClubWarRewardsPopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    const auto& fields = Fields();
    _showSequence = TweenUtil::CreatePopInSequence(fields.WindowRoot);
    fields.Rewards->Initialize<ClubWarRewardsChestListItem>(
        {this, &ClubWarRewardsPopupView::BindChest}, {this, &ClubWarRewardsPopupView::InitializeChest});
    // No decoration shows until SetPlace has named the place.
    for (const Ref<SceneObject>& root :
         {fields.FirstPlaceRoot, fields.SecondPlaceRoot, fields.ThirdPlaceRoot}) {
        root->SetActive(false);
    }
}

void ClubWarRewardsPopupView::ViewShuttingDown() {
    // Stopped first, so the animation no longer runs on a window that is being taken down.
    KillTween(_showSequence);
    if (HasFields()) {
        Fields().Rewards->Shutdown();
    }
    _rewards.clear();
    APopupView::ViewShuttingDown();
}

void ClubWarRewardsPopupView::ViewShown() {
    APopupView::ViewShown();
    // The sequence is built once at load and replayed from its start at each showing.
    if (_showSequence) {
        _showSequence->Restart();
    }
}

void ClubWarRewardsPopupView::SetRewards(const std::vector<Message<Serverproto::ClubWarReward>>& rewards) {
    _rewards = rewards;
    const auto& fields = Fields();
    // An empty list takes no room in the window, which stands as tall as the line that says so.
    const bool hasRewards = !_rewards.empty();
    // The list is switched on before it gets its count, so that rows are set up while it is
    // active. An empty one still receives its 0, which drops old rows, and is hidden afterwards.
    if (hasRewards) {
        EngineUtil::SetActive(fields.Rewards, true);
    }
    fields.Rewards->SetDataCount(static_cast<int>(_rewards.size()));
    EngineUtil::SetActive(fields.Rewards, hasRewards);
    fields.NoRewardsContainer->SetActive(!hasRewards);
}

void ClubWarRewardsPopupView::SetPlace(int place) {
    const auto& fields = Fields();
    // At most one of the three is on. A place of 2 lights only the second, and 0 lights none.
    fields.FirstPlaceRoot->SetActive(place == 1);
    fields.SecondPlaceRoot->SetActive(place == 2);
    fields.ThirdPlaceRoot->SetActive(place == 3);
    // A place of 0 is a club whose first war has not ended: no war to tell of, and nothing unknown.
    if (fields.NoRewardsLabel) {
        fields.NoRewardsLabel->SetText(
            _lm->Localize(place == 0 ? "CLUB_WAR_REWARDS_NO_WAR_YET" : "CLUB_WAR_REWARDS_NONE"));
    }
    // A place such as 4 is logged but does no harm to the display: no decoration shows and the
    // label takes the general text.
    if (place < 0 || place > 3) {
        LogError("Unknown place {0}", place);
    }
}

void ClubWarRewardsPopupView::InitializeChest(const Ref<ClubWarRewardsChestListItem>& item) {
    item->Initialize(WidgetDependencies());
}

void ClubWarRewardsPopupView::BindChest(const Ref<ClubWarRewardsChestListItem>& item, int index) {
    if (index < 0 || static_cast<size_t>(index) >= _rewards.size()) {
        return;
    }
    item->SetData(_rewards[static_cast<size_t>(index)]);
}

}  // namespace Taviolo
