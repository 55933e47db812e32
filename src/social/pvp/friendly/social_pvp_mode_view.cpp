/*
 * Turns the two buttons of the friendly mode screen into actions and leaves the work to whoever
 * handles them. ViewAssetLoaded wires the buttons, the reward widget and the badge, and
 * ViewShuttingDown takes the same things apart.
 */
#include "social/pvp/friendly/social_pvp_mode_view.h"

#include "events/daily/widgets/daily_pvp_reward_widget.h"
#include "framework/badges/badging_controller.h"
#include "social/pvp/model/pvp_actions.h"
#include "social/pvp/model/social_pvp_actions.h"

namespace Taviolo {

REGISTER_VIEW(SocialPvpModeView);

void SocialPvpModeView::ViewAssetLoaded() {
    auto& fields = Fields();
    fields.EnterSocialPvp->Clicked.Add({this, [this] {
                                            _dispatchSystem->Dispatch(DSocialPvpModViewAction{
                                                DSocialPvpModViewAction::Type::EnterSocialPvp});
                                        }});
    fields.DailyPvpRewardWidget->Initialize(WidgetDependencies());
    // The button belongs to the reward widget, but its tap is wired here; the view only asks for
    // the claim.
    fields.DailyPvpRewardWidget->GetButton()->Clicked.Add(
        {this,
         [this] { _dispatchSystem->Dispatch(DDailyPvpRewardAction{DDailyPvpRewardAction::Type::Claim}); }});
    _badgingController->RegisterBadges({fields.Badge});
}

void SocialPvpModeView::ViewShuttingDown() {
    // Without fields there is nothing to undo, and reading them below would fail.
    if (!HasFields()) {
        return;
    }
    auto& fields = Fields();
    fields.EnterSocialPvp->Clicked.Clear();
    fields.DailyPvpRewardWidget->GetButton()->Clicked.Clear();
    fields.DailyPvpRewardWidget->Shutdown();
    _badgingController->UnregisterBadges({fields.Badge});
}

Ref<DailyPvpRewardWidget> SocialPvpModeView::DailyPvpRewardWidget() const {
    return HasFields() ? Fields().DailyPvpRewardWidget : nullptr;
}

}  // namespace Taviolo
