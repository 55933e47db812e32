/*
 * Fills the rewards tab: a recycled list of tier rows, and a showcase item whose model is loaded
 * by path. ViewAssetLoaded wires the list's callbacks, SetData stores the rows and then sets the
 * list's count, and BindTier serves rows from the stored vector by index. Shutdown undoes the list
 * and the model registry.
 */
#include "events/raid/details/raid_details_rewards_view.h"

#include "framework/assets/single_asset_registry.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

REGISTER_VIEW(RaidDetailsRewardsView);

void RaidDetailsRewardsView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    Fields().RewardsScrollRect->Initialize<RaidRewardListItem>(
        {this, &RaidDetailsRewardsView::BindTier}, {this, [this](const Ref<RaidRewardListItem>& row) {
                                                        row->Initialize(WidgetDependencies(),
                                                                        _gamedataDC.Get());
                                                    }});
}

void RaidDetailsRewardsView::ViewShuttingDown() {
    // Shutdown can come before the asset has given the view its fields, so the list is touched
    // only once they exist.
    if (HasFields()) {
        Fields().RewardsScrollRect->Shutdown();
    }
    // Unloaded outside the test above, since the registry is injected and doesn't depend on the
    // view's fields.
    _showcaseItemRegistry->Unload();
    AStandardView::ViewShuttingDown();
}

void RaidDetailsRewardsView::SetData(std::vector<RewardInfo> rewardBrackets,
                                     const Serverproto::RaidShowcaseItem* showcaseItem,
                                     Serverproto::RaidType type, const std::string& chestRewardTitleKey) {
    SerializedFields& fields = Fields();
    // Stored before SetDataCount below, because BindTier reads this vector for the rows the list
    // asks for.
    _rewardsByTier = std::move(rewardBrackets);
    fields.ShowcaseRoot->SetActive(showcaseItem != nullptr);
    fields.ShowcaseBackground->SetActive(showcaseItem != nullptr);
    if (showcaseItem != nullptr) {
        fields.ShowcaseItemTitle->SetText(_lm->Localize(showcaseItem->name_key()));
        fields.ShowcaseItemSubtitle->SetText(_lm->Localize(showcaseItem->subtitle_key()));
        fields.ShowcaseItemBottomLine->SetText(_lm->Localize(showcaseItem->bottom_line_key()));
        // An item without a model path still shows its three texts; no asset is requested.
        if (!showcaseItem->template_path().empty()) {
            _showcaseItemRegistry->GetAsset(
                showcaseItem->template_path(), false,
                {this, [this](const Ref<AssetHandle>& handle) {
                     // A missing handle or an asset that isn't a scene object gives null here, and
                     // the container stays without a model.
                     if (const Ref<SceneObject> model = handle ? handle->GetAsset<SceneObject>() : nullptr) {
                         model->GetTransform()->SetParent(Fields().ShowcaseItemContainer->GetTransform(),
                                                          Keep::Local);
                     }
                 }});
        }
    }
    // The pedestal and the subtitle belong to standard raids; for other types the subtitle is
    // hidden even though its text was set above.
    const bool standard = type == Serverproto::STANDARD;
    fields.RewardPedestal->SetActive(standard);
    fields.ShowcaseItemSubtitle->GetSceneObject()->SetActive(standard);
    fields.RewardsScrollRect->SetDataCount(static_cast<int>(_rewardsByTier.size()), true);
    fields.RewardTitle->SetText(_lm->Localize(chestRewardTitleKey));
}

void RaidDetailsRewardsView::BindTier(const Ref<RaidRewardListItem>& row, int index) {
    row->SetData(At(_rewardsByTier, index));
}

}  // namespace Taviolo
