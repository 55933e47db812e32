/*
 * Shows the friends screen's lists and turns taps, toggles and submitted searches into dispatched
 * actions. Rows arrive as one list, which Split divides into friends, sent and received
 * invitations and challenges; _tab then decides which of these CurrentRows gives to the scroll
 * area they share. A toggle handler changes _tab before it redraws the rows and the controls that
 * go with them. Found players have a scroll area of their own, filled from _searchResults. Gift
 * results change the row records in place, and a back press first sends the invite ids collected
 * meanwhile, if there are some.
 */
#include "social/friends/screen/friends_view.h"

#include "app/kit/input/kept_drafts.h"
#include "app/kit/input/refused_input.h"
#include "app/kit/input/search_note.h"
#include "app/kit/widgets/ui_color_palette.h"
#include "engine/core/lists.h"
#include "framework/badges/badging_controller.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/widgets/animated_gradient_effect.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/model/player_row_actions.h"
#include "home/widgets/player_list_item.h"
#include "net/services/player_service.h"
#include "social/friends/screen/friends_list_item_data.h"

namespace Taviolo {

REGISTER_VIEW(FriendsView);

namespace {
/// The player search's text, kept while the player is elsewhere.
constexpr const char* SEARCH_DRAFT = "friends.search";
/// Said under a search that matched no one.
constexpr std::string_view NO_PLAYER_FOUND_KEY = "FRIENDS_SEARCH_NONE";
}  // namespace

// Registers with the dispatch system last, so that a gift result, whose handler updates rows and
// buttons, finds the scroll areas and handlers already set up.
void FriendsView::ViewAssetLoaded() {
    const SerializedFields& fields = Fields();
    // The scroll area asks for rows by index only, and BindFriendRow looks the index up in the
    // current tab's list. One set of row widgets thus serves friends, invitations and challenges
    // alike.
    fields.FriendsScrollRect->Initialize<FriendListItem>({this, &FriendsView::BindFriendRow},
                                                         {this, &FriendsView::InitializeFriendRow});
    fields.PlayersScrollRect->Initialize<PlayerSearchListItem>({this, &FriendsView::BindSearchRow},
                                                               {this, &FriendsView::InitializeSearchRow});
    fields.FriendsToggle->ValueChanged.Add({this, &FriendsView::FriendsToggled});
    fields.InvitesToggle->ValueChanged.Add({this, &FriendsView::InvitesToggled});
    fields.InviteSentToggle->ValueChanged.Add({this, &FriendsView::InviteSentToggled});
    fields.InvitePendingToggle->ValueChanged.Add({this, &FriendsView::InvitePendingToggled});
    fields.SocialPvpToggle->ValueChanged.Add({this, &FriendsView::SocialPvpToggled});
    _badgingController->RegisterBadges(fields.Badges);
    using enum DFriendsViewAction::Type;
    fields.SendGiftToAll->Clicked.Add(
        {this, [this] {
             // The flag is read at the tap, not when the handler is added, so the action follows
             // the latest UpdateGiftButtonStatus.
             _dispatchSystem->Dispatch(DFriendsViewAction{_canSendGift ? SendGiftToAll : GiftingLocked});
         }});
    fields.CollectGiftFromAll->Clicked.Add(
        {this, [this] {
             _dispatchSystem->Dispatch(DFriendsViewAction{_isGiftAvailable ? CollectGiftFromAll : NoGift});
         }});
    fields.SearchInput->Submitted.Add({this, &FriendsView::SearchForPlayers});
    fields.SearchInput->ValidateInput = {this, [](const std::string&, int, char32_t added) -> char32_t {
                                             // Covers both control ranges and DEL: a tab (0x09) or
                                             // 0x85 becomes 0, while a space (0x20), a no-break
                                             // space (0xA0) and letters such as 0xE9 pass
                                             // unchanged.
                                             const bool isControl =
                                                 added < 0x20 || (added >= 0x7F && added < 0xA0);
                                             return isControl ? 0 : added;
                                         }};
    RefusedInput::Tell(*fields.SearchInput, this, _dispatchSystem, _lm);
    _drafts->Follow(*fields.SearchInput, this, SEARCH_DRAFT);
    // A page button at the end of the search's pages takes the tap to say that it is the end.
    const auto page = [this](DFriendsViewAction::Type type, const char* endKey) {
        // The closure keeps endKey as a bare pointer for as long as the button holds the handler,
        // so pass string literals only. The button's state is looked up at the tap, since each
        // search may change it.
        return Action{this, [this, type, endKey] {
                          const auto& fields = Fields();
                          const Ref<Button>& button = type == PlayerSearchNextPage
                                                          ? fields.NextPageSearchButton
                                                          : fields.PrevPageSearchButton;
                          if (button->IsInteractable()) {
                              _dispatchSystem->Dispatch(DFriendsViewAction{type});
                          } else {
                              _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize(endKey)});
                          }
                      }};
    };
    fields.NextPageSearchButton->Clicked.Add(page(PlayerSearchNextPage, "FRIENDS_SEARCH_LAST_PAGE"));
    fields.PrevPageSearchButton->Clicked.Add(page(PlayerSearchPrevPage, "FRIENDS_SEARCH_FIRST_PAGE"));
    fields.InviteWidget->Initialize(WidgetDependencies());
    // No search has been made yet, so there are no pages for the pips to stand for.
    // SetPlayerSearchData and ShowSearchPips bring them back.
    fields.SearchPipLeft->SetActive(false);
    fields.SearchPipMiddle->SetActive(false);
    fields.SearchPipRight->SetActive(false);
    _dispatchSystem->Register(this);
}

// The flag goes up first, because the reset request in ProcessBackButton asks it whether the view
// is gone. Leaving the dispatch system comes before the scroll areas shut down, so that no gift
// result redraws rows in them.
void FriendsView::ViewShuttingDown() {
    _isShutdown = true;
    // A reset request may still be unanswered here, and its answer would otherwise be what lets go
    // of the scrim.
    _resetScrim.Release();
    _dispatchSystem->Unregister(this);
    _badgingController->UnregisterBadges(Fields().Badges);
    Fields().FriendsScrollRect->Shutdown();
    Fields().PlayersScrollRect->Shutdown();
    for (const Ref<Toggle>& toggle :
         {Fields().FriendsToggle, Fields().InvitesToggle, Fields().InviteSentToggle,
          Fields().InvitePendingToggle, Fields().SocialPvpToggle}) {
        toggle->ValueChanged.RemoveAllOf(this);
    }
    Fields().SearchInput->ValueChanged.RemoveAllOf(this);
    Fields().SendGiftToAll->Clicked.Clear();
    Fields().CollectGiftFromAll->Clicked.Clear();
    Fields().InviteWidget->Shutdown();
}

// Refills the four lists in the order of the given rows and does no sorting itself. The lists
// share the row objects, so a change to one row shows wherever it is listed. Nothing is redrawn;
// callers must do that afterwards, as the scroll area still has the old count.
void FriendsView::Split(const std::vector<Ref<FriendsListItemData>>& rows) {
    _friends.clear();
    _invitesSent.clear();
    _invitesPending.clear();
    _socialPvpChallenges.clear();
    for (const Ref<FriendsListItemData>& row : rows) {
        switch (row->Status) {
            case Serverproto::FRIEND_STATUS_FRIEND:
                _friends.push_back(row);
                break;
            case Serverproto::FRIEND_STATUS_PENDING_FRIEND_ACCEPT:
                _invitesSent.push_back(row);
                break;
            case Serverproto::FRIEND_STATUS_PENDING_SELF_ACCEPT:
                _invitesPending.push_back(row);
                break;
            default:
                break;
        }
        // Checked apart from the status, so a friend with an open challenge stands in both
        // _friends and _socialPvpChallenges. Either direction, received or sent, is enough.
        const Serverproto::SocialPvpStats& stats = row->Friend->socialpvpstats();
        if (!stats.activeinvitereceived().empty() || !stats.activeinvitesent().empty()) {
            _socialPvpChallenges.push_back(row);
        }
    }
}

// Shows a fresh list from the friends tab, whatever tab was open. Use SetDataKeepingTab when the
// player's place should be kept.
void FriendsView::SetData(const std::vector<Ref<FriendsListItemData>>& rows) {
    Split(rows);
    TextUtil::SetFraction(Fields().FriendsCountLabel, _friends.size(),
                          _gamedataDc->Constants().FriendListSize());
    // FriendsToggled returns early when the tab is already Friends. Setting another tab first
    // makes it run in full, so the gift buttons, sub-toggles and count are brought up to date even
    // then.
    _tab = Tab::InviteSent;
    // Set silently and followed by a direct call, so the handler's work does not depend on whether
    // the toggle's value really changed.
    Fields().FriendsToggle->SetIsOnWithoutNotify(true);
    FriendsToggled(true);
    // The requests' tab, put away without a tap, shows its badges again, as it does once another tab is
    // tapped: hidden while it was open, they would count no request that came after.
    Fields().InviteBadge->GetSceneObject()->SetActive(true);
    Fields().InvitePendingBadge->GetSceneObject()->SetActive(true);
    ShowCurrentTab();
    SetNextPageButtonInteractable(false);
    SetPrevPageButtonInteractable(false);
    // Comes after Split, because it reads the new _friends. The caption drawn by FriendsToggled
    // above still used the previous _canSendGift, and this call draws it again.
    UpdateGiftButtonStatus();
}

void FriendsView::SetDataKeepingTab(const std::vector<Ref<FriendsListItemData>>& rows) {
    Split(rows);
    TextUtil::SetFraction(Fields().FriendsCountLabel, _friends.size(),
                          _gamedataDc->Constants().FriendListSize());
    // Passing false keeps the scroll position, so a list that is read again by itself does not
    // move the rows under the player.
    ShowCurrentTab(false);
    UpdateGiftButtonStatus();
    // What shows with the tab, as its toggle showed it: the context's own look, set before, shows the gifts.
    const bool onFriends = _tab == Tab::Friends;
    ShowGiftButtons(onFriends && !_isSocialPvp);
    ShowInviteSubToggles(_tab == Tab::InviteSent || _tab == Tab::InvitePending);
    Fields().FriendsCountLabel->GetSceneObject()->SetActive(onFriends && !_friends.empty());
}

void FriendsView::SetDataForSocialPvp(const std::vector<Ref<FriendsListItemData>>& rows) {
    // Taken before Split, since CurrentRows returns a reference to a member list that Split clears
    // and refills.
    const size_t shown = CurrentRows().size();
    // Only the counts are compared: 3 rows before and 3 after are redrawn in place, while 3 and
    // then 2 go through ShowCurrentTab. So does 0 and then 0, which lets the empty label appear on
    // the first load.
    Split(rows);
    // A challenge that changed leaves the rows where the player reads them, unless they came or went.
    if (CurrentRows().size() == shown && shown > 0) {
        RedrawRows();
        return;
    }
    ShowCurrentTab();
}

void FriendsView::RedrawRows() {
    Fields().FriendsScrollRect->BindAllListItemData();
}

// Returns the list itself and not a copy, so a reference held across Split sees the new rows.
// Binding and counting both go through here, which keeps indexes and row count in step.
const std::vector<Ref<FriendsListItemData>>& FriendsView::CurrentRows() const {
    switch (_tab) {
        case Tab::InviteSent:
            return _invitesSent;
        case Tab::InvitePending:
            return _invitesPending;
        case Tab::Friends:
            return _friends;
        case Tab::SocialPvp:
            return _socialPvpChallenges;
    }
    return _friends;
}

// Needs _tab and the lists to be set already, as the scroll area binds its rows through
// CurrentRows.
void FriendsView::ShowCurrentTab(bool resetsScroll) {
    const SerializedFields& fields = Fields();
    // All three are hidden first, because the label left over from the previous tab may be a
    // different one. Sent and received invitations share a label.
    fields.NoFriendsLabel->SetActive(false);
    fields.NoFriendsInvitesLabel->SetActive(false);
    fields.NoSocialPvpChallengesLabel->SetActive(false);
    const Ref<SceneObject>& emptyLabel = _tab == Tab::Friends     ? fields.NoFriendsLabel
                                         : _tab == Tab::SocialPvp ? fields.NoSocialPvpChallengesLabel
                                                                  : fields.NoFriendsInvitesLabel;
    const std::vector<Ref<FriendsListItemData>>& rows = CurrentRows();
    emptyLabel->SetActive(rows.empty());
    fields.FriendsScrollRect->SetDataCount(static_cast<int>(rows.size()), resetsScroll);
}

void FriendsView::UpdateFriendsList() {
    Fields().FriendsScrollRect->SetDataCount(static_cast<int>(_friends.size()), true);
}

void FriendsView::ShowGiftButtons(bool show) {
    // Remembered because the caption and the countdown depend on it too, and
    // UpdateGiftButtonStatus redraws them later without knowing the tab.
    _giftButtonsShown = show;
    Fields().SendGiftToAll->GetSceneObject()->SetActive(show);
    Fields().CollectGiftFromAll->GetSceneObject()->SetActive(show);
    ShowGiftCaption();
}

void FriendsView::ShowGiftCaption() {
    // The caption tells of the buttons beside it: with them hidden on another tab it has nothing to tell.
    Fields().GiftSendAllLabel->SetActive(_giftButtonsShown && _canSendGift);
    // With the buttons shown, exactly one of the two appears: the label while a gift can be sent,
    // the countdown otherwise. With the buttons hidden, neither does.
    Fields().GiftCountDownTimerLabel->GetSceneObject()->SetActive(_giftButtonsShown && !_canSendGift);
}

void FriendsView::ShowInviteSubToggles(bool show) {
    Fields().InviteSentToggle->GetSceneObject()->SetActive(show);
    Fields().InvitePendingToggle->GetSceneObject()->SetActive(show);
}

void FriendsView::FriendsToggled(bool isOn) {
    // Being switched off needs no work here, as the toggle that is switched on sets the new tab. A
    // repeat for the open tab is dropped too, which keeps its scroll position.
    if (!isOn || _tab == Tab::Friends) {
        return;
    }
    _tab = Tab::Friends;
    ShowCurrentTab();
    // Friendly challenges use this tab to pick an opponent, so the gift buttons stay away there.
    ShowGiftButtons(!_isSocialPvp);
    ShowInviteSubToggles(false);
    Fields().FriendsCountLabel->GetSceneObject()->SetActive(!_friends.empty());
}

// Opens on the received invitations when the player comes from friends or challenges. The lines
// after the condition run for both values, so leaving the tab brings its badges back.
void FriendsView::InvitesToggled(bool isOn) {
    if (isOn && (_tab == Tab::Friends || _tab == Tab::SocialPvp)) {
        _tab = Tab::InvitePending;
        ShowCurrentTab();
        ShowGiftButtons(false);
        ShowInviteSubToggles(true);
        Fields().FriendsCountLabel->GetSceneObject()->SetActive(false);
    }
    Fields().InviteBadge->GetSceneObject()->SetActive(!isOn);
    Fields().InvitePendingBadge->GetSceneObject()->SetActive(!isOn);
    // Must stay silent. On leaving, this switches the sent toggle on, and a notified
    // InviteSentToggled would set _tab to InviteSent and replace the tab that the player has just
    // chosen.
    Fields().InviteSentToggle->SetIsOnWithoutNotify(!isOn);
    Fields().InvitePendingToggle->SetIsOnWithoutNotify(isOn);
}

void FriendsView::InviteSentToggled(bool isOn) {
    if (!isOn || _tab == Tab::InviteSent) {
        return;
    }
    _tab = Tab::InviteSent;
    ShowCurrentTab();
    ShowGiftButtons(false);
    ShowInviteSubToggles(true);
}

void FriendsView::InvitePendingToggled(bool isOn) {
    if (isOn && _tab != Tab::InvitePending) {
        _tab = Tab::InvitePending;
        ShowCurrentTab();
        ShowGiftButtons(false);
        ShowInviteSubToggles(true);
    }
    // Outside the condition, so the badge follows the toggle even when the tab is already the open
    // one.
    Fields().InvitePendingBadge->GetSceneObject()->SetActive(!isOn);
}

void FriendsView::SocialPvpToggled(bool isOn) {
    if (isOn && _tab != Tab::SocialPvp) {
        _tab = Tab::SocialPvp;
        ShowCurrentTab();
        ShowGiftButtons(false);
        ShowInviteSubToggles(false);
        Fields().FriendsCountLabel->GetSceneObject()->SetActive(false);
    }
    Fields().SocialPvpBadge->GetSceneObject()->SetActive(!isOn);
}

// Set this before rows are bound, since BindFriendRow passes the flag on to each row. It leaves
// _tab and the rows as they are, so data has to be set afterwards.
void FriendsView::SetSocialPvpView(bool isSocialPvp) {
    _isSocialPvp = isSocialPvp;
    ShowGiftButtons(!isSocialPvp);
    Fields().InviteWidget->GetSceneObject()->SetActive(!isSocialPvp);
    Fields().InvitesToggle->GetSceneObject()->SetActive(!isSocialPvp);
    Fields().SocialPvpToggle->GetSceneObject()->SetActive(isSocialPvp);
}

// Works out both flags from the friends' records; invitations never count, as Split keeps them out
// of _friends. Call it after a change to the list or to a friend's gift info. One friend who can
// still be sent a gift is enough to enable sending to all.
void FriendsView::UpdateGiftButtonStatus() {
    _canSendGift =
        Lists::Any(_friends, [](const auto& row) { return row->Friend->socialinfo().canfriendgrantitem(); });
    _isGiftAvailable = Lists::Any(
        _friends, [](const auto& row) { return row->Friend->socialinfo().countofitemstoclaim() > 0; });
    Fields().SendGiftToAll->SetInteractable(_canSendGift);
    // The sheen is optional on the button, so a layout without it is accepted.
    if (const auto sheen = Fields().SendGiftToAll->GetSceneObject()->GetComponent<AnimatedGradientEffect>()) {
        sheen->SetEnabled(_canSendGift);
    }
    Fields().CollectGiftFromAll->SetInteractable(_isGiftAvailable);
    ShowGiftCaption();
}

// Creates the countdown on the first call and reuses it later, so each call returns the same label
// with a new end time.
Ref<TimerLabel> FriendsView::SetSocialGiftRefreshTimeStamp(DateTime refreshTime) {
    _giftRefreshTime = refreshTime;
    if (!_giftCountdown) {
        _giftCountdown = New<TimerLabel>(Fields().GiftCountDownTimerLabel, WidgetDependencies());
    }
    _giftCountdown->SetExpireTimeUtc(refreshTime);
    // Uses the same condition as ShowGiftCaption, so the countdown does not appear on another tab.
    // It reads _canSendGift, so set the rows first.
    _giftCountdown->Show(_giftButtonsShown && !_canSendGift);
    return _giftCountdown;
}

Ref<RectTransform> FriendsView::ListBounds() const {
    return Cast<RectTransform>(Fields().FriendsScrollRect->GetTransform());
}

void FriendsView::InitializeFriendRow(const Ref<FriendListItem>& row) {
    row->Initialize(WidgetDependencies(), Fields().ColorPalette);
    row->ShowUtilityButton(true);
}

void FriendsView::BindFriendRow(const Ref<FriendListItem>& row, int index) {
    const std::vector<Ref<FriendsListItemData>>& rows = CurrentRows();
    // The index belongs to the list of the current tab. If a longer tab had 10 rows and this one
    // has 4, a late request for index 7 leaves the row untouched.
    if (index < 0 || static_cast<size_t>(index) >= rows.size()) {
        return;
    }
    const Ref<FriendsListItemData>& data = rows[index];
    row->SetData(data, index);
    row->SetCustomLevelText(WidgetDependencies()->LocManager()->Localize("HOME_PLAYER_LEVEL",
                                                                         data->PlayerProfileSimple->level()));
    row->SetFriendStatus(data->Status, data->Friend, _isSocialPvp);
    row->SetGiftSendCount(data->SocialGiftCount);
    const Serverproto::PlayerProfileSimple& profile = *data->PlayerProfileSimple;
    // The action carries the profile's values with it, so its receiver can show the details
    // without looking the friend up in this view.
    row->SetUtilityAction({.ActionType = DPlayerListItemUtilityAction::Type::ShowGiftDetails,
                           .FriendId = profile.id(),
                           .Username = profile.username(),
                           .Level = profile.level(),
                           .AvatarId = profile.avatar_id(),
                           .FrameId = profile.frame_id(),
                           .DaysSinceLogin = profile.dayssincelastlogin()});
}

void FriendsView::InitializeSearchRow(const Ref<PlayerSearchListItem>& row) {
    row->Initialize(WidgetDependencies(), Fields().ColorPalette);
    row->ShowUtilityButton(true);
}

void FriendsView::BindSearchRow(const Ref<PlayerSearchListItem>& row, int index) {
    if (index < 0 || static_cast<size_t>(index) >= _searchResults.size()) {
        return;
    }
    const Ref<PlayerSearchListItemData>& data = _searchResults[index];
    row->SetData(data, index);
    row->SetCustomLevelText(WidgetDependencies()->LocManager()->Localize("HOME_PLAYER_LEVEL",
                                                                         data->PlayerProfileSimple->level()));
    const Serverproto::FriendStatus status = data->Player->status();
    row->SetStatus(status);
    // The player's own row, which a search by their name finds, is marked and offers no request.
    if (data->IsLocalPlayer) {
        row->SetBackgroundColor(Fields().ColorPalette->PlayerLeaderboardRowColor);
        row->HideFriendshipIcons();
    }
    // A request is offered only for the INVALID status, so it disappears once
    // UpdatePlayerSearchData marks the player as pending and binds the rows again.
    row->ShowUtilityButton(status == Serverproto::FRIEND_STATUS_INVALID && !data->IsLocalPlayer);
    row->SetUtilityAction({.ActionType = DPlayerListItemUtilityAction::Type::SendFriendRequest,
                           .FriendId = data->Id(),
                           .Username = data->Username()});
}

// Each page replaces the one before it, and the scroll position starts over. An empty page hides
// the middle pip as well.
void FriendsView::SetPlayerSearchData(const std::vector<Ref<PlayerSearchListItemData>>& results, uint64_t) {
    _searchResults = results;
    Fields().PlayersScrollRect->SetDataCount(static_cast<int>(_searchResults.size()), true);
    Fields().SearchPipMiddle->SetActive(!_searchResults.empty());
}

// Marks the request as sent in the local record, so the row changes without a new search. If the
// player is no longer on the page shown, nothing happens.
void FriendsView::UpdatePlayerSearchData(const std::string& playerId) {
    const int index =
        Lists::FindIndex(_searchResults, [&](const auto& result) { return result->Id() == playerId; });
    if (index >= 0) {
        _searchResults[index]->Player->set_status(Serverproto::FRIEND_STATUS_PENDING_FRIEND_ACCEPT);
        Fields().PlayersScrollRect->BindAllListItemData();
    }
}

void FriendsView::ShowLoadingScrim(bool show) {
    Fields().LoadingScrim->SetActive(show);
}

void FriendsView::SetSearchInputInteractable(bool interactable) {
    Fields().SearchInput->SetInteractable(interactable);
}

void FriendsView::SetSearchText(const std::string& text) {
    Fields().SearchInput->SetTextWithoutNotify(text);
    // The field was set without telling its listeners, so the draft is stored here explicitly to
    // match the text shown.
    _drafts->Keep(SEARCH_DRAFT, text);
}

// Shares its label with ShowSearchFailedLabel, so passing false clears either message.
void FriendsView::ShowEmptySearchResultsLabel(bool show) {
    if (show) {
        SearchNote::Show(*Fields().NoPlayerFoundLabel, NO_PLAYER_FOUND_KEY, false, *_lm);
    } else {
        Fields().NoPlayerFoundLabel->GetSceneObject()->SetActive(false);
    }
}

void FriendsView::ShowSearchFailedLabel() {
    SearchNote::Show(*Fields().NoPlayerFoundLabel, NO_PLAYER_FOUND_KEY, true, *_lm);
}

// The side pips mirror the page buttons, so set both buttons for the new page before calling this.
void FriendsView::ShowSearchPips() {
    Fields().SearchPipRight->SetActive(Fields().NextPageSearchButton->IsInteractable());
    Fields().SearchPipLeft->SetActive(Fields().PrevPageSearchButton->IsInteractable());
}

void FriendsView::SetNextPageButtonInteractable(bool interactable) {
    Fields().NextPageSearchButton->SetInteractable(interactable);
}

void FriendsView::SetPrevPageButtonInteractable(bool interactable) {
    Fields().PrevPageSearchButton->SetInteractable(interactable);
}

void FriendsView::SearchForPlayers(const std::string& text) {
    _dispatchSystem->Dispatch(DPlayerListSearchAction{text});
}

// Applies the answer to a gift request. Only a success changes the friend's record, but buttons
// and row are refreshed after a failure too. An id that is not among the friends is ignored.
void FriendsView::HandleDispatchAction(DSocialFriendGiftAction action) {
    const auto row =
        Lists::FindOrDefault(_friends, [&](const auto& entry) { return entry->Id() == action.FriendId; });
    if (!row) {
        return;
    }
    Serverproto::FriendSocialStatusInfo& info = *row->Friend->mutable_socialinfo();
    // Whatever is not one of the two sending types is handled as a collected gift, which empties
    // the friend's count of items to claim.
    const bool isSend = action.Type == Serverproto::SEND || action.Type == Serverproto::SEND_ALL;
    if (action.Status == Serverproto::SUCCESS) {
        if (isSend) {
            info.set_canfriendgrantitem(false);
            SpendFreeGift();
        } else {
            info.set_countofitemstoclaim(0);
        }
    }
    // Has to follow the changes to the record, because it scans the records: when the last friend
    // who could be sent a gift is served, sending to all is disabled here.
    UpdateGiftButtonStatus();
    _dispatchSystem->Dispatch(DSocialFriendListItemAction{action.FriendId, info});
}

// The free gifts left are one total for the player, repeated on each row, so one gift sent lowers
// it on every friend and not just on the receiver.
void FriendsView::SpendFreeGift() {
    for (const Ref<FriendsListItemData>& row : _friends) {
        // With 3 left every row goes to 2; at 0 the count stays 0 instead of turning negative.
        row->SocialGiftCount = std::max(row->SocialGiftCount - 1, 0);
    }
    // Updates just the number on the existing row widgets, without binding them again. Items that
    // are missing or hold other data are passed over.
    Fields().FriendsScrollRect->ForEachItem<FriendListItem>([](const Ref<FriendListItem>& item) {
        if (const auto data = item ? Cast<FriendsListItemData>(item->Data()) : nullptr) {
            item->SetGiftSendCount(data->SocialGiftCount);
        }
    });
}

// Collects ids until the player leaves, skipping empty and repeated ones: "a", "", "a", "b" leaves
// "a" and "b", sent in a single request.
void FriendsView::HandleDispatchAction(DSocialPvpBattleInviteResetId action) {
    if (!action.PlayerId.empty() && !Lists::Contains(_resetInviteIds, action.PlayerId)) {
        _resetInviteIds.push_back(action.PlayerId);
    }
}

// With no ids collected, the view goes back at once. Otherwise going back waits for the request's
// answer, and the scrim holds the player's taps until then.
void FriendsView::ProcessBackButton() {
    if (_resetInviteIds.empty()) {
        AStandardView::ProcessBackButton();
        return;
    }
    _resetScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    auto request = NewMessage<Serverproto::ResetMissedSocialPvpInvitesRequest>();
    // Takes the ids out of the member while reading them, so the list is already empty when the
    // request goes out and no id is sent twice.
    for (const std::string& id : std::exchange(_resetInviteIds, {})) {
        request->add_player_ids(id);
    }
    _playerService->ResetMissedSocialPvpInvites(request, {.done = {this,
                                                                   [this] {
                                                                       // Released before going back, so the scrim is no
                                                                       // longer held when the base class handles the press.
                                                                       _resetScrim.Release();
                                                                       AStandardView::ProcessBackButton();
                                                                   }},
                                                          .silence = {this, [this] { return _isShutdown; }}});
}

}  // namespace Taviolo
