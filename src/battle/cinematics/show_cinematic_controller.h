#pragma once

#include "battle/cinematics/show_cinematic_game_state.h"
#include "battle/cinematics/show_cinematic_view.h"
#include "framework/assets/asset_registry.h"
#include "framework/features/feature_controller.h"
#include "framework/time/procrastinator.h"

namespace Taviolo {

class ABattleCinematic;
class BattleEnvironment;

/// Loads a stage and a cinematic, and leaves when that has finished or is skipped.
class ShowCinematicController final : public AFeatureController, public Handles<DShowCinematicViewAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

private:
    void HandleDispatchAction(DShowCinematicViewAction) override { GoToNextScene(); }

    // The steps of the loading. One that fails leaves for the next state.
    void EnvironmentLoaded(const Ref<AssetHandle>& handle);
    void CinematicLoaded(const Ref<AssetHandle>& handle);
    void ViewLoaded(const Ref<ShowCinematicView>& view);

    void PlayEnvironmentAudio();
    void StopEnvironmentAudio();
    void GoToNextScene();

    Inject<Procrastinator> _procrastinator{this};
    Inject<AssetRegistry> _assetRegistry{this};

    Ref<ShowCinematicGameState::TransitionContext> _context;
    Ref<ABattleCinematic> _cinematic;
    Ref<BattleEnvironment> _environment;
    bool _cinematicStarted = false;
};

}  // namespace Taviolo
