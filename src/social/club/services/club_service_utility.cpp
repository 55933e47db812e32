/*
 * Carries out the player's club actions: creating, joining and leaving a club, handling invites,
 * changing settings and managing members. An action that changes something first asks
 * `Guard().IsSure()` and stops if the answer is no. It then sends its request behind a scrim, and
 * on success logs an event and dispatches actions that bring the model up to date. Failures run
 * through Guarded, which shows the alert, tells the guard and remembers which club the player was
 * in. The guard can then call ReadClubAgain, which reads membership, invites and requests in that
 * order.
 */
#include "social/club/services/club_service_utility.h"

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/kit/resync/refusal_alert.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "engine/core/saturating.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/time_format_util.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/rpc_extensions.h"
#include "net/services/club_service.h"
#include "player/model/player_domain_controller.h"
#include "social/chat/model/profanity_filter.h"
#include "social/club/model/club_domain_controller.h"
#include "social/club/model/club_extensions.h"
#include "social/club/model/club_util.h"

namespace Taviolo {
namespace {

int64_t NewReferenceId() {
    return DKelvoSdkLogEventAction::GenerateReferenceId();
}

// Used for both the warning before leaving and the alert while joining is locked, so the two show
// a wait in the same form.
std::string FormatWait(TimeSpan wait) {
    return TimeFormatUtil::FormatTimeSpan(wait, LocalizationManager::NumberFormatters(), true);
}

// Works for any request type with a player id. On its own it serves calls about a member of the
// player's own club, where no club id is sent.
template <class TRequest>
Message<TRequest> NewRequestAbout(const std::string& playerId) {
    const auto request = NewMessage<TRequest>();
    request->set_player_id(playerId);
    return request;
}

// Adds the club id for calls where the club is not implied, such as asking to join one or
// answering an invite.
template <class TRequest>
Message<TRequest> NewRequestAbout(const std::string& playerId, const std::string& clubId) {
    const auto request = NewRequestAbout<TRequest>(playerId);
    request->set_club_id(clubId);
    return request;
}

// Picks the text for a refused creation. The name can be refused here even after the local
// profanity check in CreateClub let it pass, because the server judges it too. Codes without a
// case of their own get the general text.
const char* GetCreateFailureKey(int64_t errorCode) {
    switch (errorCode) {
        case Serverproto::ClubCreateCooldownRestricted:
            return "CLUB_CREATE_COOLDOWN_RESTRICTION_ERROR";
        case Serverproto::UsernameIsRestricted:
            return "PROFANITY_FILTER_CLUB_NAME_REJECTION";
        default:
            return "CLUB_CREATE_FAILED_ERROR";
    }
}

}  // namespace

// Creates the guard on first use, so reach it through this method and not through `_guard`, which
// may still be empty. This object keeps the guard, and the guard gets it back only as a Weak
// reference, so the two do not keep each other alive.
UnansweredCallGuard& ClubServiceUtility::Guard() {
    if (!_guard) {
        _guard = Scope().Instantiate<UnansweredCallGuard>();
        _guard->SetRead({Weak{this}, &ClubServiceUtility::ReadClubAgain});
    }
    return *_guard;
}

// Wraps a failure handler so that the guard learns of the failure after the player has been told.
// When the guard answers true, the club id from before is kept for ReadMembershipAgain. Only the
// first id is kept: if two calls fail in this way before a successful read, the second must not
// overwrite the club the screen still shows.
ClubServiceUtility::Failure ClubServiceUtility::Guarded(Failure failure) {
    return {this, [this, failure](int64_t code) {
                failure(code);
                // Copied before the guard is told, so the id is the one held before anything the
                // guard does in response.
                const std::string known = _playerDC->Record().club_id();
                if (Guard().Failed(code) && !_clubIdBeforeLoss) {
                    _clubIdBeforeLoss = known;
                }
            }};
}

// The read that the guard was given in Guard(). The three steps run one after another, and the
// first that fails ends the chain with false. Membership comes first because it settles which club
// the player is in before the rest is read. `finished` is passed on to the last step, which
// reports the final result.
void ClubServiceUtility::ReadClubAgain(const Callback<void(bool)>& finished) {
    ReadMembershipAgain({this, [this, finished](bool isRead) {
                             if (!isRead) {
                                 finished(false);
                                 return;
                             }
                             ReadInvitesAgain({this, [this, finished](bool isRead) {
                                                   if (!isRead) {
                                                       finished(false);
                                                       return;
                                                   }
                                                   ReadClubHelpAgain(finished);
                                               }});
                         }});
}

// Compares the club id in the player's record with the one kept when a call was lost, and
// dispatches what changed. `finished` is called once on each path. The kept id is cleared only on
// success; after a failure it stays, so the next attempt can still notice a move.
void ClubServiceUtility::ReadMembershipAgain(const Callback<void(bool)>& finished) {
    const std::string clubId = _playerDC->Record().club_id();
    // An unset id means no loss was noted, so nothing counts as a move. With a kept id of A and a
    // record that says B, or no club at all, the player has moved.
    const bool hasMoved = _clubIdBeforeLoss && *_clubIdBeforeLoss != clubId;
    if (clubId.empty()) {
        // There is no club to fetch, so an empty action announces that the player is now without
        // one. If the player had no club before either, nothing is dispatched.
        if (hasMoved) {
            _dispatchSystem->Dispatch(DPlayerClubChangedAction{});
        }
        _clubIdBeforeLoss.reset();
        finished(true);
        return;
    }
    const auto read = [this, finished, hasMoved](const Message<Serverproto::ClubResponse>& response) {
        if (response->has_club()) {
            const auto club = Share(response->club());
            if (hasMoved) {
                _dispatchSystem->Dispatch(DPlayerClubChangedAction{club});
            } else {
                // Its roles and settings may have changed as the server has them.
                _dispatchSystem->Dispatch(DClubRosterChangedAction{club});
                _dispatchSystem->Dispatch(DClubSettingsChangedAction{club});
            }
        }
        _clubIdBeforeLoss.reset();
        finished(true);
    };
    const auto failed = [this, finished](int64_t code) {
        LogError("reading the club again failed, code: {0}", code);
        // The call before was lost and the club may not be as the screen shows it: say so, and the next tap
        // reads it again.
        AlertFailure(*_dispatchSystem, *_lm, code, "CLUB_LOAD_ERROR");
        finished(false);
    };
    const auto request = NewMessage<Serverproto::ClubRequest>();
    request->set_id(clubId);
    _clubService->GetClub(request, {.success = {this, read}, .failure = {this, failed}});
}

// Second step of the chain. The success handler needs nothing from the reply and only passes the
// result on.
void ClubServiceUtility::ReadInvitesAgain(const Callback<void(bool)>& finished) {
    const auto failed = [this, finished](int64_t code) {
        LogError("reading the club invites again failed, code: {0}", code);
        AlertFailure(*_dispatchSystem, *_lm, code, "CLUB_LOAD_ERROR");
        finished(false);
    };
    // The service's own handling of the reply hands the invites to the club's model.
    _clubService->GetClubInvites(
        NewMessage<Serverproto::GetClubInvitesRequest>(),
        {.success = {this, [finished] { finished(true); }}, .failure = {this, failed}});
}

// Founds a club with the player in it. The name is checked on the device first, so a rejected one
// costs no call. `done` belongs to the call and does not run on the early returns.
void ClubServiceUtility::CreateClub(const std::string& name, const Serverproto::ClubSettings& settings,
                                    Predicate silence, Action done) {
    if (_profanityFilter->ContainsProfanity(name)) {
        _dialogManager->Alert(_lm->Localize("PROFANITY_FILTER_NAME_REJECTION"));
        return;
    }
    if (!Guard().IsSure()) {
        return;
    }
    const auto request = NewMessage<Serverproto::CreateClubRequest>();
    request->set_name(name);
    *request->mutable_settings() = settings;

    const auto created = [this](const auto& response) {
        const Serverproto::Club& club = response->club();
        // One id is used for both the creation event and the inventory change, so that the cost
        // can be matched to the club.
        const int64_t referenceId = NewReferenceId();
        LogClubEvent("CLUB_CREATE", referenceId,
                     {{"CLUB_ID", club.id()},
                      {"CLUB_TYPE", Serverproto::ClubInvitePolicy_Name(club.settings().invite_policy())},
                      {"CLUB_REQ_LVL", club.settings().level_requirement()},
                      {"CLUB_BADGE", club.settings().avatar_id()}});
        LogDelta(referenceId, response->inventory_delta());
        _dispatchSystem->Dispatch(DPlayerClubChangedAction{Share(club)});
        // The action carries only the club, so the time of creation is written to the player
        // separately.
        _playerDC->Player()->set_create_club_timestamp(response->create_club_timestamp());
    };
    const auto failed = [this, silence](int64_t code) {
        ShowErrorMessage(GetCreateFailureKey(code), silence, code);
    };
    _clubService->CreateClub(
        request, BehindScrim<Serverproto::CreateClubResponse>(created, Guarded({this, failed}), done));
}

// Joining is an invite that the player sends for themselves, hence InviteToClub with the player's
// own id. The guard is asked first, so the alert about a join lock does not appear when the guard
// has already stopped the action.
void ClubServiceUtility::JoinClub(const Serverproto::Club& club, Predicate silence, Action done) {
    if (!Guard().IsSure() || !CanJoinClub()) {
        return;
    }
    // The answer has two forms. With a club in it, the player has joined at once. Without one, a
    // join request now waits for approval, and it is announced both as a new invite and as a sent
    // request. The club id is copied because `club` is a reference that may not last until the
    // answer.
    const auto answered = [this, clubId = club.id()](const auto& response) {
        if (response->has_club()) {
            LogClubEvent("CLUB_JOIN", NewReferenceId(), {{"CLUB_ID", clubId}});
            _dispatchSystem->Dispatch(DPlayerClubChangedAction{Share(response->club())});
            return;
        }
        LogClubEvent("CLUB_REQUEST_JOIN", response->invite().telemetry_ref_id(), {{"CLUB_ID", clubId}});
        _dispatchSystem->Dispatch(DNewClubInviteAction{Share(response->invite())});
        _dispatchSystem->Dispatch(DClubJoinRequestAction{DClubJoinRequestAction::Type::Sent, clubId});
    };
    _clubService->InviteToClub(
        NewRequestAbout<Serverproto::ClubInviteRequest>(_playerDC->PlayerId(), club.id()),
        BehindScrim<Serverproto::ClubInviteResponse>(
            answered, Guarded(Alerting("CLUB_JOIN_FAILED_ERROR", silence)), done));
}

// Lets the server choose the club, under the same guard and join lock as JoinClub.
void ClubServiceUtility::AutoJoinAnyClub(Predicate silence, Action done) {
    if (!Guard().IsSure() || !CanJoinClub()) {
        return;
    }
    const auto answered = [this](const auto& response) {
        // The server may find no club to assign. In that case nothing is logged and the player's
        // club stays as it is.
        if (const auto club = Share(response->assigned_club())) {
            LogClubEvent("AUTO_CLUB_JOIN", NewReferenceId(), {{"CLUB_ID", club->id()}});
            _dispatchSystem->Dispatch(DPlayerClubChangedAction{club});
        }
    };
    _clubService->AutojoinClub(NewMessage<Serverproto::AutoJoinClubRequest>(),
                               BehindScrim<Serverproto::AutoJoinClubResponse>(
                                   answered, Guarded(Alerting("CLUB_JOIN_FAILED_ERROR", silence)), done));
}

void ClubServiceUtility::CancelJoinClub(const Serverproto::Club& club, Predicate silence, Action done) {
    CancelJoinClub(club.id(), silence, done);
}

// The invites are removed from the model before the action goes out, so a listener that looks them
// up no longer finds them.
void ClubServiceUtility::CancelJoinClub(const std::string& clubId, Predicate silence, Action done) {
    if (!Guard().IsSure()) {
        return;
    }
    const auto canceled = [this, clubId] {
        _clubDc->RemoveAllClubInvitesForClub(clubId);
        _dispatchSystem->Dispatch(DClubJoinRequestAction{DClubJoinRequestAction::Type::Canceled, clubId});
    };
    _clubService->CancelInviteToClub(
        NewRequestAbout<Serverproto::CancelClubInviteRequest>(_playerDC->PlayerId(), clubId),
        BehindScrim<Serverproto::CancelClubInviteResponse>(
            canceled, Guarded(Alerting("CLUB_JOIN_REQUEST_CANCEL_FAILED_ERROR", silence)), done));
}

// Only asks for confirmation; the request is sent by SendLeaveRequest when the player presses the
// button. The text tells the player beforehand what leaving brings with it.
void ClubServiceUtility::LeaveClub(int rosterCount, Predicate silence, Action done) {
    if (!Guard().IsSure()) {
        return;
    }
    const Serverproto::Player& player = _playerDC->Record();
    const Gamedata::Constants& constants = _gamedataDc->Constants();
    // This is the level that leaving now would lead to, not the current one, so the dialog shows
    // the coming lock. A duration of 3600 gives the text with the wait in it, and 0 gives the
    // plain text.
    const uint64_t level = ClubUtil::GetNextJoinClubLockLevel(player.left_club_timestamp(),
                                                              player.join_club_lock_level(), constants);
    const auto lockS = static_cast<double>(ClubUtil::GetJoinClubLockDuration(level, constants));

    const auto dialog = New<DialogContext>();
    dialog->Text = lockS > 0 ? _lm->Localize("CLUB_LEAVE_CONFIRM_TEXT_WITH_LOCK",
                                             FormatWait(TimeSpan::FromSeconds(lockS)))
                             : _lm->Localize("CLUB_LEAVE_CONFIRM_TEXT");
    // The last member's departure disbands the club, so that warning is added to whichever text
    // was chosen.
    if (rosterCount == 1) {
        dialog->Text += _lm->Localize("CLUB_LEAVE_DISBAND_CONFIRM_TEXT");
    }
    dialog->ButtonOneText = _lm->Localize("DIALOG_OK");
    dialog->ButtonOneClicked = {this, [=, this] { SendLeaveRequest(silence, done); }};
    dialog->CancelType = DialogContext::CancelTypeEnum::ButtonOnly;
    dialog->SwapConfirmAndCancel = true;
    _dialogManager->Show(dialog);
}

// Leaving is a kick aimed at the player's own id. The server call is the same as in KickPlayer,
// but here the result is a change of the player's club and not of a roster.
void ClubServiceUtility::SendLeaveRequest(Predicate silence, Action done) {
    // The club id is taken when the request is sent, because the record may no longer hold it when
    // the answer comes. The empty action means that the player has no club now.
    const auto left = [this, clubId = _playerDC->Record().club_id()] {
        LogClubEvent("CLUB_LEAVE", NewReferenceId(),
                     {{"CLUB_ID", clubId}, {"TARGET_PLAYER", _playerDC->PlayerId()}});
        _dispatchSystem->Dispatch(DPlayerClubChangedAction{});
    };
    _clubService->KickClubMember(NewRequestAbout<Serverproto::KickClubMemberRequest>(_playerDC->PlayerId()),
                                 BehindScrim<Serverproto::KickClubMemberResponse>(
                                     left, Guarded(Alerting("CLUB_LEAVE_FAILED_ERROR", silence)), done));
}

// Not a plain query: it also shows the remaining wait when joining is locked. Call it only where
// the player is really trying to join.
bool ClubServiceUtility::CanJoinClub() {
    const std::optional<DateTime> unlockTime = GetJoiningLockedUntilTime();
    if (unlockTime) {
        _dialogManager->Alert(_lm->Localize("CLUB_JOIN_FAILED_JOINING_LOCKED",
                                            FormatWait(*unlockTime - Chronos::SyncedRealTimeUtc())));
    }
    return !unlockTime;
}

// Gives the end of the join lock, or nothing if the player may join. For a player who left at
// second 1000 with a lock of 600, the lock ends at 1600: at 1300 this returns that time and
// CanJoinClub shows a wait of 300 seconds. At exactly 1600 the comparison is false, and joining is
// open.
std::optional<DateTime> ClubServiceUtility::GetJoiningLockedUntilTime() const {
    const Serverproto::Player& player = _playerDC->Record();
    const uint64_t lockS =
        ClubUtil::GetJoinClubLockDuration(player.join_club_lock_level(), _gamedataDc->Constants());
    // Both numbers are unsigned, and a sum that wrapped round would give a time long past and lift
    // the lock. The saturating addition prevents that.
    const DateTime unlockTime =
        Chronos::FromServerTimestampS(Saturating::Add<uint64_t>(player.left_club_timestamp(), lockS));
    return Chronos::SyncedRealTimeUtc() < unlockTime ? std::optional(unlockTime) : std::nullopt;
}

void ClubServiceUtility::GetInvites() {
    _clubService->GetClubInvites(NewMessage<Serverproto::GetClubInvitesRequest>());
}

// Invites another player to the player's own club. A role that may not invite ends the action
// without a message.
void ClubServiceUtility::InviteToClub(const std::string& playerId, Predicate silence, Action done) {
    if (!Guard().IsSure() || !ClubExtensions::AllowsSendingInvites(_playerDC->Record().club_role())) {
        return;
    }
    // The answer may come without an invite. The event and the action are then left out, but the
    // player is still told that the invite was sent.
    const auto sent = [this, silence](const auto& response) {
        if (const auto invite = Share(response->invite())) {
            LogInviteEvent("CLUB_INVITE_JOIN", *invite);
            _dispatchSystem->Dispatch(DNewClubInviteAction{invite});
        }
        if (!silence()) {
            _dialogManager->Alert(_lm->Localize("CLUB_INVITE_SENT_SUCCESS"));
        }
    };
    _clubService->InviteToClub(NewRequestAbout<Serverproto::ClubInviteRequest>(playerId),
                               BehindScrim<Serverproto::ClubInviteResponse>(
                                   sent, Guarded(Alerting("CLUB_INVITE_SEND_FAILED_ERROR", silence)), done));
}

// Serves both sides of an invite. If it is addressed to the player, accepting it means joining, so
// the join lock applies. If it is someone else's request to join, the player only lets them in,
// and the player's own lock neither matters nor causes an alert.
void ClubServiceUtility::ApproveInvite(const Invite& invite, Predicate silence, Action done,
                                       const std::string& errorKey) {
    const bool isOwn = invite->player_id() == _playerDC->PlayerId();
    if (!Guard().IsSure() || (isOwn && !CanJoinClub())) {
        return;
    }
    // The accepted invite is announced in both cases. The player's own club changes only when the
    // invite was theirs, and that follows second.
    const auto approved = [this, invite, isOwn](const auto& response) {
        LogInviteEvent(isOwn ? "CLUB_INVITE_ACCEPT" : "CLUB_REQUEST_ACCEPT", *invite);
        _dispatchSystem->Dispatch(DClubInviteAcceptedAction{Share(response->club()), invite});
        if (isOwn) {
            _dispatchSystem->Dispatch(DPlayerClubChangedAction{Share(response->club())});
        }
    };
    _clubService->ApproveInviteToClub(
        NewRequestAbout<Serverproto::ApproveClubInviteRequest>(invite->player_id(), invite->club_id()),
        BehindScrim<Serverproto::ApproveClubInviteResponse>(
            approved, Guarded(AlertingAboutInvite(errorKey, silence)), done));
}

// Serves the same two sides as ApproveInvite, but without the join lock, since declining joins
// nothing. Whose invite it was decides only the name of the event.
void ClubServiceUtility::RejectInvite(const Invite& invite, Predicate silence, Action done,
                                      const std::string& errorKey) {
    if (!Guard().IsSure()) {
        return;
    }
    const auto rejected = [this, invite] {
        const bool isOwn = invite->player_id() == _playerDC->PlayerId();
        LogInviteEvent(isOwn ? "CLUB_INVITE_DECLINE" : "CLUB_REQUEST_DECLINE", *invite);
        _dispatchSystem->Dispatch(DClubInviteRejectedAction{invite});
    };
    _clubService->RejectInviteToClub(
        NewRequestAbout<Serverproto::RejectClubInviteRequest>(invite->player_id(), invite->club_id()),
        BehindScrim<Serverproto::RejectClubInviteResponse>(
            rejected, Guarded(AlertingAboutInvite(errorKey, silence)), done));
}

// The caller's club message is shared and is changed in place, but only after the server has
// accepted. After a failure it still holds the old settings.
void ClubServiceUtility::UpdateClubSettings(const Message<Serverproto::Club>& club,
                                            const Serverproto::ClubSettings& settings, Predicate silence,
                                            Action done) {
    if (!Guard().IsSure()) {
        return;
    }
    const auto request = NewMessage<Serverproto::UpdateClubRequest>();
    request->set_id(club->id());
    *request->mutable_settings() = settings;

    // The settings are taken back from the request, which the capture keeps alive. The `settings`
    // parameter is a reference that may be gone by then.
    const auto updated = [this, club, request] {
        *club->mutable_settings() = request->settings();
        _dispatchSystem->Dispatch(DClubSettingsChangedAction{club});
    };
    _clubService->UpdateClub(
        request, BehindScrim<Serverproto::UpdateClubResponse>(
                     updated, Guarded(Alerting("CLUB_SETTINGS_UPDATE_FAILED_ERROR", silence)), done));
}

// Raises a member by one rank. Promoting a co-leader hands over the leadership, so that case alone
// asks for confirmation first.
void ClubServiceUtility::PromotePlayer(const Serverproto::PlayerProfileSimple& member, Predicate silence,
                                       Action done) {
    if (!Guard().IsSure()) {
        return;
    }
    // Copies the member's id, because the dialog may be answered after the `member` reference has
    // ended.
    const Action promote{this,
                         [=, this, playerId = member.id()] { SendPromoteRequest(playerId, silence, done); }};
    if (member.club_role() == Serverproto::CO_LEADER_ROLE) {
        _dialogManager->Confirm(_lm->Localize("CLUB_PROMOTE_LEADER_WARNING"), _lm->Localize("DIALOG_OK"),
                                promote);
    } else {
        promote();
    }
}

// Sends the promotion, either straight away or after the dialog. It does not ask the guard itself,
// so go through PromotePlayer.
void ClubServiceUtility::SendPromoteRequest(const std::string& playerId, Predicate silence, Action done) {
    const auto promoted = [this, playerId](const auto& response) {
        OnRosterChanged("CLUB_PROMOTE", playerId, response->has_club() ? &response->club() : nullptr);
    };
    // The server's refusal of the new leader gets its own text about idleness. Other codes get the
    // general one.
    const auto failed = [this, silence](int64_t code) {
        const bool isIdle = code == Serverproto::ClubPromotionInvalidLeader;
        ShowErrorMessage(isIdle ? "CLUB_PROMOTE_IDLE_ERROR" : "CLUB_PROMOTE_FAILED_ERROR", silence, code);
    };
    _clubService->PromoteClubMember(
        NewRequestAbout<Serverproto::PromoteClubMemberRequest>(playerId),
        BehindScrim<Serverproto::PromoteClubMemberResponse>(promoted, Guarded({this, failed}), done));
}

// Reading an absent club from a protobuf message gives an empty default, not null. The has_club()
// test therefore passes on a null pointer, by which OnRosterChanged tells a missing club from an
// empty one. Promoting and kicking do the same.
void ClubServiceUtility::DemotePlayer(const Serverproto::PlayerProfileSimple& member, Predicate silence,
                                      Action done) {
    if (!Guard().IsSure()) {
        return;
    }
    const auto demoted = [this, playerId = member.id()](const auto& response) {
        OnRosterChanged("CLUB_DEMOTE", playerId, response->has_club() ? &response->club() : nullptr);
    };
    _clubService->DemoteClubMember(
        NewRequestAbout<Serverproto::DemoteClubMemberRequest>(member.id()),
        BehindScrim<Serverproto::DemoteClubMemberResponse>(
            demoted, Guarded(Alerting("CLUB_DEMOTE_FAILED_ERROR", silence)), done));
}

// Same server call as leaving, with another member's id, so what follows is a new roster while the
// player's own club stays.
void ClubServiceUtility::KickPlayer(const Serverproto::PlayerProfileSimple& member, Predicate silence,
                                    Action done) {
    if (!Guard().IsSure()) {
        return;
    }
    const auto kicked = [this, playerId = member.id()](const auto& response) {
        OnRosterChanged("CLUB_KICK", playerId, response->has_club() ? &response->club() : nullptr);
    };
    _clubService->KickClubMember(NewRequestAbout<Serverproto::KickClubMemberRequest>(member.id()),
                                 BehindScrim<Serverproto::KickClubMemberResponse>(
                                     kicked, Guarded(Alerting("CLUB_KICK_FAILED_ERROR", silence)), done));
}

// Common end of promoting, demoting and kicking. The event is logged in any case, since the change
// has gone through even if the answer lacks the club. `club` points into the answer and is used
// only during this call.
void ClubServiceUtility::OnRosterChanged(const char* eventName, const std::string& playerId,
                                         const Serverproto::Club* club) {
    LogClubEvent(eventName, NewReferenceId(),
                 {{"CLUB_ID", _playerDC->Record().club_id()}, {"TARGET_PLAYER", playerId}});
    if (club) {
        _dispatchSystem->Dispatch(DClubRosterChangedAction{Share(*club)});
        return;
    }
    // An answer without the club tells nothing of the roster. Taking it as an empty one would show the club
    // without members, so the club is read again instead.
    ReadRosterAgain();
}

// Fetches the club only to refresh its members. Unlike ReadMembershipAgain it takes no part in the
// guard's chain, and a failure is logged without an alert, as the member change itself succeeded.
void ClubServiceUtility::ReadRosterAgain() {
    const std::string clubId = _playerDC->Record().club_id();
    if (clubId.empty()) {
        return;
    }
    const auto read = [this](const Message<Serverproto::ClubResponse>& response) {
        // The player may have left or changed clubs while the read was under way. The roster of a
        // former club must not replace the current one, so such an answer is dropped.
        if (response->has_club() && _playerDC->IsInClub(response->club().id())) {
            _dispatchSystem->Dispatch(DClubRosterChangedAction{Share(response->club())});
        }
    };
    const auto failed = [this](int64_t code) {
        LogError("reading the roster again failed, code: {0}", code);
    };
    const auto request = NewMessage<Serverproto::ClubRequest>();
    request->set_id(clubId);
    _clubService->GetClub(request, {.success = {this, read}, .failure = {this, failed}});
}

// Shows a failure as a template text with a reason put into it. When `silence` returns true,
// nothing is shown and `acknowledged` does not run.
void ClubServiceUtility::ShowErrorMessage(const std::string& templateKey, const Predicate& silence,
                                          int64_t errorCode, std::string reasonKey, Action acknowledged) {
    if (silence()) {
        return;
    }
    // The reason is looked up in steps: the key given by the caller, then the key belonging to the
    // error code, and last a general text with the number in it. A code of 7 without a key thus
    // still shows as 7.
    if (reasonKey.empty()) {
        reasonKey = RpcExtensions::GetLocalizationKey(errorCode);
    }
    const std::string reason =
        reasonKey.empty() ? _lm->Localize("RPC_ERROR_CODE_FORMAT", errorCode) : _lm->Localize(reasonKey);
    _dialogManager->Alert(_lm->Localize(templateKey, reason), acknowledged);
}

// The scrim is released before `done` runs, so whatever `done` opens is not covered by it. The
// returned action holds a share of the scrim and so keeps it alive until then.
Action ClubServiceUtility::HideScrimThen(std::shared_ptr<ScrimHold> scrim, Action done) {
    return {this, [scrim, done] {
                scrim->Release();
                done();
            }};
}

// Builds a failure handler for later use, so the arguments are captured by value. Wrap the result
// in Guarded when the call goes through the guard.
ClubServiceUtility::Failure ClubServiceUtility::Alerting(std::string templateKey, Predicate silence,
                                                         Action acknowledged) {
    return {this,
            [=, this](int64_t code) { ShowErrorMessage(templateKey, silence, code, "", acknowledged); }};
}

// Differs from Alerting in the reason for NotFound: here it means that the invite itself is gone,
// which the player understands better than a general text.
ClubServiceUtility::Failure ClubServiceUtility::AlertingAboutInvite(std::string templateKey,
                                                                    Predicate silence) {
    return {this, [=, this](int64_t code) {
                ShowErrorMessage(templateKey, silence, code,
                                 code == Serverproto::NotFound ? "CLUB_INVITE_NOT_FOUND_ERROR_REASON" : "");
            }};
}

void ClubServiceUtility::LogClubEvent(const char* name, int64_t referenceId, AnalyticsData data) {
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{
        .ReferenceId = referenceId, .St1 = "PROG", .St2 = name, .St3 = "CLUB", .Data = std::move(data)});
}

// Uses the invite's own reference id, so sending, accepting and declining the same invite can be
// linked. Events without such an id take a new one.
void ClubServiceUtility::LogInviteEvent(const char* name, const Serverproto::ClubInvite& invite) {
    LogClubEvent(name, invite.telemetry_ref_id(),
                 {{"CLUB_ID", invite.club_id()}, {"TARGET_PLAYER", invite.player_id()}});
}

// Pass the reference id of the event that caused the change, as CreateClub does; the id is what
// connects the two.
void ClubServiceUtility::LogDelta(int64_t referenceId, const Serverproto::InventoryDelta& delta) {
    _dispatchSystem->Dispatch(
        DKelvoSdkLogInventoryDeltaAction{.ReferenceId = referenceId, .St3 = "CLUB", .Delta = Share(delta)});
}

}  // namespace Taviolo
