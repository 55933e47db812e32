/*
 * Converts points between the world, the viewport and the screen, and gives the matrices that draw
 * the same view. Both are built from EffectiveFieldOfView, Aspect and LensShift, so a change to
 * one side must be matched in the other or points no longer land where they are drawn. Enabled
 * cameras stand in a shared list in the order of their enabling, and Main takes the first with its
 * tag.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/instance_list.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

constexpr float MIN_FIELD_OF_VIEW = 0.01f;
constexpr float MAX_FIELD_OF_VIEW = 179;
constexpr Vector2 VIEWPORT_CENTER{0.5f, 0.5f};

// The height of the part of the sensor, or around it, that a picture of that shape shows.
float GateHeight(const PhysicalLens& lens, float aspect) {
    // A sensor of 36 by 24 under a 16:9 picture gives 36 / 1.778 = 20.25 here. Horizontal and Fill
    // then return 20.25, Vertical and Overscan 24.
    const float heightAtFullWidth = lens.SensorSize.x / aspect;
    switch (lens.Fit) {
        case PhysicalLens::GateFit::Horizontal:
            return heightAtFullWidth;
        case PhysicalLens::GateFit::Fill:
            return std::min(heightAtFullWidth, lens.SensorSize.y);
        case PhysicalLens::GateFit::Overscan:
            return std::max(heightAtFullWidth, lens.SensorSize.y);
        default:
            return lens.SensorSize.y;
    }
}

}  // namespace

REGISTER_TYPE(Camera);

Ref<Camera> Camera::Main() {
    const auto found = std::ranges::find_if(All(), [](Camera* it) { return it->Host().Tag() == MAIN_TAG; });
    return found != All().end() ? *found : nullptr;
}

const std::vector<Camera*>& Camera::All() {
    return InstanceList<Camera>();
}

void Camera::OnEnable() {
    InstanceList<Camera>().push_back(this);
}

void Camera::OnDisable() {
    std::erase(InstanceList<Camera>(), this);
}

void Camera::SetTargetTexture(Ref<RenderTexture> texture) {
    _targetTexture = std::move(texture);
    if (_targetTexture) {
        _targetTexture->Create();
    }
}

Vector2 Camera::PixelSize() const {
    return _targetTexture ? Vector2(_targetTexture->Width(), _targetTexture->Height()) : Screen::Size();
}

float Camera::Aspect() const {
    const Vector2 size = PixelSize();
    return size.x / size.y;
}

// With that height of 20.25 and a focal length of 50, the angle is 2 * atan(10.125 / 50), about
// 22.9 degrees. The clamp also catches a focal length of 0, which would give 180 and a tangent
// without bound.
float Camera::EffectiveFieldOfView() const {
    const float degrees =
        Lens.IsUsed ? 2 * std::atan2(GateHeight(Lens, Aspect()) / 2, Lens.FocalLength) * Math::RAD_TO_DEG
                    : FieldOfView;
    return Math::Clamp(degrees, MIN_FIELD_OF_VIEW, MAX_FIELD_OF_VIEW);
}

Matrix4 Camera::WorldToView() const {
    const Ref<Transform> transform = GetTransform();
    // The move comes first and the turn second, as the right factor applies first. The object's
    // scale is left out.
    return Matrix4::Rotate(transform->Rotation().Inverse()) * Matrix4::Translate(-transform->Position());
}

Matrix4 Camera::Projection() const {
    if (Orthographic) {
        // An orthographic view is as large at every distance, so the 0 has no effect.
        const Vector2 half = HalfExtentsAt(0);
        return Matrix4::Orthographic(-half.x, half.x, -half.y, half.y, NearClip, FarClip);
    }
    // Clip space is 2 wide, hence the factor: a shift of 0.1 moves the picture by 0.2 there, which
    // is the 0.1 that WorldToViewportPoint subtracts.
    return Matrix4::Translate(Vector3(LensShift() * -2)) *
           Matrix4::Perspective(EffectiveFieldOfView(), Aspect(), NearClip, FarClip);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return WorldToViewportPoint(world) * Vector3(PixelSize(), 1);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 view = WorldToView().MultiplyPoint(world);
    const Vector2 size = HalfExtentsAt(view.z) * 2;
    // In perspective, a point level with the camera has no place in the picture. It gets the
    // centre, which avoids a division by zero.
    if (size.y == 0) {
        return Vector3(VIEWPORT_CENTER, view.z);
    }
    return Vector3(Vector2{view.x / size.x, view.y / size.y} + VIEWPORT_CENTER - LensShift(), view.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 size = PixelSize();
    return ViewportToWorldPoint({screen.x / size.x, screen.y / size.y, screen.z});
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // Undoes WorldToViewportPoint: at distance 10 with a 90 degree field of view the half height
    // is 10, so a viewport y of 0.75 gives 0.25 * 10 * 2 = 5 above the axis.
    const Vector2 across = (viewport.XY() - VIEWPORT_CENTER + LensShift()) * HalfExtentsAt(viewport.z) * 2;
    const Ref<Transform> transform = GetTransform();
    return transform->Position() + transform->Rotation() * Vector3(across, viewport.z);
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Vector3 origin = ScreenToWorldPoint(Vector3(screen, NearClip));
    // Taking a second point on the far plane serves both projections: rays spread in perspective
    // and run parallel in orthographic. The two clip distances must differ for there to be a
    // direction.
    return {origin, (ScreenToWorldPoint(Vector3(screen, FarClip)) - origin).Normalized()};
}

Vector2 Camera::HalfExtentsAt(float distance) const {
    const float halfHeight =
        Orthographic ? OrthographicSize : distance * std::tan(EffectiveFieldOfView() / 2 * Math::DEG_TO_RAD);
    return {halfHeight * Aspect(), halfHeight};
}

Vector2 Camera::LensShift() const {
    return Lens.IsUsed && !Orthographic ? Lens.Shift : Vector2::Zero();
}

}  // namespace Engine
