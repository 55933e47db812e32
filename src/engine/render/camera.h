#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/serialized.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace Engine {

class RenderTexture;

/// A lens described as a photographer would, in millimetres.
struct PhysicalLens {
    /// Which side of the sensor is matched to the picture when their shapes differ.
    enum class GateFit { Vertical, Horizontal, Fill, Overscan };

    /// While set, this lens gives the field of view.
    SERIALIZED(bool, IsUsed);
    SERIALIZED(float, FocalLength, 50);
    SERIALIZED(Vector2, SensorSize, 36, 24);
    /// In widths and heights of the picture.
    SERIALIZED(Vector2, Shift);
    SERIALIZED(GateFit, Fit, GateFit::Horizontal);
};

/// Looks along its object's forward direction and draws what it sees to the screen or to a texture. Screen
/// points are pixels from the bottom left, viewport points run from 0 to 1, and the z of both is the distance
/// in front of the camera.
class Camera final : public Component {
public:
    static constexpr const char* MAIN_TAG = "MainCamera";

    /// The first active camera whose object has MAIN_TAG, or null.
    static Ref<Camera> Main();
    static const std::vector<Camera*>& All();

    const Ref<RenderTexture>& TargetTexture() const { return _targetTexture; }
    void SetTargetTexture(Ref<RenderTexture> texture);

    Vector2 PixelSize() const;
    float Aspect() const;
    /// FieldOfView, or that of the physical lens while it is used.
    float EffectiveFieldOfView() const;

    Matrix4 WorldToView() const;
    Matrix4 Projection() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    /// Starts on the near plane.
    Ray ScreenPointToRay(Vector2 screen) const;

    /// Vertical, in degrees.
    SERIALIZED(float, FieldOfView, 60);
    SERIALIZED(float, NearClip, 0.3f);
    SERIALIZED(float, FarClip, 1000);
    SERIALIZED(bool, Orthographic);
    /// Half the height of what an orthographic camera sees.
    SERIALIZED(float, OrthographicSize, 5);
    SERIALIZED(PhysicalLens, Lens);
    /// Shows where nothing is drawn; on the screen the scene's sky takes its place, if it has one.
    SERIALIZED(Color, BackgroundColor, 0, 0, 0, 0);
    /// Without this, the camera draws over the picture of those before it.
    SERIALIZED(bool, ClearsColor, true);
    SERIALIZED(LayerMask, CullingMask);
    /// Lower depths are drawn first.
    SERIALIZED(float, Depth);
    /// An overlay draws only as a part of another camera's Stack: over its picture, in the list's order.
    SERIALIZED(bool, IsOverlay);
    SERIALIZED_OPTIONAL(std::vector<Ref<Camera>>, Stack);
    /// A held camera, with its stack, draws nothing, while it keeps its place for whatever asks where a point
    /// of the world stands on the screen: a still of what it showed stands in for it.
    bool IsHeld = false;

private:
    void OnEnable() override;
    void OnDisable() override;

    Vector2 HalfExtentsAt(float distance) const;
    Vector2 LensShift() const;

    SERIALIZED_OPTIONAL(Ref<RenderTexture>, _targetTexture);
};

}  // namespace Engine
