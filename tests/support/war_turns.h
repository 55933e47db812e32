#pragma once

#include <string>
#include <vector>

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

/// The reads of `WarAsTheClubSees`, by their RPC names: each is the first read that a war turned over by the
/// clock may meet, and every later read must tell of the war that it turned over to.
const std::vector<std::string>& WarReads();

/// Answers the read `rpc` of `WarReads` as the client asks it (a base's details for the first base of the
/// war's map); a refusal is no answer. Gives what it answered.
std::string ReadTheWar(Sandbox::World& world, const std::string& rpc);

}  // namespace Taviolo
