/*
 * Redraws a line in each late update as a Bezier curve between its own first and last positions.
 * The start creates the control points as scene objects and fetches the line renderer, on which
 * the later steps rely. Each frame then reads the ends back from the line, places the control
 * points and overwrites the positions, so that only a change to the first or the last one carries
 * over.
 */
#include "app/kit/components/linez.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace Taviolo {

REGISTER_TYPE(Linez);

void Linez::Draw(const auto& pointAt) {
    std::vector<Vector3>& positions = _lineRenderer->Positions;
    // At least two points, as `last` would otherwise be 0 and divide the index below.
    positions.resize(std::max(_sectionCount, 2));
    // The last point lies on the target, which is read back from it in the next frame.
    const float last = static_cast<float>(positions.size() - 1);
    for (size_t index = 0; index < positions.size(); ++index) {
        const float t = static_cast<float>(index) / last;
        positions[index] = pointAt(t, 1.0f - t);
    }
}

void Linez::DrawQuadraticBezierCurve(Vector3 p0, Vector3 p1, Vector3 p2) {
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so the curve's middle strays half as far as
    // its control point does.
    Draw([&](float t, float u) { return u * u * p0 + 2.0f * t * u * p1 + t * t * p2; });
}

void Linez::DrawCubicBezierCurve(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    Draw([&](float t, float u) {
        return u * u * u * p0 + 3.0f * t * u * u * p1 + 3.0f * t * t * u * p2 + t * t * t * p3;
    });
}

void Linez::OnStart() {
    const Ref<Transform> parent = GetTransform()->Parent();
    _magnetA = SceneObject::Create("magnetA", parent)->GetTransform();
    if (!_singleInfluence) {
        _magnetB = SceneObject::Create("magnetB", parent)->GetTransform();
    }
    _finalTarget = _startSource = (parent ? parent : GetTransform())->Position();
    _lineRenderer = GetComponent<LineRenderer>();
    _lineRenderer->UsesWorldSpace = true;
    std::vector<Vector3>& positions = _lineRenderer->Positions;
    // Makes sure that a first and a last position exist, as both are written here and read in each
    // frame.
    positions.resize(std::max<size_t>(positions.size(), 2));
    positions.front() = _startSource;
    positions.back() = _finalTarget;
}

void Linez::OnLateUpdate() {
    _startSource = At(_lineRenderer->Positions, 0);
    _finalTarget = _lineRenderer->Positions.back();
    const float degrees = _rotationSpeed * Time::FixedDeltaS();
    // Put back beside the line, then turned on from where it had turned to, and pushed out along its own x.
    const auto place = [&](const Ref<Transform>& magnet, float share, float turn) {
        // Starting again from the straight line drops the last frame's push, which would otherwise
        // add up.
        magnet->SetPosition(Lerp(_startSource, _finalTarget, share));
        magnet->Rotate({0.0f, 0.0f, turn});
        magnet->SetPosition(magnet->Position() + magnet->Right() * _strength);
        return magnet->Position();
    };
    // The second test covers `_singleInfluence` being switched off after the start, when no second
    // control point was created.
    if (_singleInfluence || !_magnetB) {
        DrawQuadraticBezierCurve(_startSource, place(_magnetA, 0.5f, -degrees), _finalTarget);
    } else {
        DrawCubicBezierCurve(_startSource, place(_magnetA, 0.25f, -degrees), place(_magnetB, 0.75f, degrees),
                             _finalTarget);
    }
}

}  // namespace Taviolo
