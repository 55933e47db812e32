#pragma once

#include <string>

namespace Tessark::UI {

/// The one thing that a view or a row shows for its controls to act on: a node, a club, a unit, an offer, an
/// invite. Set where the view binds it, so that what a tap sends and changes can be held to what the player
/// saw; empty while it shows none.
struct ShownToActOn {
    /// What kind of thing: "node", "club", "unit", "invite".
    std::string Kind;
    /// Its id, as the requests name it.
    std::string Id;

    bool IsEmpty() const { return Kind.empty(); }
    bool operator==(const ShownToActOn&) const = default;
};

}  // namespace Tessark::UI
