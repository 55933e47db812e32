#include "social/leaderboard_challenge/screen/leaderboard_challenge_info_popup.h"

#include "framework/localization/localization_manager.h"

namespace Taviolo {

REGISTER_TYPE(LeaderboardChallengeInfoPopupController);
REGISTER_VIEW(LeaderboardChallengeInfoPopupView);

void LeaderboardChallengeInfoPopupController::Initialize(const Ref<ITransitionContext>& context,
                                                         Action completed) {
    APopupController::Initialize(context, completed);
    const auto info = Cast<TransitionContext>(context);
    if (!info) {
        completed();
        return;
    }
    const LeaderboardChallengeInfoPopup data = info->Data;
    LoadView<LeaderboardChallengeInfoPopupView>(
        {this, [this, completed, data](const Ref<LeaderboardChallengeInfoPopupView>& view) {
             completed();
             const auto& fields = view->Fields();
             fields.Title->SetText(_lm->Localize(data.TitleKey));
             fields.Body->SetText(_lm->Localize(data.DescriptionKey));
             fields.EventMilestoneInfoBody->SetText(_lm->Localize(data.EventMilestoneInfoKey));
         }});
}

}  // namespace Taviolo
