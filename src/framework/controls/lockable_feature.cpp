/*
 * Switches a feature's entry between its locked and unlocked parts, and builds the tween sequence
 * that leads from one to the other. Queueing sets the locked look and prepares the sequence,
 * playing restarts it, and its last callback sets the unlocked look.
 */
#include "framework/controls/lockable_feature.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "framework/badges/badge.h"
#include "framework/util/engine_util.h"

namespace Tessark::UI {
namespace {

constexpr float LOCK_DELAY_S = 0.5f;
constexpr float UNLOCK_DURATION_S = 0.55f;
constexpr float LOCK_GROWTH = 2.5f;

}  // namespace

REGISTER_TYPE(LockableFeature);

void LockableFeature::SetUnlocked(bool unlocked) {
    _showsUnlocked = unlocked;
    if (_lockIcon) {
        _lockIcon->SetEnabled(!unlocked);
    }
    EngineUtil::SetActive(_lockedContainer, !unlocked);
    EngineUtil::SetActive(_unlockedContainer, unlocked);
    EngineUtil::SetActive(_badge, unlocked);
    if (_iconToFade && _fadeMaterial) {
        _iconToFade->SetMaterial(unlocked ? nullptr : _fadeMaterial);
    }
}

void LockableFeature::QueueUnlockAnimation() {
    // With no animation the present look stays as it is, so the owner has to call `SetUnlocked`
    // itself.
    if (_animationType == AnimationType::None) {
        return;
    }
    SetUnlocked(false);
    KillTween(_unlockSequence);
    _unlockSequence = Tweens::Sequence(this)->Reusable()->Unscaled();
    if (_animationType == AnimationType::LockOpening && !_lockIcon) {
        return;
    }

    const float startS = _lockIcon ? LOCK_DELAY_S : 0.0f;
    if (_lockIcon) {
        const Ref<Transform> lock = _lockIcon->GetTransform();
        // The growth is added to the scale, not multiplied: a lock at scale 1 ends at 1 + 2.5 =
        // 3.5.
        const Vector3 grown = lock->LocalScale() + Vector3::One() * LOCK_GROWTH;
        _unlockSequence->Insert(startS, Tweens::Scale(lock, grown, UNLOCK_DURATION_S))
            ->Insert(startS, Tweens::Fade(_lockIcon, 0.0f, UNLOCK_DURATION_S));
    }
    if (_animationType == AnimationType::LockAndScrim) {
        // `SetUnlocked(false)` has just hidden this container. It is shown again here so that it
        // is already there while the cover fades.
        EngineUtil::SetActive(_unlockedContainer, true);
        if (const auto cover = _lockedContainer ? _lockedContainer->GetComponent<CanvasGroup>() : nullptr) {
            _unlockSequence->Insert(startS, Tweens::Fade(cover, 0.0f, UNLOCK_DURATION_S));
        }
    }
    // Appended after the tweens, so with a lock icon it runs at 0.5 + 0.55 = 1.05 s.
    _unlockSequence->AppendCallback({this, [this] { SetUnlocked(true); }});
}

void LockableFeature::PlayUnlockAnimation() {
    if (_unlockSequence) {
        _unlockSequence->Restart();
    }
}

void LockableFeature::Shutdown() {
    KillTween(_unlockSequence);
}

}  // namespace Tessark::UI
