/*
 * Keeps a text graphic in the font manager's primary font and fills it from a localization key.
 * Waking settles the font, then the key, then runs the base class.
 */
#include "framework/controls/label.h"

#include "engine/di/container.h"
#include "framework/fonts/font_manager.h"
#include "framework/fonts/text_render_extensions.h"
#include "framework/localization/localization_manager.h"

namespace Tessark::UI {

REGISTER_TYPE(Label);

void Label::ValidateFont() {
    const Ref<FontManager> fonts = FontManager::Instance();
    const Ref<Font> primary = fonts ? fonts->GetPrimaryFontAsset() : nullptr;
    if (primary && primary != GetFont()) {
        TextRenderExtensions::SwapFont(this, primary);
    }
}

void Label::LocalizeKey(LocalizationManager& localization) {
    if (!_key.empty()) {
        // The exchange empties the key as it is read, so a second call leaves the text alone.
        SetText(localization.Localize(std::exchange(_key, {})));
    }
}

void Label::OnWake() {
    ValidateFont();
    if (!_key.empty() && IsEmpty() && Container::Default() != nullptr && _lm) {
        LocalizeKey(*_lm);
    }
    TextGraphic::OnWake();
}

}  // namespace Tessark::UI
