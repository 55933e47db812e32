/*
 * Runs the popup that asks whom to invite to a co-op battle. Initialize gives one executor two
 * jobs, loading the view and requesting the friends list, and Loaded runs when the executor
 * finishes. Loaded shows the popup only if both results are there; otherwise it closes the popup.
 * A choice made in the view comes back as an action, is passed on to the squad screen as another
 * action, and ends the popup.
 */
#include "battle/squad/invite/battle_invite_friend_popup_controller.h"

#include "battle/squad/invite/battle_invite_friend_popup_view.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/logging/log.h"
#include "home/model/alert_text_actions.h"
#include "net/services/player_service.h"

namespace Taviolo {

REGISTER_TYPE(BattleInviteFriendPopupController);

void BattleInviteFriendPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    // A context of another type leaves this null, and Loaded then passes no cost item and a cost
    // of 0.
    _context = Cast<Context>(context);
    const auto executor = New<AsyncJobExecutor>();
    executor->Add({this, [this](Action finished) { LoadView(std::move(finished)); }});
    executor->Add({this, [this](Action finished) { RequestFriendsList(std::move(finished)); }});
    executor->Execute({this, [this, completed] { Loaded(completed); }});
}

void BattleInviteFriendPopupController::LoadView(Action finished) {
    APopupController::LoadView<BattleInviteFriendPopupView>(
        {this,
         [this, finished](const Ref<BattleInviteFriendPopupView>& view) {
             _view = view;
             finished();
         }},
        false);
}

void BattleInviteFriendPopupController::RequestFriendsList(Action finished) {
    const auto received = [this](const Message<Serverproto::FriendsListResponse>& reply) {
        // The list is built aside and stored even when it ends up empty. A reply with three
        // entries, none with friend status, stores an empty list and the popup still opens; only a
        // request without a successful reply leaves _friendProfiles unset.
        std::vector<Message<Serverproto::PlayerProfileSimple>> profiles;
        for (const Serverproto::Friend& entry : reply->friends()) {
            if (entry.status() == Serverproto::FRIEND_STATUS_FRIEND) {
                profiles.push_back(CopyMessage(entry.profile()));
            }
        }
        _friendProfiles = std::move(profiles);
    };
    // Only logs. Loaded recognises the failure by _friendProfiles still being unset.
    const auto failed = [](int64_t code) {
        Log::Error(LogCategory::Service, "request friends failed, code: {0}", code);
    };
    // The job ends through done, not through the success or failure handler, so neither of them
    // calls finished itself.
    _playerService->FriendsList(NewMessage<Serverproto::FriendsListRequest>(),
                                {.success = {this, received},
                                 .failure = {this, failed},
                                 .done = std::move(finished),
                                 .silence = {this, &BattleInviteFriendPopupController::IsShutdown}});
}

void BattleInviteFriendPopupController::Loaded(const Action& completed) {
    if (_view && _friendProfiles) {
        _view->SetData(*_friendProfiles, _context ? _context->EntryCostItem : nullptr,
                       _context ? _context->EntryCost : 0);
        _view->Show(true);
        completed();
        return;
    }
    // The friends could not be had: the player is told so, over the squad, rather than left with a tap that
    // did nothing. The next tap asks for them again.
    if (!_friendProfiles) {
        _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("COOP_INVITE_FRIENDS_LOAD_FAILED"),
                                                   DAlertTextViewConfig::Negative});
    }
    // Reported on this path too, so that whoever waits for the popup to open is released although
    // nothing was shown.
    completed();
    Close();
}

void BattleInviteFriendPopupController::HandleDispatchAction(DBattleInviteFriendPopupViewAction action) {
    _dispatchSystem->Dispatch(
        DBattleSendInviteAction{DBattleSendInviteAction::Type::InviteFriend,
                                action.SelectedFriend ? action.SelectedFriend->id() : ""});
    Close();
}

}  // namespace Taviolo
