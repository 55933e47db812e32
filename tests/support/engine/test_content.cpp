/*
 * Fills the built-in resources from a test's files and the source tree, then decodes templates
 * against them, so `UseTheme` has to run before a template that refers to those pieces is loaded.
 */
#include "support/engine/test_content.h"

#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_decoder.h"
#include "engine/assets/resources.h"
#include "engine/core/files.h"

namespace Engine::Testing {

void UseTheme(const std::map<std::string, std::string>& files) {
    BundleArchive archive{"resources", {files.begin(), files.end()}};
    for (const std::string folder : {"theme/", "pieces/"}) {
        // With an error code, a folder that is absent gives an empty loop instead of an exception.
        std::error_code absent;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(TAVIOLO_SOURCE_DIR "/content/" + folder, absent)) {
            if (entry.path().extension() == BundleArchive::TEMPLATE_EXTENSION) {
                // `filename()` drops subfolders, and `emplace` keeps an entry already there, so
                // the test's own file wins.
                archive.Files.emplace(folder + entry.path().filename().string(), Files::Read(entry.path()));
            }
        }
    }
    Resources::Replace(std::move(archive));
}

Ref<SceneObject> LoadTemplate(std::string_view xml) {
    return Cast<SceneObject>(AssetDecoder(Resources::Bundle()).Decode({"test.xml", std::string(xml)}));
}

Ref<SceneObject> Instantiate(std::string_view xml, const Ref<Transform>& parent) {
    return LoadTemplate(xml)->Clone(parent);
}

}  // namespace Engine::Testing
