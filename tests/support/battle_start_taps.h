#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/refused_actions.h"

namespace Taviolo {

/// A player on a slow network at a button that starts a battle: tapped twice 0.1 s apart while each answer
/// comes a second late, as by one who thinks the first tap was lost; or tapped once while the answer to the
/// start is lost, and again once the screen offers it again. Afterwards the start went once for each battle,
/// the server took its price once for each, the sandbox called out no client fault, the app logged no
/// exception, and the battle plays. Or tapped once and left by the back key pressed twice while the start is
/// on its way, or while a friend's invitation that the start declines first is.
///
///     Open the squad screen, then
///     TapTwice({.Button = "SquadSelectView.BattleButton", .Call = "pve_battle_start",
///               .Costs = {Item(Sample::PVE_ENERGY, 6)}});
class BattleStartTaps : public RefusedActions {
protected:
    /// What a start takes on the server: energy, tickets, a fee, an attempt.
    struct Cost {
        std::string What;
        /// How much of it the server holds. It must stand above what grows back by itself, so that only
        /// what the starts take moves it.
        std::function<int64_t(Sandbox::World& world)> Held;
        int64_t PerStart = 0;
        /// For an item, the client's count of it, which must follow the server's.
        uint64_t ItemId = 0;
    };
    static Cost Item(uint64_t itemId, int64_t perStart);

    /// A battle's start, on the screen that shows now.
    struct Start {
        /// The button that starts it, by its path.
        std::string Button;
        /// The request that starts the battle, or the search for an opponent or a partner.
        std::string Call;
        std::vector<Cost> Costs;
        /// The start uses up what it starts, as a friend's accepted challenge or an event's last battle of
        /// the day does: once its answer has been lost, another is refused, by the server or by the client,
        /// and the player is told so.
        bool IsUsedUpByItsStart = false;
        /// The start waits in a popup of its own, as a search for an opponent does, not under the scrim.
        bool WaitsInAPopup = false;
    };

    /// Taps the start's button twice 0.1 s apart while every answer comes a second late, and checks that
    /// one battle started and plays, paid for once.
    void TapTwice(const Start& start);

    /// Taps the start's button while its answer is lost: the client gives up on it, reads the player's record
    /// again and counts what the server took. Where the screen still offers the battle, a tap on it starts
    /// one that plays, paid for once more, unless the lost start used it up.
    void TapAgainAfterALostAnswer(const Start& start);

    /// Taps the start's button while every answer comes a second late and, once the start has gone and before
    /// its answer comes, presses the back key twice 0.1 s apart, as a player does who wants out of a slow
    /// screen. The start went once, the server took its price once, and the client counts it so; the battle
    /// plays if the client went into it, and the app can be used otherwise; where the screen offers the
    /// battle still, a tap on it starts one that plays.
    void BackKeyTwiceWhilePending(const Start& start);

    /// With a friend's co-op invitation open, taps the start's button and, while the invitation's decline
    /// that the start waits for comes a second late, presses the back key twice 0.1 s apart. The player has
    /// left before the start could go: it never goes, nothing is taken for it, no scrim stays and the app can
    /// be used. A screen whose scrim covers the decline keeps the player: its battle then plays, paid for
    /// once. A start that goes out without waiting for the decline is skipped.
    void LeftWhileAnOpenInvitationIsDeclined(const Start& start);

    /// With a friend's co-op invitation open, taps the start's button while the invitation's decline comes a
    /// second late: the invitation is declined and put away first, so that it cannot be accepted beside the
    /// battle, and the start goes once its decline is answered; the battle then plays, paid for once.
    void DeclinesAnOpenInvitationFirst(const Start& start);

    /// Taps the start's button while its answer comes late and opens a popup over the screen meanwhile, as a
    /// message does that brings one: the start's scrim stays, a tap beneath it sends nothing, and once the
    /// answer has landed the battle plays, paid for once.
    void OpenAPopupWhilePending(const Start& start);

    /// Taps the start's button while its answer comes late, and a friend's invitation comes meanwhile: it is
    /// not offered while the start is on its way, since accepted it would start a second battle, and once the
    /// battle has started it is declined; the start went once.
    void AnInvitationWhilePendingWaits(const Start& start);

    /// Taps the start's button while the server refuses it, answers what the refusal shows, and has a
    /// friend's invitation come then: a refused start holds nothing off, so it is offered, wherever the
    /// refusal led.
    void AnInvitationAfterARefusalIsOffered(const Start& start);

    /// Taps the start's button while the server refuses its call with `code`, with the checks of
    /// `RefusedActions::SilentRefusals`, but that the battle is not started again.
    std::vector<std::string> SilentRefusals(const Start& start, int code);

private:
    /// The calls counted before a tap with an invitation open.
    struct CallsBefore {
        size_t Starts;
        size_t Declines;
    };
    /// Has a friend's co-op invitation come and show, then taps the start's button while the invitation's
    /// decline comes a second late, and lets a moment pass.
    CallsBefore TapWithAnInvitationOpen(const Start& start);
    /// How much the server holds of each of the start's costs.
    std::vector<int64_t> HeldOnTheServer(const Start& start);
    /// Waits until a battle shows, then for its first turn.
    void ExpectTheBattleToPlay(const std::string& where);
    void ExpectPaidFor(const std::string& where, const Start& start, const std::vector<int64_t>& before,
                       int64_t battles);
    void ExpectNoFault(const std::string& where, size_t faultsBefore, size_t exceptionsBefore);
};

}  // namespace Taviolo
