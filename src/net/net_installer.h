#pragma once

namespace Engine {
class Container;
}

namespace Taviolo {

/// Binds the two transports, the service manager and the client of every service.
void InstallNet(Engine::Container& container);

}  // namespace Taviolo
