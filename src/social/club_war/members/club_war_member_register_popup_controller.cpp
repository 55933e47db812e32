/*
 * Loads the sign-up view, reports completion once it has loaded, and closes the popup when the
 * view's button action arrives.
 */
#include "social/club_war/members/club_war_member_register_popup_controller.h"

#include "social/club_war/members/club_war_member_register_popup_view.h"

namespace Taviolo {

REGISTER_TYPE(ClubWarMemberRegisterPopupController);

void ClubWarMemberRegisterPopupController::Initialize(const Ref<ITransitionContext>& context,
                                                      Action completed) {
    APopupController::Initialize(context, completed);
    // The callback ignores the view because there is no data to fill in.
    LoadView<ClubWarMemberRegisterPopupView>(
        {this, [completed](const Ref<ClubWarMemberRegisterPopupView>&) { completed(); }});
}

void ClubWarMemberRegisterPopupController::HandleDispatchAction(DClubWarMemberRegisterAction) {
    Close();
}

}  // namespace Taviolo
