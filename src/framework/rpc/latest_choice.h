#pragma once

#include <cstdint>
#include <memory>

#include "framework/tessark.h"

namespace Tessark {

/// Which of a screen's choices (a tab, a row, a filter, a page, the node on show) an answer is for. Each
/// choice that sends a request takes a ticket; once the player has made another choice, the tickets taken
/// before it are left, and their answers must land nowhere: not on the choice that replaced theirs, and not
/// on the wait that the new choice's request still stands under.
///
///     const LatestChoice::Ticket ticket = _tabChoice.Choose();
///     _service->GetBoard(request, {.success = {this, &Board::Show},
///                                  .done = {this, &Board::HideSpinner},
///                                  .silence = ticket.SilenceOnceLeft({this, &Board::IsShutdown})});
///
/// A ticket outlives its chooser safely: a left ticket stays left.
class LatestChoice final {
public:
    class Ticket final {
    public:
        /// Whether the player has chosen anew since this ticket was taken, or the chooser let its choice go.
        bool IsLeft() const;
        /// The silence of an answer that only this choice may take: true once the choice is left, or where
        /// `alsoSilent` says so, as the screen's shutdown. A silenced answer runs neither its outcome nor its
        /// done, which the newer choice's answer runs in its place.
        Predicate SilenceOnceLeft(Predicate alsoSilent = nullptr) const;

    private:
        friend class LatestChoice;
        Ticket(std::shared_ptr<const uint64_t> latest, uint64_t number)
            : _latest(std::move(latest)), _number(number) {}

        std::shared_ptr<const uint64_t> _latest;
        uint64_t _number = 0;
    };

    /// A new choice: every ticket taken before is left from now on.
    Ticket Choose();
    /// The choice on show, for a request of its own that is no new choice, as a refresh in the background.
    Ticket Current() const;
    /// Lets the choice on show go, as when a choice beside it (another tab) makes it moot.
    void Leave() { ++*_latest; }

private:
    std::shared_ptr<uint64_t> _latest = std::make_shared<uint64_t>(0);
};

}  // namespace Tessark
