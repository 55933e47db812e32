#pragma once

#include <optional>

#include "framework/controls/disabled_label_color.h"
#include "framework/controls/interactable_override_button.h"
#include "framework/controls/label.h"

namespace Tessark::UI {

/// A button whose label turns grey while it is disabled.
class LabelButton : public InteractableOverrideButton {
public:
    const Ref<Label>& GetLabel() const { return _label; }
    std::vector<Ref<Graphic>> Captions() const override;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    SERIALIZED(Ref<Label>, _label);
    SERIALIZED(Color, _disabledLabelColor, DISABLED_LABEL_COLOR);
    /// Serialized so that the clone of a disabled button does not take the grey for its own colour.
    SERIALIZED(std::optional<Color>, _defaultLabelColor);
};

}  // namespace Tessark::UI
