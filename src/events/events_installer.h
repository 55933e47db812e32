#pragma once

namespace Engine {
class Container;
}

namespace Taviolo {

/// Binds the events, arenas, season pass, raids and expeditions.
void InstallEvents(Engine::Container& container);

}  // namespace Taviolo
