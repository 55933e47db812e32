/*
 * Copies a material's outline, shadow and glow settings over a look; a property the material lacks
 * leaves the look's own value in place.
 */
#include "engine/text/text_style.h"

#include "engine/render/material.h"

namespace Engine {

void TextLook::Apply(const Material& material) {
    const auto takeColor = [&material](PropertyKey key, Color& target) {
        if (material.HasProperty(key)) {
            target = material.GetColor(key);
        }
    };
    takeColor("_OutlineColor", outlineColor);
    takeColor("_UnderlayColor", shadowColor);
    takeColor("_GlowColor", glowColor);
    if (material.HasProperty("_OutlineWidth")) {
        outlineWidth = material.GetFloat("_OutlineWidth");
    }
}

}  // namespace Engine
