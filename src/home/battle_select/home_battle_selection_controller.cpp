/*
 * Drives the popup in which the player picks a battle mode, and holds the home sections that the
 * popup shows and hands on. The view loads asynchronously, so a section that arrives earlier is
 * only stored in `_context`, and the load callback shows whatever is stored by then. Once the view
 * is there, each new section also refreshes its part of the view. A tap comes back from the view
 * as a dispatched action, which enters the matching game state.
 */
#include "home/battle_select/home_battle_selection_controller.h"

#include "events/arena/model/lta_phase_controller.h"
#include "events/model/event_domain_controller.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/prefs/account_prefs.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/battle_select/home_battle_selection_view.h"
#include "home/model/home_actions.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/item_actions.h"
#include "player/model/player_domain_controller.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "social/pvp/arena/pvp_mode_game_state.h"
#include "social/pvp/friendly/social_pvp_mode_game_state.h"

namespace Taviolo {

REGISTER_TYPE(HomeBattleSelectionController);

void HomeBattleSelectionController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    // A context of another type leaves the empty default in place, so `_context` can be
    // dereferenced below without a check.
    if (auto given = Cast<Context>(context)) {
        _context = std::move(given);
    }
    APopupController::Initialize(_context, completed);
    // The callback reads `_context` when it runs, not when the load starts, and calls `completed`
    // only after the labels and the arena card are filled.
    LoadView<HomeBattleSelectionView>({this, [this, completed](Ref<HomeBattleSelectionView> view) {
                                           _view = view;
                                           _view->SetLabels(_context->HomeBattleSelectResponse);
                                           ShowPvpCard();
                                           completed();
                                       }});
}

void HomeBattleSelectionController::ShowPvpCard() {
    const auto* modes = _gamedataDc->Constants().BattleModes();
    const auto* profile = modes ? modes->PvpMode() : nullptr;
    const auto& pvp = _context->HomePvpResponse;
    // An empty name makes the view fall back to the profile's own frame image.
    const std::string takeover = pvp ? pvp->home_pvp_asset() : "";
    _view->SetPvpModesData(profile, takeover);
}

void HomeBattleSelectionController::TickUpdate() {
    APopupController::TickUpdate();
    if (_view) {
        _view->TickUpdate();
    }
}

void HomeBattleSelectionController::HandleDispatchAction(DHomeBattleSelectionViewAction action) {
    switch (action.ActionType) {
        using enum DHomeBattleSelectionViewAction::Type;
        case Pve:
            return EnterState<CampaignSelectorGameState>();
        case Pvp:
            // Both sections go along as they stand at the tap; either may still be null.
            return EnterState<PvpModeGameState>(New<PvpModeGameState::TransitionContext>(
                _context->HomePvpResponse, _context->HomeBattleSelectResponse));
        case SocialPvp:
            return EnterState<SocialPvpModeGameState>(New<SocialPvpModeGameState::SocialPvpContext>());
    }
}

// Opened before home's answer, the popup would otherwise pass the arena the nothing that it opened with.
void HomeBattleSelectionController::HandleDispatchAction(DHomeBattleSelectResponse action) {
    // The constructor takes the arena section first, the reverse of the order in which the fields
    // are declared.
    _context = New<Context>(_context->HomePvpResponse, action.BattleSelectResponse);
    if (_view) {
        _view->SetLabels(_context->HomeBattleSelectResponse);
    }
}

void HomeBattleSelectionController::HandleDispatchAction(DHomePvpResponse action) {
    _context = New<Context>(action.PvpResponse, _context->HomeBattleSelectResponse);
    if (_view) {
        ShowPvpCard();
    }
}

void HomeBattleSelectionController::HandleDispatchAction(DLtaPhaseElapsedAction) {
    // The running-arena marker reads the arenas' phases, which the clock moves on.
    if (_view) {
        // The section is unchanged; `SetLabels` asks for the running arenas anew on each call.
        _view->SetLabels(_context->HomeBattleSelectResponse);
    }
}

void HomeBattleSelectionController::HandleDispatchAction(DInventoryItemListItemAction action) {
    // The view gives itself to its showcase slots as their owner, so taps on items of other lists
    // are ignored here.
    if (!_view || action.OwnerIdentifier != _view) {
        return;
    }
    _dispatchSystem->Dispatch(InventoryItemDetailsController::Request(action.ItemId, true));
}

}  // namespace Taviolo
