#pragma once

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The strip of the latest chat messages over a screen. Chat is not shown outside its own screen yet, so
/// the strip is ready at once and stays empty.
class ChatPreviewController final : public Object {
public:
    /// `InvalidChannel` previews the chat's default channel. `ready` is called when the strip can be shown.
    void Initialize(Serverproto::ChatChannelType, Action ready) { ready(); }
    void Show() {}
    void TickUpdate() {}
    void Shutdown() {}
};

}  // namespace Taviolo
