/*
 * Login hands its sync time to a static clock, and metadata hands two graphics levels to the
 * injected settings; both do so for cached replies too.
 */
#include "net/services/core.h"

#include "app/services/graphics_settings.h"
#include "framework/time/chronos.h"

namespace Serverproto {

void Core::AuthServiceSuccess(const Message<AuthResponse>& response, bool) {
    Tessark::Chronos::SyncWithServer(response->sync_time());
}

void Core::MetaServiceSuccess(const Message<MetadataResponse>& response, bool) {
    _graphicsSettings->AutoGraphicsSettings(response->graphics_setting(), response->max_graphics_setting());
}

}  // namespace Serverproto
