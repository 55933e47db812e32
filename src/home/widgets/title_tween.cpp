/*
 * Fades and scales a group of widgets in, each after its own random delay.
 */
#include "home/widgets/title_tween.h"

#include "engine/core/random.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace Taviolo {

void TitleTween::Play() const {
    for (const Ref<CanvasGroup>& group : UiElements) {
        const Ref<Transform> transform = group->GetTransform();
        const float start = group->OwnRandom().Range(Delay, Delay + ExtraRandomDelay);
        Tweens::Sequence(group)
            ->SetEase(Ease)
            ->Insert(start, Tweens::Fade(group, group->Alpha(), Duration))
            ->Insert(start, Tweens::Scale(transform, transform->LocalScale(), Duration));
        // Set after the tweens are built, because those take the current alpha and scale as their
        // end values.
        group->SetAlpha(StartAlpha);
        transform->SetLocalScale(Vector3::One() * StartScale);
    }
}

}  // namespace Taviolo
