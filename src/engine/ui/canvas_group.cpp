/*
 * Combines the fading and input switches of nested groups, and has the controls below refresh when
 * the interactable switch changes for them. EffectOn climbs to the topmost transform first and
 * folds in each enabled group on the way back down.
 */
#include "engine/ui/canvas_group.h"

#include "engine/ui/selectable.h"

namespace Engine {

REGISTER_TYPE(CanvasGroup);

CanvasGroup::Effect CanvasGroup::EffectOn(const Transform& transform) {
    const Ref<Transform> parent = transform.Parent();
    Effect effect = parent ? EffectOn(*parent) : Effect{};
    const auto* rect = dynamic_cast<const RectTransform*>(&transform);
    if (const CanvasGroup* group = rect != nullptr ? IfEnabled(rect->Parts().canvasGroup) : nullptr) {
        // Alphas multiply, so 0.5 inside 0.5 gives 0.25, while a single false flag holds for
        // everything below it.
        effect.alpha *= group->_alpha;
        effect.isInteractable &= group->_interactable;
        effect.blocksRaycasts &= group->_blocksRaycasts;
    }
    return effect;
}

void CanvasGroup::SetAlpha(float alpha) {
    if (Change(_alpha, Math::Clamp01(alpha))) {
        HostRect().MarkTreeChanged();
    }
}

void CanvasGroup::SetInteractable(bool interactable) {
    if (Change(_interactable, interactable)) {
        RefreshControls();
    }
}

void CanvasGroup::OnAttached() {
    UiComponent::OnAttached();
    HostRect().Parts().canvasGroup = this;
}

void CanvasGroup::OnEnable() {
    // An interactable group leaves its controls as they are, so enabling or disabling it needs no
    // refresh.
    if (!_interactable) {
        RefreshControls();
    }
}

void CanvasGroup::OnDisable() {
    if (!_interactable) {
        RefreshControls();
    }
}

void CanvasGroup::RefreshControls() {
    // Taken out while in use: a control's refresh may refresh this group again.
    std::vector<Ref<Selectable>> controls = std::move(_spareControls);
    Host().GetComponentsInChildren<Selectable>(controls);
    for (const Ref<Selectable>& control : controls) {
        if (control) {
            control->RefreshState();
        }
    }
    // Clearing drops the references but keeps the capacity, so the spare list keeps no control
    // alive.
    controls.clear();
    _spareControls = std::move(controls);
}

}  // namespace Engine
