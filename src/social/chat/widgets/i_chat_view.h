#pragma once

#include "framework/tessark.h"

namespace Engine {
class RectTransform;
}

namespace Taviolo {

/// What the chat's shared logic needs of the screen that shows a channel.
class IChatView {
public:
    virtual ~IChatView() = default;

    /// Empties the text input, once its message has gone.
    virtual void ClearInputField() = 0;
    /// The feed, which popups over a message stay inside.
    virtual Ref<Engine::RectTransform> GetFeedBounds() = 0;
};

}  // namespace Taviolo
