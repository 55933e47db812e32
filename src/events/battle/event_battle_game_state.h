/*
 * Declares the battle state for event tiers, which switches on rounds, auto battle, the speed
 * toggle, quitting and pausing, and the context that carries the server's start response and the
 * event's identity through Install to the end handler.
 */
#pragma once

#include "battle/flow/battle_game_state.h"
#include "events/model/event_contexts.h"
#include "framework/dispatch/dispatch_system.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A battle of an event's tier.
class EventBattleGameState : public ABattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        // Supplies the player id and bootstrap bytes of the battle, so it must be set before the
        // state is entered.
        Message<Serverproto::EventBattleStartResponse> StartBattleResponse;
        // May be null: Install then leaves the log tag out.
        Message<Serverproto::EventIdentifier> EventId;
        EventGameStateContext::EventType EventType{};
        bool IsLastTier = false;
    };

protected:
    void Install(Container& container, const Ref<ITransitionContext>& context, Action finished) override;

    bool ShowRounds() const override { return true; }
    bool AutoBattleEnabled() const override { return true; }
    bool BattleSpeedToggleEnabled() const override { return true; }
    std::string AutoBattleStartsOnPrefKey() const override { return "autobattle-enabled-event"; }
    std::string AutoBattleSpeedPlayerPrefKey() const override { return "autobattle-speed-event"; }
    bool AllowQuit() const override { return true; }
    bool AllowPause() const override { return true; }

private:
    Inject<DispatchSystem> _dispatch{this};
};

}  // namespace Taviolo
