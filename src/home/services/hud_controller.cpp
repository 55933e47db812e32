/*
 * Shows and hides the top bar and turns taps on it into popups or state changes. The bar's view
 * loads asynchronously, while actions are listened to from the start, so whatever touches the view
 * first checks that it is there. Show and hide actions from other code drive the view, and the
 * view's own button and slot actions come back through the same dispatch system. Those two can be
 * switched off on their own, which leaves the bar shown but its taps unanswered.
 */
#include "home/services/hud_controller.h"

#include "app/services/deep_link_handler.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/popups/popup_actions.h"
#include "framework/states/game_state_machine.h"
#include "framework/views/view_controller.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/hud/hud_view.h"
#include "player/energy/energy_refresh_controller.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {

class HomeGameState;
class SettingsController;

void HudController::Initialize(Action finished) {
    LoadAssets(std::move(finished));
    _dispatch->Register(this);
}

// The flag goes up first, because the load was given `IsShutdown` as its silence predicate and may
// still be running when the view is released.
void HudController::Shutdown() {
    _isShutdown = true;
    ReleaseAssets();
    _dispatch->Unregister(this);
}

void HudController::LoadAssets(Action finished) {
    const auto loaded = [this, finished](Ref<HudView> view) {
        _view = view;
        // The view is filled before `finished` runs, so whoever waits for the load finds the
        // player's data already in the bar.
        _view->UpdatePlayerData();
        finished();
    };
    _viewController->Load<HudView>({this, loaded}, {this, &HudController::IsShutdown}, false);
}

void HudController::ReleaseAssets() {
    _viewController->Release(std::exchange(_view, nullptr));
}

void HudController::Configure(const DHudConfig& config) {
    if (_view) {
        _view->Configure(config);
    }
}

void HudController::Show(bool show) {
    if (!_view) {
        return;
    }
    // Flyups are stopped before the view is hidden, as they would otherwise go on for a bar that
    // is no longer shown.
    if (!show) {
        _view->StopAllFlyups();
    }
    _view->Show(show);
}

void HudController::PlayTitleAnimations() {
    if (_view) {
        _view->PlayTitleAnimations();
    }
}

int HudController::GetHudShownItemsCount() const {
    return _view ? _view->GetHudShownItemsCount() : 0;
}

void HudController::HandleDispatchAction(DHudViewAction action) {
    switch (action.ActionType) {
        case DHudViewAction::Type::Settings:
            return _dispatch->Dispatch(DPopupRequestAction{TypeOf<SettingsController>()});
        case DHudViewAction::Type::Back:
            return _viewController->HandleBackButton();
        case DHudViewAction::Type::Home:
            return EnterState<HomeGameState>(nullptr);
    }
}

// Only the two tap actions are switched. Show, hide and this action itself stay registered, or
// nothing could turn the input on again.
void HudController::HandleDispatchAction(DHudInputEnabledAction action) {
    if (action.InputEnabled) {
        _dispatch->Register<DHudViewAction>(this);
        _dispatch->Register<DHudItemComponentAction>(this);
    } else {
        _dispatch->Unregister<DHudViewAction>(this);
        _dispatch->Unregister<DHudItemComponentAction>(this);
    }
}

void HudController::HandleDispatchAction(DHudItemComponentAction action) {
    using ItemType = Gamedata::InventoryItemType;
    const uint64_t itemId = action.ItemContentId;
    // Energy is settled by its type, before any gamedata is looked up, so neither a deep link nor
    // the click override changes where it leads.
    if (action.ItemType == ItemType::Energy) {
        _dispatch->Dispatch(DPopupRequestAction{TypeOf<EnergyRefreshController>(),
                                                New<EnergyRefreshController::Context>(itemId)});
        return;
    }

    const Gamedata::Constants& constants = _gamedataDC->Constants();
    const Gamedata::CurrencyIds& currencies = _gamedataDC->CurrencyIds();
    const Gamedata::StoreTabIds& tabs = OrEmpty(constants.StoreTabs());
    const Gamedata::InventoryItem& item = OrEmpty(_gamedataDC->GetInventoryItem(itemId));
    // An item without gamedata is read as an empty one through `OrEmpty`, so its id can still
    // match a currency below.
    const bool hasDeepLink =
        _deepLinkHandler->LeadsSomewhere(item.DeepLinkLocation(), Str(item.DeepLinkSublocation()));
    // Three item types ask for their details by themselves; the override asks for them on behalf
    // of any item. Only the grand campaign branch below reads this, so premium, grind and stamina
    // taps go to the store even under `ShowItemDetails`.
    const bool wantsDetails =
        action.ItemType == ItemType::BattleTicket || action.ItemType == ItemType::MilestonePoint ||
        action.ItemType == ItemType::RaidTicket || _itemClickOverride == ItemClickOverride::ShowItemDetails;
    if (itemId == currencies.Premium()) {
        EnterState<StoreGameState>(New<StoreGameState::DeepLinkToTabContext>(tabs.PremiumCurrencyTab()));
    } else if (itemId == currencies.Grind()) {
        EnterState<StoreGameState>(
            New<StoreGameState::DeepLinkToItemContext>(tabs.GrindCurrencyDeepLinkStoreItem()));
    } else if (itemId == currencies.LtaStamina() && !hasDeepLink) {
        EnterState<StoreGameState>(
            New<StoreGameState::ShipmentContext>(OrEmpty(constants.ShipmentIds()).Koth()));
    } else if (itemId == currencies.GrandCampaign() && !hasDeepLink && !wantsDetails) {
        EnterState<StoreGameState>(New<StoreGameState::NavigateToFirstStoreItemWithCostId>(itemId));
    } else {
        // Every other slot tells what its item is and where more is found, as one with a place of its own
        // does: a slot that took the tap and led nowhere would say nothing.
        ShowItemDetails(itemId);
    }
}

void HudController::HandleDispatchAction(DHudShowAction action) {
    // An action without a `DHudConfig` shows the bar as it was last set up. With one, the setup
    // comes before the showing, so the old layout is not seen first.
    if (const auto config = action.Config.TryAs<DHudConfig>()) {
        Configure(*config);
    }
    Show(true);
}

void HudController::HandleDispatchAction(DHudHideAction) {
    Show(false);
}

template <class State>
void HudController::EnterState(const Ref<ITransitionContext>& context) {
    _gameStateMachine->EnterState<State>(context, DShowScrimAction::ForStateChange());
}

void HudController::ShowItemDetails(uint64_t itemId) {
    _dispatch->Dispatch(DPopupRequestAction{TypeOf<InventoryItemDetailsController>(),
                                            New<InventoryItemDetailsController::Context>(itemId, true)});
}

}  // namespace Taviolo
