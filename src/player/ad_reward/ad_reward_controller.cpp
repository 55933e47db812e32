/*
 * Checks the reward context, then loads the view and fills it with items or, failing those, with
 * text.
 */
#include "player/ad_reward/ad_reward_controller.h"

#include "player/ad_reward/ad_reward_view.h"

namespace Taviolo {

REGISTER_TYPE(AdRewardController);

void AdRewardController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    const auto reward = Cast<Context>(context);
    // The null test comes first, so the fields are read only from a real context.
    if (!reward || (!reward->Rewards && reward->RewardText.empty())) {
        LogError(reward ? "Empty reward context for ad rewards" : "Null reward context for ad rewards");
        Close();
        completed();
        return;
    }
    // The lambda copies reward and completed, so both are still there if the view arrives after
    // this method has returned.
    LoadView<AdRewardView>({this, [reward, completed](Ref<AdRewardView> view) {
                                if (reward->Rewards) {
                                    view->SetRewardsItems(reward->Rewards);
                                } else {
                                    view->SetRewardsText(reward->RewardText);
                                }
                                completed();
                            }});
}

}  // namespace Taviolo
