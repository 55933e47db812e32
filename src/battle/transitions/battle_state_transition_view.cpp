/*
 * Builds four tweens once, when the asset has loaded, and restarts them for each pass of the panel
 * over the screen. Cover and Hide are the requests, and the finish callbacks of the two slides
 * carry them on and report each stage as an action. A request that meets the opposite slide is
 * kept in a flag, which that slide's finish callback reads and clears.
 */
#include "battle/transitions/battle_state_transition_view.h"

#include "app/services/graphics_settings.h"
#include "engine/tween/tweens.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

REGISTER_VIEW(BattleStateTransitionView);

namespace {

using enum DBattleStateTransitionViewAction::Type;

/// Room for the panel's slanted edges.
constexpr float OFF_SCREEN_MARGIN = 1050.0f;
constexpr float SLIDE_S = 0.4f;
constexpr float SLIDE_OUT_DELAY_S = 0.5f;
constexpr float SPINNER_FADE_S = 0.2f;
constexpr float SPINNER_DELAY_S = 0.2f;

}  // namespace

void BattleStateTransitionView::ViewAssetLoaded() {
    const Ref<RectTransform>& panel = Fields().TweenRect;
    // A panel 2000 wide gives 3050: it starts at -3050, rests at 0 and leaves for 3050.
    _tweenXPos = panel->GetRect().width + OFF_SCREEN_MARGIN;

    // The view keeps its sequences, so their callbacks only point back at it: a view that is dropped without
    // being shut down (the app ending under the loading screen) then still goes, and its tweens with it.
    _showScrimTween = Tweens::Sequence(this)->Reusable()->Unscaled();
    // Only the end of the move is given, so ViewShown has to put the panel on the left before it
    // restarts this.
    _showScrimTween->Append(Tweens::LocalMove(panel, {}, SLIDE_S))
        ->Join(Recolor(Fields().ShowGradient))
        ->OnComplete({Weak{this}, &BattleStateTransitionView::ShowTweenFinished});

    _hideScrimTween = Tweens::Sequence(this)->Reusable()->Unscaled();
    // The sound and the recolouring begin at 0. The colours are done at 0.4 s, the panel sets off
    // at 0.5 s and is out at 0.9 s.
    _hideScrimTween->AppendCallback({Weak{this}, [this] { DispatchAudioPlay(Fields().HideAudio); }})
        ->AppendInterval(SLIDE_OUT_DELAY_S)
        ->Append(Tweens::LocalMove(panel, {_tweenXPos, 0, 0}, SLIDE_S))
        ->Insert(0, Recolor(Fields().HideGradient))
        ->OnComplete({Weak{this}, &BattleStateTransitionView::HideTweenFinished});

    const auto fadeSpinner = [this](float alpha) {
        return Tweens::Fade(Fields().LoadingSpinnerRoot, alpha, SPINNER_FADE_S)->Reusable()->Unscaled();
    };
    // Waiting 0.2 s and fading for 0.2 s, the spinner is fully visible at 0.4 s, just as the panel
    // arrives.
    _showSpinnerTween = fadeSpinner(1)->SetDelay(SPINNER_DELAY_S);
    _hideSpinnerTween = fadeSpinner(0);
}

void BattleStateTransitionView::ViewShuttingDown() {
    GraphicsSettings::EndHighPriorityLoading();
    KillTween(_showScrimTween);
    KillTween(_hideScrimTween);
    KillTween(_showSpinnerTween);
    KillTween(_hideSpinnerTween);
}

Ref<Tween> BattleStateTransitionView::Recolor(const Curve& gradient) {
    // The gradient is captured by value, because the tween calls this long after the reference
    // passed in may have ended.
    const auto paint = [this, gradient](float progress) {
        for (const Ref<Image>& image : Fields().TweenImages) {
            image->SetColor(gradient.ColorAt(progress));
        }
    };
    return Tweens::Count(0, 1, SLIDE_S, {Weak{this}, paint});
}

void BattleStateTransitionView::ViewShown() {
    AView::ViewShown();
    Report(ShowStarted);
    Fields().TweenRect->SetLocalPosition({-_tweenXPos, 0, 0});
    ShowLoadingSpinner(true);
    Fields().LoadingSpinnerRoot->SetAlpha(0);
    _showScrimTween->Restart();
    _showSpinnerTween->Restart();
}

void BattleStateTransitionView::ShowTweenFinished() {
    GraphicsSettings::BeginHighPriorityLoading();
    Report(ShowCompleted);
    // Carries out a Hide that came during the slide-in. Clearing the flag keeps the next cover
    // from leaving at once.
    if (std::exchange(_readyToHide, false)) {
        SlideOut();
    }
}

void BattleStateTransitionView::Cover() {
    // Sliding out, the panel would otherwise stand as shown and never report that it covers the screen again.
    if (_hideScrimTween && _hideScrimTween->IsPlaying()) {
        _coverAgain = true;
        return;
    }
    Show(true);
}

void BattleStateTransitionView::Hide() {
    GraphicsSettings::EndHighPriorityLoading();
    // Played again, the slide-out would bring the panel back over the screen first.
    if (_hideScrimTween->IsPlaying()) {
        return;
    }
    _readyToHide = IsSlidingIn();
    if (!_readyToHide) {
        SlideOut();
    }
}

void BattleStateTransitionView::SlideOut() {
    _hideScrimTween->Restart();
    _hideSpinnerTween->Restart();
}

void BattleStateTransitionView::HideTweenFinished() {
    Report(HideCompleted);
    Show(false);
    // The view is hidden first, so that showing it again runs ViewShown and starts from the left.
    if (std::exchange(_coverAgain, false)) {
        Show(true);
    }
}

void BattleStateTransitionView::ViewHidden() {
    // A Hide during the slide-in ends the priority before ShowTweenFinished begins it, so it has
    // to be ended here as well.
    GraphicsSettings::EndHighPriorityLoading();
    for (const Ref<Tween>& tween : std::initializer_list<Ref<Tween>>{_showScrimTween, _hideScrimTween,
                                                                     _showSpinnerTween, _hideSpinnerTween}) {
        if (tween) {
            tween->Pause();
        }
    }
    Fields().LoadingSpinnerRoot->SetAlpha(0);
    AView::ViewHidden();
}

void BattleStateTransitionView::ShowLoadingSpinner(bool show) {
    EngineUtil::SetActive(Fields().LoadingSpinnerRoot, show);
}

void BattleStateTransitionView::Report(DBattleStateTransitionViewAction::Type type) {
    _dispatchSystem->Dispatch(DBattleStateTransitionViewAction{.ActionType = type, .View = this});
}

}  // namespace Taviolo
