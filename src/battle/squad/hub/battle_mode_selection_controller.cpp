/*
 * Runs the hub of battle modes from entry to the player's choice. Entering the state creates the
 * controller, which keeps the transition context, loads the view and fills it once it has arrived,
 * from the game data, the cached reply and the known arenas. A tap on a tile comes back as a
 * dispatched action and leads either to another state or to a popup, and both receive the cached
 * replies from the kept context.
 */
#include "battle/squad/hub/battle_mode_selection_controller.h"

#include "battle/squad/hub/battle_mode_selection_view.h"
#include "engine/core/lists.h"
#include "events/model/event_domain_controller.h"
#include "framework/popups/popup_actions.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/battle_select/home_battle_selection_controller.h"
#include "home/model/hud_config.h"
#include "social/pvp/arena/pvp_mode_game_state.h"

namespace Taviolo {

REGISTER_TYPE(BattleModeSelectionGameState);
REGISTER_TYPE(BattleModeSelectionController);

void BattleModeSelectionGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<BattleModeSelectionController>(context);
}

void BattleModeSelectionController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _currentContext = Cast<BattleModeSelectionGameState::TransitionContext>(context);
    // Stopping before the view is requested means that ViewLoaded, which reads the context
    // unchecked, runs only with a context in place.
    if (!_currentContext) {
        FeatureInitializeFailed("Invalid BattleModeSelectionGameState.TransitionContext");
        return;
    }
    LoadAndRegisterView<BattleModeSelectionView>({this, &BattleModeSelectionController::ViewLoaded});
}

void BattleModeSelectionController::ViewLoaded(const Ref<BattleModeSelectionView>& view) {
    _view = view;
    const Gamedata::Constants* constants = _gamedataDC->GetConstants();
    // Null constants are passed on as null modes, which the view accepts: its tiles then hide
    // their frames.
    _view->SetData(constants != nullptr ? constants->BattleModes() : nullptr);
    // Without a cached reply the label stays as it is until a DHomeBattleSelectResponse brings
    // one.
    if (_currentContext->CachedBattleSelectResponse) {
        _view->SetBonusLabel(_currentContext->CachedBattleSelectResponse);
    }
    ShowArenaBanner();
    ShowHud(DHudConfig::NoCurrencyAndEnergy());
    // Initialization is reported finished only here, after the tiles, the banner and the HUD have
    // been set.
    FeatureInitializeFinish(_currentContext);
}

/// The arena that ends last among those running, else the one that starts last among those to come.
void BattleModeSelectionController::ShowArenaBanner() {
    // Read once, so that the arenas are all sorted against the same moment.
    const DateTime now = Chronos::SyncedRealTimeUtc();
    const auto at = [](uint64_t serverTimestampS) { return Chronos::FromServerTimestampS(serverTimestampS); };
    std::vector<Message<Serverproto::LimitedTimeArena>> active;
    std::vector<Message<Serverproto::LimitedTimeArena>> preview;
    for (const auto& [id, arena] : _eventDC->LimitedTimeArenas()) {
        // The start belongs to the running time and the end does not: an arena from 100 to 200 is
        // active at 100 and in neither list at 200.
        if (at(arena->start_time()) <= now && now < at(arena->end_time())) {
            active.push_back(arena);
        } else if (now < at(arena->start_time())) {
            preview.push_back(arena);
        }
    }
    Lists::SortByDescending(active, [](const auto& arena) { return arena->end_time(); });
    Lists::SortByDescending(preview, [](const auto& arena) { return arena->start_time(); });
    // A running arena wins over one to come, whatever their times. The front of a list is read
    // only once the list is known to hold something.
    if (!active.empty()) {
        _view->SetActiveLtaData(*active.front());
    } else if (!preview.empty()) {
        _view->SetPreviewLtaData(*preview.front());
    } else {
        _view->SetInactiveLta();
    }
}

void BattleModeSelectionController::TickUpdate() {
    AFeatureController::TickUpdate();
    // The view is null until ViewLoaded has run, and ticks may come before that.
    if (_view) {
        _view->TickUpdate();
    }
}

void BattleModeSelectionController::Shutdown() {
    AFeatureController::Shutdown();
}

void BattleModeSelectionController::HandleDispatchAction(DBattleModeSelectionViewAction action) {
    // The context is null if Initialize has refused it, and the cases below read the replies from
    // it.
    if (action.ActionType != DBattleModeSelectionViewAction::Type::EnterBattleMode || !_currentContext) {
        return;
    }
    switch (action.NodeType) {
        case BattleModeNodeType::PvpModes:
            EnterState<PvpModeGameState>(New<PvpModeGameState::TransitionContext>(
                _currentContext->CachedPvpResponse, _currentContext->CachedBattleSelectResponse));
            break;
        case BattleModeNodeType::Campaigns:
            // The campaigns open as a requested popup, where the player-versus-player modes are a
            // state of their own.
            _dispatchSystem->Dispatch(DPopupRequestAction{
                TypeOf<HomeBattleSelectionController>(),
                New<HomeBattleSelectionController::Context>(_currentContext->CachedPvpResponse,
                                                            _currentContext->CachedBattleSelectResponse)});
            break;
    }
}

void BattleModeSelectionController::HandleDispatchAction(DHomeBattleSelectResponse action) {
    if (_view) {
        _view->SetBonusLabel(action.BattleSelectResponse);
    }
}

}  // namespace Taviolo
