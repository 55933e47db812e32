#pragma once

#include <cstdint>
#include <optional>

#include "engine/ui/raw_image.h"
#include "framework/controls/disabled_label_color.h"
#include "framework/controls/interactable_override_button.h"
#include "framework/controls/label.h"
#include "framework/text/number_format_util.h"

namespace Engine {
class Image;
}

namespace Tessark::UI {

/// A button with a text, an amount and the icon of what it costs. The cost label is anchored to the right
/// edge.
class CostButton : public InteractableOverrideButton {
public:
    static constexpr uint64_t INVALID_COST_ID = 0;

    uint64_t CostItemId = INVALID_COST_ID;
    uint64_t CostAmount = 0;

    const Ref<Label>& GetLabel() const { return _label; }
    const Ref<Label>& CostLabel() const { return _costLabel; }
    const Ref<RawImage>& CostImage() const { return _costImage; }

    void SetText(std::string_view text);

    /// A cost of 0 is not shown. The icon is the caller's to load.
    void SetCost(uint64_t cost, uint64_t costItemId);
    void SetAbbreviatedCost(uint64_t cost, uint64_t costItemId, AbbreviationLevel abbreviationLevel);
    void DisableCost();

    std::vector<Ref<Graphic>> Captions() const override;
    void ShowCaptions(bool show) override;
    void OnRectResized() override;

protected:
    void OnEnable() override;
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    void ShowCost(uint64_t cost, uint64_t costItemId);
    void ShowCostParts(bool show);
    void UpdateLayout();
    void PlaceCostLabel(float rightInset);

    SERIALIZED(bool, _ignoreAutoLayout);
    SERIALIZED(bool, _ignoreLabelAutoLayout);
    SERIALIZED(Ref<Label>, _label);
    SERIALIZED(Ref<Label>, _costLabel);
    SERIALIZED(Ref<RawImage>, _costImage);
    SERIALIZED_OPTIONAL(Ref<Image>, _iconImage);
    SERIALIZED(Color, _disabledLabelColor, DISABLED_LABEL_COLOR);
    SERIALIZED(float, _buttonMargin, 40.0f);
    SERIALIZED(std::optional<Color>, _defaultLabelColor);

    bool _isFree = false;
};

}  // namespace Tessark::UI
