/*
 * Runs the popup that lists blocked chat players. Opening it fetches the list and loads the view
 * as two jobs, and the rows are handed over once both are done. A tap on a row either opens that
 * player's profile or sends an unblock request, which `_guard` can hold back or follow with a
 * fresh read of the list. `_blockedUsers` is the controller's copy of the list; each change to it
 * while the view exists is passed on through SetData, and the view keeps track of which unblock
 * buttons are off.
 */
#include "social/chat/settings/chat_settings_popup_controller.h"

#include "app/kit/resync/unanswered_call_guard.h"
#include "engine/core/lists.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "home/model/alert_text_actions.h"
#include "home/profile/player_profile_game_state.h"
#include "home/widgets/player_list_item.h"
#include "net/services/chat_service.h"
#include "player/model/player_domain_controller.h"
#include "social/chat/settings/chat_settings_popup_view.h"

namespace Taviolo {

REGISTER_TYPE(ChatSettingsPopupController);

void ChatSettingsPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _blockedUsers.clear();
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // Gives the guard its way to fetch the list anew; ReadBlockListAgain reports back whether that
    // worked.
    _guard->SetRead({Weak{this}, &ChatSettingsPopupController::ReadBlockListAgain});
    const auto jobs = New<SyncJobExecutor>();
    jobs->Add({this, [this, completed](Action done) {
                   _chatService->GetBlockedUsers(
                       NewMessage<Serverproto::GetBlockedChatUsersRequest>(),
                       {.success = {this,
                                    [this, done](
                                        const Message<Serverproto::GetBlockedChatUsersResponse>& response) {
                                        PopulateBlockList(*response);
                                        done();
                                    }},
                        .failure = {this,
                                    [this, completed](int64_t) {
                                        // The list is left out rather than shown empty.
                                        ShowLoadError();
                                        // `done` is not called on this path, so the executor's
                                        // last step, which would run `completed` again, is not
                                        // reached. The opener still hears that loading has ended
                                        // before the popup closes.
                                        completed();
                                        Close();
                                    }},
                        .silence = {this, &ChatSettingsPopupController::IsShutdown}});
               }});
    jobs->Add({this, [this](Action done) {
                   LoadView<ChatSettingsPopupView>({this, [this, done](Ref<ChatSettingsPopupView> view) {
                                                        _view = view;
                                                        done();
                                                    }});
               }});
    jobs->Execute({this, [this, completed] {
                       // A list that arrived before the view only reached `_blockedUsers`, as
                       // PopulateBlockList skips a missing view; this is where it gets on screen.
                       if (_view) {
                           _view->SetData(_blockedUsers);
                       }
                       completed();
                   }});
}

// Needs an earlier Initialize, which creates `_guard`. The view is let go before the base shuts
// down, and the code that updates rows checks `_view` first.
void ChatSettingsPopupController::Shutdown() {
    _guard->Shutdown();
    _view = nullptr;
    _blockedUsers.clear();
    APopupController::Shutdown();
}

void ChatSettingsPopupController::PopulateBlockList(
    const Serverproto::GetBlockedChatUsersResponse& response) {
    // The answer replaces the list rather than adding to it, since this serves both the first
    // fetch and a later reread: three entries held and two received leave two.
    _blockedUsers.clear();
    for (const auto& player : response.players()) {
        _blockedUsers.push_back(New<PlayerListItemData>(Share(player), false));
    }
    if (_view) {
        _view->SetData(_blockedUsers);
    }
}

void ChatSettingsPopupController::HandleDispatchAction(DPlayerListItemClickedAction action) {
    // An item without data names no player, so neither action can be carried out.
    if (!action.Item || !action.Item->Data()) {
        return;
    }
    if (action.ActionType == DPlayerListItemClickedAction::Type::Unblock) {
        Unblock(action.Item);
        return;
    }
    // Without an id there is no profile to open. Every action type other than Unblock ends up
    // here.
    if (action.Item->Data()->Id().empty()) {
        return;
    }
    EnterState<PlayerProfileGameState>(
        New<PlayerProfileGameState::RemotePlayerTransitionContext>(action.Item->Data()->Id()));
}

void ChatSettingsPopupController::Unblock(const Ref<PlayerListItem>& row) {
    // Copied out of the row because rows are reused: by the time the answer comes, this one may
    // show another player.
    const std::string playerId = row->Data()->Id();
    // Checked before the button is touched, so a tap refused here leaves it usable for a later
    // try.
    if (!_guard->IsSure()) {
        return;
    }
    // Off until the popup opens again: on its way, and still off after a failure.
    if (_view) {
        // A second tap on the same player ends here, so it sends no second request while the first
        // is on its way.
        if (_view->IsUnblockOff(playerId)) {
            return;
        }
        _view->TurnUnblockOff(playerId);
    } else {
        // With no view to remember the id, only the tapped row itself can be switched off.
        row->SetUnblockButtonInteractable(false);
    }
    auto request = NewMessage<Serverproto::UnblockChatUserRequest>();
    request->set_player_id(playerId);
    _chatService->UnblockUser(
        request, {.success = {this,
                              [this, playerId](const auto&) {
                                  // Looked up by id only now, because a reread in the meantime
                                  // rebuilds the list with new entries and other positions. If the
                                  // player is already gone, the index is negative and nothing is
                                  // erased.
                                  const int index = Lists::FindIndex(_blockedUsers, [&](const auto& entry) {
                                      return entry->Id() == playerId;
                                  });
                                  if (index >= 0) {
                                      _blockedUsers.erase(_blockedUsers.begin() + index);
                                  }
                                  if (_view) {
                                      _view->SetData(_blockedUsers);
                                  }
                              }},
                  // The row's button stays disabled; reopening the popup fetches the list again. An
                  // unblocking whose answer never came may stand: the list is read again.
                  .failure = {this,
                              [this](int64_t code) {
                                  // The alert appears only when the guard answers false for this
                                  // code.
                                  if (!_guard->Failed(code)) {
                                      ShowLoadError();
                                  }
                              }},
                  .silence = {this, &ChatSettingsPopupController::IsShutdown}});
}

void ChatSettingsPopupController::ReadBlockListAgain(const Callback<void(bool)>& finished) {
    _chatService->GetBlockedUsers(
        NewMessage<Serverproto::GetBlockedChatUsersRequest>(),
        {.success = {this,
                     [this, finished](const Message<Serverproto::GetBlockedChatUsersResponse>& response) {
                         PopulateBlockList(*response);
                         // Reported after the list has been replaced, so whoever waits on
                         // `finished` finds the new entries in place. On failure the old list
                         // stays and the error is only logged.
                         finished(true);
                     }},
         .failure = {this,
                     [this, finished](int64_t code) {
                         LogError("reading the block list again failed, code: {0}", code);
                         finished(false);
                     }},
         .silence = {this, &ChatSettingsPopupController::IsShutdown}});
}

// Serves a failed first fetch and a failed unblocking alike. It goes out as a dispatched action,
// so it needs no loaded view.
void ChatSettingsPopupController::ShowLoadError() {
    _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("CHAT_BLOCK_LIST_LOAD_ERROR")});
}

}  // namespace Taviolo
