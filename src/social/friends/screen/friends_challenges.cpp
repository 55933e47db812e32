// The friends screen in its friendly-challenge context: the list of friends to challenge, and each row's
// challenge steps, which the challenge controller sends.

#include "engine/core/lists.h"
#include "engine/text/literal_text.h"
#include "framework/localization/localization_manager.h"
#include "home/model/alert_text_actions.h"
#include "net/services/player_service.h"
#include "social/friends/screen/friends_controller.h"
#include "social/friends/screen/friends_list_item_data.h"
#include "social/pvp/friendly/social_pvp_mode_game_state.h"
#include "social/pvp/services/social_pvp_battle_invite_message_controller.h"
#include "social/pvp/services/social_pvp_challenge_controller.h"

namespace Taviolo {

namespace {

using Step = DSocialPvpAction::Type;
using Source = DSocialPvpBattleKelvoSdkLogs::Source;

}  // namespace

// Empties the list at once, so no entry from an earlier answer remains while the request is out.
// Success fills and sorts it, failure leaves it empty. The caller's action is passed on as the
// request's done callback, which is where OnSocialPvpError has the rows redrawn.
void FriendsController::RequestSocialPvpChallenges(Action finished) {
    _friends.clear();
    _playerService->SocialPvpChallenges(
        NewMessage<Serverproto::SocialChallengesListRequest>(),
        {.success = {this,
                     [this](const Message<Serverproto::SocialChallengesListResponse>& response) {
                         for (const auto& entry : ShareAll(response->friends())) {
                             _friends.push_back(New<FriendsListItemData>(entry, 0));
                         }
                         SortFriends();
                     }},
         .failure = {this, [this](int64_t) { _friends.clear(); }},
         .done = std::move(finished),
         .silence = {this, &FriendsController::IsShutdown}});
}

// Takes back the step named in the context: a challenge sent is cancelled, one accepted is
// rejected. A context of another type, an empty player id or any other step does nothing. Both
// withdrawals stop if FindFriend does not find the opponent, so the friends must be loaded before
// this is called.
void FriendsController::WithdrawOnReturn(const Ref<GameStateTransitionContext>& context) {
    const auto challenge = Cast<SocialPvpModeGameState::SocialPvpChallengeContext>(context);
    if (!challenge || challenge->PlayerId.empty()) {
        return;
    }
    if (challenge->Type == Step::SendChallenge) {
        CancelChallengeToFriend(challenge->PlayerId, challenge->ChallengeId);
    } else if (challenge->Type == Step::AcceptChallenge) {
        RejectChallenge(challenge->PlayerId, challenge->ChallengeId);
    }
}

void FriendsController::HandleDispatchAction(DSocialPvpAction action) {
    // The item may be missing, or its data may be of another kind, for which the cast gives null.
    // Such taps are dropped before any step reads the row.
    const auto row = action.Item ? Cast<FriendsListItemData>(action.Item->Data()) : nullptr;
    if (!row || !row->Friend) {
        return;
    }
    switch (action.ActionType) {
        case Step::SendChallenge:
            SendChallenge(row);
            break;
        case Step::ResumeChallenge:
            ResumeChallenge(row);
            break;
        case Step::AcceptChallenge:
            AcceptChallenge(row);
            break;
        case Step::CancelChallenge:
            // The empty id makes the call fall back to the sent invite in the friend's record;
            // WithdrawOnReturn passes the id from its context instead.
            CancelChallengeToFriend(row->Id(), {});
            break;
        case Step::RejectChallenge:
            RejectChallenge(row->Id(), {});
            break;
    }
}

void FriendsController::SendChallenge(const Ref<FriendsListItemData>& row) {
    // The friend is looked up by id again, so the request is built from the entry the controller
    // holds now and not from the row's data.
    const Ref<FriendsListItemData> listed = FindFriend(row->Id());
    if (!listed || !_socialPvpChallengeController) {
        return;
    }
    // The callback keeps the id and not the entry, because a reload after an error replaces the
    // entries. ChallengeSent looks the friend up again when the answer comes.
    const std::string opponentId = listed->Id();
    _socialPvpChallengeController->SendChallenge(
        Share(listed->Friend->profile()),
        {this, [this, opponentId](const std::string& id,
                                  bool accepted) { ChallengeSent(opponentId, id, accepted); }},
        {this, &FriendsController::OnSocialPvpError}, Source::FRIENDS_VIEW, {});
}

void FriendsController::ResumeChallenge(const Ref<FriendsListItemData>& row) {
    const Ref<FriendsListItemData> listed = FindFriend(row->Id());
    if (!listed || !_socialPvpChallengeController) {
        return;
    }
    const Serverproto::SocialPvpStats& stats = listed->Friend->socialpvpstats();
    // The player's own invite comes first. With no sent id and received id "c7", "c7" is resumed;
    // with neither, there is nothing to resume and the call ends below.
    const std::string challengeId =
        !stats.activeinvitesent().empty() ? stats.activeinvitesent() : stats.activeinvitereceived();
    if (challengeId.empty()) {
        return;
    }
    const std::string opponentId = listed->Id();
    _socialPvpChallengeController->ResumeChallenge(
        Share(listed->Friend->profile()), challengeId,
        {this, [this, opponentId](const std::string& id,
                                  bool accepted) { ChallengeSent(opponentId, id, accepted); }},
        {this, &FriendsController::OnSocialPvpError});
}

void FriendsController::AcceptChallenge(const Ref<FriendsListItemData>& row) {
    const Ref<FriendsListItemData> listed = FindFriend(row->Id());
    if (!listed || !_socialPvpChallengeController) {
        return;
    }
    // The opponent and id are stored before the request goes, but the step only in its callback.
    // Until then _lastChallengeStep keeps its earlier value.
    _challengeOpponentId = listed->Id();
    _challengeId = listed->Friend->socialpvpstats().activeinvitereceived();
    _socialPvpChallengeController->AcceptChallenge(
        Share(listed->Friend->profile()), _challengeId,
        {this, [this] { _lastChallengeStep = Step::AcceptChallenge; }},
        {this, &FriendsController::OnSocialPvpError}, Source::FRIENDS_VIEW);
}

void FriendsController::CancelChallengeToFriend(const std::string& opponentId,
                                                const std::string& challengeId) {
    const Ref<FriendsListItemData> listed = FindFriend(opponentId);
    if (!listed || !_socialPvpChallengeController) {
        return;
    }
    // An id given by the caller wins. Given "c9" while the record holds "c7", "c9" is cancelled;
    // given an empty id, "c7" is.
    const std::string id =
        !challengeId.empty() ? challengeId : listed->Friend->socialpvpstats().activeinvitesent();
    _socialPvpChallengeController->CancelChallenge(
        listed->Id(), id, {this, [this, opponentId] { ChallengeCancelled(opponentId); }},
        {this, &FriendsController::OnSocialPvpError});
}

// The counterpart of CancelChallengeToFriend for an invite from the other player, so its fallback
// is the received id and not the sent one.
void FriendsController::RejectChallenge(const std::string& opponentId, const std::string& challengeId) {
    const Ref<FriendsListItemData> listed = FindFriend(opponentId);
    if (!listed || !_socialPvpChallengeController) {
        return;
    }
    const std::string id =
        !challengeId.empty() ? challengeId : listed->Friend->socialpvpstats().activeinvitereceived();
    _socialPvpChallengeController->RejectChallenge(
        listed->Id(), id, {this, [this, opponentId] { ChallengeRejected(opponentId); }},
        {this, &FriendsController::OnSocialPvpError});
}

// The common callback of sending and resuming. The accepted flag decides where the id is filed: as
// received when the player joined the friend's challenge, as sent when the friend was invited. The
// row picks its buttons by those two fields.
void FriendsController::ChallengeSent(const std::string& opponentId, const std::string& challengeId,
                                      bool accepted) {
    if (const Ref<FriendsListItemData> row = FindFriend(opponentId)) {
        Serverproto::SocialPvpStats& stats = *row->Friend->mutable_socialpvpstats();
        if (accepted) {
            stats.set_activeinvitereceived(challengeId);
        } else {
            stats.set_activeinvitesent(challengeId);
        }
        _challengeOpponentId = opponentId;
        _challengeId = challengeId;
    }
    // Recorded even if the friend is no longer listed, whereas the opponent and id above change
    // only for a listed one.
    _lastChallengeStep = accepted ? Step::AcceptChallenge : Step::SendChallenge;
    if (_view) {
        _view->SetData(_friends);
    }
}

void FriendsController::ChallengeCancelled(const std::string& opponentId) {
    // Stays empty if the friend has left the list; the alert is still shown, without a name.
    std::string username;
    if (const Ref<FriendsListItemData> row = FindFriend(opponentId)) {
        // Clearing the sent id and the active flag here updates the row without asking the server
        // for the list again.
        row->Friend->mutable_socialpvpstats()->clear_activeinvitesent();
        row->Friend->mutable_socialpvpstats()->set_ischallengeactive(false);
        username = row->Username();
    }
    _dispatchSystem->Dispatch(
        DAlertTextAction{_lm->Localize("SOCIAL_PVP_ALERT_PLAYER_CANCELLED_CHALLENGE", LiteralText(username)),
                         DAlertTextViewConfig::Default});
    RefreshSocialPvpRows();
}

void FriendsController::ChallengeRejected(const std::string& opponentId) {
    if (const Ref<FriendsListItemData> row = FindFriend(opponentId)) {
        // Only the received id is cleared, as this answers the friend's invite.
        row->Friend->mutable_socialpvpstats()->clear_activeinvitereceived();
        row->Friend->mutable_socialpvpstats()->set_ischallengeactive(false);
    }
    _dispatchSystem->Dispatch(
        DAlertTextAction{_lm->Localize("SOCIAL_PVP_ALERT_PLAYER_REJECTED_CHALLENGE", std::string()),
                         DAlertTextViewConfig::Default});
    RefreshSocialPvpRows();
}

// After a failed step the local invite ids may no longer match the server's, so the whole list is
// requested again and the rows are redrawn when that is done.
void FriendsController::OnSocialPvpError() {
    RequestSocialPvpChallenges({this, &FriendsController::RefreshSocialPvpRows});
}

void FriendsController::RefreshSocialPvpRows() {
    // Answers can arrive while there is no view; the list is kept up to date all the same.
    if (_view) {
        _view->SetDataForSocialPvp(_friends);
    }
}

void FriendsController::HandleDispatchAction(DSocialPvpPlayerIsOnline action) {
    if (!action.Profile) {
        return;
    }
    // The stored profile is changed before the redraw, because a row reads from it whether the
    // friend can be challenged.
    for (const Ref<FriendsListItemData>& row : _friends) {
        if (row->Id() == action.Profile->id() && row->Friend) {
            row->Friend->mutable_profile()->set_availabilitystatus(action.Profile->availabilitystatus());
        }
    }
    // Only the rows change: the list the player reads and the pages of their search stay as they were.
    if (_view) {
        _view->RedrawRows();
    }
}

void FriendsController::HandleDispatchAction(DSocialPvpInviteStatusUpdatedDynamicMessageAction action) {
    // A message without a profile gives an empty id here, so the comparison below never reads a
    // missing profile for it.
    const std::string challengerId = action.ChallngerPlayerProfile ? action.ChallngerPlayerProfile->id() : "";
    // A withdrawal may have overtaken its invite on the way: the invite then stands no more.
    const bool isWithdrawn = action.Status == Serverproto::CHALLENGE_REJECTED ||
                             action.Status == Serverproto::CHALLENGE_CANCELED ||
                             (action.Status == Serverproto::CHALLENGE_INVITE && _challengeMessages &&
                              !_challengeMessages->IsValidChallenge(action.ChallengeId));
    // An empty id is how the record says that no invite stands. A valid invite "c7" stores "c7"; a
    // cancelled or rejected one stores an empty string, and the row offers a new challenge again.
    const std::string value = isWithdrawn ? std::string() : action.ChallengeId;
    for (const Ref<FriendsListItemData>& row : _friends) {
        if (row->Id() != challengerId || !row->Friend) {
            continue;
        }
        Serverproto::SocialPvpStats& stats = *row->Friend->mutable_socialpvpstats();
        stats.set_activeinvitereceived(value);
        stats.set_activeinvitesent(value);
        row->Friend->mutable_profile()->set_availabilitystatus(
            action.ChallngerPlayerProfile->availabilitystatus());
        // Only a resume marks the challenge active; any other status turns the flag off. For a
        // received invite this is what makes the row show Resume instead of Accept.
        stats.set_ischallengeactive(action.Status == Serverproto::CHALLENGE_RESUME);
    }
    RefreshSocialPvpRows();
}

}  // namespace Taviolo
