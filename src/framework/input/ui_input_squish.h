#pragma once

#include "engine/scene/component.h"
#include "engine/ui/event_handlers.h"
#include "framework/tessark.h"

namespace Tessark {

/// The elastic change of scale by which a button, a tab or a list item answers a press.
class UiInputSquish final : public Component,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerEnterHandler,
                            public IPointerExitHandler {
public:
    static constexpr float PRESSED_SCALE_UP_FACTOR = 1.15f;
    static constexpr float PRESSED_SCALE_DOWN_FACTOR = 0.85f;
    static constexpr float SELECTED_SCALE = 1.075f;
    static constexpr float DURATION = 0.25f;

    /// Unless `immediate`, the caller hands the squish to the `UiInputReactController`.
    void SetSelected(bool selected, bool immediate);

    /// Scales another transform, or with null its own again.
    void SetOverrideTransform(const Ref<Transform>& transform);

    /// Jumps to the end of the squish.
    void ResetState();
    void TickUpdate();
    bool IsInactive() const { return !_isPressed && _timer >= DURATION; }

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ChooseTransform();
    void EaseScale();

    SERIALIZED(bool, _scaleDown);
    SERIALIZED(bool, _overridePressScale);
    SERIALIZED(Vector3, _overridePressScaleValue, Vector3::One());
    SERIALIZED(bool, _overrideSelectedScale);
    SERIALIZED(Vector3, _overrideSelectedScaleValue, Vector3::One());
    SERIALIZED(bool, _overridePivot);
    SERIALIZED(Vector2, _overridePivotValue, 0.5f, 0.5f);
    SERIALIZED(bool, _overrideTransform);
    SERIALIZED_OPTIONAL(Ref<Transform>, _overrideTransformValue);
    SERIALIZED(bool, _3d);

    Ref<Transform> _transform;
    Vector3 _defaultScale = Vector3::One();
    Vector3 _selectedScale = Vector3::One();
    Vector3 _pressScale = Vector3::One();
    float _timer = DURATION;
    bool _isPressed = false;
    bool _isOver = false;
    bool _isSelected = false;
};

}  // namespace Tessark
