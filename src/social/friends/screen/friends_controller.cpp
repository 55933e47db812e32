/*
 * Runs the friends screen: it reads the friends list, shows it, and turns taps into server
 * requests, popups or alerts. Start-up is a chain: dialogs first, then an invitation link if one
 * came, then list and view side by side, and at the end a saved search is resumed. Server answers
 * fill _friends and _searchResults, which are then handed to the view. Friend changes and gifts
 * share _guard, which holds back a change while an earlier outcome is unknown, and _requestScrim,
 * taken before the request and released on its answer or in Shutdown. Searching has its own state,
 * which CreateContext packs up for a later Initialize. In social pvp mode the list comes from the
 * challenges instead and is left unsorted.
 */
#include "social/friends/screen/friends_controller.h"

#include <algorithm>

#include "app/kit/action_popup/generic_action_popup_view_controller.h"
#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/feature_lock_controller.h"
#include "app/services/localization_extensions.h"
#include "engine/core/lists.h"
#include "engine/render/screen.h"
#include "engine/text/literal_text.h"
#include "framework/dialogs/dialog_context.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/model/hud_actions.h"
#include "home/model/hud_config.h"
#include "home/profile/player_profile_game_state.h"
#include "net/services/player_service.h"
#include "net/services/store_service.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "sdk/kelvo_sdk_controller.h"
#include "social/club/model/club_domain_controller.h"
#include "social/club/model/club_extensions.h"
#include "social/club/services/club_service_utility.h"
#include "social/friends/screen/friends_list_item_data.h"
#include "social/hub/social_game_state.h"
#include "social/pvp/friendly/social_pvp_mode_game_state.h"
#include "social/pvp/services/social_pvp_challenge_controller.h"
#include "store/details/store_item_details_controller.h"
#include "store/model/store_data.h"
#include "store/model/store_domain_controller.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {

REGISTER_TYPE(FriendsController);

namespace {

using ButtonType = DGenericActionPopupButtonConfig::ButtonType;
using Modify = Serverproto::FriendsListModifyAction;

constexpr std::string_view URL_INVITE_FAILURE_ID = "FRIENDS_CONTROLLER_URL_INVITE_FAILURE_ID";

// Turns the server's refusal of an invitation link into the localization key of the text to show.
// Codes without a case of their own get the general failure text, so the result is never empty.
std::string InviteLinkFailureKey(int64_t code) {
    switch (static_cast<int32_t>(code)) {
        case Serverproto::RequestedFriendHasFullFriendList:
            // This key and the one for PlayerHasFullFriendList differ by a single letter, FRIENDS
            // against FRIEND. This one tells that the other player's list is full, the other that
            // the player's own is.
            return "FRIENDS_LIST_FULL_ALERT";
        case Serverproto::RequestedFriendSelf:
            return "FRIEND_ACCEPT_SELF_FAILURE";
        case Serverproto::RequestedFriendHasPendingInvite:
            return "FRIEND_ACCEPT_TOKEN_WITH_INVITE_FAILURE";
        case Serverproto::RequestedFriendshipExist:
            return "FRIEND_EXISTS_FAILURE";
        case Serverproto::PlayerHasFullFriendList:
            return "FRIEND_LIST_FULL_ALERT";
        default:
            return "FRIEND_INVITE_ACCEPT_FAILURE";
    }
}

}  // namespace

void FriendsController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // Back pages belong to one search, so none may be left from an earlier run.
    // InitializationFinished fills them again when the context carries a saved search.
    _prevPages.clear();
    // Must be settled before the jobs run, because RequestFriendsList picks its source by this
    // flag.
    _isSocialPvp = static_cast<bool>(Cast<SocialPvpModeGameState::SocialPvpContext>(context));
    // A gift sent or collected whose answer never came shows as the server has it once the list is read
    // again.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    _guard->SetRead({Weak{this}, &FriendsController::ReadFriendsAgain});
    // The order of the jobs matters. The dialog manager has to be ready before the link is tried,
    // since a refused link shows a dialog, and the link is answered before the list is requested,
    // so that a friendship it made can already be in the list.
    const auto jobs = New<SyncJobExecutor>();
    jobs->Add({this, [this](Action done) { _dialogManager->Initialize(done); }});
    // A link needs both the friend's id and the token. If either is empty the job is not added and
    // the screen opens as it would without a link.
    if (const auto link = Cast<SocialGameState::FriendsDeepLinkContext>(context);
        link && !link->InviteLinkFriendId.empty() && !link->InviteLinkToken.empty()) {
        jobs->Add({this, [this, link](Action done) {
                       AcceptFriendInviteLink(link->InviteLinkFriendId, link->InviteLinkToken, done);
                   }});
    }
    jobs->Add({this, [this](Action done) {
                   // The list and the view do not depend on each other, so they load side by side.
                   // Neither callback may therefore touch the other's result: rows reach the view
                   // only in InitializationFinished, when both are done.
                   const auto both = New<AsyncJobExecutor>();
                   both->Add({this, [this](Action fetched) { RequestFriendsList(fetched); }});
                   both->Add({this, [this](Action loaded) {
                                  LoadAndRegisterView<FriendsView>(
                                      {this, [this, loaded](Ref<FriendsView> view) {
                                           _view = view;
                                           loaded();
                                       }});
                              }});
                   both->Execute(done);
               }});
    jobs->Execute({this, [this, context] { InitializationFinished(context); }});
}

void FriendsController::InitializationFinished(const Ref<GameStateTransitionContext>& context) {
    // The loading job reports itself done whatever it was given, so a view that failed to load is
    // noticed here. The lines below use _view without a check and rely on this return.
    if (!_view) {
        FeatureInitializeFailed("failed to load friends view");
        return;
    }
    _view->Show(true);
    if (_isSocialPvp) {
        _socialPvpChallengeController = Scope().Instantiate<SocialPvpChallengeController>();
        _socialPvpChallengeController->Initialize();
        // Challenges and this controller share one guard, so an unknown outcome on either side is
        // known to both.
        _socialPvpChallengeController->SetGuard(_guard);
    }
    // Coming back to a search: the saved state is put in place and the same page is requested
    // again, so the player sees current rows. The saved rows only fill _searchResults until that
    // answer replaces them.
    if (const auto search = Cast<SocialGameState::FriendListContext>(context)) {
        // The names cross over here: CreateContext stores the page being shown as PrevPageRequest,
        // so it comes back as this page. The pages before it are in PrevPages.
        _thisPageRequest = search->PrevPageRequest;
        _nextPageRequest = search->NextPageRequest;
        _prevPages = search->PrevPages;
        _searchResults.clear();
        for (const auto& player : search->Players) {
            _searchResults.push_back(SearchRow(player));
        }
        _searchText = search->SearchText;
        _view->SetSearchText(_searchText);
        // Starts from the restored page, not from the first one, and leaves _prevPages alone, so
        // the button for the previous page works as it did before the player left.
        FindPlayersAsync(_thisPageRequest, {this, [this] {
                                                if (_view) {
                                                    _view->ShowSearchPips();
                                                }
                                            }});
    }
    WithdrawOnReturn(context);
    // The list was read while the view may still have been loading, so this is where the rows
    // first reach the view. It also obtains the countdown that TickUpdate watches.
    LoadFriendsStatus();
    if (_isSocialPvp) {
        ShowHud(DHudConfig::Default());
    } else {
        DHudConfig config;
        config.LeftButton = HudLeftButton::Back;
        config.LeftButtonEnabled = true;
        config.RightButton = HudRightButton::Home;
        config.RightButtonEnabled = true;
        config.SocialCurrency = true;
        ShowHud(config);
    }
    FeatureInitializeFinish(context);
    _dispatchSystem->Dispatch(DSocialControllerInitialized{});
}

// Stops the helpers before the base class and lets go of the view last. Answers that still arrive
// are silenced through IsShutdown, and callbacks which test _view find it null.
void FriendsController::Shutdown() {
    if (_guard) {
        _guard->Shutdown();
    }
    if (_socialPvpChallengeController) {
        _socialPvpChallengeController->Shutdown();
        _socialPvpChallengeController = nullptr;
    }
    _dialogManager->Shutdown();
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    AFeatureController::Shutdown();
    _view = nullptr;
}

void FriendsController::TickUpdate() {
    AFeatureController::TickUpdate();
    _dialogManager->TickUpdate();
    // There is no countdown until LoadFriendsStatus has asked the view for one.
    if (!_giftCountdown) {
        return;
    }
    // The state before and after the tick are compared so that the list is read only on the tick
    // that takes the countdown from running to expired. Testing HasExpired alone would send a
    // request on each tick until a new countdown arrived. A countdown that was already expired
    // when handed over starts no read.
    const bool hadExpired = _giftCountdown->HasExpired();
    _giftCountdown->TickUpdate();
    if (_giftCountdown->HasExpired() && !hadExpired) {
        GetFriendsList(true);
    }
}

// Builds what is needed to return to this screen. Social pvp mode comes first, then a search if
// one was made, and otherwise a plain friends context. _thisPageRequest doubles as the sign that a
// search was made, as FindPlayersAsync sets it for each search it sends.
Ref<GameStateTransitionContext> FriendsController::CreateContext() {
    if (_isSocialPvp) {
        return New<SocialPvpModeGameState::SocialPvpChallengeContext>(_challengeOpponentId, _challengeId,
                                                                      _lastChallengeStep);
    }
    if (_thisPageRequest) {
        const auto context = New<SocialGameState::FriendListContext>();
        context->SearchText = _searchText;
        for (const auto& result : _searchResults) {
            // Only the player messages are saved. InitializationFinished makes new rows from them
            // through SearchRow, which works out again which row is the local player.
            context->Players.push_back(result->Player);
        }
        context->NextPageRequest = _nextPageRequest;
        context->PrevPageRequest = _thisPageRequest;
        context->PrevPages = _prevPages;
        return context;
    }
    return New<SocialGameState::FriendsContext>();
}

// Empties the list and fills it from the server, then runs finished. The list is cleared before
// the request goes out, so FindFriend finds nothing while the read is under way, and a failed read
// leaves the list empty with _isFriendsListRead false. Callers must hand the rows to the view
// themselves.
void FriendsController::RequestFriendsList(Action finished) {
    _friends.clear();
    _isFriendsListRead = false;
    if (_isSocialPvp) {
        RequestSocialPvpChallenges(std::move(finished));
        return;
    }
    _playerService->FriendsList(
        NewMessage<Serverproto::FriendsListRequest>(),
        {.success = {this,
                     [this](const Message<Serverproto::FriendsListResponse>& response) {
                         // The free gift count is one number for the whole answer, and each row is
                         // given the same one.
                         for (const auto& entry : ShareAll(response->friends())) {
                             _friends.push_back(
                                 New<FriendsListItemData>(entry, response->social_free_gift_count()));
                         }
                         SortFriends();
                         // Only stored here; the countdown is renewed when LoadFriendsStatus next
                         // passes it to the view. A failed read keeps the earlier time.
                         _giftRefreshTime = Chronos::FromServerTimestampS(response->nextrefreshtimestamp());
                         _isFriendsListRead = true;
                     }},
         .failure = {this, [](int64_t) {}},
         .done = std::move(finished),
         .silence = {this, &FriendsController::IsShutdown}});
}

// Used when the gift countdown runs out. The new rows bring a new refresh time with them, so
// LoadFriendsStatus also replaces the expired countdown.
void FriendsController::GetFriendsList(bool showsGiftAlert) {
    // The screen reads the list again by itself: the rows change where the player stands, on the tab they
    // chose.
    RequestFriendsList({this, [this, showsGiftAlert] {
                            LoadFriendsStatus(true);
                            if (showsGiftAlert) {
                                _dispatchSystem->Dispatch(
                                    DAlertTextAction{_lm->Localize("GIFT_SOCIAL_ENABLED")});
                            }
                        }});
}

// The read that the guard asks for when it has to learn what the server really holds. It must call
// finished in the end, with true only if the list can be relied on. In social pvp mode it reports
// true regardless, as _isFriendsListRead is not set on that path.
void FriendsController::ReadFriendsAgain(const Callback<void(bool)>& finished) {
    RequestFriendsList({this, [this, finished] {
                            LoadFriendsStatus();
                            if (_view) {
                                _view->UpdateFriendsList();
                            }
                            // A request sent from the search whose answer never came shows as sent.
                            for (const auto& result : _searchResults) {
                                // Takes the status from the friends list over to the search row of
                                // the same player. For example, a request that did reach the
                                // server gives a friends row with
                                // FRIEND_STATUS_PENDING_FRIEND_ACCEPT while the search row still
                                // has its old status; the row is then corrected and redrawn.
                                // Players without a friends row keep the status they have.
                                const Ref<FriendsListItemData> row = FindFriend(result->Id());
                                if (row && result->Player->status() != row->Status) {
                                    result->Player->set_status(row->Status);
                                    if (_view) {
                                        _view->UpdatePlayerSearchData(result->Id());
                                    }
                                }
                            }
                            // The friendly challenges' list holds no gifts.
                            finished(_isSocialPvp || _isFriendsListRead);
                        }});
}

void FriendsController::SortFriends() {
    // Challenges keep the order in which they were filled in.
    if (_isSocialPvp) {
        return;
    }
    // The sort is stable, so rows that CompareFriends ranks equal do not change places when the
    // list is sorted again after a change.
    std::stable_sort(_friends.begin(), _friends.end(),
                     [](const auto& left, const auto& right) { return CompareFriends(*left, *right); });
}

// Brings the view in line with _friends. It does nothing without a view, so a list answer may call
// it at any time. With keepsTab the player stays on the chosen tab, which suits reads the player
// did not ask for.
void FriendsController::LoadFriendsStatus(bool keepsTab) {
    if (!_view) {
        return;
    }
    // The mode is set before the rows are handed over, so the view knows which kind of list it
    // receives.
    _view->SetSocialPvpView(_isSocialPvp);
    SortFriends();
    if (keepsTab) {
        _view->SetDataKeepingTab(_friends);
    } else {
        _view->SetData(_friends);
    }
    // The view makes the countdown and this controller ticks it. Each call replaces the one
    // TickUpdate was watching.
    _giftCountdown = _view->SetSocialGiftRefreshTimeStamp(_giftRefreshTime);
}

// Searches the rows one by one and gives null when no id matches, which also happens while the
// list is being read. Callers have to test the result.
Ref<FriendsListItemData> FriendsController::FindFriend(const std::string& friendId) const {
    return Lists::FindOrDefault(_friends, [&](const auto& row) { return row->Id() == friendId; });
}

// Changes an existing friendship or request on the server and then repeats the change in _friends,
// so no new read is needed. The scrim is held from here to the answer and is released on success,
// in ChangeFailed, or in Shutdown when the answer is silenced.
void FriendsController::ModifyFriendsList(const std::string& friendId, Modify action) {
    // An invalid action, or a guard that is not sure of the last change, ends the call before the
    // scrim is taken. Returning after the scrim was taken would leave it up, as no answer would
    // come to lift it.
    if (action == Serverproto::FRIENDS_LIST_ACTION_INVALID || !_guard->IsSure()) {
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    auto request = NewMessage<Serverproto::FriendsListModifyRequest>();
    request->set_action(action);
    request->set_id(friendId);
    request->set_telemetry_ref_id(DKelvoSdkLogEventAction::GenerateReferenceId());
    _playerService->FriendsListModify(
        request,
        {.success = {this,
                     [this, friendId, action](const auto&) {
                         // Has to come before the row is removed. SendFriendTelemetry looks the
                         // friend up in _friends, and after a delete or a rejection it would find
                         // no row and only log an error.
                         SendFriendTelemetry(friendId, action);
                         const Ref<FriendsListItemData> row = FindFriend(friendId);
                         // The row can be gone if the list was read again while the request was
                         // out. The name is then empty, and the steps below that need the row are
                         // skipped.
                         const std::string username = row ? row->Username() : std::string();
                         if (row && action == Serverproto::FRIENDS_LIST_ACCEPT_FRIEND_REQUEST) {
                             // Accepting keeps the row and only changes its status, while
                             // deleting, rejecting and cancelling take the row out.
                             row->Status = Serverproto::FRIEND_STATUS_FRIEND;
                         } else if (row && (action == Serverproto::FRIENDS_LIST_DELETE ||
                                            action == Serverproto::FRIENDS_LIST_REJECT_FRIEND_REQUEST ||
                                            action == Serverproto::FRIENDS_LIST_CANCEL_FRIEND_REQUEST)) {
                             Lists::Remove(_friends, row);
                         }
                         _dispatchSystem->Dispatch(DFriendListModifyAction{friendId, action});
                         // A new status can change where a row belongs, so the list is sorted
                         // before the view gets it.
                         SortFriends();
                         if (_view) {
                             _view->SetData(_friends);
                         }
                         if (action == Serverproto::FRIENDS_LIST_ACCEPT_FRIEND_REQUEST) {
                             _dispatchSystem->Dispatch(DAlertTextAction{
                                 _lm->Localize("FRIEND_ACCEPTED_ALERT", LiteralText(username))});
                         }
                         _requestScrim.Release();
                     }},
         .failure = {this, &FriendsController::ChangeFailed},
         .silence = {this, &FriendsController::IsShutdown}});
}

// The common failure path of ModifyFriendsList and SendFriendRequest, both of which hold the scrim
// when it is called.
void FriendsController::ChangeFailed(int64_t code) {
    _requestScrim.Release();
    // A change whose answer never came may have been made: the list is read again before the next. A refusal
    // says why, or the player's tap would seem to have done nothing.
    _guard->Refused(code);
}

// Reports a finished removal, rejection or acceptance. It reads the row, so it must run while the
// friend is still in _friends.
void FriendsController::SendFriendTelemetry(const std::string& friendId, Modify action) {
    const Ref<FriendsListItemData> row = FindFriend(friendId);
    if (!row) {
        LogError("Could not find friend with id [{0}] for telemetry action [{1}]", friendId,
                 Serverproto::FriendsListModifyAction_Name(action));
        return;
    }
    int64_t referenceId = 0;
    std::string kind;
    switch (action) {
        case Serverproto::FRIENDS_LIST_DELETE:
            referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
            kind = "FRIEND_REMOVE";
            break;
        case Serverproto::FRIENDS_LIST_REJECT_FRIEND_REQUEST:
            // An answer to a request uses the telemetry id that came with the row, which ties it
            // to that request. A removal answers nothing and gets a newly generated id.
            referenceId = row->Friend->telemetry_ref_id();
            kind = "FRIEND_INVITE_DECLINE";
            break;
        case Serverproto::FRIENDS_LIST_ACCEPT_FRIEND_REQUEST:
            referenceId = row->Friend->telemetry_ref_id();
            kind = "FRIEND_INVITE_ACCEPT";
            break;
        // Other actions, such as cancelling a request, send no event from here.
        default:
            return;
    }
    DKelvoSdkLogEventAction event{.ReferenceId = referenceId, .St1 = "PROG", .St2 = kind, .St3 = "FRIEND"};
    event.Data["CLUB_ID"] = _playerDc->Record().club_id();
    event.Data["TARGET_PLAYER"] = friendId;
    _dispatchSystem->Dispatch(event);
}

// Redeems an invitation link during start-up. It runs finished on success and on failure alike,
// because the next start-up job waits for it: a refused link must not keep the friends screen from
// opening.
void FriendsController::AcceptFriendInviteLink(const std::string& friendId, const std::string& token,
                                               Action finished) {
    auto request = NewMessage<Serverproto::FriendsListModifyRequest>();
    request->set_action(Serverproto::FRIENDS_LIST_ADD_BY_TOKEN);
    request->set_id(friendId);
    request->set_token(token);
    _playerService->FriendsListModify(
        request, {.success = {this, [finished](const auto&) { finished(); }},
                  .failure = {this,
                              [this, friendId, finished](int64_t code) {
                                  const auto dialog = New<DialogContext>();
                                  dialog->Id = std::string(URL_INVITE_FAILURE_ID);
                                  dialog->Text = _lm->Localize(InviteLinkFailureKey(code));
                                  dialog->ButtonOneText = _lm->Localize("DIALOG_OK");
                                  dialog->CancelType = DialogContext::CancelTypeEnum::None;
                                  // Start-up does not wait for the player to close the dialog;
                                  // finished is called right after it is shown.
                                  _dialogManager->Show(dialog);
                                  // The token admits anyone who holds it, so it stays out of the log.
                                  LogError("Failed to accept friend invite link for playerId: " + friendId);
                                  finished();
                              }},
                  .silence = {this, &FriendsController::IsShutdown}});
}

// Sends a tap on a friends row to the matching request or alert. An action without an item, or
// with a row that is not a friends row or has no friend message, is ignored.
void FriendsController::HandleDispatchAction(DFriendListItemAction action) {
    if (!action.Item) {
        return;
    }
    const auto row = Cast<FriendsListItemData>(action.Item->Data());
    if (!row || !row->Friend) {
        return;
    }
    // A reference into the row's own message. The local row keeps that message alive for the
    // length of this call, and the request lambdas copy the id because they run after it.
    const std::string& friendId = row->Friend->profile().id();
    switch (action.ActionType) {
        case DFriendListItemAction::Type::CancelFriendRequest:
            ModifyFriendsList(friendId, Serverproto::FRIENDS_LIST_CANCEL_FRIEND_REQUEST);
            break;
        case DFriendListItemAction::Type::RejectFriendInvite:
            ModifyFriendsList(friendId, Serverproto::FRIENDS_LIST_REJECT_FRIEND_REQUEST);
            break;
        case DFriendListItemAction::Type::AcceptFriendInvite:
            ModifyFriendsList(friendId, Serverproto::FRIENDS_LIST_ACCEPT_FRIEND_REQUEST);
            break;
        case DFriendListItemAction::Type::CollectGift:
            SocialGrantItem(friendId, Serverproto::RECEIVE);
            break;
        case DFriendListItemAction::Type::SendGift:
            SocialGrantItem(friendId, Serverproto::SEND);
            break;
        case DFriendListItemAction::Type::GiftingLocked:
            ShowGiftingLockedPopup();
            break;
        case DFriendListItemAction::Type::NoGift:
            _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("GIFT_SOCIAL_NOT_AVAILABLE")});
            break;
    }
}

// Builds the popup for a tapped player. Rows from the friends list and from the search both come
// here, so the buttons depend on the kind of row, its status and the club membership.
void FriendsController::HandleDispatchAction(DPlayerListItemClickedAction action) {
    if (!action.Item || !action.Item->Data()) {
        return;
    }
    const Ref<PlayerListItemData> data = action.Item->Data();
    // Copied because the button lambdas run later, when the player chooses.
    const std::string playerId = data->Id();
    std::vector<DGenericActionPopupButtonConfig> buttons;
    buttons.push_back(
        {.Type = ButtonType::Action,
         .LocalizationKey = "FRIEND_PLAYER_PROFILE_BUTTON",
         .ClickAction = {this, [this, playerId] {
                             EnterState<PlayerProfileGameState>(
                                 New<PlayerProfileGameState::RemotePlayerTransitionContext>(playerId));
                         }}});
    // A club invitation is offered only if all conditions hold: the target has no club, the local
    // player's data is there and their role may invite, and the target is not already in the club
    // or invited. The player data is tested before the role is read from the record.
    if (data->PlayerProfileSimple->club_id().empty() && _playerDc->Player() &&
        ClubExtensions::AllowsSendingInvites(_playerDc->Record().club_role()) &&
        !_clubDc->IsPlayerInClubOrInvited(playerId)) {
        buttons.push_back({.Type = ButtonType::Standard,
                           .LocalizationKey = "CLUB_INVITE_BUTTON",
                           .ClickAction = {this,
                                           [this, playerId] {
                                               _clubServiceUtility->InviteToClub(
                                                   playerId, {this, &FriendsController::IsShutdown}, nullptr);
                                           }},
                           .RequireConfirmation = true});
    }
    // Null for a row from the search, which therefore gets no delete button even if that player is
    // a friend. Friends rows that are still pending get none either.
    const auto friendRow = Cast<FriendsListItemData>(data);
    if (friendRow && friendRow->Status == Serverproto::FRIEND_STATUS_FRIEND) {
        buttons.push_back({.Type = ButtonType::Negative,
                           .LocalizationKey = "FRIEND_DELETE",
                           .ClickAction = {this,
                                           [this, playerId] {
                                               ModifyFriendsList(playerId, Serverproto::FRIENDS_LIST_DELETE);
                                           }},
                           .RequireConfirmation = true});
    }
    // The list bounds are passed only for friends rows. A row from the search lies outside that
    // list, so it gets null.
    const auto context = New<GenericActionPopupViewController::Context>(
        Cast<RectTransform>(action.Item->GetTransform()), std::move(buttons),
        friendRow && _view ? _view->ListBounds() : nullptr, GenericActionPopupViewDirection::ToRight);
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<GenericActionPopupViewController>(), context});
}

void FriendsController::HandleDispatchAction(DFriendsViewAction action) {
    switch (action.ActionType) {
        case DFriendsViewAction::Type::PlayerSearchNextPage:
            SearchNextPage();
            break;
        case DFriendsViewAction::Type::PlayerSearchPrevPage:
            SearchPrevPage();
            break;
        case DFriendsViewAction::Type::SendGiftToAll:
            SocialGrantItem({}, Serverproto::SEND_ALL);
            // The actions for all friends name no one: the id stays empty and the action type
            // alone says who is meant.
            break;
        case DFriendsViewAction::Type::CollectGiftFromAll:
            SocialGrantItem({}, Serverproto::RECEIVE_ALL);
            break;
        case DFriendsViewAction::Type::NoGift:
            _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("GIFT_SOCIAL_NOT_AVAILABLE")});
            break;
        case DFriendsViewAction::Type::GiftingLocked:
            ShowGiftingLockedPopup();
            break;
        case DFriendsViewAction::Type::InviteLink:
            // The invitation link is the widget's own.
            break;
    }
}

void FriendsController::ShowGiftingLockedPopup() {
    std::string remaining;
    if (_giftCountdown) {
        // Ticked first, so that the text gives the time left at the moment of the tap.
        _giftCountdown->TickUpdate();
        remaining = _giftCountdown->TimeRemainingNewString();
    }
    // Without a time to tell, the tap still says why no gift goes.
    _dispatchSystem->Dispatch(DAlertTextAction{
        remaining.empty() ? _lm->Localize("GIFT_SOCIAL_MAXED")
                          : _lm->Localize("STORE_ALERT_PURCHASE_LIMITED_ON_COOLDOWN", remaining)});
}

// Sends or collects gifts, for one friend or for all, and reports the outcome of each friend
// through actions. It does not change _friends itself. Like the other changes, it stops before
// taking the scrim when the guard is not sure.
void FriendsController::SocialGrantItem(const std::string& friendId,
                                        Serverproto::SocialGrantItemAction type) {
    if (!_guard->IsSure()) {
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    auto request = NewMessage<Serverproto::SocialGrantItemRequest>();
    request->set_action(type);
    request->set_friend_id(friendId);
    const bool isCollect = type == Serverproto::RECEIVE || type == Serverproto::RECEIVE_ALL;
    _playerService->SocialGrantItem(
        request,
        {.success = {this,
                     [this, type, isCollect](const Message<Serverproto::SocialGrantItemResponse>& response) {
                         bool anySucceeded = false;
                         bool anyCapped = false;
                         std::vector<std::string> collected;
                         for (const auto& entry : response->status()) {
                             // Goes out for each entry, failed ones included, so listeners must
                             // look at the status.
                             _dispatchSystem->Dispatch(
                                 DSocialFriendGiftAction{entry.player_id(), type, entry.status()});
                             anyCapped |= entry.status() == Serverproto::CAP_LIMIT_REACHED;
                             if (entry.status() == Serverproto::SUCCESS) {
                                 anySucceeded = true;
                                 if (isCollect) {
                                     collected.push_back(entry.player_id());
                                 }
                             }
                         }
                         // One success is enough for the whole to count as done. With the statuses
                         // SUCCESS, CAP_LIMIT_REACHED and SUCCESS the player sees no alert about
                         // the limit. With only CAP_LIMIT_REACHED they see GIFT_SOCIAL_MAXED, and
                         // with no entries at all the general error.
                         if (!anySucceeded) {
                             _dispatchSystem->Dispatch(DAlertTextAction{
                                 _lm->Localize(anyCapped ? "GIFT_SOCIAL_MAXED" : "RPC_ERROR_BAD_REQUEST")});
                             return;
                         }
                         if (isCollect) {
                             // The answer is not tied to one row, so the items fly up from the
                             // middle of the screen: on a screen of 1920 by 1080 that is (960,
                             // 540).
                             const Vector3 centre{Screen::Width() / 2.0f, Screen::Height() / 2.0f, 0.0f};
                             for (const auto& item : response->inventory_delta().items()) {
                                 _dispatchSystem->Dispatch(
                                     DHudFlyupPosAction{item.id(), item.count(), centre});
                             }
                             // Carries only the friends whose gift was really collected, not all
                             // that were asked for.
                             _dispatchSystem->Dispatch(DSocialGiftClaimedAction{collected});
                         } else {
                             _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("GIFT_SENT")});
                         }
                     }},
         .failure = {this,
                     [this](int64_t code) {
                         _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("RPC_ERROR_BAD_REQUEST")});
                         _guard->Failed(code);
                     }},
         .done = {this, [this] { _requestScrim.Release(); }},
         .silence = {this, &FriendsController::IsShutdown}});
}

// Handles the extra buttons of a player row. Only the friend request and the gift details stay on
// this screen; SendFriendGift leaves it for the store, opened at the gift item.
void FriendsController::HandleDispatchAction(DPlayerListItemUtilityAction action) {
    switch (action.ActionType) {
        case DPlayerListItemUtilityAction::Type::SendFriendRequest:
            SendFriendRequest(action.FriendId);
            break;
        case DPlayerListItemUtilityAction::Type::ShowGiftDetails:
            ShowGiftDetails(action);
            break;
        case DPlayerListItemUtilityAction::Type::SendFriendGift:
            EnterState<StoreGameState>(New<StoreGameState::DeepLinkToItemContext>(FriendGiftItemId()));
            break;
    }
}

// The store link and the gift popup both take the id from here, so they offer the same item.
uint64_t FriendsController::FriendGiftItemId() const {
    return OrEmpty(_gamedataDc->Constants().StoreTabs()).FriendGiftItemId();
}

// Opens the popup for buying a friend a gift. The popup needs store data, which is read on first
// use and kept in _storeData until it asks for a refresh.
void FriendsController::ShowGiftDetails(const DPlayerListItemUtilityAction& action) {
    // The call explains to the player why the feature is locked, so nothing more is shown here.
    if (!_featureLockController->IsUnlockedOrExplain(Gamedata::LockableFeature::FriendGiftingIAP)) {
        return;
    }
    if (_storeData && !_storeData->RequiresRefresh(*_storeDc)) {
        OpenGiftDetails(action);
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    _storeService->Store(
        NewMessage<Serverproto::StoreRequest>(),
        {.success = {this,
                     [this, action](const Message<Serverproto::StoreResponse>& response) {
                         // The products are queried before StoreData is built, because its
                         // validity check asks the SDK about product ids and can only be answered
                         // once the SDK has looked them up.
                         _kelvoSdk->QueryIapProductsFromStoreResponse(
                             response, {this, [this, action, response] {
                                            _storeData = New<StoreData>(
                                                response, StoreData::IapValidityChecker{
                                                              this, [this](const std::string& id) {
                                                                  return _kelvoSdk->IsIapProductValid(id);
                                                              }});
                                            OpenGiftDetails(action);
                                        }});
                         _requestScrim.Release();
                     }},
         // The friends screen has all it shows: only the gift cannot be offered, and the tap can be tried
         // again. It ends no play.
         .failure = {this,
                     [this](int64_t code) {
                         _requestScrim.Release();
                         LogError("Failed to read the store for a friend's gift: {0}", code);
                         _dispatchSystem->Dispatch(
                             DAlertTextAction{LocalizationExtensions::LocalizeErrorOrCode(*_lm, code),
                                              DAlertTextViewConfig::Negative});
                     }},
         .silence = {this, &FriendsController::IsShutdown}});
}

void FriendsController::OpenGiftDetails(const DPlayerListItemUtilityAction& action) {
    const Ref<StoreItemData> item = _storeData ? _storeData->GetItem(FriendGiftItemId()) : nullptr;
    // Without the gift item in the store data there is nothing to show, and no popup is requested.
    if (!item) {
        return;
    }
    const auto context = New<StoreItemDetailsController::FriendGiftContext>(
        item, _view, action, _storeDc->LastStoreChangedTime(), false, false, 0);
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<StoreItemDetailsController>(), context});
}

void FriendsController::HandleDispatchAction(DPlayerListSearchAction action) {
    // A new search starts at its first page, so the pages of the previous search must go. Left in
    // place, the button for the previous page would lead back into the old search.
    _prevPages.clear();
    // Kept so that CreateContext can put the text back into the search field on return.
    _searchText = action.SearchInput;
    auto request = NewMessage<Serverproto::FindPlayersRequest>();
    request->set_searchquery(action.SearchInput);
    FindPlayersAsync(request, {this, [this] {
                                   if (_view) {
                                       _view->ShowSearchPips();
                                   }
                               }});
}

// Sends one page request and shows its answer; new searches, paging and a restored search all pass
// through here. The finished callback runs on success and on failure, but not when the request is
// null or the view is gone, so nothing essential may depend on it.
void FriendsController::FindPlayersAsync(const Message<Serverproto::FindPlayersRequest>& request,
                                         Action finished) {
    if (!request || !_view) {
        return;
    }
    _view->ShowLoadingScrim(true);
    _view->ShowEmptySearchResultsLabel(false);
    // Input and both paging buttons are off until the answer, so the player cannot change the page
    // state while a request is out. The handlers turn back on only what the result allows.
    _view->SetSearchInputInteractable(false);
    _view->SetNextPageButtonInteractable(false);
    _view->SetPrevPageButtonInteractable(false);
    // Set before the answer, since the success handler reads the search text from it to build the
    // next page. Paging must save the old value before calling this method.
    _thisPageRequest = request;
    // Runs after finished in both handlers, so the loading scrim lifts and the input opens only
    // when the rest of the view is up to date.
    const auto settle = [this] {
        if (_view) {
            _view->ShowLoadingScrim(false);
            _view->SetSearchInputInteractable(true);
        }
    };
    _playerService->FindPlayer(
        request,
        {.success = {this,
                     [this, finished, settle](const Message<Serverproto::FindPlayersResponse>& response) {
                         if (!_view) {
                             return;
                         }
                         _searchResults.clear();
                         for (const auto& player : ShareAll(response->players())) {
                             _searchResults.push_back(SearchRow(player));
                         }
                         _view->ShowEmptySearchResultsLabel(_searchResults.empty());
                         _view->SetPlayerSearchData(_searchResults, response->offset());
                         // Follows from the history alone: there is a previous page exactly when
                         // one was saved.
                         _view->SetPrevPageButtonInteractable(!_prevPages.empty());
                         // Cleared first, so that on the last page no request from an earlier page
                         // is left over.
                         _nextPageRequest = nullptr;
                         if (response->has_next_page()) {
                             _nextPageRequest = NewMessage<Serverproto::FindPlayersRequest>();
                             _nextPageRequest->set_searchquery(_thisPageRequest->searchquery());
                             // The next page starts one full page size further on, whatever number
                             // of rows came back. With a page size of 20, an answer at offset 20
                             // gives a next request at offset 40.
                             _nextPageRequest->set_offset(response->offset() +
                                                          _gamedataDc->Constants().PlayerFindPageSize());
                             _view->SetNextPageButtonInteractable(true);
                         }
                         finished();
                         settle();
                     }},
         .failure = {this,
                     [this, finished, settle](int64_t) {
                         if (!_view) {
                             return;
                         }
                         // A failed search shows no rows, so the old page cannot be taken for its
                         // result. _prevPages is kept, and the paging callbacks use it to offer
                         // the way back.
                         _searchResults.clear();
                         _view->SetPlayerSearchData(_searchResults, 0);
                         _view->ShowSearchFailedLabel();
                         _nextPageRequest = nullptr;
                         finished();
                         settle();
                     }},
         .silence = {this, &FriendsController::IsShutdown}});
}

Ref<PlayerSearchListItemData> FriendsController::SearchRow(
    const Message<Serverproto::FindPlayerProfile>& player) const {
    const auto row = New<PlayerSearchListItemData>(player);
    // A search by name finds the player too, who cannot ask themselves to be friends.
    const std::string& ownId = _playerDc->Record().id();
    // The test for an empty own id keeps a row with an empty id from being taken for the local
    // player before the player's record is there.
    row->IsLocalPlayer = !ownId.empty() && row->Id() == ownId;
    return row;
}

void FriendsController::SearchNextPage() {
    if (_thisPageRequest) {
        // Has to happen before FindPlayersAsync, which overwrites _thisPageRequest. Going from
        // page A to page B leaves A in _prevPages; going back takes A out and requests it again.
        // The row count is stored beside the request, but SearchPrevPage reads only the request.
        _prevPages.emplace_back(_thisPageRequest, static_cast<int>(_searchResults.size()));
    }
    FindPlayersAsync(_nextPageRequest, {this, [this] {
                                            if (_view) {
                                                // After a success the button is already on. After a
                                                // failure this is what turns it on, so the player
                                                // can return to the page they came from.
                                                _view->SetPrevPageButtonInteractable(true);
                                                _view->ShowSearchPips();
                                            }
                                        }});
}

void FriendsController::SearchPrevPage() {
    if (_prevPages.empty()) {
        if (_view) {
            _view->SetPrevPageButtonInteractable(false);
        }
        return;
    }
    // Copied out before pop_back, which destroys the entry it came from.
    const Message<Serverproto::FindPlayersRequest> request = _prevPages.back().Request;
    _prevPages.pop_back();
    FindPlayersAsync(request, {this, [this] {
                                   if (_view) {
                                       // Tested after the page was taken out, so the button goes
                                       // off on reaching the first page, even if that request
                                       // failed.
                                       _view->SetPrevPageButtonInteractable(!_prevPages.empty());
                                       _view->ShowSearchPips();
                                   }
                               }});
}

// Asks a player found by search to be friends. It follows the same pattern as ModifyFriendsList
// with guard, scrim and ChangeFailed, but updates the search row instead of _friends.
void FriendsController::SendFriendRequest(const std::string& playerId) {
    if (!_guard->IsSure()) {
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    auto request = NewMessage<Serverproto::FriendsListModifyRequest>();
    request->set_action(Serverproto::FRIENDS_LIST_ADD);
    request->set_id(playerId);
    request->set_telemetry_ref_id(DKelvoSdkLogEventAction::GenerateReferenceId());
    _playerService->FriendsListModify(
        request,
        {.success = {this,
                     [this, playerId](const auto&) {
                         // The row is looked up when the answer comes, since _searchResults may
                         // have been refilled by then. If the player is no longer there, the
                         // request still counts as sent, and the alert goes out with an empty
                         // name.
                         const auto result = Lists::FindOrDefault(
                             _searchResults, [&](const auto& entry) { return entry->Id() == playerId; });
                         std::string username;
                         if (result) {
                             username = result->Username();
                             // Marks the row as asked without searching again. ReadFriendsAgain
                             // makes the same correction when the answer never came.
                             result->Player->set_status(Serverproto::FRIEND_STATUS_PENDING_FRIEND_ACCEPT);
                             if (_view) {
                                 _view->UpdatePlayerSearchData(playerId);
                             }
                         }
                         _dispatchSystem->Dispatch(DAlertTextAction{
                             _lm->Localize("FRIEND_REQUEST_SENT_ALERT", LiteralText(username))});
                         _requestScrim.Release();
                     }},
         .failure = {this, &FriendsController::ChangeFailed},
         .silence = {this, &FriendsController::IsShutdown}});
}

}  // namespace Taviolo
