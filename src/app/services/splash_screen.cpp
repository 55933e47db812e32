/*
 * Drives both logos from a single timer: the licensor's until 1.75 seconds, then the game's, which
 * fades from 3.5 to 4 seconds before the object destroys itself. The fade and the end wait for
 * DestroyIfTimeElapsed.
 */
#include "app/services/splash_screen.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas_group.h"

namespace Taviolo {

REGISTER_TYPE(SplashScreen);

namespace {

constexpr float FADE_START_S = 2 * SplashScreen::LOGO_DURATION;
constexpr float END_S = FADE_START_S + SplashScreen::FADE_DURATION;

AppStatic<Weak<SplashScreen>> s_instance;

}  // namespace

Ref<SplashScreen> SplashScreen::Instance() {
    return *s_instance;
}

void SplashScreen::OnWake() {
    s_instance = this;
    _splashRoot->GetSceneObject()->SetActive(true);
    _licensorGroup->GetSceneObject()->SetActive(true);
    _gameGroup->GetSceneObject()->SetActive(false);
    ShowLocalizedLogo();
}

void SplashScreen::ShowLocalizedLogo() {
    const GameLanguage language = GameLanguageUtility::GetPreferredLanguage();
    for (const LocalizedLogo& entry : _localizedLogos) {
        // An entry without a logo is skipped before the language test, so the default logo stays
        // on for it.
        if (!entry.Logo) {
            continue;
        }
        entry.Logo->SetActive(entry.Lang == language);
        if (entry.Lang == language && _defaultLogo) {
            _defaultLogo->SetActive(false);
        }
    }
}

void SplashScreen::OnUpdate() {
    _timer += Time::UnscaledDeltaS();
    // The latest stage is tested first. If permission comes after 4 seconds, the screen goes at
    // the next update without a fade.
    if (_allowSelfDestruct && _timer >= END_S) {
        s_instance = nullptr;
        GetSceneObject()->Destroy();
    } else if (_allowSelfDestruct && _timer >= FADE_START_S) {
        // At 3.75 seconds the alpha is 0.5.
        _gameGroup->SetAlpha(std::clamp((END_S - _timer) / FADE_DURATION, 0.0f, 1.0f));
    } else if (_timer >= LOGO_DURATION) {
        _licensorGroup->GetSceneObject()->SetActive(false);
        _gameGroup->GetSceneObject()->SetActive(true);
    }
}

}  // namespace Taviolo
