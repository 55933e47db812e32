#pragma once

#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/scene/async_operation.h"

namespace Engine {

class AssetBundle;
class Theme;
struct BundleArchive;

/// The assets that are built into the app, by their path below `content/resources` without the extension.
class Resources {
public:
    /// The file that holds them, in the app's packaged folder.
    static constexpr std::string_view FILE_NAME = "resources";

    /// Null when there is no such asset; throws `ContentError` for a damaged one.
    static Ref<Object> Load(std::string_view path);
    template <class T>
    static Ref<T> Load(std::string_view path) {
        return Cast<T>(Load(path));
    }
    /// The result is the asset.
    static Ref<AsyncOperation> LoadAsync(std::string path);

    /// Frees the templates of closed bundles that nothing refers to any more.
    static Ref<AsyncOperation> UnloadUnusedAsync();

    /// Serves these files in place of the packaged ones, for the rest of this run of the app.
    static void Replace(BundleArchive archive);
    static AssetBundle& Bundle();
    /// The theme and pieces among them, which every template draws on.
    static Theme& GetTheme();
};

}  // namespace Engine
