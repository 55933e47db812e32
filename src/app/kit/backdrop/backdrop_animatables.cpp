#include "app/kit/backdrop/backdrop_animatables.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/ui/canvas_scaler.h"
#include "framework/time/chronos.h"

namespace Taviolo {
namespace {

float Between(float min, float max) {
    return Random::Shared().Range(min, max);
}

Ref<CanvasScaler> ScalerAbove(const Component& component) {
    return component.GetComponentInParent<CanvasScaler>(Search::IncludeInactive);
}

Vector2 CanvasSizeAbove(const Component& component) {
    return ScalerAbove(component)->GetComponent<RectTransform>()->Size();
}

}  // namespace

REGISTER_TYPE(BackdropStar);
REGISTER_TYPE(BackdropCloud);
REGISTER_TYPE(BackdropShootingStar);
REGISTER_TYPE(BackdropSparkle);

float ABackdropAnimatable::DrawSpeed() const {
    return Between(_speedMin, _speedMax);
}

void ABackdropAnimatable::ResetDelayTimer() {
    _delayTimer = Between(_delayTimeMin, _delayTimeMax);
}

bool ABackdropAnimatable::TickRest() {
    _delayTimer -= Chronos::DeltaTimeS();
    return !IsResting();
}

void BackdropStar::Initialize() {
    _rectTransform = GetComponent<RectTransform>();
    _canvasReferenceResolution = CanvasSizeAbove(*this);
    _speedScale = _canvasReferenceResolution.y / ScalerAbove(*this)->ReferenceResolution().y;
    _slope = std::tan(_angle * Math::DEG_TO_RAD);
    ResetDelayTimer();
    Reinitialize();
}

void BackdropStar::TickUpdate() {
    if (IsResting()) {
        if (TickRest()) {
            Reinitialize();
        }
        return;
    }
    const float x = _rectTransform->AnchoredPosition().x + _speed * Chronos::DeltaTimeS();
    const float y = _slope * x + _yIntercept;
    _rectTransform->SetAnchoredPosition({x, y});
    if (x >= _canvasReferenceResolution.x || y >= _canvasReferenceResolution.y) {
        ResetDelayTimer();
    }
}

void BackdropStar::Reinitialize() {
    const float size = Between(_sizeMin, _sizeMax);
    _rectTransform->SetSizeDelta({size, size});
    _speed = DrawSpeed() * _speedScale;
    // From so far left that a star can still cross the top left corner.
    const float startX = Between(-_canvasReferenceResolution.y / _slope, _canvasReferenceResolution.x);
    _yIntercept = -(_slope * (size + startX));
    _rectTransform->SetAnchoredPosition({startX, -size});
}

void BackdropCloud::Initialize() {
    _rectTransform = GetComponent<RectTransform>();
    _startX = -_rectTransform->Width();
    _canvasResolution = CanvasSizeAbove(*this);
    _speed = DrawSpeed();
    _rectTransform->SetAnchors({0.0f, _rectTransform->AnchorMin().y}, {0.0f, _rectTransform->AnchorMax().y});
}

void BackdropCloud::TickUpdate() {
    Vector2 position = _rectTransform->AnchoredPosition();
    if (!IsResting()) {
        position.x += _speed * Chronos::DeltaTimeS();
        if (position.x > _canvasResolution.x) {
            ResetDelayTimer();
        }
    } else if (TickRest()) {
        position.x = _startX;
        _speed = DrawSpeed();
    }
    _rectTransform->SetAnchoredPosition(position);
}

void BackdropShootingStar::Initialize() {
    ResetDelayTimer();
    _timer = 0.0f;
    _star->SetAlpha(0.0f);
    _star->GetComponent<RectTransform>()->SetAnchoredPosition(
        {Between(0.0f, _spawnContainer->Width()), Between(0.0f, _spawnContainer->Height())});
    _targetSpeed = DrawSpeed();
}

void BackdropShootingStar::TickUpdate() {
    if (IsResting()) {
        TickRest();
        return;
    }
    _timer += Chronos::DeltaTimeS();
    _star->SetAlpha(Math::Clamp01(_timer / STAR_FADE_IN_DURATION));
    const Ref<RectTransform> rect = _star->GetComponent<RectTransform>();
    rect->SetAnchoredPosition(rect->AnchoredPosition() - Vector2{1.0f, SLOPE} * GetCurrentSpeed());
    if (_timer > STAR_FALL_DURATION) {
        Initialize();
    }
}

void BackdropSparkle::TickUpdate() {
    const float wave = (std::sin(Chronos::UnscaledEngineClockS() * _speed) + 1.0f) * 0.5f;
    _graphic->SetTintAlpha(Math::Lerp(_minAlpha, _maxAlpha, wave));
}

void BackdropSparkle::OnWake() {
    _graphic = GetComponent<Graphic>();
    _speed = Between(_speedRangeMin, _speedRangeMax);
}

}  // namespace Taviolo
