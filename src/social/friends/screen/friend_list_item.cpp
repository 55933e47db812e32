/*
 * Draws one friend's row and turns taps on its buttons into dispatched actions that carry the row
 * itself, so a receiver can read the friend from it. SetFriendStatus chooses what the row shows
 * from the friendship status, the gift state and, in the challenge list, the invite ids.
 * Initialize must run first, since it supplies the localization used there and registers the row
 * for gift updates. Missed invites are reported once the row is both visible and filled, in
 * whichever order that happens.
 */
#include "social/friends/screen/friend_list_item.h"

#include "framework/badges/badge.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/widgets/animated_gradient_effect.h"
#include "home/model/alert_text_actions.h"

namespace Taviolo {

REGISTER_TYPE(FriendListItem);

// Wires the buttons whose action does not depend on how the row is drawn. The challenge button is
// left out: SetFriendStatus gives it its handler, which differs with the friend's availability.
void FriendListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                const Ref<UiColorPalette>& palette) {
    PlayerListItem::Initialize(dependencies, palette);
    _lm = dependencies->LocManager();
    using enum DFriendListItemAction::Type;
    _cancelFriendRequestButton->Clicked.Add({this, [this] { Dispatch(CancelFriendRequest); }});
    _rejectFriendInviteButton->Clicked.Add({this, [this] { Dispatch(RejectFriendInvite); }});
    _acceptFriendInviteButton->Clicked.Add({this, [this] { Dispatch(AcceptFriendInvite); }});
    _collectGiftFromThisPlayerButton->Clicked.Add(
        {this, [this] {
             // The record is read at the tap and not when the handler is added, so one handler
             // serves whichever friend the row holds by then. Two waiting gifts give CollectGift;
             // none, or no record yet, gives NoGift.
             const bool hasGift = _friend && _friend->socialinfo().countofitemstoclaim() >= 1;
             Dispatch(hasGift ? CollectGift : NoGift);
         }});
    _sendSocialGiftToThisPlayerButton->Clicked.Add(
        {this, [this] {
             const bool canSend = _friend && _friend->socialinfo().canfriendgrantitem();
             Dispatch(canSend ? SendGift : GiftingLocked);
         }});
    using enum DSocialPvpAction::Type;
    _challengeCancelButton->Clicked.Add({this, [this] { DispatchChallenge(CancelChallenge); }});
    _challengeAcceptButton->Clicked.Add({this, [this] { DispatchChallenge(AcceptChallenge); }});
    _challengeRejectButton->Clicked.Add({this, [this] { DispatchChallenge(RejectChallenge); }});
    _challengeResumeButton->Clicked.Add({this, [this] { DispatchChallenge(ResumeChallenge); }});
    _dispatch->Register(this);
}

void FriendListItem::Shutdown() {
    if (_dispatch) {
        _dispatch->Unregister(this);
    }
    // These handlers capture this row, so they must not outlive it.
    for (const Ref<Button>& button :
         {_cancelFriendRequestButton, _rejectFriendInviteButton, _acceptFriendInviteButton,
          _collectGiftFromThisPlayerButton, _sendSocialGiftToThisPlayerButton, _challengeCancelButton,
          _challengeAcceptButton, _challengeRejectButton, _challengeResumeButton}) {
        button->Clicked.Clear();
    }
    _challengeFriendButton->Clicked.Clear();
    _lm = nullptr;
    PlayerListItem::Shutdown();
}

void FriendListItem::SetVisible(bool visible) {
    PlayerListItem::SetVisible(visible);
    // Remembered because the row may become visible before it has a friend; SetFriendStatus then
    // makes the report itself.
    _isVisible = visible;
    if (visible) {
        ReportMissedInvites();
    }
}

void FriendListItem::SetGiftSendCount(int count) {
    TextUtil::SetNumber(_giftSendCount, count);
}

// Fills the row for one friend and can be called again for another, so the buttons are switched
// both on and off here. The record must not be null, as it is read without a check.
void FriendListItem::SetFriendStatus(Serverproto::FriendStatus status,
                                     const Message<Serverproto::Friend>& friendRecord, bool isSocialPvp) {
    _isSocialPvp = isSocialPvp;
    _cancelFriendRequestButton->GetSceneObject()->SetActive(status ==
                                                            Serverproto::FRIEND_STATUS_PENDING_FRIEND_ACCEPT);
    // The other player asked, so this player gets the two answers; a request still waiting on the
    // friend shows just the cancel button.
    const bool isAsked = status == Serverproto::FRIEND_STATUS_PENDING_SELF_ACCEPT;
    _rejectFriendInviteButton->GetSceneObject()->SetActive(isAsked);
    _acceptFriendInviteButton->GetSceneObject()->SetActive(isAsked);
    const bool showsGifts = status == Serverproto::FRIEND_STATUS_FRIEND && !isSocialPvp;
    _collectGiftFromThisPlayerButton->GetSceneObject()->SetActive(showsGifts);
    _sendSocialGiftToThisPlayerButton->GetSceneObject()->SetActive(showsGifts);
    // An optional field, which a row's template may leave unset.
    if (_sendIapGiftToThisPlayerButton) {
        _sendIapGiftToThisPlayerButton->GetSceneObject()->SetActive(showsGifts);
    }

    _friend = friendRecord;
    ShowSocialInfo(friendRecord->socialinfo());
    const Serverproto::PlayerProfileSimple& profile = friendRecord->profile();
    ShowsToActOn("player", profile.id());
    _lastLoginLabel->GetSceneObject()->SetActive(true);
    _lastLoginLabel->SetText(_lm->Localize("LAST_LOGIN_DAYS", profile.dayssincelastlogin()));

    _challengeButtonsRoot->SetActive(false);
    // The explicit Ref<Button> gives the braced list a single element type, which the loop needs
    // to compile, as _challengeFriendButton is a LabelButton. With all five hidden first, the
    // branches below only have to show what applies.
    for (const Ref<Button>& button :
         {Ref<Button>(_challengeFriendButton), _challengeCancelButton, _challengeAcceptButton,
          _challengeRejectButton, _challengeResumeButton}) {
        button->GetSceneObject()->SetActive(false);
    }
    const bool isAvailable = profile.availabilitystatus() == Serverproto::PLAYER_AVAILABLE;
    _availableForBattleIcon->SetActive(isAvailable);
    // The plain list is complete here; the rest concerns challenges alone.
    if (!isSocialPvp) {
        return;
    }
    _challengeButtonsRoot->SetActive(true);
    _lastLoginLabel->GetSceneObject()->SetActive(false);
    _badge->SetCount(0);
    const Serverproto::SocialPvpStats& stats = friendRecord->socialpvpstats();
    // A received invite is tested before a sent one. With received id "c7" and no active challenge
    // the row offers Accept and Reject; once the challenge is active, Resume takes the place of
    // Accept. With neither id set, the friend can be challenged.
    if (!stats.activeinvitereceived().empty()) {
        _challengeAcceptButton->GetSceneObject()->SetActive(!stats.ischallengeactive());
        _challengeResumeButton->GetSceneObject()->SetActive(stats.ischallengeactive());
        _challengeRejectButton->GetSceneObject()->SetActive(true);
    } else if (stats.activeinvitesent().empty()) {
        _challengeFriendButton->GetSceneObject()->SetActive(true);
        _challengeFriendButton->SetInteractable(isAvailable);
        // This runs each time the row is filled, so the earlier handler must go first. Otherwise a
        // row filled three times would act three times on one tap, perhaps with handlers for both
        // states of availability.
        _challengeFriendButton->Clicked.Clear();
        if (isAvailable) {
            _challengeFriendButton->Clicked.Add(
                {this, [this] { DispatchChallenge(DSocialPvpAction::Type::SendChallenge); }});
        } else {
            // The greyed button still takes taps, to say why the friend cannot be challenged.
            _challengeFriendButton->Clicked.Add(
                {this, [this] {
                     _dispatch->Dispatch(DAlertTextAction{_lm->Localize("SOCIAL_PVP_UNAVAILABLE_FOR_BATTLE"),
                                                          DAlertTextViewConfig::Default});
                 }});
        }
        _badge->SetCount(stats.invitesmissed());
    } else {
        // The player's own invite is out: it can be withdrawn or gone back to.
        _challengeCancelButton->GetSceneObject()->SetActive(true);
        _challengeResumeButton->GetSceneObject()->SetActive(true);
    }
    // Comes last because the report reads the friend and the list kind stored above. It covers a
    // row that was already visible when it was filled.
    ReportMissedInvites();
}

// Takes the colour from the button's own palette, so the extra images match its label. A button
// that is not a LabelButton has no such palette, and its images turn white.
void FriendListItem::TintWithButton(const std::vector<Ref<Image>>& images, const Ref<Button>& button,
                                    bool isEnabled) {
    const auto labelButton = Cast<LabelButton>(button);
    const Color color = !labelButton ? Color::White()
                        : isEnabled  ? labelButton->Colors().NormalColor
                                     : labelButton->Colors().DisabledColor;
    for (const Ref<Image>& image : images) {
        image->SetColor(color);
    }
}

void FriendListItem::ShowSocialInfo(const Serverproto::FriendSocialStatusInfo& info) {
    const bool canSend = info.canfriendgrantitem();
    const bool canCollect = info.countofitemstoclaim() > 0;
    // Only tinted, never disabled: a tap on a spent gift button says when the next gift can go.
    TintWithButton(_sendGiftButtonUi, _sendSocialGiftToThisPlayerButton, canSend);
    TintWithButton(_collectGiftButtonUi, _collectGiftFromThisPlayerButton, canCollect);
    // The sheen is optional and runs only while a gift can be sent.
    if (_sheenEffect) {
        _sheenEffect->SetEnabled(canSend);
    }
    TextUtil::SetAbbreviatedNumber(_giftCollectCount, info.countofitemstoclaim());
}

void FriendListItem::HandleDispatchAction(DSocialFriendListItemAction action) {
    // Every registered row receives the action, so each compares the friend's id with its own; a
    // row without data has nothing to compare and ignores it.
    if (Data() && action.FriendId == Data()->Id()) {
        ShowSocialInfo(action.SocialStatusInfo);
    }
}

// Called when the row is shown and when it is filled; the checks let it through only when both
// have happened. The count is not lowered here, so a later call reports again while it is above
// zero.
void FriendListItem::ReportMissedInvites() {
    // The plain friends list shows no challenges, so what it shows leaves the missed ones unseen.
    if (_isSocialPvp && _isVisible && _friend && _friend->socialpvpstats().invitesmissed() > 0 && _dispatch) {
        _dispatch->Dispatch(DSocialPvpBattleInviteResetId{_friend->profile().id()});
    }
}

void FriendListItem::Dispatch(DFriendListItemAction::Type type) {
    _dispatch->Dispatch(DFriendListItemAction{this, type});
}

void FriendListItem::DispatchChallenge(DSocialPvpAction::Type type) {
    _dispatch->Dispatch(DSocialPvpAction{type, this});
}

}  // namespace Taviolo
