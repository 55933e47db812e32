#pragma once

namespace Engine {
class Container;
}

namespace Taviolo {

/// Binds the store's domain, its badges and the item finder's tracker.
void InstallStore(Engine::Container& container);

}  // namespace Taviolo
