/*
 * Moves the backdrop's stars, clouds, shooting stars and sparkles, each with speeds and rests
 * drawn at random from its own range. Stars and sparkles can hand their drawing to a shared
 * BackdropStarField, which takes over their images and draws them as sprites, one slot each. They
 * then write to their slot only when a flight or a beat changes, and the field's clock does the
 * rest. Clouds and shooting stars move their own transforms every frame.
 */
#include "app/kit/backdrop/backdrop_animatables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/random.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "framework/time/chronos.h"

namespace Taviolo {
namespace {

// Each drifts by numbers of its own, so that the sky is drawn alike whatever else drew numbers before it.
float Between(const Component& animated, float min, float max) {
    return animated.OwnRandom().Range(min, max);
}

Ref<CanvasScaler> ScalerAbove(const Component& component) {
    return component.GetComponentInParent<CanvasScaler>(Search::IncludeInactive);
}

// The component must sit under a CanvasScaler: the result is used without a null check.
Vector2 CanvasSizeAbove(const Component& component) {
    return ScalerAbove(component)->GetComponent<RectTransform>()->Size();
}

}  // namespace

REGISTER_TYPE(BackdropStar);
REGISTER_TYPE(BackdropCloud);
REGISTER_TYPE(BackdropShootingStar);
REGISTER_TYPE(BackdropSparkle);

float ABackdropAnimatable::DrawSpeed() const {
    return Between(*this, _speedMin, _speedMax);
}

void ABackdropAnimatable::ResetDelayTimer() {
    _delayTimer = Between(*this, _delayTimeMin, _delayTimeMax);
}

// Counts the rest down by one frame and tells whether it is over. Callers ask IsResting first and
// restart on true.
bool ABackdropAnimatable::TickRest() {
    _delayTimer -= Chronos::DeltaTimeS();
    return !IsResting();
}

Ref<BackdropStarField> BackdropStarField::Replacing(Image& star, size_t stars) {
    const RectTransform& rect = *star.GetRectTransform();
    const Ref<SceneObject> object = SceneObject::Create("StarField", rect.Parent());
    // Drawn where the star was.
    object->GetTransform()->SetSiblingIndex(rect.SiblingIndex());
    const Ref<BackdropStarField> field = object->AddComponent<BackdropStarField>();
    RectTransform& place = field->HostRect();
    place.SetAnchors(rect.AnchorMin(), rect.AnchorMax());
    // With pivot, size and offset at zero, slot positions count from the same anchors as the
    // positions of the star that is replaced.
    place.SetPivot(Vector2::Zero());
    place.SetSizeDelta(Vector2::Zero());
    place.SetAnchoredPosition(Vector2::Zero());

    // The picture grows with the star's side, from its pivot.
    const UiMesh& mesh = star.CurrentMesh();
    // The picture is kept per unit of side, so that one field can draw any size. A side of 40 with
    // vertices from -20 to 20 becomes -0.5 to 0.5, and a star of size 10 is then drawn 10 wide.
    // The minimum of 1 avoids a division by zero.
    const float side = std::max(rect.SizeDelta().x, 1.0f);
    if (!mesh.vertices.empty()) {
        // Starts at the first vertex, as an empty rectangle would pull the origin into the union.
        Rect picture =
            Rect::FromMinMax(mesh.vertices.front().position.XY(), mesh.vertices.front().position.XY());
        for (const UiVertex& vertex : mesh.vertices) {
            picture = picture.Union(Rect::FromMinMax(vertex.position.XY(), vertex.position.XY()));
        }
        field->_unitPicture = {picture.x / side, picture.y / side, picture.width / side,
                               picture.height / side};
        field->_color = mesh.vertices.front().color;
    }
    field->_texture = star.MainTexture();
    star.SetEnabled(false);

    MovingSprites& sprites = field->_sprites;
    sprites.Resize(stars);
    MovingSprites::Motion& motion = sprites.motion;
    motion.sizeOverLife.fill(1.0f);
    motion.colorOverLife.fill(Vector4{1, 1, 1, 1});
    motion.showing = stars;
    // The stars cross the whole backdrop, and rest a little beyond its edges.
    constexpr float EVERYWHERE = 1e6f;
    motion.bounds = {Vector3::Zero(), Vector3::One() * EVERYWHERE};
    return field;
}

// A field has one texture, colour, parent and set of anchors, so a star must match them all to
// join. On true its image is already switched off, and the caller only has to give it a slot; on
// false the star is untouched.
bool BackdropStarField::Takes(Image& star) const {
    const RectTransform& rect = *star.GetRectTransform();
    const UiMesh& mesh = star.CurrentMesh();
    const bool isAlike = star.MainTexture() == _texture && !mesh.vertices.empty() &&
                         mesh.vertices.front().color == _color &&
                         rect.AnchorMin() == HostRect().AnchorMin() &&
                         rect.AnchorMax() == HostRect().AnchorMax() && rect.Parent() == HostRect().Parent();
    if (isAlike) {
        star.SetEnabled(false);
    }
    return isAlike;
}

void BackdropStarField::Place(size_t slot, Vector2 pivot, float size, Vector2 velocity) {
    // A star flies, or rests, until it is placed again.
    constexpr float UNTIL_PLACED_AGAIN_S = 1e9f;
    _sprites.Set(slot, {.position = Vector3(pivot + _unitPicture.Center() * size),
                        .bornS = _clockS,
                        .velocity = Vector3(velocity),
                        .lifetimeS = UNTIL_PLACED_AGAIN_S,
                        .color = _color,
                        .size = _unitPicture.width * size});
    // The frame that changes a flight shows every star as it stands.
    _sprites.motion.nowS = _clockS;
}

// One beat of a sparkle: it stands still while the field's colour curve runs once over periodS.
// The start must be on the same clock that the field is set to, or the beat is drawn at the wrong
// phase.
void BackdropStarField::Beat(size_t slot, Vector2 pivot, float size, float fromS, float periodS) {
    _sprites.Set(slot, {.position = Vector3(pivot + _unitPicture.Center() * size),
                        .bornS = fromS,
                        .lifetimeS = periodS,
                        .color = _color,
                        .size = _unitPicture.width * size});
    _sprites.motion.nowS = _clockS;
}

// Fills one sine turn, with the first and last samples alike so that beats join without a jump.
// Between 0.2 and 1 the alpha starts at 0.6, peaks at 1 after a quarter and falls to 0.2 after
// three quarters. The curve belongs to the whole field, so the last call sets it for every slot.
void BackdropStarField::TwinkleBetween(float minAlpha, float maxAlpha) {
    std::array<Vector4, MovingSprites::LIFE_SAMPLES>& alphas = _sprites.motion.colorOverLife;
    for (size_t sample = 0; sample < alphas.size(); ++sample) {
        const float turn = static_cast<float>(sample) / static_cast<float>(alphas.size() - 1);
        const float wave = (std::sin(turn * 2.0f * std::numbers::pi_v<float>) + 1.0f) * 0.5f;
        alphas[sample] = {1, 1, 1, Math::Lerp(minAlpha, maxAlpha, wave)};
    }
}

void BackdropStarField::Advance(float seconds) {
    SetClock(_clockS + seconds);
}

// The clock moves on at each call, but the sprites are posed only POSES_A_SECOND times a second.
// Place and Beat pose them at once, so a change never waits for the next pose.
void BackdropStarField::SetClock(float seconds) {
    _clockS = seconds;
    if (Time::IsTickOf(POSES_A_SECOND)) {
        _sprites.motion.nowS = _clockS;
    }
}

void BackdropStarField::Draw(DrawList& list, const Matrix4& toCanvas, Color tint) {
    list.AddSprites(_sprites, toCanvas, tint, _texture);
}

void BackdropStar::ShowIn(const Ref<BackdropStarField>& field, size_t slot) {
    _field = field;
    _slot = slot;
}

// Without a field nothing is shown here, though the star goes on tracking its flight.
void BackdropStar::Show(Vector2 from, Vector2 velocity) const {
    if (_field) {
        _field->Place(_slot, from, _size, velocity);
    }
}

void BackdropStar::Initialize() {
    _canvasReferenceResolution = CanvasSizeAbove(*this);
    // Keeps the crossing time alike on any canvas: one 1200 high with a reference of 1000 gives
    // 1.2 times the speed.
    _speedScale = _canvasReferenceResolution.y / ScalerAbove(*this)->ReferenceResolution().y;
    _slope = std::tan(_angle * Math::DEG_TO_RAD);
    // Drawn before Reinitialize, which checks whether the star rests first or flies at once.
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
    // The field moves the sprite by itself; this follows the same flight only to notice when it
    // ends. The height comes from the line, not from adding steps, so the star cannot drift off
    // its slope.
    const float x = _position.x + _speed * Chronos::DeltaTimeS();
    const float y = _slope * x + _yIntercept;
    _position = {x, y};
    if (x >= _canvasReferenceResolution.x || y >= _canvasReferenceResolution.y) {
        ResetDelayTimer();
        // A velocity of zero parks the sprite beyond the edge; otherwise it would fly on during
        // the rest.
        Show(_position, Vector2::Zero());
    }
}

void BackdropStar::Reinitialize() {
    _size = Between(*this, _sizeMin, _sizeMax);
    _speed = DrawSpeed() * _speedScale;
    // From so far left that a star can still cross the top left corner.
    const float startX = Between(*this, -_canvasReferenceResolution.y / _slope, _canvasReferenceResolution.x);
    // Makes the line cross the bottom edge one star size to the right of the start: a slope of
    // 0.5, a size of 20 and a start at 100 give -60, so the height is -10 at 100 and 0 at 120.
    _yIntercept = -(_slope * (_size + startX));
    _position = {startX, -_size};
    if (IsResting()) {
        Show(_position, Vector2::Zero());
    } else {
        // It climbs from the next frame on, along its line, which starts lower still below the edge.
        Show({startX, _slope * startX + _yIntercept}, Vector2{1.0f, _slope} * _speed);
    }
}

void BackdropCloud::Initialize() {
    _rectTransform = GetComponent<RectTransform>();
    _startX = -_rectTransform->Width();
    _canvasResolution = CanvasSizeAbove(*this);
    _speed = DrawSpeed();
    // Anchored to the left edge, so that x can be compared with the canvas width in TickUpdate.
    // The vertical anchors stay as they were.
    _rectTransform->SetAnchors({0.0f, _rectTransform->AnchorMin().y}, {0.0f, _rectTransform->AnchorMax().y});
}

// A cloud past the right edge waits there for its rest, then jumps back to the left with a new
// speed. Its height never changes.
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

// Also called after every fall, to hide the star, move it to a new spot in the container and start
// the next rest.
void BackdropShootingStar::Initialize() {
    ResetDelayTimer();
    _timer = 0.0f;
    _star->SetAlpha(0.0f);
    _star->GetComponent<RectTransform>()->SetAnchoredPosition(
        {Between(*this, 0.0f, _spawnContainer->Width()), Between(*this, 0.0f, _spawnContainer->Height())});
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
    // Time ends the fall, not the canvas edge.
    if (_timer > STAR_FALL_DURATION) {
        Initialize();
    }
}

// The alpha range goes to the whole field, so sparkles that share one should have the same range.
void BackdropSparkle::ShowIn(const Ref<BackdropStarField>& field, size_t slot) {
    _field = field;
    _slot = slot;
    _field->TwinkleBetween(_minAlpha, _maxAlpha);
}

// With a field, the slot is written once per beat; without one, the tint is set every frame. A
// speed of zero also takes the second way, which avoids dividing by it and holds the alpha
// halfway.
void BackdropSparkle::TickUpdate() {
    const float clockS = Chronos::UnscaledEngineClockS();
    if (_field && _speed > 0.0f) {
        // A beat from one rise through the middle to the next.
        const float periodS = 2.0f * std::numbers::pi_v<float> / _speed;
        // At a speed of 2 a beat lasts about 3.14 s, so a clock of 10 s falls in beat 3, which
        // began at about 9.42 s.
        const auto beat = static_cast<int64_t>(std::floor(clockS / periodS));
        if (std::exchange(_beat, beat) != beat) {
            const RectTransform& rect = *_graphic->GetRectTransform();
            _field->Beat(_slot, rect.AnchoredPosition(), rect.SizeDelta().x,
                         static_cast<float>(beat) * periodS, periodS);
        }
        return;
    }
    // The same wave as in TwinkleBetween, so both ways of drawing twinkle alike.
    const float wave = (std::sin(clockS * _speed) + 1.0f) * 0.5f;
    _graphic->SetTintAlpha(Math::Lerp(_minAlpha, _maxAlpha, wave));
}

void BackdropSparkle::OnWake() {
    _graphic = GetComponent<Graphic>();
    // Drawn once and kept, as the beat number in TickUpdate only makes sense at a constant speed.
    _speed = Between(*this, _speedRangeMin, _speedRangeMax);
}

}  // namespace Taviolo
