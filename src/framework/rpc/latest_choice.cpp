#include "framework/rpc/latest_choice.h"

namespace Tessark {

bool LatestChoice::Ticket::IsLeft() const {
    return !_latest || *_latest != _number;
}

Predicate LatestChoice::Ticket::SilenceOnceLeft(Predicate alsoSilent) const {
    return {Unowned, [ticket = *this, alsoSilent] { return ticket.IsLeft() || alsoSilent(); }};
}

LatestChoice::Ticket LatestChoice::Choose() {
    return {_latest, ++*_latest};
}

LatestChoice::Ticket LatestChoice::Current() const {
    return {_latest, *_latest};
}

}  // namespace Tessark
