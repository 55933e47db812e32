#pragma once

#include "engine/tween/tweens.h"
#include "framework/tessark.h"

/// Animations that many screens share.
namespace Taviolo::TweenUtil {

/// Fades a popup in as it springs to its size. It plays at once and can be restarted; null without a group.
Ref<TweenSequence> CreatePopInSequence(const Ref<CanvasGroup>& canvasGroup);

/// Lets a stat's change rise and fade. It waits for a `Restart`.
Ref<TweenSequence> CreateGearStatsEquippedSequence(const Ref<Graphic>& label);

/// Moves the marker onto the item and pulses it. With `autoHide` it is hidden and put back afterwards.
Ref<Tween> CreatePingItemTween(const Ref<RectTransform>& ping, const Ref<RectTransform>& item,
                               float pingScale, float pingDuration, float pingDelay, int pingLoops,
                               bool autoHide, Action doneCallback = nullptr);

}  // namespace Taviolo::TweenUtil
