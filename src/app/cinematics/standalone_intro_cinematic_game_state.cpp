/*
 * Replays the intro in a screen of its own. Entering the state creates the controller, which loads
 * a title view and sets it to the standalone intro. The view later sends an action when its case
 * has opened, and that takes the player back to the home state.
 */
#include "app/cinematics/standalone_intro_cinematic_game_state.h"

#include "framework/audio/audio_actions.h"
#include "framework/features/feature_controller.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "home/widgets/title_view.h"

namespace Taviolo {

class HomeGameState;

REGISTER_TYPE(StandaloneIntroCinematicGameState);

/// Shows a title view of its own, which opens its case by itself when the intro is over.
class StandaloneIntroCinematicController final : public AFeatureController, public Handles<DTitleViewAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override {
        AFeatureController::Initialize(context);
        LoadAndRegisterView<TitleView>({this, &StandaloneIntroCinematicController::Play});
    }

private:
    void Play(const Ref<TitleView>& view) {
        view->SetInitialState(TitleInitialState::StandaloneIntroCinematic);
        view->SetReadyToSkipIntroCinematic();
        _dispatchSystem->Dispatch(DAudioMusicEventStopAction{});
        // The feature counts as started once the view is set up, not when the intro ends.
        FeatureInitializeFinish(nullptr);
    }

    void HandleDispatchAction(DTitleViewAction action) override {
        // Other title actions are ignored, so they do not end the screen.
        if (action.ActionType == DTitleViewAction::Type::CaseOpeningCompleted) {
            _stateHistoryTracker->NavigateBackTo<HomeGameState>();
        }
    }
};

void StandaloneIntroCinematicGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<StandaloneIntroCinematicController>(context);
}

}  // namespace Taviolo
