#pragma once

namespace Engine {
class Container;
}

namespace Taviolo {

/// Binds the campaigns and the towers.
void InstallPve(Engine::Container& container);

}  // namespace Taviolo
