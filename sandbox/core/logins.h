#pragma once

#include <set>
#include <string>

namespace Taviolo::Sandbox {

/// The login tokens that are good, as `world.Memory<Logins>()`. They are never saved.
struct Logins {
    std::set<std::string> Tokens;
};

}  // namespace Taviolo::Sandbox
