#pragma once

#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Tessark {

class DispatchSystem;

/// Turns the app's changes of focus and pause into actions.
class ApplicationLifecycleBroadcaster final : public Component {
private:
    void OnWake() override;
    void OnApplicationFocus(bool focus);
    void OnApplicationPause(bool pause);

    Inject<DispatchSystem> _dispatch{this};
};

}  // namespace Tessark
