/*
 * Plays a pop-in tween whenever the popup is shown and turns a button click into a
 * DClubWarMemberRegisterAction, which the popup's controller answers by closing.
 */
#include "social/club_war/members/club_war_member_register_popup_view.h"

#include "app/kit/tween_util.h"
#include "social/club_war/model/club_war_actions.h"

namespace Taviolo {

REGISTER_VIEW(ClubWarMemberRegisterPopupView);

void ClubWarMemberRegisterPopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    _showSequence = TweenUtil::CreatePopInSequence(Fields().WindowRoot);
    Fields().RegisterButton->Clicked.Add({this, &ClubWarMemberRegisterPopupView::RegisterClicked});
}

void ClubWarMemberRegisterPopupView::ViewShuttingDown() {
    KillTween(_showSequence);
    // Without a loaded asset there are no fields to read and no click handler to remove.
    if (HasFields()) {
        Fields().RegisterButton->Clicked.Clear();
    }
    APopupView::ViewShuttingDown();
}

void ClubWarMemberRegisterPopupView::ViewShown() {
    APopupView::ViewShown();
    if (_showSequence) {
        _showSequence->Restart();
    }
}

void ClubWarMemberRegisterPopupView::RegisterClicked() {
    _dispatchSystem->Dispatch(DClubWarMemberRegisterAction{});
}

}  // namespace Taviolo
