#pragma once

#include <optional>

#include "engine/ui/selectable.h"
#include "framework/controls/label.h"

namespace Tessark::UI {

/// The grey of a disabled control's label, unless its template chooses another: darker than the words of a
/// usable control on its dimmed face, so that it reads as out of use.
inline constexpr Color DISABLED_LABEL_COLOR{99 / 255.0f, 94 / 255.0f, 104 / 255.0f};

/// Gives a control's label the colour of its state. `defaultColor` is taken from the label the first time.
inline void ColorLabelFor(SelectionState state, const Ref<Label>& label, std::optional<Color>& defaultColor,
                          Color disabledColor) {
    if (!label) {
        return;
    }
    if (!defaultColor) {
        defaultColor = label->GetColor();
    }
    label->SetColor(state == SelectionState::Disabled ? disabledColor : *defaultColor);
}

}  // namespace Tessark::UI
