#pragma once

#include "battle/model/battle_actions.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/states/game_state_machine.h"
#include "framework/time/procrastinator.h"
#include "framework/views/view_controller.h"

namespace Taviolo {

class BattleStateTransitionView;
class GamedataDomainController;
class PlayerDomainController;
class RemoteBattleStateTransitionView;
struct VersusSquad;

/// The way into a battle with another player: the loading screen uncovers the versus screen, behind which the
/// battle loads.
class RemoteBattleStateTransitionController final
    : public Object,
      public Handles<DBattleStateTransitionViewAction, DGameStateStartedAction> {
public:
    /// How long the versus screen shows before the battle starts to load.
    static constexpr float START_BATTLE_S = 1.75f;

    /// Who meets whom, from a start or match reply and its parsed set-up.
    struct Context {
        using Bootstrap = Message<BattleBootstrap>;

        Context(const Serverproto::PvpFindMatchResponse& reply, Bootstrap battleData);
        Context(const Serverproto::CoopFindMatchResponse& reply, Bootstrap battleData);
        Context(const Serverproto::SocialPvpMatchResponse& reply, Bootstrap battleData);
        Context(const Serverproto::ClubWarBattleStartResponse& reply, Bootstrap battleData);
        Context(const Serverproto::KothChallengeBattleStartResponse& reply, Bootstrap battleData);
        Context(const Serverproto::KothBattleStartResponse& reply, Bootstrap battleData, uint64_t playerRank,
                uint64_t opponentRank);
        Context(const Serverproto::LimitedTimeArenaBattleStartResponse& reply, Bootstrap battleData,
                Message<Serverproto::LimitedTimeArena> arena);

        Serverproto::MatchType MatchType;
        /// Null when the reply names nobody.
        Message<Serverproto::Player> RemotePlayer;
        Bootstrap BattleData;
        uint8_t LocalPlayerId;
        uint64_t KothPlayerRank = 0;
        uint64_t KothOpponentRank = 0;
        Message<Serverproto::LimitedTimeArena> LimitedTimeArena;

    private:
        Context(Serverproto::MatchType matchType, const Serverproto::Player& remotePlayer,
                uint64_t localPlayerId, Bootstrap battleData);
    };

    /// `TState` may be forward-declared.
    template <class TState>
    void EnterState(const Context& context, const Ref<ITransitionContext>& battleContext) {
        EnterState(TypeOf<TState>(), context, battleContext);
    }
    void EnterState(Type state, const Context& context, const Ref<ITransitionContext>& battleContext);

private:
    enum class State { IntoLoadingScreen, IntoBattle };

    void HandleDispatchAction(DBattleStateTransitionViewAction action) override;
    void HandleDispatchAction(DGameStateStartedAction action) override;

    template <class TView, class TMember>
    void LoadView(Ref<TMember>& member, Action finished);
    void ViewsLoaded(const Context& context);
    VersusSquad BuildPlayerData(const Message<Serverproto::Player>& player,
                                const BattleBootstrap::Player& side, uint64_t kothRank) const;
    static std::vector<Message<Serverproto::Unit>> GetPlayerUnitProtos(const BattleBootstrap::Player& side);
    static std::vector<Message<Serverproto::Spell>> GetPlayerSpellProtos(const BattleBootstrap::Player& side);
    void EnterPendingState();
    void ReleaseViews();

    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<ViewController> _viewController{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<GameStateMachine> _gameStateMachine{this};
    Inject<Procrastinator> _procrastinator{this};
    Inject<PlayerDomainController> _playerDc{this};

    Ref<BattleStateTransitionView> _transitionView;
    Ref<RemoteBattleStateTransitionView> _remoteTransitionView;
    std::optional<Type> _pendingGameState;
    Ref<ITransitionContext> _pendingTransitionContext;
    /// Holds the player's taps from the request until the machine covers the change that it asks for.
    ScrimHold _pendingScrim;
    State _state{};
    /// Counts the requests, so that the views of one that a later request has replaced are not kept.
    uint64_t _request = 0;
};

}  // namespace Taviolo
