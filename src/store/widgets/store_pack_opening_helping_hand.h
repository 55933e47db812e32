#pragma once

#include "engine/scene/component.h"

namespace Engine {
class TweenAnimation;
}

namespace Taviolo {

/// A hint hand that fades in afresh each time it is shown.
class StorePackOpeningHelpingHand final : public Engine::Component {
protected:
    void OnEnable() override;

private:
    SERIALIZED_OPTIONAL(Engine::Ref<Engine::TweenAnimation>, _fadeTween);
};

}  // namespace Taviolo
