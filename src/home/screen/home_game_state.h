#pragma once

#include "framework/states/game_state.h"

namespace Tessark {
class GameStateMachineNavigationTracker;
class IAssetDownloader;
class IGameServiceTransport;
class SharedPrefs;
}  // namespace Tessark

namespace Tessark::Audio {
class AudioSystem;
}

namespace Taviolo {

/// The hub that the app comes to after signing in, after battles and whenever the back history runs out.
/// Nothing lies behind it.
class HomeGameState final : public AGameState {
public:
    /// What to go on to once home has arrived.
    struct Context : GameStateTransitionContext {
        Context() = default;
        Context(bool showBattleSelectionOnInit, bool showEmailConnectOnInit, bool showPvpModesOnInit)
            : ShowBattleSelectionOnInit(showBattleSelectionOnInit),
              ShowEmailConnectOnInit(showEmailConnectOnInit),
              ShowPvpModesOnInit(showPvpModesOnInit) {}

        bool ShowBattleSelectionOnInit = false;
        bool ShowEmailConnectOnInit = false;
        bool ShowPvpModesOnInit = false;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
    /// The home scene stands in for the backdrop.
    bool ShowGlobalBackdrop() const override { return false; }

private:
    Inject<GameStateMachineNavigationTracker> _navigationTracker{this};
    Inject<IAssetDownloader> _assetDownloader{this};
    Inject<Audio::AudioSystem> _audioSystem{this};
    Inject<IGameServiceTransport> _transport{this};
    Inject<SharedPrefs> _sharedPrefs{this};
};

}  // namespace Taviolo
