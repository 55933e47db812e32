#pragma once

#include <vector>

#include "framework/features/feature_controller.h"
#include "home/model/profile_actions.h"
#include "proto/serverproto.h"

namespace Serverproto {
class PlayerService;
}

namespace Taviolo {

class GamedataDomainController;
class PlayerProfileView;

/// What the local and the remote profile share: they load a player's record and statistics with the view,
/// fill it, and answer the buttons that both have.
class APlayerProfileController : public AFeatureController, public Handles<DPlayerProfileAction> {
public:
    using Stats = std::vector<Serverproto::PlayerStat>;
    using Loaded = Callback<void(Message<Serverproto::Player>, Stats)>;

    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void TickUpdate() override;

protected:
    void HandleDispatchAction(DPlayerProfileAction action) override;
    virtual void LoadProfileInfo(Loaded success, Callback<void(int64_t)> failure) = 0;
    virtual void InitializeView();
    virtual void InitializeAsync(Action finished) { finished(); }

    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Message<Serverproto::Player> _player;
    std::optional<Stats> _playerStats;
    Ref<PlayerProfileView> _view;

private:
    void FinishInitialization(const Ref<GameStateTransitionContext>& context);
};

}  // namespace Taviolo
