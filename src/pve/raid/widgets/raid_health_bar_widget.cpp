/*
 * Draws the remaining health as a fill amount and marks the stage borders with dividers cloned
 * from a hidden template.
 */
#include "pve/raid/widgets/raid_health_bar_widget.h"

namespace Taviolo {

REGISTER_TYPE(RaidHealthBarWidget);

void RaidHealthBarWidget::Initialize(const Ref<WidgetDependencyContainer>&) {
    _dividerTemplate->SetActive(false);
}

void RaidHealthBarWidget::SetData(float health, int segments, bool drawDividers) {
    _fill->SetFillAmount(health);
    if (drawDividers) {
        SetNumDividers(segments - 1);
    }
}

void RaidHealthBarWidget::SetNumDividers(int count) {
    // The pool only grows; surplus dividers are hidden below and used again later.
    while (std::ssize(_dividers) < count) {
        _dividers.push_back(_dividerTemplate->Clone(_dividerTemplate->GetTransform()->Parent()));
    }
    for (int index = 0; index < std::ssize(_dividers); ++index) {
        _dividers[index]->SetActive(index < count);
        if (index < count) {
            // Four segments need three dividers, at 1/4, 2/4 and 3/4 of the width.
            const float anchor = static_cast<float>(index + 1) / static_cast<float>(count + 1);
            _dividers[index]->GetComponent<RectTransform>()->SetAnchors({anchor, 0.0f}, {anchor, 1.0f});
        }
    }
}

}  // namespace Taviolo
