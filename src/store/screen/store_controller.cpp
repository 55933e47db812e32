/*
 * Runs a store visit from loading to the reveal of what was bought. Initialize starts three jobs,
 * for the dialogs, the store view and the stamp card, and Initialized then fills the view from the
 * model in _context. Tiles, deep links, gifts and the stamp card's buy button lead to BuyItem,
 * which asks the store server, plays a rewarded video first, or starts a platform purchase. The
 * item being bought is held until its answer, while _purchaseScrim blocks further taps. Granted
 * purchases meet in HandleBuySuccess, which updates the model, settles where the store reopens and
 * enters the pack opening state.
 */
#include "store/screen/store_controller.h"

#include <utility>

#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "app/kit/tutorial/tutorial_views.h"
#include "app/services/localization_extensions.h"
#include "engine/core/lists.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/popups/popup_actions.h"
#include "framework/popups/popup_controller_registry.h"
#include "framework/prefs/account_prefs.h"
#include "framework/views/view_controller.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/services/contextual_message_controller.h"
#include "home/services/hud_controller.h"
#include "net/services/player_service.h"
#include "net/services/store_service.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "proto/enumerator_names.h"
#include "sdk/kelvo_sdk_controller.h"
#include "social/friends/gift/friends_gift_celebration_controller.h"
#include "social/friends/gift/friends_gift_controller.h"
#include "store/details/store_item_details_controller.h"
#include "store/details/store_item_secondary_info_view.h"
#include "store/model/store_data.h"
#include "store/model/store_domain_controller.h"
#include "store/model/store_extensions.h"
#include "store/model/store_navigation.h"
#include "store/pack_opening/pack_opening_game_state.h"
#include "store/screen/store_view.h"
#include "store/stamps/stamps_controller.h"

namespace Taviolo {

REGISTER_TYPE(StoreController);

namespace {

constexpr std::string_view STORE_CLOSE_PLACEMENT = "store_close";
constexpr uint32_t DAILY_PVP_PACK_TYPE = 1;
constexpr uint32_t GEMS_SUBSCRIPTION_PACK_TYPE = 4;

// Decides whose item actions this controller carries out: a view that derives from StoreView, or
// the one whose type name is "FriendsGiftView". An action without an owner is refused, so another
// screen's tile does not start a purchase here.
bool IsOwnedBy(const Ref<Object>& owner) {
    return owner && (owner->GetType().DerivesFrom(TypeOf<StoreView>()) ||
                     owner->GetType().Name() == "FriendsGiftView");
}

}  // namespace

void StoreController::Initialize(const Ref<GameStateTransitionContext>& context, Action completed) {
    AFeatureController::Initialize(context);
    // Reading the static flag also clears it, so it counts for one visit. This happens before the
    // context check, so a visit that fails to start uses it up too.
    _passedOverOnceBought = std::exchange(*StoreNavigation::s_SkipStoreAfterNextPurchaseCompletion, false);
    _context = Cast<StoreGameState::Context>(context);
    // The cast gives null for a context of another kind. The visit then ends here with no guard
    // made and completed not called, which is why later code tests _guard and _context before
    // using them.
    if (!_context) {
        FeatureInitializeFailed("context not defined");
        return;
    }
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // When the guard wants the record read again, this sends its finished callback along with the
    // action; whoever handles the action reports the result through it.
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         _dispatchSystem->Dispatch(DStoreReadAgainAction{finished});
                     }});
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add(
        AnonymousJob::Work{Weak{this}, [this](Action finished) { _dialogManager->Initialize(finished); }});
    jobs->Add(AnonymousJob::Work{Weak{this}, [this](Action finished) { LoadStoreView(finished); }});
    jobs->Add(AnonymousJob::Work{Weak{this}, [this](Action finished) { ShowStampCard(finished); }});
    // Initialized depends on what the jobs leave behind, above all _view, so it is the executor's
    // completion and not a fourth job. Each job must call its finished on every path, or the store
    // would not open.
    jobs->Execute({Weak{this}, [this, context, completed] { Initialized(context, completed); }});
}

void StoreController::LoadStoreView(Action finished) {
    LoadAndRegisterView<StoreView>({this,
                                    [this, finished](const Ref<StoreView>& view) {
                                        _view = view;
                                        finished();
                                    }},
                                   false);
}

void StoreController::Initialized(const Ref<GameStateTransitionContext>& context, const Action& completed) {
    // A missing view, a missing model and a model without tabs are all treated as a failed start,
    // so the code after this can rely on there being a shelf to show.
    if (!_view || !_context->StoreData || _context->StoreData->TabData.empty()) {
        FeatureInitializeFailed("Failed to load store controller");
        return;
    }
    // The view gets its data before it is shown, so it does not appear with empty shelves. The
    // completed callback runs last, when a caller may already navigate or buy.
    _view->SetData(_context->StoreData);
    _view->Show(true);
    FeatureInitializeFinish(context);
    if (completed) {
        completed();
    }
}

// Picks one stamp reward and starts the card for it. Rewards queued in the context come first, and
// the player's current reward is used only when the queue is empty. Each early exit calls
// finished, since the start of the store waits for this job.
void StoreController::ShowStampCard(Action finished) {
    const bool isPurchase = Cast<StoreGameState::PurchaseItemContext>(_context) ||
                            Cast<StoreGameState::PurchaseGiftItemContext>(_context);
    // A visit opened to make a given purchase goes straight to it, without a card in between.
    if (isPurchase || !_gamedataDC->IsShowStampsFeature()) {
        finished();
        return;
    }
    Message<Serverproto::StoreStampRewardInfo> reward;
    if (!_context->StoreStampRewards.empty()) {
        // Only the front reward is taken. With two queued, the first plays now and the second
        // stays in _context, from where CreateContext hands it to the next visit.
        reward = _context->StoreStampRewards.front();
        _context->StoreStampRewards.pop_front();
    } else {
        reward = _playerDC->GetStampReward();
    }
    // The card needs progress in a stamp set that the game data knows; a reward without either is
    // passed over and the store opens with no card.
    if (!reward || !reward->has_progress() || !_gamedataDC->GetStampSet(reward->progress().set_id())) {
        finished();
        return;
    }
    _stampsController = Cast<StampsController>(Scope().Instantiate(TypeOf<StampsController>()));
    // The card receives finished itself, so the start of the store goes on when the card reports
    // that it is ready.
    _stampsController->Initialize(finished, reward);
}

void StoreController::TickUpdate() {
    AFeatureController::TickUpdate();
    // Ticks can arrive while the view is still loading, and most visits to a purchase have no
    // card, so both are tested.
    if (_view) {
        _view->TickUpdate();
    }
    _dialogManager->TickUpdate();
    if (_stampsController) {
        _stampsController->TickUpdate();
    }
}

void StoreController::Shutdown() {
    // The guard exists only if Initialize got past its context check, and Shutdown has to work
    // after a failed start too.
    if (_guard) {
        _guard->Shutdown();
    }
    _hudController->SetItemClickOverride(HudController::ItemClickOverride::None);
    _dispatchSystem->Dispatch(DKelvoSdkShowVgp{std::string(STORE_CLOSE_PLACEMENT), true});
    ReleaseSecondaryInfo();
    ReleaseLockMessage();
    // With both pending items gone, a platform or video answer that arrives late finds nothing to
    // match, and its handler returns at once.
    _pendingIapStoreItemData = nullptr;
    _pendingVideoAdItemData = nullptr;
    // An answer that can no longer come must not leave the player's taps held.
    _purchaseScrim.Release();
    _dialogManager->Shutdown();
    if (_stampsController) {
        // The card is shut down before its reference is dropped, and the base class comes last,
        // after everything this class started has been closed.
        _stampsController->Shutdown();
        _stampsController = nullptr;
    }
    AFeatureController::Shutdown();
}

void StoreController::GoToTab(const Ref<StoreTabData>& tab) {
    // The tab is remembered even before a view exists. It later gives the lock message its text,
    // telemetry its fallback location, and CreateContext the tab to return to.
    _tab = tab;
    if (_view) {
        _view->GoToTab(tab);
    }
}

void StoreController::GoToStoreItem(const Ref<StoreTabData>& tab, uint64_t itemId) {
    _tab = tab;
    if (_view) {
        // The tab is opened first, as the item to go to lies on it.
        _view->GoToTab(tab);
        _view->GoToStoreItem(itemId);
    }
}

void StoreController::BuyFirstItemOnTab(const Ref<StoreTabData>& tab) {
    // A null tab and a tab without items both end here; the log gives id 0 for the null one.
    if (!tab || tab->ItemData.empty()) {
        LogError("failed to buy first item on tab {0}", tab ? tab->Tab->id() : 0);
        return;
    }
    // The player came to open a reward that another screen offered, not to shop: once the reveal ends it
    // returns to that screen, not to a tab whose Buy asks for the key just spent.
    _canNavigateBackTo = false;
    if (_view) {
        _view->GoToTab(tab);
    }
    // The location is left empty, so HandleBuySuccess falls back to _tab, which is the tab that
    // was current before this call, or "unknown" if there was none.
    BuyAsFromView(tab->ItemData.front(), {}, {}, 0);
}

// Swaps the context that asked for a purchase for a plain one, so that the request is not found
// there again. Stamp rewards queued in the old context go with it. Afterwards _context is never
// null, which is why the callers read _context->StoreData without testing _context.
void StoreController::PrepareContextPurchase(uint64_t itemId, bool remainInStore) {
    const auto storeData = _context ? _context->StoreData : nullptr;
    _context = New<StoreGameState::Context>();
    _context->StoreData = storeData;
    // Set before the early return, so the caller's wish about staying in the store holds even when
    // there is no model or view to move.
    _canNavigateBackTo = remainInStore;
    if (!storeData || !_view) {
        return;
    }
    if (const auto tab = storeData->GetTabWithItem(itemId)) {
        _view->GoToTab(tab);
        _view->GoToStoreItem(itemId);
    }
}

void StoreController::AlertItemExpired(uint64_t itemId) {
    _dialogManager->Alert(_lm->Localize("STORE_ITEM_EXPIRED"));
    LogError("Failed to buy item via context: {0}", itemId);
}

void StoreController::PurchaseItemViaContext(uint64_t itemId, const std::string& telemetryItemLocation,
                                             uint64_t costItemId, bool remainInStore) {
    PrepareContextPurchase(itemId, remainInStore);
    // The item is looked up after the context has been prepared. An offer that the model no longer
    // holds, or a missing model, leads to the expiry alert and no purchase.
    const auto item = _context->StoreData ? _context->StoreData->GetItem(itemId) : nullptr;
    if (!item) {
        AlertItemExpired(itemId);
        return;
    }
    BuyAsFromView(item, {}, telemetryItemLocation, costItemId);
}

// Buying a gift takes two steps: the server first links sender, receiver and product and answers
// with a gift id, and only then does the normal purchase start, carrying that id. Nothing is
// charged by the first step.
void StoreController::PurchaseGiftForFriend(uint64_t itemId, const std::string& telemetryItemLocation,
                                            uint64_t costItemId, bool remainInStore,
                                            const std::string& reciverId) {
    PrepareContextPurchase(itemId, remainInStore);
    const auto item = _context->StoreData ? _context->StoreData->GetItem(itemId) : nullptr;
    auto request = NewMessage<Serverproto::FriendGiftSelectRequest>();
    // Without a loaded player the sender id stays unset and the request still goes out.
    if (const auto& player = _playerDC->Player()) {
        request->set_sender_id(player->id());
    }
    request->set_receiver_id(reciverId);
    // An item that has gone has no product to name; the reply then finds it gone too.
    if (item) {
        request->set_product_id(item->PlatformIapProductId);
    }
    // The callback keeps the item's id and not the item, and looks it up again when the answer
    // arrives, because the model in _context may have been replaced in the meantime. An offer gone
    // by then gets the expiry alert.
    const auto selected = [this, itemId, telemetryItemLocation,
                           costItemId](const Message<Serverproto::FriendGiftSelectResponse>& response) {
        const auto gift = _context->StoreData ? _context->StoreData->GetItem(itemId) : nullptr;
        if (!gift) {
            AlertItemExpired(itemId);
            return;
        }
        BuyAsFromView(gift, response->gift_id(), telemetryItemLocation, costItemId);
    };
    _playerService->FriendGiftSelect(
        request, {.success = {this, selected},
                  .failure = {this,
                              [this](int64_t code) {
                                  LogError("Failed to select friend for FriendGift, code: {0}", code);
                                  // No purchase starts: the player hears why the gift did not go on.
                                  _guard->Refused(code);
                              }},
                  .silence = {this, &StoreController::IsShutdown}});
}

bool StoreController::CanNavigateBackTo() const {
    // Both conditions must hold. A purchase made with remainInStore true still does not come back
    // here if the visit was marked to be passed over.
    return _canNavigateBackTo && !_passedOverOnceBought;
}

void StoreController::SetStoreData(const Ref<StoreData>& storeData) {
    if (_view && storeData) {
        _view->SetData(storeData);
    }
}

void StoreController::ClearData() {
    if (_view) {
        _view->ClearData();
    }
}

Ref<GameStateTransitionContext> StoreController::CreateContext() {
    Ref<StoreGameState::Context> context;
    // After a purchase the store reopens on the bought offer: buying offer 42 gives a deep link to
    // item 42. With no such id it reopens on the current tab, or on tab id 0 when none was chosen.
    if (_packOpeningReturnToItemId) {
        context = New<StoreGameState::DeepLinkToItemContext>(*_packOpeningReturnToItemId);
    } else {
        context = New<StoreGameState::DeepLinkToTabContext>(_tab ? _tab->Tab->id() : 0);
    }
    if (_context) {
        // The model and the remaining stamp rewards travel with the new context, so the next visit
        // can show the same shelves and play the cards still queued.
        context->StoreData = _context->StoreData;
        context->StoreStampRewards = _context->StoreStampRewards;
    }
    return context;
}

// Answers true only if the running store could take the request itself, which is a deep link to a
// tab that the current model holds. Item links, purchases and unknown tabs give false, leaving the
// base class to deal with them.
bool StoreController::InternalHandleNewContext(const Ref<GameStateTransitionContext>& context) {
    if (!_view) {
        return false;
    }
    // Popups are closed before the context is examined, so they go even when the answer is false.
    _popupControllerRegistry->CloseAllPopups();
    const auto toTab = Cast<StoreGameState::DeepLinkToTabContext>(context);
    if (!toTab || !_context || !_context->StoreData) {
        return false;
    }
    const auto tab = _context->StoreData->GetTab(toTab->TabId);
    if (!tab) {
        return false;
    }
    GoToTab(tab);
    return true;
}

void StoreController::HandleDispatchAction(DStoreItemAction action) {
    // The stamp card's reward details are addressed to the card, which sells nothing itself: their buy
    // button buys the offer here, as the store's own shelves do, rather than closing with nothing bought.
    const bool fromStampCard = _stampsController && action.OwnerIdentifier == _stampsController;
    // An action from another owner, or one that names no item, is dropped. The handlers below
    // therefore use the item without testing it.
    if ((!IsOwnedBy(action.OwnerIdentifier) && !fromStampCard) || !action.ItemData) {
        return;
    }
    switch (action.ActionType) {
        case DStoreItemAction::Type::Buy:
            BuyItem(action);
            break;
        case DStoreItemAction::Type::ShowDetails:
            ShowDetails(action.ItemData);
            break;
        case DStoreItemAction::Type::Gift:
            Gift(action.ItemData);
            break;
        case DStoreItemAction::Type::ShowSecondaryDetails:
            ShowSecondaryDetails(action.ItemData);
            break;
        case DStoreItemAction::Type::ShowItemLockMsg:
            ShowItemLockMessage();
            break;
    }
}

void StoreController::BuyAsFromView(const Ref<StoreItemData>& item, const std::string& giftId,
                                    const std::string& telemetryItemLocation, uint64_t costItemId) {
    // Calls BuyItem directly and does not dispatch the action, so the owner filter is not run and
    // the purchase goes ahead in the same call.
    BuyItem(DStoreItemAction{.ActionType = DStoreItemAction::Type::Buy,
                             .ItemData = item,
                             .GiftId = giftId,
                             .OwnerIdentifier = _view,
                             .TelemetryItemLocation = telemetryItemLocation,
                             .CostItemId = costItemId});
}

// Chooses one of three routes. An item with a platform product id is bought through the SDK; of
// the rest, one with a video type other than 0 needs a watched video first, and any other is
// requested from the server at once. Each route takes the scrim only when it really waits for an
// answer.
void StoreController::BuyItem(const DStoreItemAction& action) {
    const Ref<StoreItemData>& item = action.ItemData;
    // An offer at its limit can still be asked for by a deep link or a tile that has not caught
    // up, so the limit is tested here, before any state changes.
    if (item->Item->has_purchase_limits() && StoreExtensions::IsLimited(item->Item->purchase_limits())) {
        LogError("somehow got to BuyItem when on cooldown, bailing out");
        return;
    }
    // Kept in a field because the answer comes later; HandleBuySuccess reads it and clears it.
    _telemetryItemLocation = action.TelemetryItemLocation;
    // Only purchases that go to the store server ask the guard. If an earlier one is still in
    // doubt, this one does not start, so the player does not pay twice for one wish.
    if (item->PlatformIapProductId.empty() && !_guard->IsSure()) {
        return;
    }
    if (item->PlatformIapProductId.empty()) {
        // BuyFailed sets this back to false when the server request fails.
        _contextualMessageController->SuppressNewMessageGroups = true;
        if (item->Item->kelvo_sdk_video_ad_type() != 0) {
            // The item is stored and the scrim taken before the video is requested, so an answer
            // that comes back during the dispatch already finds its item.
            _pendingVideoAdItemData = item;
            _purchaseScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
            _dispatchSystem->Dispatch(DKelvoSdkShowRewardInterstitialAction{
                static_cast<Serverproto::KelvoSdkRewardType>(item->Item->kelvo_sdk_video_ad_type())});
            return;
        }
        _purchaseScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
        SendBuyRequest(item, action.CostItemId);
        return;
    }
    // While the SDK still has unfinished purchases a new one is not begun, and the alert tells the
    // player why the tap did nothing.
    if (_kelvoSdkController->HasPendingIapPurchases()) {
        _dialogManager->Alert(_lm->Localize("IAP_TRANSACTION_PURCHASE_BLOCKED_ON_PENDING_RESTORE"));
        return;
    }
    // A refusal means no answer will follow, so neither the scrim nor the pending item is set;
    // taking the scrim first would leave taps blocked.
    if (!_kelvoSdkController->RequestIapPurchase(item->PlatformIapProductId, action.GiftId)) {
        return;
    }
    _purchaseScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    _pendingIapStoreItemData = item;
}

// Sends the one request shared by the currency and video routes. The caller must already hold the
// scrim, which the success and failure callbacks release.
void StoreController::SendBuyRequest(const Ref<StoreItemData>& item, uint64_t costItemId, bool forVideo) {
    auto request = NewMessage<Serverproto::BuyStoreItemRequest>();
    request->set_store_item_id(item->Item->id());
    request->set_cost_item_id(costItemId);
    request->set_club_gift_anon(_accountPrefs->GetPlayerBool(PlayerPrefsKeys::SEND_CLUB_GIFTS_ANONYMOUSLY));
    request->set_is_stamps_feature_enabled(_gamedataDC->IsShowStampsFeature());
    // The callback holds the item itself, so the offer stays available for the reveal even if the
    // store model changes before the answer. The scrim goes first, as the success path may still
    // wait for product data.
    const auto bought = [this, item](const Message<Serverproto::BuyStoreItemResponse>& response) {
        _purchaseScrim.Release();
        HandleBuyResponseSuccess(item, response);
    };
    // The claim's end is announced from done and not from success, so it does not depend on the
    // purchase having been granted.
    const auto done = [this, forVideo] {
        if (forVideo) {
            _dispatchSystem->Dispatch(DKelvoSdkRewardClaimEndedAction{});
        }
    };
    _storeService->BuyStoreItem(request, {.success = {this, bought},
                                          .failure = {this, &StoreController::BuyFailed},
                                          .done = {this, done},
                                          .silence = {this, &StoreController::IsShutdown}});
}

// Undoes what BuyItem set up, the message suppression and the scrim, before telling the player
// anything.
void StoreController::BuyFailed(int64_t code) {
    _contextualMessageController->SuppressNewMessageGroups = false;
    _purchaseScrim.Release();
    LogError("buy store item failed, code: {0}", code);
    // Without a word the player's tap on a price would seem lost; a lost answer reads the record again.
    if (!_guard->Failed(code)) {
        // Shown only when the guard has not taken the failure on itself, so the player does not
        // get two reports of one failure.
        _dialogManager->Alert(LocalizationExtensions::LocalizeErrorOrCode(*_lm, code));
    }
}

void StoreController::HandleDispatchAction(DKelvoSdkPurchaseResponseAction action) {
    using State = DKelvoSdkPurchaseResponseAction::State;
    if (!_pendingIapStoreItemData) {
        return;
    }
    // A failure is accepted for any product id, while other states must name the pending product.
    // With "a" pending, a success for "b" is ignored, but a failure for "b" ends the wait.
    if (action.ProductId != _pendingIapStoreItemData->PlatformIapProductId &&
        action.TransactionState != State::Failure) {
        return;
    }
    // Emptying the field before acting means that a repeated answer for the same product finds
    // nothing pending and cannot start a second reveal.
    const Ref<StoreItemData> item = std::exchange(_pendingIapStoreItemData, nullptr);
    _purchaseScrim.Release();
    // A purchase that did not succeed, or one without a server response, ends here quietly: taps
    // are free again and nothing is revealed.
    if (action.TransactionState != State::Success || !action.BuyResponse) {
        return;
    }
    const auto& response = action.BuyResponse;
    // The order decides: a sandbox answer only gets an alert even if it has a delta, and an answer
    // with a delta is revealed even if it is also a friend gift. The celebration is for a gift
    // that brings the buyer nothing.
    if (response->is_sandbox_environment()) {
        _dialogManager->Alert("Sandbox purchase acknowledged (but rewards were not granted)");
    } else if (response->has_inventory_delta()) {
        HandleBuyResponseSuccess(item, response);
    } else if (response->is_a_friend_gift()) {
        _dispatchSystem->Dispatch(DPopupRequestAction{
            TypeOf<FriendsGiftCelebrationController>(),
            New<FriendsGiftCelebrationController::Context>(response->gifted_friend_id(), item)});
    }
}

void StoreController::HandleDispatchAction(DKelvoSdkPlacementShownAction action) {
    // The answer for another reward leaves the pack waiting for its own.
    if (!_pendingVideoAdItemData ||
        _pendingVideoAdItemData->Item->kelvo_sdk_video_ad_type() != static_cast<int32_t>(action.RewardType)) {
        return;
    }
    // The item is taken out first, so a second report for the same video cannot claim the reward
    // twice.
    const Ref<StoreItemData> item = std::exchange(_pendingVideoAdItemData, nullptr);
    if (!action.Success) {
        _purchaseScrim.Release();
        return;
    }
    // The scrim stays held after the video, since the reward still has to be granted; the
    // request's callbacks release it. Cost item 0 is sent because the video is the price.
    SendBuyRequest(item, 0, true);
}

void StoreController::HandleDispatchAction(DViewShownAction action) {
    if (action.View && action.View->TypeName() == "StoreItemDetailsView") {
        // ShowDetails reads this flag to ignore a second tap while the details are already open;
        // the release handler clears it.
        _isShowingDetailsView = true;
    }
}

void StoreController::HandleDispatchAction(DViewReleasedAction action) {
    if (action.ViewType.Name() == "StoreItemDetailsView") {
        _isShowingDetailsView = false;
    }
}

void StoreController::HandleDispatchAction(DStampsViewAction action) {
    if (action.ActionType != DStampsViewAction::Type::PackOpening || !action.StampReward) {
        return;
    }
    // A finished stamp set is revealed by the same state as a purchase, with "STAMPS" as its
    // location.
    auto context = New<PackOpeningGameState::Context>(Share(action.StampReward->set_reward()), "STAMPS");
    EnterState<PackOpeningGameState>(context);
}

void StoreController::HandleDispatchAction(DStampStatusAction action) {
    if (action.StampRewards.empty() || !_context) {
        return;
    }
    // The new list replaces the queue and is not added to it, so a reward reported twice is not
    // played twice. An empty list has already returned above and leaves the queue alone.
    _context->StoreStampRewards.clear();
    for (const auto& reward : action.StampRewards) {
        _context->StoreStampRewards.push_back(reward);
    }
}

void StoreController::HandleDispatchAction(DTutorialMessageBubbleViewAction action) {
    if (action.ActionType == DTutorialMessageBubbleViewAction::Type::Continue) {
        ReleaseLockMessage();
    }
}

void StoreController::HandleDispatchAction(DStoreItemSecondaryInfoViewAction action) {
    if (action.ActionType == DStoreItemSecondaryInfoViewAction::Type::Close) {
        ReleaseSecondaryInfo();
    }
}

void StoreController::ShowDetails(const Ref<StoreItemData>& item) {
    if (_isShowingDetailsView) {
        return;
    }
    // A subscription offer can lead to a separate preview offer. If offer 7 has preview 9 and the
    // store holds 9, the store opens on 9; asking for the details of 9 then opens the ordinary
    // popup, as it is its own preview.
    if (item->Item->store_pack_type() == GEMS_SUBSCRIPTION_PACK_TYPE) {
        const Gamedata::VipPerks* perks = _gamedataDC->GetVipPerks();
        const uint64_t preview = perks ? perks->UpgradePreviewDeepLinkStoreDefId() : 0;
        // An offer that is its own preview, or a preview that the store does not hold, would show the same
        // store again: its details say what it is, as any other offer's do.
        if (preview != item->Item->id() && _storeDC->GetTabWithItem(preview)) {
            EnterState<StoreGameState>(New<StoreGameState::DeepLinkToItemContext>(preview));
            return;
        }
    }
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<StoreItemDetailsController>(),
                            New<StoreItemDetailsController::StoreContext>(
                                item, _view, _storeDC->LastStoreChangedTime(), false, true, 0)});
}

void StoreController::Gift(const Ref<StoreItemData>& item) {
    if (!item->Item->is_a_friend_gift()) {
        return;
    }
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<FriendsGiftController>(), New<FriendsGiftController::Context>(item)});
}

void StoreController::ShowSecondaryDetails(const Ref<StoreItemData>& item) {
    // The text key is copied, so the callback does not need the item when the view finishes
    // loading.
    const std::string descriptionKey = item->Item->magic_leap_desc();
    _viewController->Load<StoreItemSecondaryInfoView>(
        {this,
         [this, descriptionKey](const Ref<StoreItemSecondaryInfoView>& view) {
             // Two quick taps can start two loads. Releasing the earlier view before storing the
             // new one keeps a single view open and does not lose the reference needed to close
             // the first.
             ReleaseSecondaryInfo();
             _secondaryDetailInfoView = view;
             view->SetData(descriptionKey, "DIALOG_OK");
         }},
        {this, &StoreController::IsShutdown});
}

void StoreController::ShowItemLockMessage() {
    const std::string messageKey = _tab ? _tab->Tab->unlock_requirement_key() : std::string();
    // A tab that names no reason has nothing to say, as the item find and the details say nothing then.
    if (messageKey.empty()) {
        return;
    }
    _viewController->Load<TutorialMessageBubbleView>(
        {this,
         [this, messageKey](const Ref<TutorialMessageBubbleView>& view) {
             // As with the secondary details, a bubble from an earlier load is released before its
             // reference is overwritten.
             ReleaseLockMessage();
             _unlockReqMsgView = view;
             view->Configure(messageKey, "DIALOG_OK");
         }},
        {this, &StoreController::IsShutdown});
}

void StoreController::ReleaseSecondaryInfo() {
    // The field is already empty when Release runs, so nothing reached from there sees the
    // outgoing view, and a second call does not release the same view again.
    _viewController->Release(std::exchange(_secondaryDetailInfoView, nullptr));
}

void StoreController::ReleaseLockMessage() {
    _viewController->Release(std::exchange(_unlockReqMsgView, nullptr));
}

void StoreController::HandleBuyResponseSuccess(const Ref<StoreItemData>& item,
                                               const Message<Serverproto::BuyStoreItemResponse>& response) {
    // A refreshed store without tabs is no change at all, as the store domain takes it.
    if (response->has_refreshed_store() && !response->refreshed_store().tabs().empty()) {
        // HandleBuySuccess builds the new model with a check that asks the SDK controller whether
        // each product is valid. The controller is therefore given the new store's products first,
        // and the purchase goes on when it has them.
        _kelvoSdkController->QueryIapProductsFromStoreResponse(Share(response->refreshed_store()),
                                                               {this, [this, item, response] {
                                                                    // The product query can end after the player has
                                                                    // left, when the view and context must no longer be
                                                                    // touched.
                                                                    if (!IsShutdown()) {
                                                                        HandleBuySuccess(item, response);
                                                                    }
                                                                }});
        return;
    }
    HandleBuySuccess(item, response);
}

// Looks for a seasonal passport among the granted items and stops at the first, so a purchase that
// grants two is still reported once. Ids that the game data does not know are skipped.
void StoreController::LogPassholderPurchase(const Serverproto::InventoryDelta& delta) {
    for (const auto& granted : delta.items()) {
        const Gamedata::InventoryItem* definition = _gamedataDC->GetInventoryItem(granted.id());
        if (definition && definition->Type() == Gamedata::InventoryItemType::SeasonalPassport) {
            _kelvoSdkController->SetUserAttribute("PASSHOLDER_STATUS", true);
            _dispatchSystem->Dispatch(
                DKelvoSdkLogAppTrackingEventAction{KelvoSdkAppTrackingEvent::PurchasedPassholder, 0});
            return;
        }
    }
}

// True for an offer on the premium currency tab that grants one kind of item in a fixed amount. A
// single count of 500 to 500 qualifies; one of 100 to 500, or two separate counts, does not.
// Missing game data or an offer on no tab gives false.
bool StoreController::ShouldFlipCardsAutomatically(const StoreItemData& item) const {
    const auto tab = _context->StoreData ? _context->StoreData->GetTabWithItem(item.Item->id()) : nullptr;
    const Gamedata::Constants* constants = _gamedataDC->GetConstants();
    if (!tab || !constants || !constants->StoreTabs() ||
        tab->Tab->id() != constants->StoreTabs()->PremiumCurrencyTab()) {
        return false;
    }
    const auto& counts = item.Item->item_counts();
    return counts.size() == 1 && counts[0].count_min() == counts[0].count_max();
}

// Puts the player's record for this reward back to its defaults, keeping only the id, and leaves
// its place in the list unchanged. If no record has the id, nothing changes.
void StoreController::ResetDailyRewardTrack(uint64_t dailyRewardId) {
    const auto& player = _playerDC->Player();
    if (!player) {
        return;
    }
    auto& rewards = *player->mutable_daily_rewards();
    for (int index = 0; index < rewards.size(); ++index) {
        if (rewards[index].reward_id() != dailyRewardId) {
            continue;
        }
        // A new element, so that those who hold the old record keep what they saw.
        rewards.Add()->set_reward_id(dailyRewardId);
        // Worked through for A in [A, B, C]: adding gives [A, B, C, new], the swap gives [new, B,
        // C, A], and removing the last leaves [new, B, C]. The loop must end here, as the list has
        // been altered.
        rewards.SwapElements(index, rewards.size() - 1);
        rewards.erase(rewards.end() - 1);
        return;
    }
}

void StoreController::GrantStampsNoCardWillPlay() {
    // The stamp card grants what a purchase's stamps earn as it plays them, when the store shows again after
    // the reveal. A reveal that leaves for another screen leaves no card to play them: they are granted now,
    // without the card's announcements.
    if (CanNavigateBackTo() || !_context) {
        return;
    }
    // The queue is emptied as it is read, so CreateContext cannot carry these rewards to a later
    // visit where a card would grant them again.
    for (const auto& reward : std::exchange(_context->StoreStampRewards, {})) {
        if (!reward || !_playerDC->IsStampRewardToGrant(*reward)) {
            continue;
        }
        for (const auto& grant : StoreExtensions::StampGrants(reward)) {
            _dispatchSystem->Dispatch(DInventoryDeltaAction{grant});
        }
        // Marked as granted only after all its deltas have been sent; IsStampRewardToGrant is
        // asked first, so a reward already dealt with is left out.
        _playerDC->StampRewardGranted(*reward);
    }
}

// Finishes a granted purchase, and the order matters: telemetry and the card flip are worked out
// from the model that sold the offer, then the model is replaced, then stamps are settled, and
// entering the reveal comes last.
void StoreController::HandleBuySuccess(const Ref<StoreItemData>& item,
                                       const Message<Serverproto::BuyStoreItemResponse>& response) {
    const Serverproto::StoreItem& offer = *item->Item;
    // The new limits are written into the model on show, so a further tap on the same offer is
    // stopped by the limit test in BuyItem.
    if (response->has_purchase_limits() && _context->StoreData) {
        if (const auto current = _context->StoreData->GetItem(offer.id())) {
            *current->Item->mutable_purchase_limits() = response->purchase_limits();
        }
    }
    // One id ties together the free offer event, the inventory event and the reveal's passport
    // telemetry.
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    if (offer.is_free()) {
        _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{
            .ReferenceId = referenceId,
            .Name = std::to_string(offer.id()),
            .St1 = "ECO",
            .St2 = "FREE_SINK",
            .St3 = "STORE",
            .Data = {{"ITEM", std::string("FREE")}, {"ITEM_CATEGORY", std::string("Currency")}}});
    }
    // A response without a delta reads as an empty message, as protobuf does for unset fields, so
    // the code below runs on it and simply finds no items.
    const auto delta = Share(response->inventory_delta());
    LogPassholderPurchase(*delta);
    if (_telemetryItemLocation.empty()) {
        _telemetryItemLocation = _tab ? std::to_string(_tab->Tab->id()) : "unknown";
    }
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
        .ReferenceId = referenceId,
        .Name = std::to_string(offer.id()),
        .St3 = "STORE",
        .Delta = delta,
        .Data = {{"TAB_ID", _telemetryItemLocation},
                 {"STAMP_TYPE", Serverproto::EnumeratorName(offer.stamp_type())},
                 {"STAMP_COUNT", offer.stamp_tokens()}}});
    // Cleared once the event has used it, so the next purchase cannot inherit this location; the
    // copy goes on to the reveal.
    const std::string telemetryLocation = std::exchange(_telemetryItemLocation, {});

    _packOpeningReturnToItemId = offer.id();
    // An offer bought from the tab's showcase sends the player back to the tab and not to the
    // single item.
    if (_tab && Lists::Any(_tab->ShowcaseItems,
                           [&](const auto& showcase) { return showcase->Item->id() == offer.id(); })) {
        _packOpeningReturnToItemId.reset();
    }
    // Judged by the shelf that sold it: the store that the purchase leaves may sell it no more.
    const bool flipAutomatically = ShouldFlipCardsAutomatically(*item);
    // Stays null when the answer brings no new store, or when the new store no longer sells the
    // offer; the reveal is handed the null as it is.
    Ref<StoreItemData> buyAgainItem;
    // A refreshed store without tabs is taken as none: the store domain ignores it too.
    if (response->has_refreshed_store() && !response->refreshed_store().tabs().empty()) {
        LogInfo("hybrid RefreshedStore ");
        // Read from the old model before it is replaced, so the new one is limited to the same
        // tabs.
        const StoreData::TabIds targetTabs =
            _context->StoreData ? _context->StoreData->TargetTabs() : std::nullopt;
        _context->StoreData = New<StoreData>(
            Share(response->refreshed_store()),
            StoreData::IapValidityChecker{_kelvoSdkController.Get(), &KelvoSdkController::IsIapProductValid},
            targetTabs);
        // The offer as the new store has it: a purchase may have locked it, as a pass that is sold once.
        buyAgainItem = _context->StoreData->GetItem(offer.id());
        if (!buyAgainItem) {
            // The offer is gone from the new store, so a link to it would lead nowhere;
            // CreateContext falls back to the tab.
            _packOpeningReturnToItemId.reset();
        }
    }
    if (offer.store_pack_type() == DAILY_PVP_PACK_TYPE) {
        _dispatchSystem->Dispatch(
            DKelvoSdkLogAppTrackingEventAction{KelvoSdkAppTrackingEvent::DailyPvpPackOpened, 0});
    }
    ResetDailyRewardTrack(offer.daily_reward_id());

    GrantStampsNoCardWillPlay();

    auto context = New<PackOpeningGameState::Context>(delta, telemetryLocation);
    context->State = flipAutomatically ? PackOpeningGameState::Context::InitialState::FlipCardAutomatically
                                       : PackOpeningGameState::Context::InitialState::Default;
    context->PassportSeasonPurchaseTelemetryRefId = referenceId;
    context->BuyAgainItem = buyAgainItem;
    context->DailyRewardId = offer.daily_reward_id();
    EnterState<PackOpeningGameState>(context);
}

}  // namespace Taviolo
