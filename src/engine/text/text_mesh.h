#pragma once

#include "engine/text/text_layout.h"

namespace Engine {

class PlacedText;

/// Turns placed glyphs into quads: first the shadow, the glow and the outline, then the letters on top.
void BuildTextMesh(const PlacedText& text, const TextLook& look, std::vector<TextMeshPart>& parts);

}  // namespace Engine
