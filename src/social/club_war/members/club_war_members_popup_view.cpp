/*
 * Shows the signed-up members in a scrolling list, with a label that says how many more are
 * needed. The controller hands over the rows through SetRegisteredMembers, which needs the asset
 * to be loaded; the list then calls back into BindMember, which reads the stored rows by index.
 */
#include "social/club_war/members/club_war_members_popup_view.h"

#include "app/kit/tween_util.h"
#include "app/kit/widgets/ui_color_palette.h"
#include "engine/scene/scene_object.h"
#include "framework/localization/localization_manager.h"
#include "home/widgets/player_list_item.h"
#include "social/club_war/model/club_war_domain_controller.h"
#include "social/friends/model/friends_actions.h"

namespace Taviolo {

REGISTER_VIEW(ClubWarMembersPopupView);

void ClubWarMembersPopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    _showSequence = TweenUtil::CreatePopInSequence(Fields().WindowRoot);
    Fields().MembersScrollRect->Initialize<PlayerListItem>(
        {this, &ClubWarMembersPopupView::BindMember}, {this, &ClubWarMembersPopupView::InitializeMember});
}

void ClubWarMembersPopupView::ViewShuttingDown() {
    KillTween(_showSequence);
    if (HasFields()) {
        Fields().MembersScrollRect->Shutdown();
    }
    _registeredMembers.clear();
    APopupView::ViewShuttingDown();
}

void ClubWarMembersPopupView::ViewShown() {
    APopupView::ViewShown();
    if (_showSequence) {
        _showSequence->Restart();
    }
}

void ClubWarMembersPopupView::SetRegisteredMembers(std::vector<Ref<PlayerListItemData>> members) {
    // Stored before the count is set, because BindMember reads this vector as soon as the list
    // asks for a row.
    _registeredMembers = std::move(members);
    const auto& fields = Fields();
    fields.MembersScrollRect->SetDataCount(static_cast<int>(_registeredMembers.size()));
    const Ref<SceneObject> neededLabel = fields.MembersNeededLabel->GetSceneObject();
    // The label has a meaning only during sign-up. In another phase it is hidden and its old text
    // stays as it was.
    if (_clubWarDc->CurrentPhaseType() != Gamedata::ClubWarPhaseType::Registration) {
        neededLabel->SetActive(false);
        return;
    }
    const int64_t minimum = OrEmpty(_clubWarDc->Definition()).MinClubMembers();
    // Signed arithmetic, as there may be more members than the minimum. With a minimum of 10, 7
    // members give 3 still needed, while 12 give -2, which counts as enough; unsigned values would
    // wrap to a huge number.
    const int64_t needed = minimum - static_cast<int64_t>(_registeredMembers.size());
    fields.MembersNeededLabel->SetText(needed < 1 ? _lm->Localize("CLUB_WAR_ENOUGH_MEMBERS_TEXT")
                                                  : _lm->Localize("CLUB_WAR_NEED_MEMBERS_TEXT", needed));
    neededLabel->SetActive(true);
}

void ClubWarMembersPopupView::InitializeMember(const Ref<PlayerListItem>& item) {
    item->Initialize(WidgetDependencies(), Fields().ColorPalette);
    item->ShowUtilityButton(true);
}

void ClubWarMembersPopupView::BindMember(const Ref<PlayerListItem>& item, int index) {
    // An index outside the stored rows leaves the widget as it is instead of reading past the
    // vector.
    if (index < 0 || static_cast<size_t>(index) >= _registeredMembers.size()) {
        return;
    }
    const Ref<PlayerListItemData>& member = _registeredMembers[static_cast<size_t>(index)];
    item->SetData(member, index);
    if (member->IsLocalPlayer) {
        item->SetBackgroundColor(Fields().ColorPalette->PlayerLeaderboardRowColor);
    }
    // A player cannot gift themselves; a recycled row may have been another member's.
    item->ShowUtilityButton(!member->IsLocalPlayer);
    item->SetUtilityAction(
        DPlayerListItemUtilityAction{.ActionType = DPlayerListItemUtilityAction::Type::SendFriendGift});
}

}  // namespace Taviolo
