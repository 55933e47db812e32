#pragma once

#include <string>

#include "sandbox/core/world.h"

namespace Taviolo {

/// Every read of the club war that the client makes, as the player's club sees the war in the sandbox: the
/// war's record, the club's squads, each base's details, the war's chests and home's word of the war. Written
/// as text, with what no two sandboxes share left out (the squads' ids, the war's times and ids, the player's
/// id, of the war's clubs all but their names and crests), so that a war that others have come before
/// compares with one begun afresh: what one war leaves that the next still shows is the difference. A read
/// refused shows its code.
///
///     EXPECT_EQ(WarAsTheClubSees(afterAWar), WarAsTheClubSees(fresh));
std::string WarAsTheClubSees(Sandbox::World& world);

}  // namespace Taviolo
