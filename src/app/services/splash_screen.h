#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "framework/localization/game_language.h"
#include "framework/tessark.h"

namespace Engine {
class CanvasGroup;
}

namespace Taviolo {

/// Shows the licensor's logo and then the game's, from the first frame until something else is there to see.
class SplashScreen final : public Component {
public:
    static constexpr float LOGO_DURATION = 1.75f;
    static constexpr float FADE_DURATION = 0.5f;

    /// Null once it has gone.
    static Ref<SplashScreen> Instance();

    /// Lets it fade out and go, once both logos have had their time.
    void DestroyIfTimeElapsed() { _allowSelfDestruct = true; }

private:
    struct LocalizedLogo {
        SERIALIZED(GameLanguage, Lang);
        SERIALIZED_OPTIONAL(Ref<SceneObject>, Logo);
    };

    void OnWake() override;
    void OnUpdate() override;
    void ShowLocalizedLogo();

    SERIALIZED(Ref<CanvasGroup>, _splashRoot);
    SERIALIZED(Ref<CanvasGroup>, _licensorGroup);
    SERIALIZED(Ref<CanvasGroup>, _gameGroup);
    SERIALIZED_OPTIONAL(std::vector<LocalizedLogo>, _localizedLogos);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _defaultLogo);
    float _timer = 0.0f;
    bool _allowSelfDestruct = false;
};

}  // namespace Taviolo
