#pragma once

#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/text_graphic.h"
#include "framework/tessark.h"

namespace Tessark::UI::TextRenderExtensions {

/// Changes only the font: outline, shadow and the like belong to the label and stay.
inline void SwapFont(const Ref<TextGraphic>& label, const Ref<Font>& newFont) {
    if (label && newFont) {
        label->SetFont(newFont);
    }
}

/// Forgets the glyphs drawn so far, before a change of language fills the shared pages with another script.
/// Text on screen keeps its pages.
inline void ResetDynamicFontAtlasAssets() {
    GlyphAtlas::Instance().Clear();
}

}  // namespace Tessark::UI::TextRenderExtensions
