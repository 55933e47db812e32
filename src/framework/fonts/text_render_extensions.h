#pragma once

#include "engine/text/font.h"
#include "engine/ui/text_graphic.h"
#include "framework/tessark.h"

namespace Tessark::UI::TextRenderExtensions {

/// Changes only the font: outline, shadow and the like belong to the label and stay.
inline void SwapFont(const Ref<TextGraphic>& label, const Ref<Font>& newFont) {
    if (label && newFont) {
        label->SetFont(newFont);
    }
}

}  // namespace Tessark::UI::TextRenderExtensions
