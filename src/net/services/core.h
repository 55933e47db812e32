#pragma once

#include "net/stubs/core_stub.h"

namespace Taviolo {
class GraphicsSettings;
}

namespace Serverproto {

/// The first calls: content versions and login. Their replies set the server's clock and the graphics level.
class Core final : public ACore {
private:
    void AuthServiceSuccess(const Message<AuthResponse>& response, bool isCachedResponse) override;
    void MetaServiceSuccess(const Message<MetadataResponse>& response, bool isCachedResponse) override;

    Inject<Taviolo::GraphicsSettings> _graphicsSettings{this};
};

}  // namespace Serverproto
