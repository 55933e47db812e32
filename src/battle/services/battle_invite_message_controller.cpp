/*
 * Keeps friends' battle invitations on a stack, shows the newest and carries the player's answer
 * to the server. An arriving invitation is dropped if it is the player's own, expired or already
 * closed; otherwise it is pushed, then either shown or declined with the rest, depending on the
 * auto-decline switch and the count of starts under way. A tap pops the top one and declines or
 * accepts it. An accept takes the scrim and a start hold, and on success the other invitations are
 * declined before the battle is entered. Nothing is heard until LoadAssets has its view, and
 * TickUpdate has to run for expired invitations to go.
 */
#include "battle/services/battle_invite_message_controller.h"

#include <algorithm>

#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/localization_extensions.h"
#include "battle/services/battle_invite_message_view.h"
#include "battle/services/remote_battle_state_transition_controller.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/jobs/job_executor.h"
#include "framework/logging/log.h"
#include "framework/time/chronos.h"
#include "framework/views/view_controller.h"
#include "home/model/alert_text_actions.h"
#include "net/proto_util.h"
#include "net/services/battle_service.h"
#include "player/model/player_domain_controller.h"
#include "social/pvp/coop/coop_battle_game_state.h"

namespace Taviolo {

REGISTER_TYPE(BattleInviteMessageController);

using InviteMessageStack = BattleInviteMessageController::InviteMessageStack;

// Adds at the back, which Peek and Pop read as the newest. It does not look for a copy already
// held: the caller removes that first.
void InviteMessageStack::Push(Message<Serverproto::BattleInviteMsg> msg) {
    _messages.push_back(std::move(msg));
}

Message<Serverproto::BattleInviteMsg> InviteMessageStack::Peek() const {
    return _messages.empty() ? nullptr : _messages.back();
}

Message<Serverproto::BattleInviteMsg> InviteMessageStack::Pop() {
    if (_messages.empty()) {
        return nullptr;
    }
    // Moved out first, because pop_back destroys the slot.
    Message<Serverproto::BattleInviteMsg> top = std::move(_messages.back());
    _messages.pop_back();
    return top;
}

bool InviteMessageStack::RemoveExpired() {
    const auto removed =
        std::ranges::remove_if(_messages, [](const auto& msg) { return IsInviteExpired(msg->invite()); });
    // Read before the erase, which invalidates the iterators that `removed` is made of.
    const bool any = !removed.empty();
    _messages.erase(removed.begin(), removed.end());
    return any;
}

void InviteMessageStack::RemoveInvite(const Serverproto::BattleInvite& invite) {
    // The whole invitation is compared, so one from the same friend that differs in a single
    // field, such as its expiry, stays.
    std::erase_if(_messages,
                  [&invite](const auto& msg) { return Serverproto::Equals(msg->invite(), invite); });
}

bool InviteMessageStack::IsInviteExpired(const Serverproto::BattleInvite& invite) {
    // A proto number that is not set reads as 0, so this catches an invitation sent without an
    // expiry.
    if (invite.expire_timestamp() == 0) {
        return true;
    }
    // At the very second of the expiry the invitation is still open; it has to be passed. With an
    // expiry of 1000, a clock at 1000 keeps it and one at 1001 drops it.
    return Chronos::SyncedRealTimeUtc() > Chronos::FromServerTimestampS(invite.expire_timestamp());
}

using StartHold = BattleInviteMessageController::StartHold;

// Lets go of its own claim, then takes over the other's without touching the count, as that claim
// only changes hands. The other is left empty, so its destructor takes nothing off. Without the
// self test, assigning a hold to itself would release the claim it should keep.
StartHold& StartHold::operator=(StartHold&& other) noexcept {
    if (this != &other) {
        Release();
        _owner = std::exchange(other._owner, nullptr);
        _isHeld = std::exchange(other._isHeld, false);
    }
    return *this;
}

void StartHold::Release() {
    // Clears the flag as it reads it, so a claim is counted down once however often Release runs,
    // the destructor's call included.
    if (!std::exchange(_isHeld, false)) {
        return;
    }
    // The owner is held weakly: a hold that outlives the controller finds null here and has no
    // count left to lower.
    if (BattleInviteMessageController* const owner = std::exchange(_owner, nullptr).Get()) {
        --owner->_startsUnderWay;
    }
}

void BattleInviteMessageController::HoldForBattleStart(StartHold& hold) {
    hold.Release();
    // The constructor of StartHold does not count, so the claim is added here. For a hold that
    // already stands with the count at 1, Release brings it to 0, this line back to 1, and the
    // assignment below changes nothing more.
    ++_startsUnderWay;
    hold = StartHold(this);
    HideView();
}

void BattleInviteMessageController::Initialize(Action finished) {
    LoadAssets(std::move(finished));
}

void BattleInviteMessageController::LoadAssets(Action finished) {
    _viewController->Load<BattleInviteMessageView>(
        {this,
         [this, finished](const Ref<BattleInviteMessageView>& view) {
             _view = view;
             // Registered only once the view is there, so no invitation arrives before it can be
             // shown.
             _dispatch->Register(this);
             if (finished) {
                 finished();
             }
         }},
        {this, &BattleInviteMessageController::IsShutdown}, false, nullptr,
        // Without its view the app still starts; the invitations then go unheard.
        {this, [finished] {
             Log::Error(LogCategory::Ui, "Failed to load the battle invite message");
             if (finished) {
                 finished();
             }
         }});
}

void BattleInviteMessageController::ReleaseAssets() {
    // Unregistered first, so that no action comes in while the view is being given back. The view
    // may be null here, if its load failed or has not finished.
    _dispatch->Unregister(this);
    if (_view) {
        _viewController->Release(_view);
    }
    _view = nullptr;
}

void BattleInviteMessageController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _answerScrim.Release();
    _acceptHold.Release();
    _isShutdown = true;
    // Tests the field instead of calling Guard(), which would create a guard just to shut it down.
    if (_guard) {
        _guard->Shutdown();
    }
    ReleaseAssets();
}

void BattleInviteMessageController::TickUpdate() {
    // An expired invitation is refused on arrival anyway, so its entry has no more work to do;
    // dropping it keeps the list from growing all session.
    std::erase_if(_closedInvites,
                  [](const auto& invite) { return InviteMessageStack::IsInviteExpired(*invite); });
    if (_pendingInvites.RemoveExpired()) {
        // The one that expired may have been the one on screen, so the view moves to the next
        // newest or hides.
        ShowPendingInvites();
    }
}

void BattleInviteMessageController::ShowPendingInvites() {
    if (!_view) {
        return;
    }
    // On the way into a battle an invitation could only start a second one.
    if (const auto top = _startsUnderWay > 0 ? nullptr : _pendingInvites.Peek()) {
        _view->Show(*top);
    } else {
        _view->Show(false);
    }
}

void BattleInviteMessageController::HideView() {
    if (_view) {
        _view->Show(false);
    }
}

void BattleInviteMessageController::EnableAutoDecline(bool enable) {
    // The flag acts only on invitations that arrive later, which is why the open ones are declined
    // separately below. Switching it off declines nothing and shows nothing.
    _autoDeclineInvites = enable;
    if (enable) {
        // An accepted invitation's battle has begun, and declines from here on by itself.
        _acceptHold.Release();
        DeclineAllInvites(nullptr);
    }
}

void BattleInviteMessageController::DeclineAllInvites(Action finished) {
    HideView();
    // Still calls back when there is nothing to decline, since an accept enters its battle from
    // this callback.
    if (_pendingInvites.Count() == 0) {
        if (finished) {
            finished();
        }
        return;
    }
    const auto executor = New<AsyncJobExecutor>();
    while (const auto msg = _pendingInvites.Pop()) {
        // `msg` goes at the end of each pass, and the request is sent from a job, so the job keeps
        // its own copy of the invitation.
        const Message<Serverproto::BattleInvite> invite = CopyMessage(msg->invite());
        // Closed before the request goes out, so that the same invitation told again meanwhile is
        // turned away and not declined twice.
        Close(*invite);
        executor->Add({this, [this, invite](Action done) { SendDeclineRequest(invite, std::move(done)); }});
    }
    executor->Execute(std::move(finished));
}

void BattleInviteMessageController::SendDeclineRequest(const Message<Serverproto::BattleInvite>& invite,
                                                       Action finished, bool isTapped) {
    // With no friend to answer, no request is sent, but `finished` must still run: the job
    // executor or the answer scrim is waiting for it.
    if (invite->friend_public_id().empty()) {
        if (finished) {
            finished();
        }
        return;
    }
    auto request = NewMessage<Serverproto::DeclineMatchRequest>();
    *request->mutable_invite() = *invite;
    _battleService->DeclineMatch(request, {.failure = {this,
                                                       [this, isTapped](int64_t code) {
                                                           Log::Error(LogCategory::Service,
                                                                      "Failed to decline invite, code: {0}",
                                                                      code);
                                                           if (isTapped) {
                                                               Guard().Failed(code);
                                                           }
                                                       }},
                                           .done = std::move(finished)});
}

void BattleInviteMessageController::HandleDispatchAction(
    DSystemMessageAction<Serverproto::BattleInviteMsg> action) {
    const auto& msg = action.Message;
    if (!msg) {
        return;
    }
    // An invitation that carries the player's own id as sender is no offer to them. The closed
    // list turns away late repeats of those already answered or withdrawn.
    if (msg->invite().sender_public_id() == _playerDc->PlayerId() ||
        InviteMessageStack::IsInviteExpired(msg->invite()) || IsClosed(msg->invite())) {
        return;
    }
    // An invitation told again is offered once, as the newest: a second copy would come back after the
    // player declined the first, or be declined on their behalf once they had accepted it.
    _pendingInvites.RemoveInvite(msg->invite());
    _pendingInvites.Push(msg);
    // The invitation is pushed even when it will be declined, because DeclineAllInvites works from
    // the stack. Older ones still waiting there are declined along with it.
    if (DeclinesOnArrival()) {
        DeclineAllInvites(nullptr);
    } else {
        ShowPendingInvites();
    }
}

void BattleInviteMessageController::HandleDispatchAction(
    DSystemMessageAction<Serverproto::CancelBattleInviteMsg> action) {
    if (action.Message) {
        // A withdrawn invitation needs no answer, so nothing is sent to the server; closing it
        // keeps a late repeat from being offered.
        _pendingInvites.RemoveInvite(action.Message->invite());
        Close(action.Message->invite());
    }
    ShowPendingInvites();
}

void BattleInviteMessageController::HandleDispatchAction(DBattleInviteViewAction action) {
    if (!_pendingInvites.Peek()) {
        // Nothing left to answer: the message must not stand with buttons that do nothing.
        HideView();
        return;
    }
    // While a lost answer leaves the player's state unsure the guard reads it again, and the invitation
    // stays on the stack and on screen, to be accepted once the read has answered.
    if (action.ActionType == DBattleInviteViewAction::Type::AcceptInvite && !Guard().IsSure()) {
        return;
    }
    // Taken off only after the guard has agreed, since an accept that is turned away must leave
    // the invitation where it was.
    const auto top = _pendingInvites.Pop();
    const Message<Serverproto::BattleInvite> invite = CopyMessage(top->invite());
    switch (action.ActionType) {
        case DBattleInviteViewAction::Type::DeclineInvite:
            // Closed here for a decline only. The accept closes its invitation itself, as it is
            // also reached from DBattleInviteAction.
            Close(*invite);
            DeclineCoopPveBattleInvite(invite);
            break;
        case DBattleInviteViewAction::Type::AcceptInvite:
            AcceptCoopPveBattleInvite(invite);
            break;
    }
}

void BattleInviteMessageController::HandleDispatchAction(DBattleInviteAction action) {
    if (!action.Invite) {
        return;
    }
    switch (action.ActionType) {
        case DBattleInviteAction::Type::Remove:
            // Takes the invitation away without sending a decline.
            _pendingInvites.RemoveInvite(*action.Invite);
            Close(*action.Invite);
            ShowPendingInvites();
            break;
        case DBattleInviteAction::Type::Accept:
            AcceptCoopPveBattleInvite(action.Invite);
            break;
    }
}

void BattleInviteMessageController::AcceptCoopPveBattleInvite(
    const Message<Serverproto::BattleInvite>& invite) {
    // Asked again because an accept that comes through DBattleInviteAction has not passed the
    // check made for the message's own buttons.
    if (!Guard().IsSure()) {
        return;
    }
    Close(*invite);
    HideView();
    // From here on each way out has to let go of the scrim: the branch without a squad,
    // AcceptFailed, EnterCoopBattle, or Shutdown when no answer is heard any more.
    _answerScrim.Take(_dispatch.Get());
    const auto squad = SquadForInvite(*invite);
    if (!squad) {
        // No accept can be sent without units, so no start is claimed either; the scrim is lifted
        // once the other open invitations have been declined.
        DeclineAllInvites({this, [this] { _answerScrim.Release(); }});
        return;
    }
    HoldForBattleStart(_acceptHold);
    auto request = NewMessage<Serverproto::CoopAcceptMatchRequest>();
    *request->mutable_invite() = *invite;
    request->mutable_units()->Assign(squad->unit_ids().begin(), squad->unit_ids().end());
    request->mutable_spells()->Assign(squad->spell_ids().begin(), squad->spell_ids().end());
    request->set_leader_unit(squad->leader_unit_id());
    const auto accepted = [this](const Message<Serverproto::CoopFindMatchResponse>& reply) {
        // A reply that names no battle, because the inviter has gone or the battle is full, or whose set-up
        // does not parse, would open a battle that never starts: it ends the accept as a refusal does.
        const Message<Serverproto::BattleLib_Bootstrap> bootstrap =
            reply->result() == Serverproto::MATCHMAKER_RESULT_SUCCESS
                ? ProtoUtil::TryParseBattleData(reply->bootstrap_bytes())
                : nullptr;
        if (!bootstrap) {
            AcceptFailed();
            return;
        }
        // The battle is entered from the callback, so the declines come first; with no other
        // invitation open it is entered at once.
        DeclineAllInvites({this, [this, reply, bootstrap] { EnterCoopBattle(reply, bootstrap); }});
    };
    const auto failed = [this](int64_t code) {
        AcceptFailed();
        // The invitation has gone from the stack: without a word the player's accept would seem lost.
        if (!Guard().Failed(code)) {
            _dispatch->Dispatch(DAlertTextAction{LocalizationExtensions::LocalizeErrorOrCode(*_lm, code),
                                                 DAlertTextViewConfig::Negative});
        }
    };
    _battleService->CoopAcceptMatch(request, {.success = {this, accepted}, .failure = {this, failed}});
}

// The first squad found wins. For an invitation to event 12 without a co-op squad, the event squad
// saved under 12 is tried, then battle squad 0. Null means that none was found, and the accept
// stops there.
Message<Serverproto::PlayerSquadSelection> BattleInviteMessageController::SquadForInvite(
    const Serverproto::BattleInvite& invite) const {
    using Gamedata::GameMode;
    if (auto squad = _playerDc->GetSquadSelection(GameMode::GAME_MODE_COOP, 0)) {
        return squad;
    }
    // No screen keeps a squad for co-op battles in general: the player goes in with the squad saved for the
    // event the invitation is for, the one its own squad screen would have sent.
    if (invite.has_event_id()) {
        if (auto squad = _playerDc->GetSquadSelection(GameMode::GAME_MODE_EVENT,
                                                      invite.event_id().event_content_id())) {
            return squad;
        }
    }
    return _playerDc->GetSquadSelection(GameMode::GAME_MODE_BATTLE, 0);
}

void BattleInviteMessageController::Close(const Serverproto::BattleInvite& invite) {
    // One invitation can be closed twice, for instance when its sender withdraws it after the
    // player has answered, and needs only one entry. It is copied because the caller's may be part
    // of a message that is about to go.
    if (!IsClosed(invite)) {
        _closedInvites.push_back(CopyMessage(invite));
    }
}

bool BattleInviteMessageController::IsClosed(const Serverproto::BattleInvite& invite) const {
    return std::ranges::any_of(
        _closedInvites, [&invite](const auto& closed) { return Serverproto::Equals(*closed, invite); });
}

UnansweredCallGuard& BattleInviteMessageController::Guard() {
    // Made at the first use, so a session without any answer to an invitation never has one.
    if (!_guard) {
        _guard = Scope().Instantiate<UnansweredCallGuard>();
    }
    return *_guard;
}

// The common end of a refused reply and a failed call. It lets go of both the scrim and the start,
// as a claim left standing would keep the message hidden and have each new invitation declined.
void BattleInviteMessageController::AcceptFailed() {
    _answerScrim.Release();
    _acceptHold.Release();
    Log::Error(LogCategory::Service, "Failed to accept invite");
}

void BattleInviteMessageController::EnterCoopBattle(
    const Message<Serverproto::CoopFindMatchResponse>& reply,
    const Message<Serverproto::BattleLib_Bootstrap>& bootstrap) {
    // `_acceptHold` is deliberately still held when this returns: invitations that arrive during
    // the transition are declined until EnableAutoDecline takes over and releases it.
    const auto context = New<CoopBattleGameState::TransitionContext>();
    context->FindMatchResponse = reply;
    context->BattleData = bootstrap;
    const RemoteBattleStateTransitionController::Context versus(*reply, bootstrap);
    // The way into the battle is covered from here on.
    _remoteBattleStateTransitionController->EnterState<CoopBattleGameState>(versus, context);
    _answerScrim.Release();
}

void BattleInviteMessageController::DeclineCoopPveBattleInvite(
    const Message<Serverproto::BattleInvite>& invite) {
    // The caller has already popped and closed the invitation; hiding the view and taking the
    // scrim keep a second tap from answering the next one unseen.
    HideView();
    _answerScrim.Take(_dispatch.Get());
    SendDeclineRequest(invite,
                       {this,
                        [this] {
                            // The scrim goes first, so that the next invitation appears with
                            // buttons that can be tapped.
                            _answerScrim.Release();
                            ShowPendingInvites();
                        }},
                       true);
}

}  // namespace Taviolo
