/*
 * Draws the inbox list from its own copy of the message vector and turns button taps into actions.
 * SetMessages stores the list and sets the row count; the scroll rect's callbacks, InitializeRow
 * and BindRow, then prepare the rows and fill them from that stored list. The newsletter tap is
 * passed on as an inbox action, while the daily login tap checks its locks and requests the popup
 * itself.
 */
#include "social/inbox/screen/inbox_view.h"

#include "app/services/feature_lock_controller.h"
#include "events/daily/tabs/daily_login_and_reward_tab_controller.h"
#include "framework/badges/badging_controller.h"
#include "framework/popups/popup_actions.h"
#include "player/model/player_domain_controller.h"
#include "social/inbox/model/inbox_actions.h"
#include "social/inbox/screen/inbox_message_list_item.h"

namespace Taviolo {

REGISTER_VIEW(InboxView);

void InboxView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    fields.DailyLoginButton->Clicked.Add({this, &InboxView::DailyLoginClicked});
    fields.NewsletterButton->Clicked.Add({this, &InboxView::NewsletterClicked});
    fields.MessageScrollRect->Initialize<InboxMessageListItem>({this, &InboxView::BindRow},
                                                               {this, &InboxView::InitializeRow});
    _badgingController->RegisterBadges(fields.Badges);
    for (const Ref<UI::LockableFeature>& lockable : fields.UiLockableFeatures) {
        // Lock states are read once, when the view loads; a feature unlocked while the inbox is
        // open is not redrawn here.
        lockable->SetUnlocked(_featureLockController->IsUnlocked(lockable->Feature(), false));
    }
}

void InboxView::ViewShuttingDown() {
    SerializedFields& fields = Fields();
    fields.DailyLoginButton->Clicked.RemoveAllOf(this);
    fields.NewsletterButton->Clicked.RemoveAllOf(this);
    fields.MessageScrollRect->Shutdown();
    // The same badges as were registered on load, given back before the base class shuts the view
    // down.
    _badgingController->UnregisterBadges(fields.Badges);
    AStandardView::ViewShuttingDown();
}

void InboxView::SetMessages(const Messages& messages) {
    // Stored before the refresh, because binding reads _messages. Only the vector is copied; the
    // entries are shared with the caller.
    _messages = messages;
    RefreshMessageList();
}

void InboxView::RefreshMessageList() {
    SerializedFields& fields = Fields();
    fields.MessageScrollRect->SetDataCount(static_cast<int>(_messages.size()), true);
    fields.EmptyLabel->GetSceneObject()->SetActive(_messages.empty());
}

void InboxView::ShowNewsletter(bool show) {
    Fields().NewsletterButton->GetSceneObject()->SetActive(show);
}

/// Both features are asked in turn, so that the player hears of the first that is locked.
void InboxView::DailyLoginClicked() {
    if (!_featureLockController->IsUnlockedOrExplain(Gamedata::LockableFeature::DailyLogin) ||
        !_featureLockController->IsUnlockedOrExplain(Gamedata::LockableFeature::DailyReward)) {
        return;
    }
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<DailyLoginAndRewardTabController>(),
                            DailyLoginAndRewardTabController::Context::OfPlayer(
                                &_playerDC->Record(), _playerDC->GetClaimableDailyReward(), false)});
}

void InboxView::NewsletterClicked() {
    // News belongs to no message, so the id is left empty.
    _dispatchSystem->Dispatch(DInboxViewAction{DInboxViewAction::Type::GoToNews, {}});
}

void InboxView::InitializeRow(const Ref<InboxMessageListItem>& row) {
    row->Initialize(Ref<DispatchSystem>(_dispatchSystem), Ref<LocalizationManager>(_lm));
}

void InboxView::BindRow(const Ref<InboxMessageListItem>& row, int index) {
    // A row whose index is out of range keeps its former content.
    if (IsValidIndex(_messages, index)) {
        row->SetData(_messages[static_cast<size_t>(index)]);
    }
}

}  // namespace Taviolo
