/*
 * Declares the battle state entered with the server's start reply, with the menu, auto battle and
 * speed toggle turned off.
 */
#pragma once

#include "battle/flow/battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

class TutorialBattleController;

/// A new player's first battle. It loads behind the title screen, and stands still until that has opened.
class TutorialBattleGameState final : public ABattleGameState {
public:
    // Filled by the entry state once the server has started the battle; Install reads the start
    // reply from it.
    struct TransitionContext final : ATransitionContext {
        Message<Serverproto::PveBattleStartResponse> StartBattleResponse;
        Message<Serverproto::CampaignIdentifier> CampaignIdentifier;
    };

    void Exiting() override;
    void TickUpdate() override;

private:
    void Install(Container& container, const Ref<ITransitionContext>& context, Action finished) override;

    bool ShowRounds() const override { return true; }
    bool AutoBattleEnabled() const override { return false; }
    bool BattleSpeedToggleEnabled() const override { return false; }
    // The cards wait for the controller, which calls ShowCards when the title has opened.
    bool ShowCardsImmediately() const override { return false; }
    bool AllowMenu() const override { return false; }
    bool ShowEnvironmentImmediately() const override { return false; }

    // Null before Install and after Exiting, and the battle does not tick while it is.
    Ref<TutorialBattleController> _controller;
};

}  // namespace Taviolo
