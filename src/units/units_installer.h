#pragma once

namespace Engine {
class Container;
}

namespace Taviolo {

/// Binds the stats, orders, descriptions and hints of units and spells.
void InstallUnits(Engine::Container& container);

}  // namespace Taviolo
