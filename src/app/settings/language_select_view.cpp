/*
 * Builds one button per language by cloning an archetype, and keeps the buttons in a map by
 * language. A click only dispatches the chosen language; the controller decides what follows and
 * calls MarkCurrentLanguage, which needs the buttons to exist already.
 */
#include "app/settings/language_select_view.h"

#include "engine/core/enum.h"
#include "engine/core/lists.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "framework/fonts/font_manager.h"

namespace Taviolo {

REGISTER_TYPE(LanguageSelectViewButton);
REGISTER_VIEW(LanguageSelectView);

namespace {

// PortugueseBrazilian has to stay the highest value of the enum: a language above it would get no
// button.
constexpr int LANGUAGE_COUNT = static_cast<int>(GameLanguage::PortugueseBrazilian) + 1;

}  // namespace

// With values 0 to 4 and a sorted list of 3, 1, 3 the result is 3, 1, 0, 2, 4.
std::vector<GameLanguage> LanguageSelectView::ListLanguages(
    const std::vector<GameLanguage>& sortedLanguages) {
    std::vector<GameLanguage> languages;
    for (const GameLanguage language : sortedLanguages) {
        Lists::AddUnique(languages, language);
    }
    for (int value = 0; value < LANGUAGE_COUNT; ++value) {
        Lists::AddUnique(languages, static_cast<GameLanguage>(value));
    }
    return languages;
}

void LanguageSelectView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    const Ref<LanguageSelectViewButton>& archetype = Fields().LanguageButtonArchetype;
    const Ref<FontManager> fontManager = FontManager::Instance();
    for (const GameLanguage language : ListLanguages(Fields().SortedLanguages)) {
        const auto value = static_cast<int>(language);
        // The sorted list is serialized data and may hold a number that is no language.
        if (value < 0 || value >= LANGUAGE_COUNT) {
            continue;
        }
        const Ref<LanguageSelectViewButton> button = Clone(archetype, Fields().LanguageButtonParent);
        button->GetSceneObject()->SetActive(true);
        const Ref<Label>& label = button->GetLabel();
        // Each name is written in its own script, which the current language's font may lack.
        if (const Ref<Font> font = fontManager ? fontManager->GetPrimaryFontAsset(language) : nullptr) {
            label->SetFont(font);
        }
        label->SetText(GameLanguageUtility::GetLanguageNameText(language));
        button->Clicked.Add(
            {this, [this, language] { _dispatchSystem->Dispatch(DLanguageSelectAction{language}); }});
        // The list has no repeats, so no button is replaced here and missed by ViewShuttingDown,
        // which destroys what the map holds.
        _buttons[language] = button;
    }
    archetype->GetSceneObject()->SetActive(false);
}

void LanguageSelectView::ViewShuttingDown() {
    for (const auto& [language, button] : _buttons) {
        button->Clicked.Clear();
        button->GetSceneObject()->Destroy();
    }
    _buttons.clear();
    APopupView::ViewShuttingDown();
}

void LanguageSelectView::MarkCurrentLanguage(GameLanguage language) {
    for (const auto& [buttonLanguage, button] : _buttons) {
        button->Icon()->GetSceneObject()->SetActive(buttonLanguage == language);
    }
}

}  // namespace Taviolo
