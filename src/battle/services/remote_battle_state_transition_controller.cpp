/*
 * Plays the versus introduction between finding a match and entering its battle. EnterState stores
 * the target state and loads two views: a cover, _transitionView, and the versus screen,
 * _remoteTransitionView. ViewsLoaded fills the versus screen and shows the cover; the cover's view
 * actions then bring up the versus screen and, after a delay, enter the pending state. Once that
 * state has started, the versus screen plays its way into the battle and the views are released.
 * _request marks late loads, and an empty _pendingGameState means that the battle has been
 * entered.
 */
#include "battle/services/remote_battle_state_transition_controller.h"

#include "battle/transitions/battle_state_transition_view.h"
#include "battle/widgets/remote_battle_state_transition_view.h"
#include "engine/core/lists.h"
#include "events/arena/widgets/lta_battle_state_transition_view.h"
#include "framework/jobs/job_executor.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "proto/squad_records.h"

namespace Taviolo {

namespace {

using Context = RemoteBattleStateTransitionController::Context;

constexpr int LEADER_SLOT_TYPE = 2;

}  // namespace

Context::Context(Serverproto::MatchType matchType, const Serverproto::Player& remotePlayer,
                 uint64_t localPlayerId, Bootstrap battleData)
    : MatchType(matchType),
      RemotePlayer(Share(remotePlayer)),
      BattleData(std::move(battleData)),
      LocalPlayerId(static_cast<uint8_t>(localPlayerId)) {}

Context::Context(const Serverproto::PvpFindMatchResponse& reply, Bootstrap battleData)
    : Context(Serverproto::PVP, reply.opponent(), reply.player_battle_id(), battleData) {}

// The remote player is an ally here, so "remote" in this class means the other person and not
// always an opponent.
Context::Context(const Serverproto::CoopFindMatchResponse& reply, Bootstrap battleData)
    : Context(Serverproto::COOP, reply.ally(), reply.player_battle_id(), battleData) {}

Context::Context(const Serverproto::SocialPvpMatchResponse& reply, Bootstrap battleData)
    : Context(Serverproto::SOCIAL_PVP, reply.opponent(), reply.player_battle_id(), battleData) {}

// Replies differ in where they hold the local player's id within the battle: player_id here,
// player_battle_id in the three above.
Context::Context(const Serverproto::ClubWarBattleStartResponse& reply, Bootstrap battleData)
    : Context(Serverproto::CLUB_WAR, reply.opponent(), reply.player_id(), battleData) {}

Context::Context(const Serverproto::KothChallengeBattleStartResponse& reply, Bootstrap battleData)
    : Context(Serverproto::KOTH, reply.opponent(), reply.player_id(), battleData) {}

Context::Context(const Serverproto::KothBattleStartResponse& reply, Bootstrap battleData, uint64_t playerRank,
                 uint64_t opponentRank)
    : Context(Serverproto::KOTH, reply.opponent(), reply.player_id(), battleData) {
    // Set in the body because a constructor that delegates cannot have further member
    // initializers. The challenge constructor above passes no ranks, so they keep their initial
    // values there.
    KothPlayerRank = playerRank;
    KothOpponentRank = opponentRank;
}

Context::Context(const Serverproto::LimitedTimeArenaBattleStartResponse& reply, Bootstrap battleData,
                 Message<Serverproto::LimitedTimeArena> arena)
    : Context(Serverproto::LIMITED_TIME_ARENA, reply.opponent(), reply.player_battle_id(), battleData) {
    LimitedTimeArena = std::move(arena);
}

// Loads a view into `member` and calls `finished` whether the load succeeds or fails, so that a
// failed load does not hold up the other one; the member then stays null, which ViewsLoaded
// checks. `member` has to be a field that outlives the load, as its address is kept in the
// callback.
template <class TView, class TMember>
void RemoteBattleStateTransitionController::LoadView(Ref<TMember>& member, Action finished) {
    // A view of an earlier request that arrives after a later one is let go: the later request's views are
    // the ones shown, and the earlier one no longer waits for it.
    const auto keepView = [this, kept = &member, finished, request = _request](const Ref<TView>& view) {
        // If request 1's view arrives when _request is already 2, it is released, and neither the
        // member nor `finished` of request 1 is touched.
        if (request != _request) {
            _viewController->Release(view);
            return;
        }
        *kept = view;
        finished();
    };
    const auto failed = [this, finished, request = _request] {
        if (request == _request) {
            finished();
        }
    };
    _viewController->Load<TView>({this, keepView}, nullptr, false, nullptr, {this, failed});
}

void RemoteBattleStateTransitionController::EnterState(Type state, const Context& context,
                                                       const Ref<ITransitionContext>& battleContext) {
    // Views of an earlier request are dropped first. Otherwise a failed load would leave the old
    // view in its member, and ViewsLoaded would take it for the new one.
    ReleaseViews();
    // Has to precede the loads, since LoadView captures the number to tell its own request from
    // later ones.
    ++_request;
    _state = State::IntoLoadingScreen;
    _pendingGameState = state;
    _pendingTransitionContext = battleContext;
    // Held until EnterPendingState releases it, on the normal path as well as when a view fails to
    // load.
    _pendingScrim.Take(_dispatchSystem.Get());

    const auto loads = New<AsyncJobExecutor>();
    // The arena has a versus screen of its own, which shows its mutators.
    loads->Add({this, [this, matchType = context.MatchType](Action loaded) {
                    // Both kinds of versus screen go into the same member, so the later steps need
                    // not tell them apart. ViewsLoaded casts back for the arena's extra data.
                    if (matchType == Serverproto::LIMITED_TIME_ARENA) {
                        LoadView<LtaBattleStateTransitionView>(_remoteTransitionView, loaded);
                    } else {
                        LoadView<RemoteBattleStateTransitionView>(_remoteTransitionView, loaded);
                    }
                }});
    loads->Add(
        {this, [this](Action loaded) { LoadView<BattleStateTransitionView>(_transitionView, loaded); }});
    // The context is captured by value, because the caller's reference may be gone when the loads
    // finish.
    loads->Execute({this, [this, context] { ViewsLoaded(context); }});
}

void RemoteBattleStateTransitionController::ViewsLoaded(const Context& context) {
    // The battle is under way on the server, with or without its introduction.
    if (!_remoteTransitionView || !_transitionView) {
        // One of the two may have loaded, so it is let go before the battle is entered directly.
        // ReleaseViews also unregisters the handlers, which use the views without checking for
        // null.
        ReleaseViews();
        EnterPendingState();
        return;
    }
    std::optional<VersusSquad> local;
    std::optional<VersusSquad> remote;
    for (const BattleBootstrap::Player& side : context.BattleData->players()) {
        // With local id 1 and sides 1 and 2, side 1 is paired with the player's own profile and
        // side 2 with the remote one. A side that is missing from the bootstrap leaves its squad
        // empty, and Initialize receives it so.
        if (side.player_id() == context.LocalPlayerId) {
            local = BuildPlayerData(_playerDc->Player(), side, context.KothPlayerRank);
        } else if (context.RemotePlayer) {
            remote = BuildPlayerData(context.RemotePlayer, side, context.KothOpponentRank);
        }
    }
    _remoteTransitionView->Initialize(context.MatchType, local, remote);
    if (const auto arenaView = Cast<LtaBattleStateTransitionView>(_remoteTransitionView);
        arenaView && context.LimitedTimeArena) {
        arenaView->SetLtaData(*context.LimitedTimeArena);
    }

    // Registered once both views exist, as the handlers need them, and before Show, so that the
    // cover's ShowCompleted finds a listener.
    _dispatchSystem->Register(this);
    _transitionView->Show(true);
    _transitionView->ShowLoadingSpinner(false);
}

VersusSquad RemoteBattleStateTransitionController::BuildPlayerData(const Message<Serverproto::Player>& player,
                                                                   const BattleBootstrap::Player& side,
                                                                   uint64_t kothRank) const {
    // `player` must not be null, since its score is read below. ViewsLoaded checks this for the
    // remote player.
    VersusSquad data{.Player = player,
                     .SquadUnits = GetPlayerUnitProtos(side),
                     .SquadSpells = GetPlayerSpellProtos(side),
                     .KothRank = kothRank};
    for (const BattleBootstrap::Squad& squad : side.squads()) {
        const auto isLeader = [](const auto& unit) { return unit.unit_slot_type() == LEADER_SLOT_TYPE; };
        // A squad without a leader leaves LeaderUnitId unchanged. If several squads have one, the
        // last squad's leader stays.
        if (const BattleBootstrap::Unit* leader = Lists::FindOrNull(squad.units(), isLeader)) {
            data.LeaderUnitId = leader->definition_id();
        }
    }
    data.PvpScore = player->pvp_score().current_season_score();
    // The rank is worked out from the season score by the game data, not read from the player's
    // profile.
    data.PvpRank = _gamedataDc->GetPvpRankFromScore(data.PvpScore);
    return data;
}

std::vector<Message<Serverproto::Unit>> RemoteBattleStateTransitionController::GetPlayerUnitProtos(
    const BattleBootstrap::Player& side) {
    std::vector<Message<Serverproto::Unit>> units;
    for (const BattleBootstrap::Squad& squad : side.squads()) {
        // Squads are joined in their order into one flat list: squads of 3 and 2 units give 5
        // entries, with no mark of where one ends.
        Lists::Append(units, Lists::Transform(squad.units(), &Serverproto::FromBattleUnit));
    }
    return units;
}

/// An alternate ability's spell is another face of a card, not a card of its own.
std::vector<Message<Serverproto::Spell>> RemoteBattleStateTransitionController::GetPlayerSpellProtos(
    const BattleBootstrap::Player& side) {
    std::vector<Message<Serverproto::Spell>> spells;
    for (const BattleBootstrap::Spell& spell : side.spells()) {
        if (!spell.ability().is_alternate()) {
            spells.push_back(Serverproto::FromBattleSpell(spell));
        }
    }
    return spells;
}

void RemoteBattleStateTransitionController::HandleDispatchAction(DBattleStateTransitionViewAction action) {
    // Only this screen's own cover times the versus screen: the loading screen's may slide at the same time.
    if (_state != State::IntoLoadingScreen || !_pendingGameState || action.View != _transitionView) {
        return;
    }
    // The cover is now fully shown, so the versus screen can appear behind it unseen before the
    // cover slides away again.
    if (action.ActionType == DBattleStateTransitionViewAction::Type::ShowCompleted) {
        _remoteTransitionView->Show(true);
        _remoteTransitionView->ShowLoadingSpinner(false);
        _transitionView->Hide();
    } else if (action.ActionType == DBattleStateTransitionViewAction::Type::HideCompleted) {
        const auto startLoading = [this] {
            _remoteTransitionView->ShowLoadingSpinner(true);
            EnterPendingState();
        };
        // The versus screen stays for START_BATTLE_S before loading starts. The delay is tied to
        // that view through Weak, as ReleaseViews may drop it during the wait and startLoading
        // uses it unchecked.
        _procrastinator->Delay({Weak{_remoteTransitionView}, startLoading}, START_BATTLE_S);
    }
}

void RemoteBattleStateTransitionController::EnterPendingState() {
    // Both pending values are emptied before EnterState is called. The handler of
    // DGameStateStartedAction ignores the action while _pendingGameState is set, so clearing it
    // later could miss a start announced during the call. A second call finds nothing pending and
    // enters no state.
    const Ref<ITransitionContext> context = std::exchange(_pendingTransitionContext, nullptr);
    if (const std::optional<Type> pending = std::exchange(_pendingGameState, std::nullopt)) {
        _gameStateMachine->EnterState(*pending, context);
    }
    _pendingScrim.Release();
}

void RemoteBattleStateTransitionController::HandleDispatchAction(DGameStateStartedAction) {
    // Until the battle has been entered, the request is somebody else's.
    if (_state != State::IntoLoadingScreen || _pendingGameState) {
        return;
    }
    // Changing the state first makes this a one-time step: a further started action fails the
    // check above. The views are kept until the transition reports its end through ReleaseViews.
    _state = State::IntoBattle;
    _remoteTransitionView->StartTransitionIntoBattle(
        {Weak{this}, &RemoteBattleStateTransitionController::ReleaseViews});
}

void RemoteBattleStateTransitionController::ReleaseViews() {
    // The members are emptied before Release is entered, so nothing called from there finds a view
    // that is on its way out. A view that was never loaded is passed as null, as on the first
    // EnterState.
    _viewController->Release(std::exchange(_transitionView, nullptr));
    _viewController->Release(std::exchange(_remoteTransitionView, nullptr));
    _dispatchSystem->Unregister(this);
}

}  // namespace Taviolo
