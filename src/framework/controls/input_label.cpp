/*
 * Gives a text field and its placeholder the primary font before the base class wakes.
 */
#include "framework/controls/input_label.h"

#include "framework/fonts/font_manager.h"
#include "framework/fonts/text_render_extensions.h"

namespace Tessark::UI {

REGISTER_TYPE(InputLabel);

void InputLabel::ValidateFont() {
    const Ref<FontManager> fonts = FontManager::Instance();
    const Ref<Font> primary = fonts ? fonts->GetPrimaryFontAsset() : nullptr;
    // Without a font manager or primary font, or with that font already set, both texts stay as
    // they are.
    if (primary && primary != GetFont()) {
        TextRenderExtensions::SwapFont(TextComponent(), primary);
        TextRenderExtensions::SwapFont(Cast<TextGraphic>(Placeholder()), primary);
    }
}

void InputLabel::OnWake() {
    ValidateFont();
    TextField::OnWake();
}

}  // namespace Tessark::UI
