#pragma once

#include <string>
#include <string_view>

#include "framework/tessark.h"

namespace Tessark::UI {
class WrappedScrollRect;
}  // namespace Tessark::UI

namespace Taviolo {

namespace Sandbox {
class World;
}

/// Judges a list in a popup whose window is as tall as what it holds: short of its most, the list is as long
/// as its rows, with no empty band below the last; at its most, the rows run past the list, which scrolls.
/// Either way the window stands whole on the screen. A finding names `where`, as the shape.
void ExpectFitsItsRows(const Ref<WrappedScrollRect>& list, std::string_view where);

/// Makes friends of the leaderboards' rivals, in their order, until the player has `friends` of them or there
/// are no more; the id of the last friend listed. A list of friends or of gift recipients then runs long.
std::string BefriendRivals(Sandbox::World& world, int friends);

}  // namespace Taviolo
