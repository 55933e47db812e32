#pragma once

#include <map>
#include <vector>

#include "app/model/settings_actions.h"
#include "framework/controls/label_button.h"
#include "framework/popups/popup_view.h"

namespace Engine {
class Image;
}

namespace Taviolo {

/// A language, named in its own script, and a mark when it is the current one.
class LanguageSelectViewButton final : public LabelButton {
public:
    const Ref<Image>& Icon() const { return _icon; }

private:
    SERIALIZED(Ref<Image>, _icon);
};

/// Lists the game's languages, each by its own name.
class LanguageSelectView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<LanguageSelectViewButton>, LanguageButtonArchetype);
        SERIALIZED(Ref<Transform>, LanguageButtonParent);
        /// Shown first, in this order. The other languages follow in the order of their values.
        SERIALIZED(std::vector<GameLanguage>, SortedLanguages);
    };

    /// The editor's list without repeats, then every other language.
    static std::vector<GameLanguage> ListLanguages(const std::vector<GameLanguage>& sortedLanguages);

    void MarkCurrentLanguage(GameLanguage language);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    std::map<GameLanguage, Ref<LanguageSelectViewButton>> _buttons;
};

}  // namespace Taviolo
