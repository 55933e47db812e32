#pragma once

#include "engine/animation/line_renderer.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Makes its object's line wobble between its first and last position, which others may move.
class Linez final : public Component {
public:
    void DrawQuadraticBezierCurve(Vector3 p0, Vector3 p1, Vector3 p2);
    void DrawCubicBezierCurve(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3);

private:
    void OnStart() override;
    void OnLateUpdate() override;
    void Draw(const auto& pointAt);

    SERIALIZED(int, _sectionCount, 40);
    /// In degrees a second.
    SERIALIZED(float, _rotationSpeed, 40.0f);
    /// How far from the straight line the control points circle.
    SERIALIZED(float, _strength, 1.0f);
    /// One control point in place of two.
    SERIALIZED(bool, _singleInfluence);

    /// The ends as the line stood at the start of this frame.
    Vector3 _finalTarget;
    Vector3 _startSource;
    Ref<LineRenderer> _lineRenderer;
    /// The control points, beside the line under its parent, each turning about its own z axis.
    Ref<Transform> _magnetA;
    Ref<Transform> _magnetB;
};

}  // namespace Taviolo
