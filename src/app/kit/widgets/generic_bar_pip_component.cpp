/*
 * Rebuilds a bar's marks when their number is set, then lays them out again whenever the bar has
 * moved, since the snap to whole pixels depends on where it stands.
 */
#include "app/kit/widgets/generic_bar_pip_component.h"

#include <cmath>

namespace Taviolo {

REGISTER_TYPE(GenericBarPipComponent);

void GenericBarPipComponent::SetPipSize(uint32_t totalPips) {
    // The first mark must be the parent's first child, as this destroys from the back until one is
    // left.
    while (_pipParent->ChildCount() > 1) {
        _pipParent->Children().back()->GetSceneObject()->DestroyNow();
    }
    _pips.clear();
    // 3 marks give a step of 0.25 and stand at 0.25, 0.5 and 0.75, leaving four equal parts.
    const float step = 1.0f / (static_cast<float>(totalPips) + 1.0f);
    AddPip(_pipItem, step);
    for (uint32_t index = 1; index < totalPips; ++index) {
        AddPip(_pipItem->Clone(_pipParent), static_cast<float>(index + 1) * step);
    }
    SetEnabled(true);
}

void GenericBarPipComponent::OnUpdate() {
    if (_pips.empty()) {
        SetEnabled(false);
    }
    if (const Vector3 position = GetTransform()->Position(); position != _lastPosition) {
        _lastPosition = position;
        std::ranges::for_each(_pips, &LayOut);
    }
}

void GenericBarPipComponent::AddPip(const Ref<SceneObject>& object, float anchor) {
    object->SetActive(true);
    LayOut(_pips.emplace_back(PipInfo{object->GetComponent<RectTransform>(), anchor}));
}

void GenericBarPipComponent::LayOut(const PipInfo& pip) {
    RectTransform& rect = *pip.Transform;
    rect.SetAnchors({pip.Anchor, 0.0f}, {pip.Anchor, 1.0f});
    const float scale = rect.WorldScale().x;
    if (scale == 0.0f) {
        return;
    }
    const float halfWidth = 0.5f / scale;
    rect.SetOffsets({-halfWidth, 0.0f}, {halfWidth, 0.0f});
    const float left = rect.WorldCorners().front().x;
    // At scale 2 with the left edge at 10.6, the snap is -0.3 local units, which brings the edge
    // to 10.
    const float snap = (std::floor(left) - left) / scale;
    rect.SetOffsets({snap - halfWidth, 0.0f}, {snap + halfWidth, 0.0f});
}

}  // namespace Taviolo
