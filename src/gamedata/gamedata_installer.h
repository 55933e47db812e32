#pragma once

namespace Engine {
class Container;
}

namespace Taviolo {

/// Binds the game data's service, manager and lookups. They need an `IAadcStatus` besides the framework.
void InstallGamedata(Engine::Container& container);

}  // namespace Taviolo
