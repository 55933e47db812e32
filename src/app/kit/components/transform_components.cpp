// Components by which a template holds, moves or turns an object. Only templates name them.

#include <cmath>

#include "engine/animation/curve.h"
#include "engine/core/lists.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Holds its object in place, whatever its parents do.
class StaticTransform final : public Component {
    enum class RelativeSpace { World, Local };

    void OnLateUpdate() override {
        Transform& transform = *GetTransform();
        if (_staticPosition) {
            _positionSpace == RelativeSpace::World ? transform.SetPosition(_worldPosition)
                                                   : transform.SetLocalPosition(_worldPosition);
        }
        if (_staticRotation) {
            _rotationSpace == RelativeSpace::World ? transform.SetEulerAngles(_worldRotation)
                                                   : transform.SetLocalEulerAngles(_worldRotation);
        }
    }

    SERIALIZED(bool, _staticPosition);
    SERIALIZED(RelativeSpace, _positionSpace);
    SERIALIZED(Vector3, _worldPosition);
    SERIALIZED(bool, _staticRotation);
    SERIALIZED(RelativeSpace, _rotationSpace);
    SERIALIZED(Vector3, _worldRotation);
};
REGISTER_TYPE(StaticTransform);

/// Holds its object at one height in the world.
class StaticTransformYAxis final : public Component {
    void OnLateUpdate() override {
        const Vector3 position = GetTransform()->Position();
        GetTransform()->SetPosition({position.x, _yPosition, position.z});
    }

    SERIALIZED(float, _yPosition);
};
REGISTER_TYPE(StaticTransformYAxis);

/// Floats up and down around its starting height.
class BobOnYAxis final : public Component {
    void OnWake() override { _initialYPosition = GetTransform()->LocalPosition().y; }

    void OnFixedStep() override {
        const float phase = Math::PingPong(Time::NowS() * _speedMetersPerSecond + 2.0f * _phaseOffset, 1.0f);
        Vector3 position = GetTransform()->LocalPosition();
        position.y = _initialYPosition + Math::SmoothStep(-0.5f, 0.5f, phase) * _movementRangeInUnits;
        GetTransform()->SetLocalPosition(position);
    }

    SERIALIZED(float, _speedMetersPerSecond, 1.0f);
    SERIALIZED(float, _phaseOffset);
    SERIALIZED(float, _movementRangeInUnits, 1.0f);
    float _initialYPosition = 0.0f;
};
REGISTER_TYPE(BobOnYAxis);

/// Swings to and fro about the y axis.
class SwingOverTime final : public Component {
    void OnFixedStep() override {
        const float degrees = _rotationAngle * std::sin(Time::NowS() * _rotationSpeed) + _startOffset;
        GetTransform()->SetLocalEulerAngles({0.0f, degrees, 0.0f});
    }

    SERIALIZED(float, _rotationSpeed);
    SERIALIZED(float, _rotationAngle);
    SERIALIZED(float, _startOffset);
};
REGISTER_TYPE(SwingOverTime);

/// Turns about the world's up axis, in degrees a second.
class RotateOverTime final : public Component {
    void OnFixedStep() override {
        const Quaternion turn = Quaternion::AngleAxis(_rotationSpeed * Time::FixedDeltaS(), Vector3::Up());
        GetTransform()->SetRotation((turn * GetTransform()->Rotation()).Normalized());
    }

    SERIALIZED(float, _rotationSpeed);
};
REGISTER_TYPE(RotateOverTime);

/// Turns by three curves of the game's time, in degrees a frame.
class RotationOverLife final : public Component {
    void OnUpdate() override {
        const float now = Time::NowS();
        GetTransform()->Rotate(
            {_rotCurveX.Evaluate(now), _rotCurveY.Evaluate(now), _rotCurveZ.Evaluate(now)});
    }

    SERIALIZED(Curve, _rotCurveX);
    SERIALIZED(Curve, _rotCurveY);
    SERIALIZED(Curve, _rotCurveZ);
};
REGISTER_TYPE(RotationOverLife);

/// Faces the main camera.
class BillboardLookAt final : public Component {
    void OnStart() override { _mainCamera = Camera::Main(); }

    void OnUpdate() override {
        if (!_mainCamera) {
            return;
        }
        GetTransform()->LookAt(_mainCamera->GetTransform()->Position(), _mainCamera->GetTransform()->Up());
        GetTransform()->Rotate(_finalLocalRotationOffset);
    }

    SERIALIZED(Vector3, _finalLocalRotationOffset);
    Ref<Camera> _mainCamera;
};
REGISTER_TYPE(BillboardLookAt);

/// Marks an object that is meant to face the camera.
class LookAtCamConfig final : public Component {};
REGISTER_TYPE(LookAtCamConfig);

/// Has its object's camera draw over the main camera's picture: before the other overlays, or after them.
class OverlayCamera final : public Component {
    void OnEnable() override {
        const Ref<Camera> camera = GetComponent<Camera>();
        camera->IsOverlay = true;
        if (const Ref<Camera> main = Camera::Main()) {
            main->Stack.insert(_isBackgroundCamera ? main->Stack.begin() : main->Stack.end(), camera);
        }
    }

    void OnDisable() override {
        if (const Ref<Camera> main = Camera::Main()) {
            Lists::Remove(main->Stack, GetComponent<Camera>());
        }
    }

    SERIALIZED(bool, _isBackgroundCamera);
};
REGISTER_TYPE(OverlayCamera);

}  // namespace Taviolo
