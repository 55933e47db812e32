#include "store/pack_opening/pack_opening_controller.h"

#include "events/season_pass/level_up/passport_season_level_up_controller.h"
#include "framework/jobs/job_executor.h"
#include "framework/popups/popup_actions.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "framework/time/chronos.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "store/model/store_data.h"
#include "store/model/store_domain_controller.h"
#include "store/model/store_extensions.h"
#include "store/model/store_navigation.h"
#include "store/pack_opening/pack_opening_game_state.h"
#include "store/pack_opening/pack_opening_scene.h"
#include "store/pack_opening/pack_opening_view.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {

REGISTER_TYPE(PackOpeningController);

class PlayerLevelUpController;

namespace {

constexpr std::string_view SCENE_ASSET = "env_pack_opening_view/pack_opening_view";
constexpr std::string_view BUY_AGAIN_LOCATION = "BUY_AGAIN";

}  // namespace

void PackOpeningController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    const auto reveal = Cast<PackOpeningGameState::Context>(context);
    if (!reveal) {
        FeatureInitializeFailed("pack opening needs its context");
        return;
    }
    _buyAgainItem = reveal->BuyAgainItem;
    _inventoryDelta =
        reveal->InventoryDelta ? reveal->InventoryDelta : NewMessage<Serverproto::InventoryDelta>();
    _passportSeasonPurchaseTelemetryRefId = reveal->PassportSeasonPurchaseTelemetryRefId;
    _dailyRewardId = reveal->DailyRewardId;
    _telemetrySrcLocation = reveal->TelemetrySrcLocation;
    const auto state = reveal->State;

    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add(AnonymousJob::Work{
        this, [this](Action finished) {
            LoadAndRegisterScene<PackOpeningScene>(
                SCENE_ASSET, {this, [finished](const Ref<PackOpeningScene>&) { finished(); }}, finished);
        }});
    jobs->Add(AnonymousJob::Work{Weak{this}, [this, state](Action finished) {
                                     LoadAndRegisterView<PackOpeningView>(
                                         {this, [this, state, finished](const Ref<PackOpeningView>& view) {
                                              _packOpeningView = view;
                                              view->OpenPack(_inventoryDelta, state, _buyAgainItem,
                                                             _storeDC->AdChestInPackOpening());
                                              finished();
                                          }});
                                 }});
    jobs->Execute({this, [this, context] { FeatureInitializeFinish(context); }});
}

void PackOpeningController::TickUpdate() {
    AFeatureController::TickUpdate();
    if (_packOpeningView) {
        _packOpeningView->TickUpdate();
    }
    if (_exitSafetyFallbackTime && Chronos::SyncedRealTimeUtc() >= *_exitSafetyFallbackTime) {
        _exitSafetyFallbackTime.reset();
        Exit();
    }
}

void PackOpeningController::Shutdown() {
    AFeatureController::Shutdown();
    _packOpeningView = nullptr;
    if (!_isLeavingByItsOwnWay) {
        GrantStampsNoCardWillPlay();
    }
}

void PackOpeningController::GrantStampsNoCardWillPlay() {
    // The store's stamp card adds what a purchase's stamps earned as it plays them, once the reveal returns
    // to the store. A reveal left for another screen (an item's details lead to where it is found) may never
    // return there, and one that goes back to the store to buy again gives it a context of its own, without
    // the stamps that it had queued: what is still to be added is added now, and a card that plays it later
    // only shows it.
    for (const auto& reward : _playerDc->TakeStampRewardsToGrant()) {
        for (const auto& grant : StoreExtensions::StampGrants(reward)) {
            _dispatchSystem->Dispatch(DInventoryDeltaAction{grant});
        }
    }
}

Ref<GameStateTransitionContext> PackOpeningController::CreateContext() {
    auto context = New<PackOpeningGameState::Context>(_inventoryDelta, _telemetrySrcLocation);
    context->State = PackOpeningGameState::Context::InitialState::AllItemSummary;
    return context;
}

void PackOpeningController::HandleDispatchAction(DPackOpeningViewAction action) {
    switch (action.ActionType) {
        case DPackOpeningViewAction::Type::Continue:
            Continue();
            break;
        case DPackOpeningViewAction::Type::ExitFinished:
            Exit();
            break;
        case DPackOpeningViewAction::Type::BuyAgain:
            if (_buyAgainItem) {
                BackToStoreBuying(_buyAgainItem->Item->id(), std::string(BUY_AGAIN_LOCATION),
                                  action.CostItemId, true);
            }
            break;
        case DPackOpeningViewAction::Type::OpenAdChest:
            if (const auto& adChest = _storeDC->AdChestInPackOpening()) {
                BackToStoreBuying(adChest->Item->id(), _telemetrySrcLocation, 0, false);
            }
            break;
    }
}

void PackOpeningController::HandleDispatchAction(DStoreItemAction action) {
    // The video chest's details are addressed to the reveal, which has no shelves: their buy button opens
    // the chest as the chest's own button does, rather than closing with nothing bought.
    if (!_packOpeningView || !(action.OwnerIdentifier == _packOpeningView) ||
        action.ActionType != DStoreItemAction::Type::Buy) {
        return;
    }
    HandleDispatchAction(
        DPackOpeningViewAction{DPackOpeningViewAction::Type::OpenAdChest, action.CostItemId});
}

void PackOpeningController::Continue() {
    if (_playerDc->PendingPlayerLevelUp()) {
        _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<PlayerLevelUpController>()});
    } else if (_playerDc->PendingPassportSeasonLevelUp()) {
        Ref<ITransitionContext> context;
        if (_passportSeasonPurchaseTelemetryRefId) {
            context = New<PassportSeasonLevelUpController::BackfillRewardsContext>(
                *std::exchange(_passportSeasonPurchaseTelemetryRefId, std::nullopt));
        } else {
            context = PassportSeasonLevelUpController::TelemetryContext::DefaultXpEarned();
        }
        _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<PassportSeasonLevelUpController>(), context});
    } else if (_packOpeningView) {
        _packOpeningView->PlayExit();
        _exitSafetyFallbackTime =
            Chronos::SyncedRealTimeUtc() + TimeSpan::FromSeconds(EXIT_SAFETY_FALLBACK_DURATION_S);
    }
}

void PackOpeningController::BackToStoreBuying(uint64_t itemId, const std::string& telemetryItemLocation,
                                              uint64_t costItemId, bool isShopping) {
    const auto purchase =
        New<StoreGameState::PurchaseItemContext>(itemId, telemetryItemLocation, costItemId, true);
    if (_stateHistoryTracker->HasVisited(TypeOf<StoreGameState>())) {
        _stateHistoryTracker->NavigateBackTo(TypeOf<StoreGameState>(), purchase);
        return;
    }
    // A reveal that came from elsewhere, as a map's chest, has no store on its way back: going back to one
    // would drop that way. The store opens on top of it; a free chest's reveal, which the player did not come
    // to the store for, goes back along it as the first reveal would have.
    purchase->RemainInStoreAfterPurchase = isShopping;
    EnterState<StoreGameState>(purchase);
}

void PackOpeningController::Exit() {
    _isLeavingByItsOwnWay = true;
    *StoreNavigation::s_SkipStoreAfterNextPurchaseCompletion = false;
    if (_dailyRewardId == 0) {
        _stateHistoryTracker->NavigateBack();
        return;
    }
    _stateHistoryTracker->NavigateBackTo(TypeOf<StoreGameState>(),
                                         New<StoreGameState::DailyRewardPurchasedContext>(_dailyRewardId));
}

}  // namespace Taviolo
