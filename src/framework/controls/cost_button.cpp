/*
 * Shows a price beside a button's text and places both by hand. The two cost setters write the
 * number in their own format, then share ShowCost, which stores the amount, shows or hides the
 * price and lays the button out again. Layout also runs on enabling and on resizing, and it reads
 * which labels are active, so visibility has to be settled before it.
 */
#include "framework/controls/cost_button.h"

#include "engine/ui/image.h"
#include "engine/ui/size_fitter.h"
#include "framework/text/text_util.h"
#include "framework/util/engine_util.h"

namespace Tessark::UI {

REGISTER_TYPE(CostButton);

void CostButton::SetText(std::string_view text) {
    _label->SetText(text);
}

void CostButton::SetCost(uint64_t cost, uint64_t costItemId) {
    TextUtil::SetNumber(_costLabel, cost);
    ShowCost(cost, costItemId);
}

void CostButton::SetAbbreviatedCost(uint64_t cost, uint64_t costItemId, AbbreviationLevel abbreviationLevel) {
    TextUtil::SetAbbreviatedNumber(_costLabel, cost, abbreviationLevel);
    ShowCost(cost, costItemId);
}

void CostButton::DisableCost() {
    ShowCost(0, INVALID_COST_ID);
}

std::vector<Ref<Graphic>> CostButton::Captions() const {
    return {_label, _costLabel, _costImage};
}

void CostButton::ShowCaptions(bool show) {
    EngineUtil::SetActive(_label, show);
    // A free button keeps its price hidden when its captions come back.
    ShowCostParts(show && !_isFree);
}

void CostButton::OnEnable() {
    InteractableOverrideButton::OnEnable();
    UpdateLayout();
}

void CostButton::DoStateTransition(SelectionState state, bool instant) {
    InteractableOverrideButton::DoStateTransition(state, instant);
    ColorLabelFor(state, _label, _defaultLabelColor, _disabledLabelColor);
    ColorLabelFor(state, _costLabel, _defaultLabelColor, _disabledLabelColor);
    if (_iconImage) {
        _iconImage->SetColor(state == SelectionState::Disabled ? _disabledLabelColor : Color::White());
    }
}

void CostButton::OnRectResized() {
    InteractableOverrideButton::OnRectResized();
    // A resize while inactive can be skipped, because OnEnable lays the button out anyway.
    if (IsActiveAndEnabled()) {
        UpdateLayout();
    }
}

void CostButton::ShowCost(uint64_t cost, uint64_t costItemId) {
    CostItemId = costItemId;
    CostAmount = cost;
    _isFree = cost == 0;
    ShowCostParts(!_isFree);
    UpdateLayout();
}

void CostButton::ShowCostParts(bool show) {
    EngineUtil::SetActive(_costLabel, show);
    EngineUtil::SetActive(_costImage, show);
}

void CostButton::UpdateLayout() {
    if (_ignoreAutoLayout) {
        return;
    }
    // With a rect 300 wide, a margin of 40 and a cost 60 wide, 220 remain between the margins: the
    // text gets 160 from the left and the cost ends 40 from the right edge. If the text isn't
    // placed, the cost's inset is 40 + (220 - 60) / 2 = 120, which centres it.
    const float width = HostRect().Width() - 2 * _buttonMargin;
    const bool hasLabel = _label && _label->GetSceneObject()->IsActiveSelf() && !_label->IsEmpty();
    const bool hasCost = _costLabel && _costLabel->GetSceneObject()->IsActiveSelf();
    const float costWidth = hasCost ? _costLabel->PreferredWidth() : 0.0f;
    const bool placesLabel = hasLabel && !_ignoreLabelAutoLayout;

    if (hasCost) {
        PlaceCostLabel(placesLabel ? _buttonMargin : _buttonMargin + (width - costWidth) / 2);
    }
    if (placesLabel) {
        _label->GetRectTransform()->SetInsetAndSize(Edge::Left, _buttonMargin, width - costWidth);
        _label->SetAlignment(hasCost ? Alignment::MiddleLeft : Alignment::MiddleCenter);
    }
}

void CostButton::PlaceCostLabel(float rightInset) {
    // The fitter runs first, so that the label has the width of its new number when it is moved.
    if (const Ref<SizeFitter> fitter = _costLabel->GetComponent<SizeFitter>()) {
        fitter->SetLayout(Axis::Horizontal);
    }
    const Ref<RectTransform> rect = _costLabel->GetRectTransform();
    rect->SetAnchoredPosition({-rightInset, rect->AnchoredPosition().y});
}

}  // namespace Tessark::UI
