/*
 * Runs the popup that sells new attempts at a limited battle, with the controller first and its
 * view after it. The view turns taps into dispatched actions, which the controller answers by
 * buying the refresh or by opening the store. A purchase takes a scrim and sets a pending flag,
 * and its reply, good or bad, clears the flag; until then the end of the reset timer can't close
 * the popup. The guard is asked before a purchase and told of a refusal, and its read handler
 * sends out the battle's progress again and closes the popup.
 */
#include "pve/campaign/popups/campaign_limited_attempt_refresh_popup_controller.h"

#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/feature_lock_controller.h"
#include "app/services/telemetry_translator.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/services/campaign_service.h"
#include "player/model/player_domain_controller.h"
#include "player/services/cost_controller.h"
#include "pve/campaign/model/campaign_actions.h"
#include "pve/campaign/model/campaign_utility.h"
#include "pve/campaign/popups/campaign_limited_attempt_refresh_popup_view.h"
#include "sdk/kelvo_sdk_actions.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {

REGISTER_TYPE(CampaignLimitedAttemptRefreshPopupController);
REGISTER_VIEW(CampaignLimitedAttemptRefreshPopupView);

// --- The controller

void CampaignLimitedAttemptRefreshPopupController::Initialize(const Ref<ITransitionContext>& context,
                                                              Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    // Once the record has been read again after a refresh whose answer never came, the battle shows the
    // attempts that the server gives it, and the popup has nothing more to offer.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         // The guard gets its answer first, while the popup is still open, and
                         // Close comes last because nothing here may count on the popup after it.
                         finished(true);
                         ProgressReadAgain();
                         Close();
                     }});
    // Without a usable context there is no battle to sell attempts for. The caller still gets its
    // completion, and the guard already exists by now, which Shutdown needs since it calls the
    // guard without a null check.
    if (!_context) {
        Close();
        completed();
        return;
    }
    const CampaignUtility::DLimitedAttemptInfo info =
        _campaignUtility->GetCampaignLimitedAttemptInfo(_context->CampaignAddress);
    // Completion is reported only once the view holds its numbers. The info is captured by value,
    // so the view shows the attempts and the cost as they stood when loading began.
    LoadView<CampaignLimitedAttemptRefreshPopupView>(
        {this, [this, info, completed](const Ref<CampaignLimitedAttemptRefreshPopupView>& view) {
             _view = view;
             view->SetInfo(info, _context->CampaignAddress);
             completed();
         }});
}

void CampaignLimitedAttemptRefreshPopupController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _purchaseScrim.Release();
    _guard->Shutdown();
    _view = nullptr;
    APopupController::Shutdown();
}

void CampaignLimitedAttemptRefreshPopupController::TickUpdate() {
    APopupController::TickUpdate();
    // The view is null until its asset has loaded and again after Shutdown, so there is no timer
    // to ask.
    if (!_view) {
        return;
    }
    _view->TickUpdate();
    // Closing under a purchase would silence its reply, and with it the scrim's end: the purchase decides.
    if (_view->HasExpired() && !_purchasePending) {
        Close();
    }
}

void CampaignLimitedAttemptRefreshPopupController::HandleDispatchAction(
    DCampaignLimitedAttemptRefreshPopupViewAction action) {
    switch (action.ActionType) {
        case DCampaignLimitedAttemptRefreshPopupViewAction::Type::RefreshClicked:
            BuyLimitedAttemptRefresh();
            break;
        case DCampaignLimitedAttemptRefreshPopupViewAction::Type::ShowVip:
            // A store switched off says so, rather than refuse the screen in silence.
            if (!_featureLockController->IsUnlockedOrExplain(Gamedata::LockableFeature::Store)) {
                break;
            }
            EnterState<StoreGameState>(New<StoreGameState::DeepLinkToItemContext>(
                OrEmpty(_gameDataDc->GetVipPerks()).UpgradePreviewDeepLinkStoreDefId()));
            break;
    }
}

void CampaignLimitedAttemptRefreshPopupController::ProgressReadAgain() {
    const Message<Serverproto::CampaignProgress> held =
        _playerDc->GetCampaignProgress(_context->CampaignAddress);
    if (!held) {
        return;
    }
    // The battle's screens take in the progress as after a refresh's reply; a copy, since the record keeps
    // its own.
    auto progress = NewMessage<Serverproto::CampaignProgress>();
    progress->CopyFrom(*held);
    _dispatchSystem->Dispatch(DCampaignProgressUpdatedAction{progress});
    // The purchase is announced, as after a good reply, only if the battle now has attempts. With
    // 0 left just the progress goes out. The progress goes first, so whoever hears of the purchase
    // has already had the new record.
    if (_campaignUtility->GetCampaignLimitedAttemptInfo(_context->CampaignAddress).AttemptsRemaining != 0) {
        _dispatchSystem->Dispatch(DCampaignLimitedAttemptsPurchasedAction{});
    }
}

void CampaignLimitedAttemptRefreshPopupController::BuyLimitedAttemptRefresh() {
    // While the guard isn't sure how an earlier call ended, nothing is sent. The return comes
    // before the scrim and the flag are taken, so there is nothing to undo.
    if (!_guard->IsSure()) {
        return;
    }
    const auto request = NewMessage<Serverproto::BuyPveRefreshRequest>();
    *request->mutable_campaign_identifier() = _context->CampaignAddress.ToProto();
    // The scrim and the flag are set before the call goes out, so that even a reply that came at
    // once would find them set and clear them.
    _purchaseScrim.Take(_dispatchSystem.Get());
    _purchasePending = true;
    const auto bought = [this, request](const Message<Serverproto::BuyPveRefreshResponse>& response) {
        _purchasePending = false;
        _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
            .ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
            .Name = _telemetryTranslator->TelemetryBattleId(request->mutable_campaign_identifier()),
            .St3 = "REFRESH",
            .Delta = Share(response->inventory_delta())});
        _dispatchSystem->Dispatch(DCampaignLimitedAttemptsPurchasedAction{});
        // A handler of the actions above may have shut the popup down already. Shutdown releases
        // the scrim itself, so both steps are then skipped.
        if (!IsShutdown()) {
            _purchaseScrim.Release();
            Close();
        }
    };
    // After a refusal the popup stays open. With the flag cleared, TickUpdate may close it again
    // once the timer has run out.
    const auto failed = [this](int64_t code) {
        _purchasePending = false;
        if (!IsShutdown()) {
            _purchaseScrim.Release();
        }
        _guard->Refused(code);
    };
    _campaignService->BuyPveRefresh(
        request, {.success = {this, bought},
                  .failure = {this, failed},
                  .silence = {this, &CampaignLimitedAttemptRefreshPopupController::IsShutdown}});
}

// --- The view

bool CampaignLimitedAttemptRefreshPopupView::IsVipUnlocked() const {
    return _featureLockController->IsUnlocked(Gamedata::LockableFeature::Vip, false);
}

bool CampaignLimitedAttemptRefreshPopupView::OffersVip() const {
    return !_playerDc->IsVip() && IsVipUnlocked();
}

void CampaignLimitedAttemptRefreshPopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    _costController->Register(fields.RefreshButton,
                              {this, [this] {
                                   _dispatchSystem->Dispatch(DCampaignLimitedAttemptRefreshPopupViewAction{
                                       DCampaignLimitedAttemptRefreshPopupViewAction::Type::RefreshClicked});
                               }});
    // SetInfo uses the timer without a null check, so it must run after this method. TickUpdate
    // and HasExpired do check, as they may be called earlier.
    _resetTimer = New<TimerLabel>(fields.TimerLabel, WidgetDependencies());
    fields.VipButton->Clicked.Add({this, &CampaignLimitedAttemptRefreshPopupView::VipClicked});
    EngineUtil::SetActive(fields.VipHeart, IsVipUnlocked());
    ShowVipStatus();
}

// With VIP unlocked, a VIP sees the count without lock or button, and another player sees the lock
// and the button without the count. With VIP locked, none of the three shows.
void CampaignLimitedAttemptRefreshPopupView::ShowVipStatus() {
    SerializedFields& fields = Fields();
    _shownToVip = _playerDc->IsVip();
    EngineUtil::SetActive(fields.VipBonusLockIcon, IsVipUnlocked() && !_shownToVip);
    EngineUtil::SetActive(fields.VipAttemptsCountLabel, IsVipUnlocked() && _shownToVip);
    // A VIP's tap on it would do nothing.
    EngineUtil::SetActive(fields.VipButton, OffersVip());
}

void CampaignLimitedAttemptRefreshPopupView::ViewShuttingDown() {
    // A view closed before its asset loaded has no fields and registered no handlers, so there is
    // nothing to take back.
    if (HasFields()) {
        Fields().VipButton->Clicked.Clear();
        _costController->Unregister(Fields().RefreshButton);
    }
    _refreshCostIconRegistry->Unload();
    APopupView::ViewShuttingDown();
}

void CampaignLimitedAttemptRefreshPopupView::SetInfo(const CampaignUtility::DLimitedAttemptInfo& info,
                                                     const DCampaignAddress& address) {
    ShowsToActOn("node", address.ToString());
    SerializedFields& fields = Fields();
    _resetTimer->SetExpireTimeUtc(Chronos::FromServerTimestampS(info.ResetTime));
    // Ticked at once so that the label shows the time left from the start, not from the next tick.
    _resetTimer->TickUpdate();
    // If the gamedata doesn't know the cost item, neither icon nor cost is set on the button.
    if (const Gamedata::InventoryItem* item = _gamedataDc->GetInventoryItem(info.RefreshCostItem)) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(item->Icon()), _refreshCostIconRegistry.Get(),
                                                fields.RefreshButton->CostImage());
        fields.RefreshButton->SetCost(info.RefreshCost, info.RefreshCostItem);
    }
    fields.LimitedAttemptsCountLabel->SetText(_lm->Localize("HARD_ATTEMPT_COUNT", info.NormalMaxAttempts));
    fields.VipAttemptsCountLabel->SetText(
        _lm->Localize("HARD_ATTEMPT_COUNT", OrEmpty(_gamedataDc->GetVipPerks()).EliteBonusAttempts()));
    ShowVipStatus();
}

void CampaignLimitedAttemptRefreshPopupView::TickUpdate() {
    if (_resetTimer) {
        _resetTimer->TickUpdate();
    }
    // Redraws only when the player's VIP state differs from the one last shown, not on each tick.
    if (HasFields() && _shownToVip != _playerDc->IsVip()) {
        ShowVipStatus();
    }
}

void CampaignLimitedAttemptRefreshPopupView::VipClicked() {
    // Asked again at the tap, since the VIP state may have changed after the button was last shown
    // or hidden.
    if (OffersVip()) {
        _dispatchSystem->Dispatch(DCampaignLimitedAttemptRefreshPopupViewAction{
            DCampaignLimitedAttemptRefreshPopupViewAction::Type::ShowVip});
    }
}

}  // namespace Taviolo
