#pragma once

// The way from home to the co-op event's squad screen, which the co-op journeys share.

#include "battle/squad/squad_select_game_state.h"
#include "engine/ui/rect_transform.h"
#include "sandbox/core/inventory.h"
#include "sandbox/events/event_content.h"
#include "social/pvp/coop/coop_battle_game_state.h"
#include "support/battle_ways.h"

namespace Taviolo {

class CoopJourney : public BattleWays {
protected:
    /// Above the schedule's unlock.
    static constexpr int EVENTS_LEVEL = 9;
    static constexpr const char* POPUP = "MatchmakingPopupView";
    static constexpr const char* VERSUS = "RemoteBattleStateTransitionView";
    static constexpr const char* INVITE = "BattleInviteFriendPopupView";

    CoopJourney() {
        SetLevel(EVENTS_LEVEL);
        // Heroes strong enough to win beside any partner.
        Server().Edit([](Sandbox::World& world) { RaiseToWinning(world); });
    }

    /// From home through the schedule and the lantern group to the first tier's squad screen.
    void OpenCoopSquad() {
        StartAtHome();
        OpenTheLanternsCoopSquad();
    }

    /// The invite popup over the squad screen, with the friends listed.
    void OpenInvitePopup() {
        Tap("SquadSelectView.InviteFriendButton");
        WaitForView(INVITE);
        Wait(0.5f);
    }

    void WaitForCoopBattle() {
        WaitUntil([this] { return IsIn<CoopBattleGameState>() && !View(VERSUS); }, "the co-op battle");
    }
};

}  // namespace Taviolo
