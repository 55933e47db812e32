#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Engine {
class Animator;
}

namespace Tessark {

/// Keeps an animator in its state while its object is deactivated and activated again.
class PreserveAnimatorState final : public Component {
private:
    void OnEnable() override;
    void OnDisable() override;

    /// By default, the one on the same object.
    SERIALIZED_OPTIONAL(Ref<Animator>, _animator);
    /// The hash of its name.
    std::optional<int> _previousState;
};

}  // namespace Tessark
