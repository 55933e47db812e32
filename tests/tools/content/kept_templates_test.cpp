#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_decoder.h"
#include "engine/assets/resources.h"
#include "engine/assets/templates/template_cache.h"
#include "engine/assets/templates/theme.h"
#include "engine/core/files.h"
#include "engine/device/folders.h"
#include "engine/scene/runtime.h"
#include "support/engine/tree_differences.h"

namespace Engine {
namespace {

using testing::IsEmpty;

bool IsTemplate(const BundleArchive::File& file) {
    return (file.first.ends_with(BundleArchive::TEMPLATE_EXTENSION) ||
            file.first.ends_with(BundleArchive::SCENE_EXTENSION)) &&
           !file.first.starts_with(Theme::THEME_FOLDER) && !file.first.starts_with(Theme::PIECES_FOLDER);
}

/// CI's sample: one template in `SAMPLE_STEP`, in the order of the bundles' names, so that each kind of
/// content is read; `scripts/soak` reads every one: KEPT_TEMPLATES=all.
constexpr std::size_t SAMPLE_STEP = 8;

bool IsSampled(std::size_t index) {
    const char* all = std::getenv("KEPT_TEMPLATES");
    return index % SAMPLE_STEP == 0 || (all != nullptr && std::string_view(all) == "all");
}

// A bundle opened again makes its trees from what the first read of each file kept: for every template of
// the game, that tree is the very one that a fresh read makes.
TEST(KeptTemplates, MakeTheTreeOfAFreshReadForEveryTemplateOfTheGame) {
    const Runtime runtime;
    // As the game has them: the built-in resources, and the bundles that the content server offers.
    std::vector<AssetBundle*> bundles{&Resources::Bundle()};
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(Folders::Packaged().parent_path() / "content/assets")) {
        if (entry.path().filename() != "metadata") {
            files.push_back(entry.path());
        }
    }
    std::ranges::sort(files);
    for (const std::filesystem::path& file : files) {
        bundles.push_back(AssetBundle::Open(Files::Read(file)).Get());
    }
    ASSERT_GT(bundles.size(), 100u);
    std::vector<std::pair<AssetBundle*, const BundleArchive::File*>> templates;
    std::size_t index = 0;
    for (AssetBundle* bundle : bundles) {
        for (const BundleArchive::File& file : bundle->Archive().Files) {
            if (IsTemplate(file) && IsSampled(index++)) {
                templates.emplace_back(bundle, &file);
            }
        }
    }

    int trees = 0;
    for (const auto& [bundle, file] : templates) {
        const std::string id = fmt::format("{}/{}", bundle->Name(), file->first);
        SCOPED_TRACE(id);
        TemplateCache::Clear();
        const Ref<SceneObject> fresh = Cast<SceneObject>(AssetDecoder(*bundle).Decode(*file));
        const int read = TemplateCache::ReadCount();
        const Ref<SceneObject> kept = Cast<SceneObject>(AssetDecoder(*bundle).Decode(*file));
        EXPECT_EQ(TemplateCache::ReadCount(), read) << "read again";
        if (fresh && kept) {
            ++trees;
            EXPECT_THAT(TreeDifferences(*fresh, *kept), IsEmpty());
        }
        for (const Ref<SceneObject>& made : {fresh, kept}) {
            if (made) {
                made->DestroyNow();
            }
        }
    }
    EXPECT_GT(trees, 0);
    AssetBundle::UnloadAll(true);
}

}  // namespace
}  // namespace Engine
