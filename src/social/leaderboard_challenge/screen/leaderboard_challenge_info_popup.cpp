/*
 * Fills the rules popup from localization keys carried in its transition context. The controller
 * copies the keys, loads the view, and in the load callback reports completion before it sets the
 * three labels.
 */
#include "social/leaderboard_challenge/screen/leaderboard_challenge_info_popup.h"

#include "framework/localization/localization_manager.h"

namespace Taviolo {

REGISTER_TYPE(LeaderboardChallengeInfoPopupController);
REGISTER_VIEW(LeaderboardChallengeInfoPopupView);

void LeaderboardChallengeInfoPopupController::Initialize(const Ref<ITransitionContext>& context,
                                                         Action completed) {
    APopupController::Initialize(context, completed);
    const auto info = Cast<TransitionContext>(context);
    // A context of another type carries no texts, so completion is reported at once and no view is
    // loaded.
    if (!info) {
        completed();
        return;
    }
    // Copied out because the load callback may run after this method has returned and its local
    // context reference is gone.
    const LeaderboardChallengeInfoPopup data = info->Data;
    LoadView<LeaderboardChallengeInfoPopupView>(
        {this, [this, completed, data](const Ref<LeaderboardChallengeInfoPopupView>& view) {
             completed();
             const auto& fields = view->Fields();
             // A part that the challenge gives no text for is left out, rather than shown empty.
             for (const auto& [label, key] :
                  {std::pair{fields.Title, data.TitleKey}, std::pair{fields.Body, data.DescriptionKey},
                   std::pair{fields.EventMilestoneInfoBody, data.EventMilestoneInfoKey}}) {
                 label->GetSceneObject()->SetActive(!key.empty());
                 label->SetText(key.empty() ? std::string() : _lm->Localize(key));
             }
         }});
}

}  // namespace Taviolo
