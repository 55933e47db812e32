#pragma once

#include "engine/scene/component.h"
#include "framework/tessark.h"
#include "gamedata/all_tables.h"

namespace Engine {
class Graphic;
class Material;
class TweenSequence;
}  // namespace Engine

namespace Tessark {
class Badge;
}

namespace Tessark::UI {

/// The locked or unlocked look of the entry to a feature, and the animation between them.
class LockableFeature final : public Component {
public:
    enum class AnimationType { None, LockAndScrim, LockOpening };

    Gamedata::LockableFeature Feature() const { return _lockableFeature; }

    void SetUnlocked(bool unlocked);
    /// Whether the look shows the feature open, as last set: a queued animation shows it locked until it
    /// ends.
    bool ShowsUnlocked() const { return _showsUnlocked; }

    /// Shows the locked look, ready for `PlayUnlockAnimation`.
    void QueueUnlockAnimation();
    void PlayUnlockAnimation();
    void Shutdown();

private:
    SERIALIZED(Gamedata::LockableFeature, _lockableFeature);
    SERIALIZED_OPTIONAL(Ref<Graphic>, _lockIcon);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _lockedContainer);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _unlockedContainer);
    SERIALIZED_OPTIONAL(Ref<Badge>, _badge);
    SERIALIZED_OPTIONAL(Ref<Graphic>, _iconToFade);
    SERIALIZED_OPTIONAL(Ref<Material>, _fadeMaterial);
    SERIALIZED(AnimationType, _animationType);

    Ref<TweenSequence> _unlockSequence;
    bool _showsUnlocked = false;
};

}  // namespace Tessark::UI
