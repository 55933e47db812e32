#pragma once

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "framework/tessark.h"

// The moving parts of a backdrop. They stand still unless an owner initializes and ticks them.
namespace Taviolo {

/// Something that crosses the backdrop, rests for a random time, and crosses it again at a random speed.
class ABackdropAnimatable : public Component {
public:
    virtual void Initialize() = 0;
    virtual void TickUpdate() = 0;

protected:
    float DrawSpeed() const;
    void ResetDelayTimer();
    bool IsResting() const { return _delayTimer > 0.0f; }
    /// Counts the rest down by this frame, and tells whether that ends it.
    bool TickRest();

private:
    /// In units a second.
    SERIALIZED(float, _speedMin);
    SERIALIZED(float, _speedMax);
    SERIALIZED(float, _delayTimeMin);
    SERIALIZED(float, _delayTimeMax);
    float _delayTimer = 0.0f;
};

/// Climbs from below the bottom edge along a slanted line. It is anchored at the bottom left.
class BackdropStar final : public ABackdropAnimatable {
public:
    void Initialize() override;
    void TickUpdate() override;

private:
    void Reinitialize();

    SERIALIZED(float, _sizeMin);
    SERIALIZED(float, _sizeMax);
    SERIALIZED(float, _angle, 60.0f);

    Ref<RectTransform> _rectTransform;
    Vector2 _canvasReferenceResolution;
    float _slope = 0.0f;
    float _yIntercept = 0.0f;
    float _speed = 0.0f;
    float _speedScale = 1.0f;
};

/// Drifts from left to right.
class BackdropCloud final : public ABackdropAnimatable {
public:
    void Initialize() override;
    void TickUpdate() override;

private:
    Ref<RectTransform> _rectTransform;
    Vector2 _canvasResolution;
    float _startX = 0.0f;
    float _speed = 0.0f;
};

/// Lights up somewhere in its container, and falls to the left ever faster.
class BackdropShootingStar final : public ABackdropAnimatable {
public:
    static constexpr float STAR_FALL_DURATION = 2.0f;
    static constexpr float STAR_FADE_IN_DURATION = 0.4f;
    static constexpr float SLOPE = 1.7320509f;

    void Initialize() override;
    void TickUpdate() override;
    /// In units a frame.
    float GetCurrentSpeed() const { return _targetSpeed * _timer * _timer; }

private:
    SERIALIZED(Ref<RectTransform>, _spawnContainer);
    SERIALIZED(Ref<CanvasGroup>, _star);

    float _timer = 0.0f;
    float _targetSpeed = 0.0f;
};

/// Makes the graphic on its object twinkle.
class BackdropSparkle final : public Component {
public:
    void TickUpdate();

private:
    void OnWake() override;

    /// In radians a second.
    SERIALIZED(float, _speedRangeMin);
    SERIALIZED(float, _speedRangeMax);
    SERIALIZED(float, _minAlpha);
    SERIALIZED(float, _maxAlpha, 1.0f);

    Ref<Graphic> _graphic;
    float _speed = 0.0f;
};

}  // namespace Taviolo
