#pragma once

#include "events/daily/widgets/daily_pvp_reward_widget.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/states/transition_context.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"
#include "social/pvp/model/pvp_actions.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class DispatchSystem;
class GameStateMachine;
class LocalizationManager;
namespace UI {
class ViewController;
}
}  // namespace Tessark

namespace Taviolo {

class ChatPreviewController;
class DailyPvpRewardHelper;
class DialogManager;
class GamedataDomainController;
class PassportSeasonUtility;
class PlayerDomainController;
class PvpLobbyView;

/// The arena's lobby over the squad screen: the season, the player's league and score, the server's banners,
/// the daily star reward, and the ways to the rank rewards, the inventory, the shipment and the season pass.
/// The squad screen makes it for the ranked arena only, and initializes, finishes, ticks and shuts it down.
class PvpLobbyController : public Object, public Handles<DPvpLobbyViewAction, DDailyPvpRewardAction> {
public:
    /// `completed` runs once the lobby's view and chat preview are ready.
    virtual void Initialize(Action completed);
    /// With the reply of "pvp_lobby", or null when it failed.
    virtual void FinishFeatureInitialization(const Message<Serverproto::PvpLobbyResponse>& lobby);
    virtual void TickUpdate();
    virtual void Shutdown();

    bool IsShutdown() const { return _isShutdown; }

protected:
    /// Leaves for the state behind the scrim.
    template <class TState>
    void EnterState(const Ref<GameStateTransitionContext>& context = nullptr) {
        EnterState(TypeOf<TState>(), context);
    }
    void EnterState(Type state, const Ref<GameStateTransitionContext>& context);

private:
    void HandleDispatchAction(DPvpLobbyViewAction action) override;
    void HandleDispatchAction(DDailyPvpRewardAction action) override;

    void GetPvpRankRewardPreview(Action finished);
    /// The season's countdown has run out under the open lobby: the season is read again, and the lobby
    /// shows it as it would entered now.
    void ReadTheSeasonAgain();
    void ViewLoaded(const Ref<PvpLobbyView>& view, const Action& completed);
    void OpenRankRewards(bool season);

    Inject<DispatchSystem> _dispatch{this};
    Inject<UI::ViewController> _viewController{this};
    Inject<GameStateMachine> _gameStateMachine{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<ChatPreviewController> _chatPreviewController{this};
    Inject<PassportSeasonUtility> _passportSeasonUtility{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<DialogManager> _dialogManager{this};
    Inject<LocalizationManager> _lm{this};
    Ref<DailyPvpRewardHelper> _dailyPvpRewardHelper;
    Ref<PvpLobbyView> _view;
    Message<Serverproto::PvpRankRewardPreviewResponse> _rankRewardPreview;
    bool _isShutdown = false;
    bool _isReadingTheSeason = false;
};

}  // namespace Taviolo
