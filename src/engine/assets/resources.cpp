/*
 * Serves built-in assets from one bundle and one theme, both made at first use and then shared.
 * Every access goes through `Bundle`, which reads the packaged file unless `Replace` has already
 * put other files in its place. `Replace` also drops what was derived from the old files, so a
 * reference from an earlier `GetTheme` does not outlast it.
 */
#include "engine/assets/resources.h"

#include <memory>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_archive.h"
#include "engine/assets/templates/template_cache.h"
#include "engine/assets/templates/theme.h"
#include "engine/core/app_static.h"
#include "engine/core/files.h"
#include "engine/device/folders.h"

namespace Engine {
namespace {

// Not among the open bundles, so that unloading those leaves it alone.
AppStatic<Ref<AssetBundle>> s_bundle;
AppStatic<std::unique_ptr<Theme>> s_theme;

}  // namespace

Ref<Object> Resources::Load(std::string_view path) {
    return Bundle().LoadAsset(path);
}

Ref<AsyncOperation> Resources::LoadAsync(std::string path) {
    // The operation's function owns the path, as it may run after this call has returned.
    return AsyncOperation::Start({Unowned, [path = std::move(path)] { return Load(path); }});
}

Ref<AsyncOperation> Resources::UnloadUnusedAsync() {
    return AsyncOperation::Start([] {
        AssetBundle::FreeUnusedTemplates();
        return Ref<Object>();
    });
}

void Resources::Replace(BundleArchive archive) {
    s_theme->reset();
    // What was read from content drew on the theme and the pieces.
    TemplateCache::Clear();
    s_bundle = New<AssetBundle>(std::move(archive));
}

AssetBundle& Resources::Bundle() {
    if (!*s_bundle) {
        const std::optional<std::string> bytes =
            Files::TryRead(Folders::Packaged() / FILE_NAME, BundleArchive::MAX_FILE_BYTES);
        // Without a readable file an empty archive takes its place, so the file is not tried again
        // on each call.
        Replace(bytes ? BundleArchive::Unpack(*bytes) : BundleArchive{});
    }
    return **s_bundle;
}

Theme& Resources::GetTheme() {
    // Comes before the check of the theme, because a first call to `Bundle` runs `Replace`, which
    // resets the theme.
    const BundleArchive& files = Bundle().Archive();
    if (!*s_theme) {
        *s_theme = std::make_unique<Theme>(files);
    }
    return **s_theme;
}

}  // namespace Engine
