#pragma once

#include "engine/render/moving_sprites.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "framework/tessark.h"

namespace Engine {
class Image;
}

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

/// Draws stars as moving sprites, with the picture and colour of the star whose place it takes: each flight
/// of a star, each rest where one ended and each beat of a twinkle is given once, and the canvas's vertex
/// program moves the star along or fades it, so that neither is the canvas painted again nor are its
/// vertices sent as the stars climb and twinkle. It lies at the stars' anchor.
class BackdropStarField final : public Graphic {
public:
    /// Draws in place of the star's own picture, which it hides, for as many stars of its look.
    static Ref<BackdropStarField> Replacing(Image& star, size_t stars);
    /// Hides the star's own picture, to draw it in its place, when it looks as the first one did and lies at
    /// the same anchor.
    bool Takes(Image& star) const;

    /// The star of the slot sets out from where its pivot is now, from the anchor, at `velocity` units a
    /// second; with none, it stays there.
    void Place(size_t slot, Vector2 pivot, float size, Vector2 velocity);
    /// The star of the slot goes through one beat of its twinkle, from `fromS` on the field's clock.
    void Beat(size_t slot, Vector2 pivot, float size, float fromS, float periodS);
    /// Stars twinkle from `minAlpha` up to `maxAlpha` and back over each beat, as a sine does.
    void TwinkleBetween(float minAlpha, float maxAlpha);
    /// Counts the time by which the stars fly, or sets its clock.
    void Advance(float seconds);
    void SetClock(float seconds);

    bool IsRaycastTarget() const override { return false; }
    Ref<Texture> MainTexture() const override { return _texture; }
    void Draw(DrawList& list, const Matrix4& toCanvas, Color tint) override;

private:
    /// Small stars that climb a few pixels a second and twinkle over seconds look no different at more.
    static constexpr float POSES_A_SECOND = 15;

    void PopulateMesh(UiMesh&) override {}

    MovingSprites _sprites;
    Ref<Texture> _texture;
    Color32 _color;
    /// The picture of a star of side 1, around its pivot.
    Rect _unitPicture;
    float _clockS = 0;
};

/// Climbs from below the bottom edge along a slanted line. It is anchored at the bottom left, and a field
/// shows it.
class BackdropStar final : public ABackdropAnimatable {
public:
    /// Before it is initialized.
    void ShowIn(const Ref<BackdropStarField>& field, size_t slot);
    void Initialize() override;
    void TickUpdate() override;
    /// Where its pivot is now, from its anchor.
    Vector2 Position() const { return _position; }

private:
    void Reinitialize();
    /// Tells the field where it sets out from and how fast, or where it rests.
    void Show(Vector2 from, Vector2 velocity) const;

    SERIALIZED(float, _sizeMin);
    SERIALIZED(float, _sizeMax);
    SERIALIZED(float, _angle, 60.0f);

    Ref<BackdropStarField> _field;
    size_t _slot = 0;
    Vector2 _position;
    float _size = 0.0f;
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

/// Makes the graphic on its object twinkle, or the star that a field shows for it.
class BackdropSparkle final : public Component {
public:
    /// Before its first tick, for a field that has taken its picture.
    void ShowIn(const Ref<BackdropStarField>& field, size_t slot);
    void TickUpdate();
    float MinAlpha() const { return _minAlpha; }
    float MaxAlpha() const { return _maxAlpha; }

private:
    void OnWake() override;

    /// In radians a second.
    SERIALIZED(float, _speedRangeMin);
    SERIALIZED(float, _speedRangeMax);
    SERIALIZED(float, _minAlpha);
    SERIALIZED(float, _maxAlpha, 1.0f);

    Ref<Graphic> _graphic;
    float _speed = 0.0f;
    Ref<BackdropStarField> _field;
    size_t _slot = 0;
    /// The beat that the field shows, counted on the clock.
    int64_t _beat = -1;
};

}  // namespace Taviolo
