/*
 * Declares the controller that stands between the hub's view and the rest of the game. The base
 * class drives it through Initialize, TickUpdate and Shutdown, while taps and fresh home replies
 * reach it as dispatched actions.
 */
#pragma once

#include "battle/model/squad_select_actions.h"
#include "battle/squad/hub/battle_mode_selection_game_state.h"
#include "framework/features/feature_controller.h"
#include "home/model/home_actions.h"

namespace Taviolo {

class BattleModeSelectionView;
class EventDomainController;
class GamedataDomainController;

/// Fills the hub's two tiles and leads to whichever the player taps.
class BattleModeSelectionController final
    : public AFeatureController,
      public Handles<DBattleModeSelectionViewAction, DHomeBattleSelectResponse> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

private:
    Ref<GameStateTransitionContext> CreateContext() override { return _currentContext; }
    void HandleDispatchAction(DBattleModeSelectionViewAction action) override;
    void HandleDispatchAction(DHomeBattleSelectResponse action) override;

    void ViewLoaded(const Ref<BattleModeSelectionView>& view);
    void ShowArenaBanner();

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<EventDomainController> _eventDC{this};

    // Null until Initialize accepts a context of the right type; the source of the replies handed
    // on when a tile is tapped.
    Ref<BattleModeSelectionGameState::TransitionContext> _currentContext;
    // Null until ViewLoaded sets it, so code that can run earlier has to check it.
    Ref<BattleModeSelectionView> _view;
};

}  // namespace Taviolo
