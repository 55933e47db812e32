#pragma once

#include "engine/ui/ui_component.h"

namespace Engine {

class Selectable;

/// Fades its object and all below it, and switches their input. Nested groups combine.
class CanvasGroup final : public UiComponent {
public:
    /// What the enabled groups at and above a transform come to.
    struct Effect {
        float alpha = 1.0f;
        bool isInteractable = true;
        bool blocksRaycasts = true;
    };

    static Effect EffectOn(const Transform& transform);

    /// From 0 to 1. What is faded out still takes input.
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);

    /// When false, the controls below act and look disabled.
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable);

    /// When false, the pointer passes through.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocksRaycasts) { _blocksRaycasts = blocksRaycasts; }

    void OnAttached() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshControls();

    SERIALIZED(float, _alpha, 1.0f);
    SERIALIZED(bool, _interactable, true);
    SERIALIZED(bool, _blocksRaycasts, true);
    // The list that the latest refresh filled, kept for the next one, since a list's rows switch their
    // input as they scroll in and out.
    std::vector<Ref<Selectable>> _spareControls;
};

}  // namespace Engine
