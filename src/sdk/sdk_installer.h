#pragma once

namespace Engine {
class Container;
}

namespace Taviolo {

/// Binds the revenue controller, also as `IAnalyticsIds` and `IAadcStatus`.
void InstallSdk(Engine::Container& container);

}  // namespace Taviolo
