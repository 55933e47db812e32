#include "app/kit/tutorial/tutorial_views.h"

#include <cmath>

#include "app/kit/tween_util.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "framework/util/engine_util.h"

namespace Taviolo {
namespace {

constexpr float BOUNCE_DURATION_S = 0.75f;
constexpr float DEGREES_PER_RADIAN = 57.29578f;
constexpr float CENTER = 0.5f;

/// Makes the text box reach from the pointer towards the middle of the screen.
float PivotAt(float normalizedPosition) {
    constexpr float MIDDLE_FROM = 0.4f;
    constexpr float MIDDLE_TO = 0.6f;
    return normalizedPosition >= MIDDLE_TO ? 1.0f : (normalizedPosition > MIDDLE_FROM ? CENTER : 0.0f);
}

}  // namespace

REGISTER_VIEW(TutorialPointAtView);
REGISTER_VIEW(TutorialMessageBubbleView);

void TutorialPointAtView::ViewAssetLoaded() {
    _pointerSequence = Tweens::Sequence(Fields().TweenRoot)->Keep()->Unscaled()->SetLoops(-1, LoopType::Yoyo);
    // The arrow of a tap anywhere swings wide; the hand only lifts off and taps again, as a bounce as wide
    // as the arrow's kept it a hand's length off the small button it pointed at for most of each beat.
    _pointerSequence->Append(Tweens::To({this, [this] { return _bounce; }},
                                        {this, [this](float bounce) { PlaceBounce(bounce); }}, 1.0f,
                                        BOUNCE_DURATION_S)
                                 ->SetEase(Ease::OutQuad));
    _pointerSequence->Pause();
    ResetState();
}

void TutorialPointAtView::ViewShuttingDown() {
    KillTween(_pointerSequence);
}

void TutorialPointAtView::ViewShown() {
    AView::ViewShown();
    if (_pointerSequence) {
        _pointerSequence->Play();
    }
    _canvasSize = Cast<RectTransform>(Fields().MainCanvas->GetTransform())->Size();
    _pointerDimension = Fields().Pointer->Size().x * Fields().Pointer->LocalScale().x;
    _pointerBreadth = Fields().Pointer->Size().y * Fields().Pointer->LocalScale().y;
}

void TutorialPointAtView::ViewHidden() {
    AView::ViewHidden();
    if (_pointerSequence) {
        _pointerSequence->Rewind();
    }
}

void TutorialPointAtView::ResetState() {
    _followTarget = nullptr;
    _followTargetWorldCamera = nullptr;
    SetMessageText("");
    ShowTapAnywhere(false);
}

void TutorialPointAtView::SetFollowTarget(const Ref<RectTransform>& target, const Ref<Camera>& worldCamera) {
    ResetState();
    _followTarget = target;
    _followTargetWorldCamera = worldCamera;
    TickUpdate();
}

void TutorialPointAtView::SetPosition(Vector3 screenPosition, bool reset) {
    if (reset) {
        ResetState();
    }
    Fields().PointerPosition->SetPosition({screenPosition.x, screenPosition.y, 0});
    Aim();
}

void TutorialPointAtView::TickUpdate() {
    if (_followTarget) {
        SetPosition(_followTargetWorldCamera
                        ? _followTargetWorldCamera->WorldToScreenPoint(_followTarget->Position())
                        : EngineUtil::ToScreenPos(_followTarget),
                    false);
    }
}

void TutorialPointAtView::Aim() {
    const Vector3 local = Fields().PointerPosition->LocalPosition();
    const Vector2 position{local.x, local.y};
    Fields().PointerPosition->SetLocalEulerAngles(
        {0, 0, std::atan2(position.y, position.x) * DEGREES_PER_RADIAN});

    RectTransform& box = *Fields().MessageRoot;
    if (!box.GetSceneObject()->IsActiveSelf()) {
        return;
    }
    // The screen may have changed its shape since the view showed, as a window does when it is resized.
    _canvasSize = Cast<RectTransform>(Fields().MainCanvas->GetTransform())->Size();
    const Vector2 anchor{position.x / _canvasSize.x + CENTER, position.y / _canvasSize.y + CENTER};
    const Vector2 pivot{PivotAt(anchor.x), PivotAt(anchor.y)};
    const Vector2 center{CENTER, CENTER};
    if (pivot == center) {
        box.SetPivot({0, 1});
        box.SetAnchors(center, center);
        box.SetAnchoredPosition({});
    } else {
        box.SetPivot(pivot);
        box.SetAnchors(anchor, anchor);
        // Past the pointer's reach by half its breadth too: it is turned, and a box that stood off by its
        // length alone met its corners wherever the box reaches to both sides of the way it points.
        box.SetAnchoredPosition(position.Normalized() *
                                -(_pointerDimension + ARROW_BOUNCE_DISTANCE + _pointerBreadth / 2));
    }
}

void TutorialPointAtView::SetMessageText(std::string_view text) {
    EngineUtil::SetActive(Fields().MessageRoot, !text.empty());
    Fields().MessageLabel->SetText(text);
}

void TutorialPointAtView::ShowTapAnywhere(bool show) {
    EngineUtil::SetActive(Fields().FullScreenClickCatcher, show);
    Fields().ArrowPointAt->SetActive(show);
    Fields().HandTapAt->SetActive(!show);
    PlaceBounce(_bounce);
}

void TutorialPointAtView::PlaceBounce(float bounce) {
    _bounce = bounce;
    const float reach = Fields().ArrowPointAt->IsActiveSelf() ? ARROW_BOUNCE_DISTANCE : HAND_TAP_DISTANCE;
    Fields().TweenRoot->SetAnchoredPosition({-reach * bounce, 0});
}

Ref<RectTransform> TutorialPointAtView::GetFullScreenClickCatcher() const {
    return HasFields() ? Fields().FullScreenClickCatcher->GetRectTransform() : nullptr;
}

Ref<RectTransform> TutorialPointAtView::ChooseTapObject(const Ref<RectTransform>& target, bool tapAnywhere) {
    const Ref<Graphic> graphic = target->GetComponent<Graphic>();
    const bool canBeTapped = graphic
                                 ? graphic->IsRaycastTarget()
                                 : !target->GetSceneObject()->GetComponents<IPointerClickHandler>().empty();
    if (canBeTapped && !tapAnywhere) {
        return target;
    }
    ShowTapAnywhere(true);
    return GetFullScreenClickCatcher();
}

void TutorialMessageBubbleView::ViewAssetLoaded() {
    _showSequence = TweenUtil::CreatePopInSequence(Fields().TweenRoot);
    _showSequence->Pause();
    Fields().ContinueButton->Clicked.Add(
        {this, [this] { _dispatchSystem->Dispatch(DTutorialMessageBubbleViewAction{}); }});
}

void TutorialMessageBubbleView::ViewShuttingDown() {
    KillTween(_showSequence);
}

void TutorialMessageBubbleView::ViewShown() {
    AView::ViewShown();
    if (_showSequence) {
        _showSequence->Restart();
    }
}

void TutorialMessageBubbleView::ViewHidden() {
    AView::ViewHidden();
    if (_showSequence) {
        _showSequence->Rewind();
    }
}

void TutorialMessageBubbleView::Configure(std::string_view messageKey, std::string_view buttonKey,
                                          std::optional<Vector2> positionOffset) {
    Fields().MessageLabel->SetText(_lm->Localize(messageKey));
    Fields().ContinueButton->GetLabel()->SetText(_lm->Localize(buttonKey));
    if (positionOffset) {
        Cast<RectTransform>(Fields().TweenRoot->GetTransform())->SetAnchoredPosition(*positionOffset);
    }
}

}  // namespace Taviolo
