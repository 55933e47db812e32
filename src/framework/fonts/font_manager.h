#pragma once

#include <vector>

#include "engine/assets/asset.h"
#include "framework/assets/asset_dependent_lifecycle_object.h"
#include "framework/localization/game_language.h"
#include "framework/logging/log.h"

namespace Engine {
class Font;
}

namespace Tessark {
class GameLanguageManager;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Tessark::UI {

/// A data asset: the primary font of each language.
class FontMapping final : public Asset {
public:
    /// Null for a language that is not listed.
    Ref<Font> GetPrimaryFont(GameLanguage language) const;

private:
    struct LanguageFonts {
        SERIALIZED(GameLanguage, Language);
        SERIALIZED(Ref<Font>, PrimaryFont);
    };

    SERIALIZED(std::vector<LanguageFonts>, _languageFonts);
};

/// Knows the current language's primary font: from the built-in mapping at first, and from the bundled one
/// once content is there.
class FontManager final : public Object,
                          public IAssetDependentLifecycleObject,
                          public Loggable<LogCategory::Asset> {
public:
    /// For labels, which no container makes. Null before construction and after `Shutdown`.
    static Ref<FontManager> Instance();

    FontManager();

    void LoadResourceAssets(Action loadAssetsFinished);

    void Initialize(Action finished) override { LoadAssets(std::move(finished)); }
    void Shutdown() override;
    void LoadAssets(Action loadAssetsFinished) override;
    void ReleaseAssets() override;

    /// Null where labels are to keep the font that they were made with.
    Ref<Font> GetPrimaryFontAsset() const;
    /// The same for any language, as for a label that names a language in its own script.
    Ref<Font> GetPrimaryFontAsset(GameLanguage language) const;

private:
    void LoadMapping(SingleAssetRegistry& registry, std::string_view assetId, const char* complaint,
                     Action finished);

    Inject<SingleAssetRegistry> _fontMappingAssetRegistry{this};
    Inject<SingleAssetRegistry> _resourcesFontMappingAssetRegistry{this};
    Inject<GameLanguageManager> _gameLanguageManager{this};
};

}  // namespace Tessark::UI
