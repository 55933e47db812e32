#pragma once

#include "framework/states/game_state_machine.h"

namespace Tessark {
class IGameServiceTransport;
}

namespace Taviolo {

class BackdropController;
class FeatureLockController;
class KelvoSdkController;
class PlayerDomainController;

/// Puts the age gate and the feature locks before every state, and uses the time between two states to bring
/// the content, the player's record and the product catalogue up to date.
class TavioloGameStateMachine final : public GameStateMachine {
public:
    void EnterState(Type type, const Ref<ITransitionContext>& context, DShowScrimAction cover) override;
    void EnterState(const Ref<AGameState>& state, const Ref<ITransitionContext>& context) override;

private:
    bool BeginEnteringState() override;
    void AddJobsToExitStateExecutor(const Ref<AGameState>& nextState) override;

    bool RedirectToAgeGate(Type type);
    bool GameStateIsFeatureLocked(Type type, const Ref<ITransitionContext>& context);
    bool ShouldFetchContent(const Ref<AGameState>& nextState) const;
    void RefreshPlayer(bool isAuthenticated, bool hasNewGamedata, Action finished);

    Inject<PlayerDomainController> _playerDC{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<BackdropController> _backdropController{this};
    Inject<IGameServiceTransport> _transport{this};
    Inject<KelvoSdkController> _kelvoSdkController{this};
};

}  // namespace Taviolo
