#pragma once

#include <vector>

#include "battle/model/battle_actions.h"
#include "engine/animation/curve.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/views/view.h"

namespace Taviolo {

/// A panel that slides over the screen from the left and leaves to the right. While it covers the screen,
/// loading comes before the frame rate.
class BattleStateTransitionView final : public AView {
public:
    VIEW_FIELDS(AView) {
        SERIALIZED(Ref<RectTransform>, TweenRect);
        SERIALIZED(std::vector<Ref<Image>>, TweenImages);
        SERIALIZED(Curve, ShowGradient);
        SERIALIZED(Curve, HideGradient);
        SERIALIZED(Ref<CanvasGroup>, LoadingSpinnerRoot);
        SERIALIZED(Ref<Audio::AudioClipGroup>, HideAudio);
    };

    ViewDepth Depth() const override { return ViewDepth::Scrim; }
    bool TakesEveryTap() const override { return true; }

    bool IsSlidingIn() const { return _showScrimTween->IsPlaying(); }
    /// Slides in; while it slides out, once it is out.
    void Cover();
    /// Slides out, once it has slid in; a slide-out on its way goes on.
    void Hide();
    void ShowLoadingSpinner(bool show);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;
    void ViewHidden() override;

    Ref<Tween> Recolor(const Curve& gradient);
    void ShowTweenFinished();
    void SlideOut();
    void HideTweenFinished();
    void Report(DBattleStateTransitionViewAction::Type type);

    Ref<TweenSequence> _showScrimTween;
    Ref<TweenSequence> _hideScrimTween;
    Ref<Tween> _showSpinnerTween;
    Ref<Tween> _hideSpinnerTween;
    /// How far to the side the panel is off the screen.
    float _tweenXPos = 0.0f;
    bool _readyToHide = false;
    /// A cover was asked for while the panel slid out.
    bool _coverAgain = false;
};

}  // namespace Taviolo
