#pragma once

#include <optional>

#include "engine/ui/toggle.h"
#include "framework/controls/disabled_label_color.h"
#include "framework/controls/label.h"

namespace Tessark::UI {

/// A toggle whose label turns grey while it is disabled.
class LabelToggle : public Toggle {
public:
    const Ref<Label>& GetLabel() const { return _label; }

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    SERIALIZED(Ref<Label>, _label);
    SERIALIZED(Color, _disabledLabelColor, DISABLED_LABEL_COLOR);
    SERIALIZED(std::optional<Color>, _defaultLabelColor);
};

}  // namespace Tessark::UI
