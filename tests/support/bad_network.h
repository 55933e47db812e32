#pragma once

#include <array>
#include <string>

#include "support/kind_names.h"
#include "support/lost_results.h"

namespace Taviolo {

/// Plays a battle against another player on the battle server, of each mode that has one, to its results
/// while the network between goes bad once: the battle socket drops before the battle begins, in the
/// player's turn, as a cast goes, or as the battle ends; a batch of results arrives twice, after the one that
/// followed it, after two later ones, or again after the end; the server takes a cast and answers nothing for
/// longer than a player waits calmly, or for longer than the client waits for an answer (which joins the
/// battle again); the app is put away in the middle; the socket drops and the opponent
/// leaves while the player is away, so that joining again finds the battle over.
///
/// Expected: the player ends on the mode's results, which show what the server holds, with no cover of the
/// way into or out of the battle standing; the result is asked for once and granted once; the server has
/// been sent no more casts than the player made; and the server refuses nothing (the journey's own check).
/// A mode that is never joined again (co-op) leads home instead where the connection is given up (a drop,
/// a batch out of order before the end), and grants nothing. Each case
/// prints its name before it plays, so that a crash of the sanitizers names it.
class BadNetwork : public LostResults {
public:
    enum class Trouble {
        DropBeforeTheStart,
        DropInTheTurn,
        DropAsACastGoes,
        DropAtTheEnd,
        BatchTwice,
        BatchesSwapped,
        BatchLate,
        BatchAfterTheEnd,
        CastUnanswered,
        ServerStopsAnswering,
        AppPutAway,
        OverWhenJoinedAgain,
    };
    static constexpr std::array TROUBLE_NAMES = std::to_array<KindName<Trouble>>({
        {Trouble::DropBeforeTheStart, "DropBeforeTheStart"},
        {Trouble::DropInTheTurn, "DropInTheTurn"},
        {Trouble::DropAsACastGoes, "DropAsACastGoes"},
        {Trouble::DropAtTheEnd, "DropAtTheEnd"},
        {Trouble::BatchTwice, "BatchTwice"},
        {Trouble::BatchesSwapped, "BatchesSwapped"},
        {Trouble::BatchLate, "BatchLate"},
        {Trouble::BatchAfterTheEnd, "BatchAfterTheEnd"},
        {Trouble::CastUnanswered, "CastUnanswered"},
        {Trouble::ServerStopsAnswering, "ServerStopsAnswering"},
        {Trouble::AppPutAway, "AppPutAway"},
        {Trouble::OverWhenJoinedAgain, "OverWhenJoinedAgain"},
    });

    /// Plays as above.
    void PlayUnder(const Mode& mode, Trouble trouble);

private:
    /// Brings the trouble about, once the player is in the battle, or on its way in for a drop before the
    /// start. False when the battle ended first.
    bool MakeTrouble(Trouble trouble);
    /// Taps the first card, and a target if it asks for one, without waiting for the cast.
    void TapTheFirstCard();
    /// The same, and waits until the battle server has the cast.
    void SendACast();
    void DropTheSocket();
    /// Plays the first card of every turn until the battle server has played the battle's end.
    void PlayUntilTheServerHasEnded();
    /// Plays on, joining again as the app does, until the results or home show.
    void PlayToTheResultsOrHome(const Mode& mode);
    int CastsReceived();

    /// What the photographs of the case are named for.
    std::string _caseName;
};

}  // namespace Taviolo
