/*
 * Opens the upsell popup for the active season and works out which rewards the player is missing.
 * Initialize loads the view, and its callback fills it before reporting completion. The view's
 * choices return as actions, which lead either to the information popup or to the store.
 */
#include "events/season_pass/upsell/passport_season_upsell_controller.h"

#include "events/season_pass/info/passport_season_info_controller.h"
#include "events/season_pass/upsell/passport_season_upsell_view.h"
#include "gamedata/gamedata_domain_controller.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {

REGISTER_TYPE(PassportSeasonUpsellController);

void PassportSeasonUpsellController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    const PassportSeasonUtility::Season season = _passportSeasonUtility->GetCurrentActivePassportSeason();
    if (season == nullptr) {
        LogError("No active season for the season pass upsell");
        // Completion is reported on this path too, so that the caller isn't left waiting for a
        // popup that closes at once.
        completed();
        Close();
        return;
    }
    LoadView<PassportSeasonUpsellView>(
        {this, [this, season, completed](const Ref<PassportSeasonUpsellView>& view) {
             // The view is stored first because FinishInitialization uses it. The upsell counts as
             // shown only after it is filled, so the path without a season doesn't record it.
             _upsellView = view;
             FinishInitialization(season);
             _passportSeasonUtility->UpsellShown();
             completed();
         }});
}

void PassportSeasonUpsellController::FinishInitialization(PassportSeasonUtility::Season season) {
    using Ownership = PassportSeasonOwnershipLevel;
    // A pass that the player already holds gives an empty list, which keeps its block and button
    // hidden in the view.
    const auto missingGold =
        _passportSeasonUtility->IsPlayerGoldForCurrentPassportSeason()
            ? PassportSeasonUpsellView::ItemCounts{}
            : _passportSeasonUtility->GetMissingOutPremiumRewards(season, Ownership::Gold);
    const auto missingPlatinum =
        _passportSeasonUtility->IsPlayerPlatinumForCurrentPassportSeason()
            ? PassportSeasonUpsellView::ItemCounts{}
            : _passportSeasonUtility->GetMissingOutPremiumRewards(season, Ownership::Platinum);
    _upsellView->SetData(season, season->PlatinumLevelRequirement());
    _upsellView->SetRewards(missingGold, missingPlatinum);
}

void PassportSeasonUpsellController::TickUpdate() {
    // Ticks can arrive before the view has loaded.
    if (_upsellView) {
        _upsellView->TickUpdate();
    }
}

void PassportSeasonUpsellController::HandleDispatchAction(DPassportSeasonUpsellViewAction action) {
    if (action.ActionType == DPassportSeasonUpsellViewAction::Type::Info) {
        _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<PassportSeasonInfoController>()});
        return;
    }
    // Every action other than Info, whichever pass was chosen, goes to the same store tab.
    EnterState<StoreGameState>(New<StoreGameState::DeepLinkToTabContext>(
        OrEmpty(_gamedataDC->Constants().StoreTabs()).PassportTab()));
}

}  // namespace Taviolo
