#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Taviolo {

class PlayerDomainController;
namespace Sandbox {
class Server;
}

/// How many the server holds of each of the player's items, but the energies, which both sides work out from
/// the time and so may part by a tick.
std::map<uint64_t, int64_t> ItemsHeldOnTheServer(Sandbox::Server& server);

/// Each of those items that the client counts otherwise than the server holds it, as "item 7: the client
/// counts 5, the server holds 6"; empty where the two agree.
///
///     EXPECT_THAT(CountsOtherwiseThanTheServer(Server(), *Get<PlayerDomainController>()), IsEmpty());
std::vector<std::string> CountsOtherwiseThanTheServer(Sandbox::Server& server,
                                                      const PlayerDomainController& player);

}  // namespace Taviolo
