/*
 * Builds the friend-list request, sends it through the player service and reports the outcome.
 * Both public entry points meet in one sender, which makes the message, takes a scrim hold and
 * releases it when the call is done. They differ in who speaks to the player: the profile path
 * shows alerts and logs the invite event itself, while the invitation path passes success or the
 * error code straight to its caller. A reference id made before sending links the request to its
 * telemetry.
 */
#include "player/services/player_service_utility.h"

#include <memory>

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/kit/resync/refusal_alert.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "net/rpc_extensions.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Taviolo {

void PlayerServiceUtility::AddFriend(const std::string& friendPlayerId, int friendListCount,
                                     Action successCallback, Action failureCallback, Predicate silence) {
    // `std::cmp_greater_equal` compares by value whatever the signedness, so a count of -1 stays
    // below the limit. With a limit of 50, a count of 50 stops here and 49 goes on.
    if (std::cmp_greater_equal(friendListCount, _gamedataDC->Constants().FriendListSize())) {
        _dispatch->Dispatch(DAlertTextAction{_lm->Localize("FRIEND_LIST_FULL_ALERT")});
        return;
    }
    // Made once, before sending, so that the request and the invite event logged on success carry
    // the same id.
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    const auto success = [=, this] {
        SendFriendInviteTelemetry(referenceId, friendPlayerId);
        _dispatch->Dispatch(DAlertTextAction{_lm->Localize("FRIEND_REQUEST_SENT_ALERT")});
        successCallback();
    };
    const auto failure = [=, this](int64_t code) {
        // Only this refusal gets a dialog, and only if `silence` allows it. Other codes are logged
        // and go to the refusal alert.
        if (code == Serverproto::RequestedFriendHasFullFriendList) {
            ShowErrorMessage(silence, code, nullptr);
        } else {
            LogError("error {0} adding friend", code);
            AlertRefusal(*_dispatch, *_lm, code);
        }
        // Runs for either kind of error, even when the dialog was silenced.
        failureCallback();
    };
    SendFriendRequest(friendPlayerId, referenceId, {this, success}, {this, failure}, silence);
}

void PlayerServiceUtility::AddFriendFromInvite(const std::string& friendPlayerId, Action successCallback,
                                               Callback<void(int64_t code)> failureCallback,
                                               Predicate silence) {
    SendFriendRequest(friendPlayerId, DKelvoSdkLogEventAction::GenerateReferenceId(), successCallback,
                      failureCallback, silence);
}

void PlayerServiceUtility::SendFriendRequest(const std::string& friendPlayerId, int64_t referenceId,
                                             Action success, Callback<void(int64_t code)> failure,
                                             Predicate silence) {
    const auto request = NewMessage<Serverproto::FriendsListModifyRequest>();
    request->set_action(Serverproto::FRIENDS_LIST_ADD);
    request->set_id(friendPlayerId);
    request->set_telemetry_ref_id(referenceId);

    // Each request holds the scrim on its own; one silenced lets go of it with its callbacks.
    const auto hold = std::make_shared<ScrimHold>();
    // Taken before the call, so that a release from `done` cannot come ahead of it. The `done`
    // lambda shares ownership, which keeps the hold alive after this method returns.
    hold->Take(_dispatch.Get());
    _playerService->FriendsListModify(
        request,
        {.success = {this, [success](const Message<Serverproto::FriendsListModifyResponse>&) { success(); }},
         .failure = failure,
         .done = {this, [hold] { hold->Release(); }},
         .silence = silence});
}

void PlayerServiceUtility::ShowErrorMessage(const Predicate& silence, int64_t errorCode,
                                            Action acknowledged) {
    // An unset predicate counts as not silent. It is asked when the error arrives, not when the
    // request was sent.
    if (silence && silence()) {
        return;
    }
    _dialogManager->Alert(_lm->Localize(RpcExtensions::GetLocalizationKey(errorCode)), acknowledged);
}

void PlayerServiceUtility::SendFriendInviteTelemetry(int64_t referenceId, const std::string& targetPlayerId) {
    DKelvoSdkLogEventAction event{
        .ReferenceId = referenceId, .St1 = "PROG", .St2 = "FRIEND_INVITE", .St3 = "FRIEND"};
    // The club is read from the player's record at the moment of logging, which for `AddFriend` is
    // after the server has accepted.
    event.Data["CLUB_ID"] = _playerDc->Record().club_id();
    event.Data["TARGET_PLAYER"] = targetPlayerId;
    _dispatch->Dispatch(event);
}

}  // namespace Taviolo
