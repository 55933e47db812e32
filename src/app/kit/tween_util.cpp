/*
 * Builds tweens and hands them to the caller, who may restart the pop-in and the stat sequence,
 * while a ping is built anew for each item. The sequences take their timing from constants here;
 * the ping takes its own from the caller and tidies up when it completes.
 */
#include "app/kit/tween_util.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "framework/util/engine_util.h"

namespace Taviolo::TweenUtil {

Ref<TweenSequence> CreatePopInSequence(const Ref<CanvasGroup>& canvasGroup) {
    constexpr float DURATION_S = 0.5f;
    constexpr float START_SCALE = 0.8f;
    if (!canvasGroup) {
        return nullptr;
    }
    // Both tweens name their start, so a restart begins at alpha 0 and scale 0.8 however the group
    // was left.
    const auto fade = Tweens::Fade(canvasGroup, 1.0f, DURATION_S)->From(0.0f);
    const auto grow =
        Tweens::Scale(canvasGroup->GetTransform(), 1.0f, DURATION_S)->From(Vector3::One() * START_SCALE);
    const Ref<TweenSequence> sequence = Tweens::Sequence(canvasGroup)->Keep()->Unscaled();
    return sequence->Append(fade->SetEase(Ease::OutExpo))->Join(grow->SetEase(Ease::OutElastic));
}

Ref<TweenSequence> CreateGearStatsEquippedSequence(const Ref<Graphic>& label) {
    constexpr float FADE_IN_S = 0.4f;
    constexpr float RISE_S = 1.5f;
    constexpr float RISE_TO_Y = 180.0f;
    constexpr float PUNCH_S = 0.25f;
    constexpr Vector3 PUNCH{1.02f, 1.02f, 1.02f};
    constexpr Tweens::Vibration VIBRATION{.Vibrato = 7, .Elasticity = 0.1f};
    constexpr float FADE_OUT_S = 0.3f;

    const auto activate = [label](bool active) {
        return Action{Unowned, [label, active] { EngineUtil::SetActive(label, active); }};
    };
    const Ref<Transform> transform = label->GetTransform();
    const Ref<TweenSequence> sequence = Tweens::Sequence(label)->Reusable();
    // The label fades in until 0.4 s, is punched until 0.65 s, stops rising at 1.5 s and is gone
    // at 1.8 s. The fade of no length makes the fade in start from clear.
    return sequence->InsertCallback(0.0f, activate(true))
        ->Insert(0.0f, Tweens::Fade(label, 0.0f, 0.0f))
        ->Insert(0.0f, Tweens::Fade(label, 1.0f, FADE_IN_S))
        ->Insert(0.0f, Tweens::LocalMoveY(transform, RISE_TO_Y, RISE_S)->SetEase(Ease::OutExpo))
        ->Insert(FADE_IN_S, Tweens::PunchScale(transform, PUNCH, PUNCH_S, VIBRATION))
        ->Insert(RISE_S, Tweens::Fade(label, 0.0f, FADE_OUT_S))
        ->OnComplete(activate(false));
}

Ref<Tween> CreatePingItemTween(const Ref<RectTransform>& ping, const Ref<RectTransform>& item,
                               float pingScale, float pingDuration, float pingDelay, int pingLoops,
                               bool autoHide, Action doneCallback) {
    // An earlier ping of this marker ends first: otherwise it would go on scaling the marker from where it
    // stands, and its own end would hide the marker or take it back from the new item.
    Tweens::KillAll(ping, true);
    // The parent is read before the marker moves to the item: read later, it would be the item
    // itself, and the marker would not get home.
    const auto finish = [ping, home = ping->Parent(), autoHide, doneCallback] {
        if (autoHide && ping) {
            ping->GetSceneObject()->SetActive(false);
            if (home) {
                ping->SetParent(home);
            }
        }
        doneCallback();
    };
    ping->SetParent(item);
    ping->SetAnchoredPosition({});
    ping->GetSceneObject()->SetActive(true);
    // Each loop is one way, out or back, so 4 loops end at the starting scale and 3 at
    // `pingScale`.
    return Tweens::Scale(ping, pingScale, pingDuration)
        ->SetDelay(pingDelay)
        ->SetEase(Ease::InBack)
        ->SetLoops(pingLoops, LoopType::Yoyo)
        ->OnComplete({Unowned, finish});
}

}  // namespace Taviolo::TweenUtil
