#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "framework/views/view_actions.h"
#include "sdk/kelvo_sdk_actions.h"
#include "store/model/store_actions.h"
#include "store/screen/store_game_state.h"

namespace Serverproto {
class PlayerService;
class StoreService;
}  // namespace Serverproto

namespace Tessark {
class AccountPrefs;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class ContextualMessageController;
class DialogManager;
class GamedataDomainController;
class HudController;
class KelvoSdkController;
class PlayerDomainController;
class StampsController;
class StoreData;
class StoreDomainController;
class StoreItemData;
class StoreItemSecondaryInfoView;
class StoreTabData;
class StoreView;
class TutorialMessageBubbleView;
class UnansweredCallGuard;
struct DStampsViewAction;
struct DStoreItemSecondaryInfoViewAction;
struct DTutorialMessageBubbleViewAction;

/// Runs the store screen for every tab but the shipments: loads the store view and the stamp card, and
/// carries out what the store's tiles ask for. Offers are bought with the game's currencies, for a rewarded
/// video or for real money; whatever was bought is then revealed, and the store afterwards opens on it again.
class StoreController final
    : public AFeatureController,
      public Handles<DStoreItemAction, DKelvoSdkPurchaseResponseAction, DKelvoSdkPlacementShownAction,
                     DViewShownAction, DViewReleasedAction, DStampsViewAction, DStampStatusAction,
                     DTutorialMessageBubbleViewAction, DStoreItemSecondaryInfoViewAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context, Action completed) override;
    void Shutdown() override;
    void TickUpdate() override;

    // Navigation, as the store game state asks for it.

    void GoToTab(const Ref<StoreTabData>& tab);
    void GoToStoreItem(const Ref<StoreTabData>& tab, uint64_t itemId);
    /// Shows the tab, but does not make it the current one.
    void BuyFirstItemOnTab(const Ref<StoreTabData>& tab);
    void PurchaseItemViaContext(uint64_t itemId, const std::string& telemetryItemLocation,
                                uint64_t costItemId, bool remainInStore);
    void PurchaseGiftForFriend(uint64_t itemId, const std::string& telemetryItemLocation, uint64_t costItemId,
                               bool remainInStore, const std::string& reciverId);
    /// Tells the player that the offer they set out to buy is no longer sold.
    void AlertItemExpired(uint64_t itemId);
    bool CanNavigateBackTo() const;
    /// Empties the view before a restock.
    void ClearData();
    /// Shows the shelves of a model that replaces the one shown, as after a restock.
    void SetStoreData(const Ref<StoreData>& storeData);
    const Ref<StoreView>& View() const { return _view; }

protected:
    Ref<GameStateTransitionContext> CreateContext() override;
    bool InternalHandleNewContext(const Ref<GameStateTransitionContext>& context) override;

private:
    void HandleDispatchAction(DStoreItemAction action) override;
    void HandleDispatchAction(DKelvoSdkPurchaseResponseAction action) override;
    void HandleDispatchAction(DKelvoSdkPlacementShownAction action) override;
    void HandleDispatchAction(DViewShownAction action) override;
    void HandleDispatchAction(DViewReleasedAction action) override;
    void HandleDispatchAction(DStampsViewAction action) override;
    void HandleDispatchAction(DStampStatusAction action) override;
    void HandleDispatchAction(DTutorialMessageBubbleViewAction action) override;
    void HandleDispatchAction(DStoreItemSecondaryInfoViewAction action) override;

    void LoadStoreView(Action finished);
    void Initialized(const Ref<GameStateTransitionContext>& context, const Action& completed);
    void ShowStampCard(Action finished);
    /// A buy as a store view's tile would ask for it.
    void BuyAsFromView(const Ref<StoreItemData>& item, const std::string& giftId,
                       const std::string& telemetryItemLocation, uint64_t costItemId);
    void BuyItem(const DStoreItemAction& action);
    /// `forVideo`: the purchase claims a watched video's reward, whose waiting text goes with the answer.
    void SendBuyRequest(const Ref<StoreItemData>& item, uint64_t costItemId, bool forVideo = false);
    void BuyFailed(int64_t code);
    void ShowDetails(const Ref<StoreItemData>& item);
    void Gift(const Ref<StoreItemData>& item);
    void ShowSecondaryDetails(const Ref<StoreItemData>& item);
    void ShowItemLockMessage();
    void ReleaseSecondaryInfo();
    void ReleaseLockMessage();
    /// Points the view at the item's tab and keeps only the store model of the context.
    void PrepareContextPurchase(uint64_t itemId, bool remainInStore);

    // What follows a purchase that the server has granted.
    void HandleBuyResponseSuccess(const Ref<StoreItemData>& item,
                                  const Message<Serverproto::BuyStoreItemResponse>& response);
    void GrantStampsNoCardWillPlay();
    void HandleBuySuccess(const Ref<StoreItemData>& item,
                          const Message<Serverproto::BuyStoreItemResponse>& response);
    void LogPassholderPurchase(const Serverproto::InventoryDelta& delta);
    bool ShouldFlipCardsAutomatically(const StoreItemData& item) const;
    void ResetDailyRewardTrack(uint64_t dailyRewardId);

    Inject<Serverproto::StoreService> _storeService{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<LocalizationManager> _lm{this};
    Inject<KelvoSdkController> _kelvoSdkController{this};
    Inject<DialogManager> _dialogManager{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<ContextualMessageController> _contextualMessageController{this};
    Inject<HudController> _hudController{this};
    Inject<AccountPrefs> _accountPrefs{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<StoreDomainController> _storeDC{this};

    Ref<StoreView> _view;
    Ref<StoreGameState::Context> _context;
    Ref<StoreItemData> _pendingIapStoreItemData;
    Ref<StoreItemData> _pendingVideoAdItemData;
    /// Holds the player's taps from a purchase's tap to its answer, whatever opens meanwhile: a popup that
    /// finishes its start must not let a second purchase through.
    ScrimHold _purchaseScrim;
    std::optional<uint64_t> _packOpeningReturnToItemId;
    bool _canNavigateBackTo = true;
    /// This visit was asked for by a "Get More": the purchase's reveal goes back past it. The visit's own, so
    /// that a store left without a purchase leaves nothing for the next visit.
    bool _passedOverOnceBought = false;
    bool _isShowingDetailsView = false;
    std::string _telemetryItemLocation;
    Ref<StoreTabData> _tab;
    Ref<StampsController> _stampsController;
    /// Against offering again a purchase whose answer never came.
    Ref<UnansweredCallGuard> _guard;
    Ref<StoreItemSecondaryInfoView> _secondaryDetailInfoView;
    Ref<TutorialMessageBubbleView> _unlockReqMsgView;
};

}  // namespace Taviolo
