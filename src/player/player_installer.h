#pragma once

namespace Engine {
class Container;
}

namespace Taviolo {

/// Binds the player's record, its rules and the energy refill.
void InstallPlayer(Engine::Container& container);

}  // namespace Taviolo
