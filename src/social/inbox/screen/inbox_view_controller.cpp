/*
 * Runs the inbox screen: it loads the view, fetches the messages, keeps them in _messages and
 * answers the view's actions. Changes to the list travel one way: the service is asked, its reply
 * comes back as a dispatched action, the handler edits _messages, and the view is given the list
 * again. The view and the replies may come in either order, so the handlers check _view and Ready
 * checks _hasFetched; whichever comes last draws the list. InboxGameState creates this controller
 * on entering.
 */
#include "social/inbox/screen/inbox_view_controller.h"

#include "app/browser/in_app_browser_game_state.h"
#include "app/services/feature_lock_controller.h"
#include "engine/core/lists.h"
#include "events/daily/tabs/daily_login_and_reward_tab_controller.h"
#include "events/season_pass/level_up/passport_season_level_up_controller.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/localization/game_language_manager.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/hud_config.h"
#include "player/model/player_domain_controller.h"
#include "social/inbox/model/inbox_service.h"
#include "social/inbox/popup/inbox_message_popup_controller.h"
#include "social/inbox/screen/inbox_game_state.h"
#include "social/inbox/screen/inbox_view.h"

namespace Taviolo {

REGISTER_TYPE(InboxGameState);
REGISTER_TYPE(InboxViewController);

void InboxGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<InboxViewController>(context);
}

void InboxViewController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // The view arrives through a callback, so the transition context is captured to outlive this
    // call.
    LoadAndRegisterView<InboxView>({this, [this, context](const Ref<InboxView>& view) {
                                        _view = view;
                                        Ready(context);
                                    }});
}

void InboxViewController::Ready(const Ref<GameStateTransitionContext>& context) {
    // Until the server has answered, the list is not known to be empty: the view would say "No messages"
    // under the fetch's scrim, and the messages would then come.
    if (_hasFetched) {
        _view->SetMessages(_messages);
    }
    // Only ever hides the button; with an address for the current language it stays as the view
    // has it.
    if (_gamedataDC->GetNewsletterUrl(_languageManager->Language()).empty()) {
        _view->ShowNewsletter(false);
    }
    ShowHud(DHudConfig::Default());
    FeatureInitializeFinish(context);
    RefreshInbox();
    const auto inbox = Cast<InboxGameState::Context>(context);
    // Entered with the daily rewards tab, the inbox opens that popup over itself; without an inbox
    // context the cast gives null and the step is skipped.
    if (inbox && inbox->SelectedTab == InboxGameState::Tab::DailyLoginAndReward) {
        OpenDailyRewards(inbox->DailyRewardId, true);
    }
}

/// Leaving the inbox counts every message as read.
void InboxViewController::Shutdown() {
    // A fetch that answers after the inbox has gone never lifts the scrim.
    _fetchScrim.Release();
    _inboxService->MarkAllAsRead();
    AFeatureController::Shutdown();
}

void InboxViewController::RefreshInbox() {
    // Taken before the fetch, so that an answer arriving at once finds a hold to release.
    _fetchScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    _inboxService->FetchInboxMessages();
}

void InboxViewController::OpenDailyRewards(uint64_t dailyRewardId, bool forceNavigateToReward) {
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<DailyLoginAndRewardTabController>(),
                            DailyLoginAndRewardTabController::Context::OfPlayer(
                                &_playerDC->Record(), dailyRewardId, forceNavigateToReward)});
}

void InboxViewController::HandleDispatchAction(DInboxFetchResponse action) {
    // Released ahead of the success check, or a failed fetch would leave the player's taps
    // blocked. On failure the old list stays as it is.
    _fetchScrim.Release();
    if (!action.Success) {
        return;
    }
    _hasFetched = true;
    // The reply is taken as the full list, so nothing is merged: entries of the last fetch give
    // way to new objects.
    _messages.clear();
    for (const Engine::Message<Serverproto::InboxMessage>& message : action.Messages) {
        // Null, invalid and deleted messages get no entry: five messages with one deleted make
        // four rows.
        if (!message || message->status() == Serverproto::INBOX_MESSAGE_STATUS_INVALID ||
            message->status() == Serverproto::INBOX_MESSAGE_STATUS_DELETED) {
            continue;
        }
        _messages.push_back(InboxMessageEntry::From(*message, *_gamedataDC, *_lm));
    }
    if (_view) {
        _view->SetMessages(_messages);
    }
}

/// A claimed message is no longer listed until the next fetch lists it again as claimed.
void InboxViewController::HandleDispatchAction(DInboxMessageResponse action) {
    if (!action.Success) {
        return;
    }
    using Type = DInboxMessageResponse::ActionType;
    if (action.Type == Type::MarkAsRead) {
        // The message may be gone, since a claim, a delete or a newer fetch can have taken it off
        // the list in the meantime.
        if (const Ref<Message> message = Find(action.MessageId)) {
            message->Status = Serverproto::INBOX_MESSAGE_STATUS_READ;
        }
    } else {
        // Any other successful action takes the message off the list.
        std::erase_if(_messages,
                      [&](const Ref<Message>& message) { return message->Id == action.MessageId; });
    }
    if (_view) {
        _view->SetMessages(_messages);
    }
}

void InboxViewController::HandleDispatchAction(DInboxViewAction action) {
    switch (action.ActionType) {
        case DInboxViewAction::Type::OpenMessage:
            return OpenMessage(action.Id);
        case DInboxViewAction::Type::GoToNews:
            return GoToNews();
    }
}

void InboxViewController::OpenMessage(const std::string& id) {
    const Ref<Message> message = Find(id);
    if (!message) {
        return;
    }
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<InboxMessagePopupController>(),
                                                  New<InboxMessagePopupController::Context>(message)});
    // Only an unread message is reported to the service. Its local status changes when the reply
    // comes, not here.
    if (message->Status == Serverproto::INBOX_MESSAGE_STATUS_UNREAD) {
        _inboxService->MarkAsRead(id);
    }
}

void InboxViewController::GoToNews() {
    if (!_featureLockController->IsUnlockedOrExplain(Gamedata::LockableFeature::Newsletter)) {
        return;
    }
    _inboxService->ResetUnreadNewsletterMessageCount();
    const std::string url = _gamedataDC->GetNewsletterUrl(_languageManager->Language());
    if (!url.empty()) {
        EnterState<InAppBrowserGameState>(New<InAppBrowserGameState::TransitionContext>(url));
    }
}

void InboxViewController::HandleDispatchAction(DInventoryDeltaProcessedAction) {
    // The popup is requested only if the processed inventory change leaves a season level-up
    // pending.
    if (_playerDC->PendingPassportSeasonLevelUp()) {
        _dispatchSystem->Dispatch(
            DPopupRequestAction{TypeOf<PassportSeasonLevelUpController>(),
                                PassportSeasonLevelUpController::TelemetryContext::DefaultXpEarned()});
    }
}

// Returns null for an unknown id. The result shares the stored entry, so changing it changes the
// list.
Ref<InboxViewController::Message> InboxViewController::Find(const std::string& id) const {
    const Ref<Message>* found =
        Lists::FindOrNull(_messages, [&](const Ref<Message>& message) { return message->Id == id; });
    return found ? *found : nullptr;
}

}  // namespace Taviolo
