#include "app/kit/components/linez.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace Taviolo {

REGISTER_TYPE(Linez);

void Linez::Draw(const auto& pointAt) {
    std::vector<Vector3>& positions = _lineRenderer->Positions;
    positions.resize(std::max(_sectionCount, 2));
    // The last point lies on the target, which is read back from it in the next frame.
    const float last = static_cast<float>(positions.size() - 1);
    for (size_t index = 0; index < positions.size(); ++index) {
        const float t = static_cast<float>(index) / last;
        positions[index] = pointAt(t, 1.0f - t);
    }
}

void Linez::DrawQuadraticBezierCurve(Vector3 p0, Vector3 p1, Vector3 p2) {
    Draw([&](float t, float u) { return u * u * p0 + 2.0f * t * u * p1 + t * t * p2; });
}

void Linez::DrawCubicBezierCurve(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    Draw([&](float t, float u) {
        return u * u * u * p0 + 3.0f * t * u * u * p1 + 3.0f * t * t * u * p2 + t * t * t * p3;
    });
}

void Linez::OnStart() {
    const Ref<Transform> parent = GetTransform()->Parent();
    _lineRenderer = GetComponent<LineRenderer>();
    _lineRenderer->UsesWorldSpace = true;
    _lineRenderer->Positions.assign(2, (parent ? parent : GetTransform())->Position());
}

void Linez::OnLateUpdate() {
    const Vector3 source = At(_lineRenderer->Positions, 0);
    const Vector3 target = _lineRenderer->Positions.back();
    _degrees = Math::Repeat(_degrees + _rotationSpeed * Time::FixedDeltaS(), 360.0f);
    const auto magnet = [&](float share, Vector3 axis) {
        return Lerp(source, target, share) +
               Quaternion::AngleAxis(_degrees, axis) * Vector3::Right() * _strength;
    };
    if (_singleInfluence) {
        DrawQuadraticBezierCurve(source, magnet(0.5f, Vector3::Back()), target);
    } else {
        DrawCubicBezierCurve(source, magnet(0.25f, Vector3::Back()), magnet(0.75f, Vector3::Forward()),
                             target);
    }
}

}  // namespace Taviolo
