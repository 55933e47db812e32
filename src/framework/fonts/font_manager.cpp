/*
 * Loads two font mappings, one from resources and one from content, and answers which font a
 * language uses. Both loads go through `LoadMapping`, which calls back whether or not a mapping
 * arrived. `ReleaseAssets` unloads the content mapping alone, while `Shutdown` unloads both and
 * clears the shared instance.
 */
#include "framework/fonts/font_manager.h"

#include "engine/core/lists.h"
#include "engine/text/font.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/localization/game_language_manager.h"

namespace Tessark::UI {

REGISTER_TYPE(FontMapping);

namespace {

// Weak, so that this pointer does not keep the manager alive.
AppStatic<Weak<FontManager>> s_instance;

}  // namespace

Ref<Font> FontMapping::GetPrimaryFont(GameLanguage language) const {
    const LanguageFonts* fonts = Lists::FindOrNull(
        _languageFonts,
        [language](const LanguageFonts& candidate) { return candidate.Language == language; });
    return fonts != nullptr ? fonts->PrimaryFont : nullptr;
}

Ref<FontManager> FontManager::Instance() {
    return *s_instance;
}

FontManager::FontManager() {
    s_instance = this;
}

void FontManager::LoadResourceAssets(Action loadAssetsFinished) {
    LoadMapping(*_resourcesFontMappingAssetRegistry, "ui_fonts/resources_FontMapping",
                "Failed to load resources font mapping", std::move(loadAssetsFinished));
}

void FontManager::Shutdown() {
    _resourcesFontMappingAssetRegistry->Unload();
    ReleaseAssets();
    s_instance = nullptr;
}

void FontManager::LoadAssets(Action loadAssetsFinished) {
    LoadMapping(*_fontMappingAssetRegistry, "ui_fonts/FontMapping", "Failed to load font mapping",
                std::move(loadAssetsFinished));
}

void FontManager::ReleaseAssets() {
    _fontMappingAssetRegistry->Unload();
}

Ref<Font> FontManager::GetPrimaryFontAsset() const {
    return GetPrimaryFontAsset(_gameLanguageManager->Language());
}

Ref<Font> FontManager::GetPrimaryFontAsset(GameLanguage language) const {
    Ref<FontMapping> mapping = _fontMappingAssetRegistry->GetLoadedAsset<FontMapping>();
    // The resources mapping steps in only when the content one is not loaded. A loaded content
    // mapping that does not list the language gives null, without a second look in the other.
    if (!mapping) {
        mapping = _resourcesFontMappingAssetRegistry->GetLoadedAsset<FontMapping>();
    }
    return mapping ? mapping->GetPrimaryFont(language) : nullptr;
}

void FontManager::LoadMapping(SingleAssetRegistry& registry, std::string_view assetId, const char* complaint,
                              Action finished) {
    // A missing mapping is logged and `finished` still runs, so whoever waits for the load is not
    // held up; the lack shows later as a null font.
    const auto loaded = [this, complaint, finished](const Ref<AssetHandle>& handle) {
        if (!handle->GetAsset<FontMapping>()) {
            LogError(complaint);
        }
        finished();
    };
    registry.GetAsset(assetId, false, {this, loaded});
}

}  // namespace Tessark::UI
