#include "player/widgets/rewards_box.h"

#include <algorithm>
#include <cmath>

namespace Taviolo {

REGISTER_TYPE(RewardsBox);

float RewardsBox::FittedWidth(float rowsWidth, float listRoom, float templateWidth, float minWidth) {
    const float least = std::min(minWidth, templateWidth);
    return std::clamp(rowsWidth + listRoom, least, templateWidth);
}

void RewardsBox::ShowAround(const Ref<WrappedScrollRect>& list, bool anyReward) {
    if (const auto box = list->GetComponentInParent<RewardsBox>(Search::IncludeInactive)) {
        box->GetSceneObject()->SetActive(anyReward);
    }
}

void RewardsBox::OnLateUpdate() {
    const Ref<RectTransform> box = GetRectTransform();
    if (!_list || !box) {
        return;
    }
    if (_templateWidth <= 0.0f) {
        _templateWidth = box->Size().x;
        _listRoom = _templateWidth - _list->Viewport()->Size().x;
    }
    // Rows are laid out only once the list knows how many it has. Their own length, not the content's: a list
    // that centres rows shorter than itself stretches its content to its whole width.
    const float rows = _list->DataCount() > 0 ? _list->WholeContentLength(Axis::Horizontal) : 0.0f;
    const float width = FittedWidth(rows, _listRoom, _templateWidth, _minWidth);
    if (std::abs(box->Size().x - width) > 0.5f) {
        box->SetWidth(width);
    }
}

}  // namespace Taviolo
